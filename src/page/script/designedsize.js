// Why the page overrides two of the browser's own properties. Full screen enlarges the canvas
// and the program keeps its designed size, drawing that many more pixels, as on a screen of a
// higher density, so that the letters stay sharp. Qt reads both from the browser and knows no
// other way to be told: the device's pixels to a CSS pixel (devicePixelRatio) are the density
// the page chose, and the canvas's box (getBoundingClientRect), laid out and enlarged to the
// window's size in device pixels, is given the window's designed size.
'use strict';

(() => {
    const page = window.gledostPage;
    const {canvas} = page;

    // The canvas's box as the browser lays it out, not as the program is told it is.
    page.laidOutBox = () => Element.prototype.getBoundingClientRect.call(canvas);

    page.keepDesignedSizeForProgram = () => {
        Object.defineProperty(window, 'devicePixelRatio',
            {configurable: true, get: () => page.drawn.density});
        canvas.getBoundingClientRect = () => {
            const box = page.laidOutBox();
            return new DOMRect(box.left, box.top, page.WindowWidth, page.WindowHeight);
        };
    };
})();
