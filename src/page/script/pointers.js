// The wheel and the touches on an enlarged window, told to the program where they fall on its
// designed size. Mouse positions arrive in the canvas's own coordinates, which the enlargement
// does not change; the wheel's and the touches' arrive in the page's, and are brought back to
// the canvas as laid out before the program reads them.
'use strict';

(() => {
    const page = window.gledostPage;
    const {canvas, WindowWidth, WindowHeight} = page;

    const designed = (x, y) => {
        const box = page.laidOutBox();
        return {clientX: box.left + (x - box.left) * WindowWidth / box.width,
            clientY: box.top + (y - box.top) * WindowHeight / box.height};
    };
    const enlarged = () => canvas.style.transform !== '';
    const passOn = (event, unscaled) => {
        event.stopImmediatePropagation();
        if (!canvas.dispatchEvent(unscaled))
            event.preventDefault();
    };
    const touchAt = (touch) => {
        const at = designed(touch.clientX, touch.clientY);
        return new Touch({
            identifier: touch.identifier, target: canvas, ...at,
            pageX: at.clientX + window.scrollX, pageY: at.clientY + window.scrollY,
            screenX: touch.screenX, screenY: touch.screenY, radiusX: touch.radiusX,
            radiusY: touch.radiusY, rotationAngle: touch.rotationAngle, force: touch.force,
        });
    };

    page.bringPointersToDesignedSize = () => {
        canvas.addEventListener('wheel', (event) => {
            if (!event.isTrusted || !enlarged())
                return;
            passOn(event, new WheelEvent('wheel', {
                bubbles: true, cancelable: true, composed: true,
                ...designed(event.clientX, event.clientY),
                deltaX: event.deltaX, deltaY: event.deltaY, deltaZ: event.deltaZ,
                deltaMode: event.deltaMode, ctrlKey: event.ctrlKey, shiftKey: event.shiftKey,
                altKey: event.altKey, metaKey: event.metaKey, buttons: event.buttons,
            }));
        }, {capture: true, passive: false});
        for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
            canvas.addEventListener(type, (event) => {
                if (!event.isTrusted || !enlarged())
                    return;
                passOn(event, new TouchEvent(type, {
                    bubbles: true, cancelable: true, composed: true,
                    touches: [...event.touches].map(touchAt),
                    targetTouches: [...event.targetTouches].map(touchAt),
                    changedTouches: [...event.changedTouches].map(touchAt),
                    ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
                    metaKey: event.metaKey,
                }));
            }, {capture: true, passive: false});
        }
    };
})();
