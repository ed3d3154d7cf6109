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

    // On a touch device the whole screen is held on its side, where the browser lets a page
    // ask for it (on a phone, mostly only in full screen); the turn fits the window again.
    function holdSideways() {
        if (navigator.maxTouchPoints > 0 && screen.orientation && screen.orientation.lock)
            screen.orientation.lock('landscape').catch(() => {});
    }

    function letTurn() {
        try {
            if (screen.orientation && screen.orientation.unlock)
                screen.orientation.unlock();
        } catch {
            // Nothing was held.
        }
    }

    function toggleFullScreen() {
        const full = !document.body.classList.contains('full');
        if (full && document.documentElement.requestFullscreen && !document.fullscreenElement)
            document.documentElement.requestFullscreen().then(holdSideways, () => {});
        if (!full && document.fullscreenElement) {
            letTurn();
            document.exitFullscreen().catch(() => {});
        }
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
