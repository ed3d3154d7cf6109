// The program's files: its module read as it arrives, so that the progress bar moves with it,
// and its loader's script. A failure is thrown as {kind: 'download', detail}.
'use strict';

(() => {
    const page = window.gledostPage;

    // A server that is busy (a class of thirty on one link, behind one address) or a network
    // that fails is waited out: each file is tried again after the server's Retry-After where
    // it gives one, else after 1, 2, 4 … up to 15 s, with one quiet word on the page, until a
    // minute of failures has passed; only then is the download said to have failed. An answer
    // that will not change by waiting (a missing file) fails at once.
    const RetryForSeconds = 60;
    const Transient = [408, 425, 429, 500, 502, 503, 504];

    async function patiently(attempt, signal) {
        const started = Date.now();
        for (let tries = 0; ; ++tries) {
            try {
                const result = await attempt();
                page.showWaiting(false);
                return result;
            } catch (failure) {
                if (!failure.retry || signal?.aborted || Date.now() - started >= RetryForSeconds * 1000)
                    throw failure;
                page.showWaiting(true);
                const seconds = Math.min(failure.retryAfter ?? 2 ** Math.min(tries, 4), 15);
                await new Promise((done) => setTimeout(done, seconds * 1000));
            }
        }
    }

    // Seconds a Retry-After header asks for, given as seconds or as a date; none where absent.
    function retryAfter(response) {
        const value = response.headers.get('Retry-After');
        if (!value)
            return undefined;
        const seconds = /^\d+$/.test(value) ? Number(value) : (Date.parse(value) - Date.now()) / 1000;
        return Number.isFinite(seconds) ? Math.max(0, seconds) : undefined;
    }

    // The program's module, whole: one that arrives another size than this version's (a copy
    // the browser kept while the file was still being written on the server) is fetched once
    // more past the browser's cache.
    page.download = async (url, signal) => {
        const bytes = await patiently(() => downloadOnce(url, {signal}), signal);
        if (bytes.length === page.ProgramBytes)
            return bytes;
        const again = await patiently(() => downloadOnce(url, {signal, cache: 'reload'}), signal);
        if (again.length !== page.ProgramBytes)
            throw {kind: 'download', detail: `${url}: ${again.length} bytes, not ${page.ProgramBytes}`};
        return again;
    };

    async function downloadOnce(url, options) {
        let response;
        try {
            response = await fetch(url, options);
        } catch (error) {
            throw {kind: 'download', detail: error.message, retry: true};
        }
        if (!response.ok) {
            throw {kind: 'download', detail: `${response.status} ${response.statusText}`.trim(),
                retry: Transient.includes(response.status), retryAfter: retryAfter(response)};
        }
        const reader = response.body.getReader();
        const chunks = [];
        let loaded = 0;
        for (;;) {
            let part;
            try {
                part = await reader.read();
            } catch (error) {
                throw {kind: 'download', detail: error.message, retry: true};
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

    // A script that does not come (a busy server, a lost network) is asked for again.
    page.loadScript = (url) => patiently(() => new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = url;
        script.onload = resolve;
        script.onerror = () => {
            script.remove();
            reject({kind: 'download', detail: url, retry: true});
        };
        document.body.appendChild(script);
    }));
})();
