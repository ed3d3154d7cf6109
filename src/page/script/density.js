// The density the program draws its window at: the device's own pixels to a CSS pixel, as the
// browser has them before the page gives the program its own, and the density nearest to a
// wanted one at which the window comes out whole pixels.
'use strict';

(() => {
    const page = window.gledostPage;
    const {WindowWidth, WindowHeight} = page;

    // Read through the browser's own property, wherever on the window's prototypes it is, so
    // that what the page later tells the program (designedsize.js) does not change it.
    page.realPixelRatio = (() => {
        for (let owner = window; owner; owner = Object.getPrototypeOf(owner)) {
            const described = Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio');
            if (described)
                return described.get ? () => described.get.call(window) : () => described.value;
        }
        return () => 1;
    })();

    // The density nearest to WANTED at which the program's window comes out a whole number of
    // pixels both ways as the program counts them. It paints its window in a picture of the
    // designed size times the density, rounded, and puts that picture into the canvas's
    // pixels, the same size cut short: at 1.5 the window's width, 1009.5 pixels, makes a
    // picture 1010 wide squeezed into 1009, one column lost, which the browser then stretches
    // to the box's 1009.5. A density where rounding and cutting short agree, a hair off the
    // wanted one (1.5009 for 1.5, 1.6497 for a phone's 3 at 0.55), makes the picture, the
    // canvas and its box on the screen one size, shown pixel for pixel.
    page.drawingDensity = (wanted) => {
        const sizes = [WindowWidth, WindowHeight];
        const agree = (density) => sizes.every((size) =>
            Math.floor(size * density + 0.5) === Math.floor(size * density));
        if (agree(wanted))
            return wanted;
        // Each size agrees from a whole count of pixels up to half a pixel more: the densities
        // where both do are where two such spans meet, of which the one nearest is taken, well
        // inside it.
        let best = wanted;
        const [across, down] = sizes.map((size) => Math.floor(size * wanted));
        for (let width = across - 1; width <= across + 2; ++width) {
            for (let height = down - 1; height <= down + 2; ++height) {
                const low = Math.max(width / WindowWidth, height / WindowHeight);
                const high = Math.min((width + 0.5) / WindowWidth, (height + 0.5) / WindowHeight);
                const margin = (high - low) / 4;
                const density = Math.min(Math.max(wanted, low + margin), high - margin);
                if (low < high && agree(density)
                    && (best === wanted || Math.abs(density - wanted) < Math.abs(best - wanted)))
                    best = density;
            }
        }
        return best;
    };
})();
