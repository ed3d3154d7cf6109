// The program's files: its module read as it arrives, so that the progress bar moves with it,
// and its loader's script. A failure is thrown as {kind: 'download', detail}.
'use strict';

(() => {
    const page = window.gledostPage;

    // The program's module, whole: one that arrives another size than this version's (a copy
    // the browser kept while the file was still being written on the server) is fetched once
    // more past the browser's cache.
    page.download = async (url, signal) => {
        const bytes = await downloadOnce(url, {signal});
        if (bytes.length === page.ProgramBytes)
            return bytes;
        const again = await downloadOnce(url, {signal, cache: 'reload'});
        if (again.length !== page.ProgramBytes)
            throw {kind: 'download', detail: `${url}: ${again.length} bytes, not ${page.ProgramBytes}`};
        return again;
    };

    async function downloadOnce(url, options) {
        let response;
        try {
            response = await fetch(url, options);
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
    }

    page.loadScript = (url) => new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = url;
        script.onload = resolve;
        script.onerror = () => reject({kind: 'download', detail: url});
        document.body.appendChild(script);
    });
})();
