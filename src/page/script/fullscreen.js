// Full screen: the whole window at the largest scale, in the projector's steps, at which it
// fits the browser's window, as a projector start does on the desktop, and back, by the page's
// button or the browser's own way out.
'use strict';

(() => {
    const page = window.gledostPage;
    const {element} = page;

    function setFull(full) {
        document.body.classList.toggle('full', full);
        const button = element('fullscreen');
        button.textContent = full ? 'Обратно' : 'На цял екран';
        button.setAttribute('aria-pressed', String(full));
        page.fitToScreen();
    }

    function toggleFullScreen() {
        const full = !document.body.classList.contains('full');
        if (full && document.documentElement.requestFullscreen && !document.fullscreenElement)
            document.documentElement.requestFullscreen().catch(() => {});
        if (!full && document.fullscreenElement)
            document.exitFullscreen().catch(() => {});
        setFull(full);
    }

    // Shows the button, once the program runs.
    page.offerFullScreen = () => {
        const button = element('fullscreen');
        button.hidden = false;
        button.addEventListener('click', toggleFullScreen);
        document.addEventListener('fullscreenchange', () => {
            if (!document.fullscreenElement && document.body.classList.contains('full'))
                setFull(false);
            else
                page.fitToScreen();
        });
    };
})();
