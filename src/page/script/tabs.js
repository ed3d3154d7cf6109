// Tab between the page and the window. The program lets Tab at either end of the window's
// stops go to the browser, which moves the page's focus on; the page tells the program, when
// a Tab brings the focus back to the canvas, at which end it came in: Tab from before the
// window enters at its first stop, Shift+Tab from after it at its last.
'use strict';

(() => {
    const page = window.gledostPage;

    page.openTabs = () => {
        // 'forward' or 'back' while a Tab's own move of the focus is under way: the browser
        // moves it right after the key's listeners have run, before any later task.
        let tabbing = null;
        document.addEventListener('keydown', (event) => {
            if (event.key !== 'Tab')
                return;
            tabbing = event.shiftKey ? 'back' : 'forward';
            setTimeout(() => { tabbing = null; }, 0);
        }, true);
        page.element('screen').addEventListener('focus', () => {
            if (tabbing)
                page.program.gledostEnterWindow(tabbing === 'forward');
        });
    };
})();
