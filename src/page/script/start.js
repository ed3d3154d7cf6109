// The page's start: checks that the browser can run the program, downloads it with a progress
// bar, starts it in the page's canvas, registers the service worker that keeps the page working
// offline, and says in Bulgarian and English what went wrong when it cannot.
'use strict';

(() => {
    const page = window.gledostPage;
    const {canvas, element} = page;

    function webGlWorks() {
        try {
            const probe = document.createElement('canvas');
            return Boolean(window.WebGLRenderingContext
                && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
        } catch (error) {
            return false;
        }
    }

    // Where the worker gave the kept copy of the page (the server gave an error, or did not
    // answer in time), the page says so.
    function tellWhereKept() {
        const worker = navigator.serviceWorker;
        if (!worker || !worker.controller)
            return;
        worker.addEventListener('message', (event) => {
            if (event.data === 'kept')
                element('kept').hidden = false;
        });
        worker.controller.postMessage('kept?');
    }

    async function start() {
        if (location.protocol === 'file:')
            return page.showProblem('file');
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
            return page.showProblem('webassembly');
        // The check of WebGL makes a context of its own, which takes a while: the program's
        // bytes are on their way meanwhile, and are let go where WebGL is found missing.
        page.showProgress(0);
        const stopDownload = new AbortController();
        const loading = Promise.all([page.download('gledost.wasm', stopDownload.signal),
            page.loadScript('gledost.js')]);
        if (!webGlWorks()) {
            loading.catch(() => {});
            stopDownload.abort();
            return page.showProblem('webgl');
        }
        let bytes;
        try {
            [bytes] = await loading;
        } catch (failure) {
            return page.showProblem(failure.kind || 'download', failure.detail || failure);
        }

        // The canvas is laid out at the window's size before the program measures it.
        element('loading').hidden = true;
        element('window').hidden = false;
        page.keepDesignedSizeForProgram();
        page.bringPointersToDesignedSize();
        page.fitToScreen();
        document.body.dataset.state = 'starting';
        // A stop is said on the page in a word; its whole stack goes to the console, where the
        // tests and the bench find it, named by the build's map of the program's functions.
        const stopped = (why) => {
            if (why && why.stack)
                console.error(`the program stopped: ${why.stack}`);
            page.showProblem('stopped', why && why.message ? why.message : why);
        };
        try {
            page.program = await window.createQtAppInstance({
                qtContainerElements: [canvas],
                qtFontDpi: 96,
                instantiateWasm(imports, instantiated) {
                    // The module's bytes, 7 MB, are let go once it is compiled: the loader
                    // keeps this function, and with it what it holds, as long as the page lives.
                    const module = bytes;
                    bytes = null;
                    WebAssembly.instantiate(module, imports).then(
                        (result) => instantiated(result.instance, result.module),
                        stopped);
                    return {};
                },
                locateFile: (file) => file,
                print: (text) => console.log(text),
                printErr: (text) => console.warn(text),
                onAbort: stopped,
                quit: (code, error) => {
                    if (code !== 0)
                        stopped(error || code);
                },
            });
        } catch (error) {
            return stopped(error);
        }
        if (document.body.dataset.state === 'problem')
            return;
        document.body.dataset.state = 'running';
        // Qt makes the canvas editable, to be the target of the clipboard's events. The window
        // has no text to edit: an editable canvas is read out as an editable panel, and a tap
        // on it may raise a phone's on-screen keyboard over the window. Keys still reach the
        // canvas, which keeps its place among the page's stops.
        canvas.removeAttribute('contenteditable');
        page.say('Програмата е готова.');
        tellWhereKept();
        // The worker that keeps the page for offline use starts once the window is drawn, and
        // keeps the files the page has loaded.
        if ('serviceWorker' in navigator)
            requestAnimationFrame(() => navigator.serviceWorker.register('service-worker.js')
                .catch(() => {}));
        window.gledostMirror.connect(page.program);
        page.openTabs();
        page.offerFullScreen();
        // Whatever moves the window on the page (the button's line, a narrower browser) puts
        // it on whole device pixels again.
        new ResizeObserver(page.placeWindow).observe(document.body);
        page.placeWindow();
        window.addEventListener('resize', (event) => {
            if (event.isTrusted)
                page.fitToScreen();
        });
    }

    start();
})();
