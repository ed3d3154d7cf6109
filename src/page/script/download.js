// The program's files: its module read as it arrives, so that the progress bar moves with it,
// and its loader's script. A failure is thrown as {kind: 'download', detail}.
'use strict';

(() => {
    const page = window.gledostPage;

    page.download = async (url, signal) => {
        let response;
        try {
            response = await fetch(url, {signal});
        } catch (error) {
            throw {kind: 'download', detail: error.message};
        }
        if (!response.ok)
            throw {kind: 'download', detail: `${response.status} ${response.statusText}`.trim()};
        const reader = response.body.getReader();
        const chunks = [];
        let loaded = 0;
        for (;;) {
            let part;
            try {
                part = await reader.read();
            } catch (error) {
                throw {kind: 'download', detail: error.message};
            }
            if (part.done)
                break;
            chunks.push(part.value);
            loaded += part.value.length;
            page.showProgress(loaded);
        }
        const bytes = new Uint8Array(loaded);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes;
    };

    page.loadScript = (url) => new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = url;
        script.onload = resolve;
        script.onerror = () => reject({kind: 'download', detail: url});
        document.body.appendChild(script);
    });
})();
