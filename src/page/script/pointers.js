// The wheel and the touches on an enlarged window, told to the program where they fall on its
// designed size. Mouse positions arrive in the canvas's own coordinates, which the enlargement
// does not change; the wheel's and the touches' arrive in the page's, and are brought back to
// the canvas as laid out before the program reads them. A pinch is the page's own: it zooms
// the window.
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

    // A pinch, from the moment a second finger comes down on the window until the last is
    // lifted: the fingers' spread then and the window's scale. The program does not take part
    // in it, and the touch it had been told of, the first finger's, ends for it away from
    // every control, so that a pinch presses nothing.
    let pinch = null;
    const spread = (touches) => Math.hypot(touches[0].clientX - touches[1].clientX,
        touches[0].clientY - touches[1].clientY);
    function followPinch(event) {
        if (!pinch && event.touches.length < 2)
            return false;
        event.stopImmediatePropagation();
        event.preventDefault();
        if (!pinch) {
            pinch = {spread: spread(event.touches), scale: page.scale()};
            const told = [...event.touches].filter((touch) => ![...event.changedTouches]
                .some((changed) => changed.identifier === touch.identifier));
            // The program hears the first finger slide off to the window's corner, where no
            // control is, and lift there. (A cancelled touch it would take for a click where
            // the finger was.)
            if (told.length > 0) {
                const box = page.laidOutBox();
                const [x, y] = [box.left + 1, box.top + 1];
                const moved = told.map((touch) => new Touch({
                    identifier: touch.identifier, target: canvas, clientX: x, clientY: y,
                    pageX: x + window.scrollX, pageY: y + window.scrollY,
                    screenX: touch.screenX, screenY: touch.screenY,
                }));
                for (const type of ['touchmove', 'touchend']) {
                    const held = type === 'touchmove' ? moved : [];
                    canvas.dispatchEvent(new TouchEvent(type, {
                        bubbles: true, cancelable: true, composed: true,
                        touches: held, targetTouches: held, changedTouches: moved,
                    }));
                }
            }
        } else if (event.type === 'touchmove' && event.touches.length >= 2 && pinch.spread > 0) {
            page.zoomTo(pinch.scale * spread(event.touches) / pinch.spread);
        }
        if (event.touches.length === 0)
            pinch = null;
        return true;
    }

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
                if (!event.isTrusted || followPinch(event) || !enlarged())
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
