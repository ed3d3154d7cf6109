// What the program drew, read back from the page's WebGL: the picture of the window as the
// program painted it (the last bytes it uploaded to the window's texture) and the canvas's
// drawing buffer as the program composed it, to be held against each other and against the
// screen's pixels.
'use strict';

const assert = require('node:assert/strict');
const {windowBox, screenshot} = require('./browser.js');

// Installed before the page's scripts run: the canvas's WebGL context keeps its drawing buffer
// after each frame, so that it can be read back, and each texture keeps a copy of the bytes
// uploaded to it.
function drawingWatch() {
    const textures = new Map();
    const bound = new Map();
    window.gledostDrawn = {context: null, textures};
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
        const made = getContext.call(this, kind, kind.startsWith('webgl')
            ? {...attributes, preserveDrawingBuffer: true} : attributes);
        if (made && kind.startsWith('webgl') && this.id === 'screen')
            window.gledostDrawn.context = made;
        return made;
    };
    for (const Context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
        if (!Context)
            continue;
        const proto = Context.prototype;
        const {bindTexture, deleteTexture, texImage2D, texSubImage2D} = proto;
        proto.bindTexture = function (target, texture) {
            bound.set(this, texture);
            return bindTexture.call(this, target, texture);
        };
        // The window's picture is made anew at each density, and the old one let go.
        proto.deleteTexture = function (texture) {
            textures.delete(texture);
            return deleteTexture.call(this, texture);
        };
        // The bytes an upload brings: a view, or (in WebGL 2) a view and an offset in it.
        const uploaded = (pixels, offset = 0) => pixels && new Uint8Array(pixels.buffer,
            pixels.byteOffset + offset * pixels.BYTES_PER_ELEMENT);
        proto.texImage2D = function (...args) {
            const texture = bound.get(this);
            if (args.length >= 9 && texture) {
                const [, , , width, height, , , , pixels, offset] = args;
                const bytes = new Uint8Array(width * height * 4);
                if (pixels)
                    bytes.set(uploaded(pixels, offset).subarray(0, bytes.length));
                textures.set(texture, {width, height, bytes});
            }
            return texImage2D.apply(this, args);
        };
        proto.texSubImage2D = function (...args) {
            const kept = textures.get(bound.get(this));
            if (args.length >= 9 && kept && args[8]) {
                const [, , x, y, width, height, , , pixels, offset] = args;
                const from = uploaded(pixels, offset);
                for (let row = 0; row < height; ++row) {
                    kept.bytes.set(from.subarray(row * width * 4, (row + 1) * width * 4),
                        ((y + row) * kept.width + x) * 4);
                }
            }
            return texSubImage2D.apply(this, args);
        };
    }
}

// The window as drawn, read in one go so that no frame comes between its parts: the size of
// the canvas's drawing buffer and of the window's picture; how many of the picture's pixels
// differ from the buffer's where the window lies at the buffer's corner; and the buffer's
// rows ROWS (device pixels from the top), each as its RGB bytes in base64.
function readDrawn(page, rows) {
    return page.evaluate((rows) => {
        const gl = window.gledostDrawn.context;
        const width = gl.drawingBufferWidth;
        const height = gl.drawingBufferHeight;
        const buffer = new Uint8Array(width * height * 4);
        gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, buffer);
        // The largest texture is the window's: the program's others are its little pictures.
        let picture = {width: 0, height: 0};
        for (const kept of window.gledostDrawn.textures.values()) {
            if (kept.width * kept.height > picture.width * picture.height)
                picture = kept;
        }
        // The buffer's rows run from the bottom; the picture's bytes are blue, green, red.
        const at = (x, y) => ((height - 1 - y) * width + x) * 4;
        let differing = 0;
        for (let y = 0; y < Math.min(height, picture.height); ++y) {
            for (let x = 0; x < Math.min(width, picture.width); ++x) {
                const i = at(x, y);
                const j = (y * picture.width + x) * 4;
                if (buffer[i] !== picture.bytes[j + 2] || buffer[i + 1] !== picture.bytes[j + 1]
                    || buffer[i + 2] !== picture.bytes[j])
                    ++differing;
            }
        }
        const rowsRead = rows.map((y) => {
            let row = '';
            for (let x = 0; x < width; ++x)
                row += String.fromCharCode(...buffer.subarray(at(x, y), at(x, y) + 3));
            return btoa(row);
        });
        return {buffer: [width, height], picture: [picture.width, picture.height], differing,
            rows: rowsRead};
    }, rows);
}

// What the program paints reaches the screen pixel for pixel: its picture of the window is the
// canvas's drawing buffer, the buffer's box on the screen is as many device pixels, on whole
// ones, and the screen shows the buffer's pixels there. WHAT names the page in a failure.
// Firefox shows a canvas it has just enlarged blown up for a moment before it draws it anew,
// so the screen is given a few seconds to come to it.
async function expectShownAsDrawn(page, what) {
    for (let tries = 1; ; ++tries) {
        try {
            return await expectShownAsDrawnNow(page, what);
        } catch (failure) {
            if (tries === 10 || !(failure instanceof assert.AssertionError))
                throw failure;
            await new Promise((done) => setTimeout(done, 400));
        }
    }
}

async function expectShownAsDrawnNow(page, what) {
    const ratio = page.viewport()?.deviceScaleFactor || 1;
    const box = await windowBox(page);
    const density = ratio * box.scale;
    // The title and the reference text, which no tick redraws.
    const rows = [[2, 23], [300, 360]].flatMap(([from, to]) => Array.from(
        {length: Math.round((to - from) * density)}, (_, i) => Math.round(from * density) + i));
    const drawn = await readDrawn(page, rows);
    // Where a page can be read as the screen shows it, it is.
    const shot = page.screenPixels ? await page.screenPixels() : await screenshot(page);
    assert.deepEqual(drawn.picture, drawn.buffer, `${what}: picture and buffer`);
    assert.equal(drawn.differing, 0, `${what}: pixels of the picture not in the buffer`);
    const shown = [Math.round(box.width * ratio), Math.round(box.height * ratio)];
    assert.deepEqual(shown, drawn.buffer, `${what}: the buffer's box on the screen`);
    const [left, top] = [Math.round(box.x * ratio), Math.round(box.y * ratio)];
    assert.ok(Math.abs(box.x * ratio - left) < 0.01 && Math.abs(box.y * ratio - top) < 0.01,
        `${what}: placed at ${box.x * ratio}, ${box.y * ratio}`);
    // On the whole screen the page's button to go back lies over the window's corner, with the
    // device pixels its edges touch.
    const button = await page.evaluate((ratio) => {
        const {left, top, right, bottom} =
            document.getElementById('fullscreen').getBoundingClientRect();
        return {left: Math.floor(left * ratio), top: Math.floor(top * ratio),
            right: Math.ceil(right * ratio), bottom: Math.ceil(bottom * ratio)};
    }, ratio);
    const underButton = (x, y) => x >= button.left && x < button.right && y >= button.top
        && y < button.bottom;
    let differing = 0;
    drawn.rows.forEach((row, i) => {
        const bytes = Buffer.from(row, 'base64');
        for (let x = 0; x < drawn.buffer[0]; ++x) {
            const [atX, atY] = [left + x, top + rows[i]];
            const pixel = shot.pixel(atX, atY);
            if (!underButton(atX, atY) && pixel.some((value, c) => value !== bytes[3 * x + c]))
                ++differing;
        }
    });
    assert.equal(differing, 0, `${what}: pixels on the screen not as drawn`);
}

module.exports = {drawingWatch, expectShownAsDrawn};
