// Where and how large the window stands on the page: the scale it is shown at, the density it
// is drawn at, and its place on whole device pixels, so that the canvas is drawn pixel for
// pixel, never resampled.
'use strict';

(() => {
    const page = window.gledostPage;
    const {canvas, element, WindowWidth, WindowHeight, ScaleStep} = page;

    // The density the program draws at, and the window's size in device pixels at it.
    page.drawn = {density: 1, width: WindowWidth, height: WindowHeight};

    // The smallest scale the window is shown at. At half its size the window fits the width of
    // the narrowest phones a class has (360 CSS pixels, held upright), on a phone's three device
    // pixels to one still drawn with 1.5 pixels to each of its own; smaller, its 8-point lines
    // are under 6 CSS pixels high and its letter cells, 12 pixels wide, are no longer a
    // fingertip's target. Below it the page scrolls and asks for the device to be turned.
    const SmallestScale = 0.5;

    // Below this scale a letter cell, 25 CSS pixels wide at the designed size, is under 20,
    // smaller than a fingertip's target; a device held upright is then told that turning it
    // gives a larger window.
    const SmallTargetScale = 0.8;

    // The largest scale, in the projector's steps, at which the window fits WIDTH x HEIGHT CSS
    // pixels, up to LARGEST, but not below the smallest; and whether it fits at all.
    function fittingScale(width, height, largest) {
        const fits = Math.min(largest, width / WindowWidth, height / WindowHeight);
        const stepped = Math.floor(fits / ScaleStep + 1e-9) * ScaleStep;
        return {scale: Math.max(SmallestScale, stepped), fits: stepped >= SmallestScale};
    }

    // The step of the places on the page that are whole device pixels at RATIO and whole CSS
    // pixels too: a pixel at ratios 1, 2 and 3, two at 1.5, four at 1.25. Between device
    // pixels the window is drawn across two of them, resampled and soft; and Chromium puts the
    // canvas's layer on a whole CSS pixel whatever its place says (at ratio 2 a window placed
    // at 303.5 is drawn at 304), so a place must be both.
    function placeStep(ratio) {
        for (let pixels = 1; pixels <= 64; ++pixels) {
            if (Math.abs(pixels * ratio - Math.round(pixels * ratio)) < 1e-6)
                return pixels;
        }
        return 1;
    }

    // The window placed in the middle of its stage on whole device pixels, and never at a
    // negative offset: where it is wider or higher than the stage, the stage grows and the page
    // scrolls from its edge.
    page.placeWindow = () => {
        const stage = element('stage');
        const frame = element('window');
        const ratio = page.realPixelRatio();
        const width = page.drawn.width / ratio;
        const height = page.drawn.height / ratio;
        stage.style.minWidth = `${width}px`;
        stage.style.minHeight = `${height}px`;
        const style = getComputedStyle(stage);
        const box = stage.getBoundingClientRect();
        const step = placeStep(ratio);
        // From the stage's START on the page, SIZE in the middle of ROOM, at least MARGIN in.
        const place = (start, room, size, margin) => Math.max(
            Math.ceil((start + margin) / step - 1e-9),
            Math.round((start + Math.max(margin, (room - size) / 2)) / step)) * step - start;
        // The stage has no border: its box is its room, to the fraction of a pixel.
        frame.style.left = `${place(box.left + window.scrollX, box.width, width,
            parseFloat(style.paddingLeft))}px`;
        frame.style.top = `${place(box.top + window.scrollY, box.height, height,
            parseFloat(style.paddingTop))}px`;
    };

    // A transform that enlarges ACROSS and DOWN times, none where both are 1.
    const enlargement = (across, down) =>
        across === 1 && down === 1 ? '' : `scale(${across}, ${down})`;

    // The canvas's box on the screen is the window's size in device pixels, SHOWN in CSS pixels at
    // RATIO: laid out near the designed size, then enlarged to it. Firefox puts what it lays out
    // on whole device pixels before it enlarges it, so there the canvas is laid out at a whole
    // number of them (1010 at 1.5, a third of a CSS pixel over the designed width: Firefox lays
    // out in sixtieths of a pixel); chromium lays out in sixty-fourths, which hold no such size,
    // and enlarges what it laid out as it is, so there the canvas is laid out at the designed
    // size, whole CSS pixels. (Each engine draws the other's way blown up: chromium a box 0.003
    // CSS pixels short at 1.25, Firefox the designed width enlarged at 1.5.) WebKit lays out in
    // sixty-fourths too; at the whole ratios WebKitGTK draws at, both ways are one.
    function layOutCanvas(ratio, shown) {
        const lay = ([width, height]) => {
            canvas.style.width = `${width}px`;
            canvas.style.height = `${height}px`;
        };
        const wholeDevicePixels = [WindowWidth, WindowHeight].map((side) =>
            Math.round(side * ratio) / ratio);
        canvas.style.transform = '';
        lay(wholeDevicePixels);
        // Firefox measures its boxes in single precision, to about 0.0001 of a pixel.
        const laid = page.laidOutBox();
        const held = Math.abs(laid.width - wholeDevicePixels[0]) < 1e-4
            && Math.abs(laid.height - wholeDevicePixels[1]) < 1e-4;
        const laidOut = held ? wholeDevicePixels : [WindowWidth, WindowHeight];
        if (!held)
            lay(laidOut);
        canvas.style.transform = enlargement(shown[0] / laidOut[0], shown[1] / laidOut[1]);
    }

    function applyScale(scale) {
        const ratio = page.realPixelRatio();
        const density = page.drawingDensity(ratio * scale);
        page.drawn = {density, width: Math.floor(WindowWidth * density),
            height: Math.floor(WindowHeight * density)};
        const shown = [page.drawn.width / ratio, page.drawn.height / ratio];
        layOutCanvas(ratio, shown);
        // The mirror keeps the window's designed size, enlarged to the canvas's box.
        element('mirror').style.transform =
            enlargement(shown[0] / WindowWidth, shown[1] / WindowHeight);
        element('window').style.width = `${shown[0]}px`;
        element('window').style.height = `${shown[1]}px`;
        document.body.dataset.scale = scale.toFixed(2);
        page.placeWindow();
        // The program reads its screen again when the browser's window changes, and draws
        // everything anew when the screen's density changes.
        window.dispatchEvent(new Event('resize'));
        if (page.program)
            page.program.qtUpdateDpi();
    }

    // The window at the scale a pinch asks for, in the projector's steps, from the smallest to
    // the largest; drawn anew at that size, as any scale is, so that it stays crisp.
    page.scale = () => Number(document.body.dataset.scale);
    page.zoomTo = (wanted) => {
        const stepped = Math.min(page.LargestScale,
            Math.max(SmallestScale, Math.round(wanted / ScaleStep) * ScaleStep));
        if (Math.abs(stepped - page.scale()) > 1e-9)
            applyScale(stepped);
    };

    // The window as large as the page's viewport allows, less the stage's margins: on the page
    // up to its designed size, on the whole screen up to the projector's largest scale. A
    // rotation of the device fits it again.
    page.fitToScreen = () => {
        const full = document.body.classList.contains('full');
        const style = getComputedStyle(element('stage'));
        const margins = full ? 0 : parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
        const viewport = document.documentElement;
        const room = [viewport.clientWidth - margins, viewport.clientHeight - margins];
        const largest = full ? page.LargestScale : 1;
        const fitted = fittingScale(room[0], room[1], largest);
        const turned = fittingScale(room[1], room[0], largest);
        element('turn').hidden = fitted.fits;
        element('larger').hidden = !fitted.fits || full || navigator.maxTouchPoints === 0
            || fitted.scale >= SmallTargetScale - 1e-9 || turned.scale <= fitted.scale;
        applyScale(fitted.scale);
    };
})();
