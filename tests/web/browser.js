// What the browser tests and the web benchmark share: the site served on 127.0.0.1 by our own
// server, Debian's chromium started headless with a profile of its own inside the build
// folder, and the pixels of a screenshot.
'use strict';

const {spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const puppeteer = require('puppeteer-core');

const {KnownDevices} = puppeteer;
const {PNG} = require('pngjs');

const sourceDir = path.resolve(__dirname, '..', '..');
const chromiumPath = process.env.GLEDOST_CHROMIUM || '/usr/bin/chromium';

// Serves SITE on a free port of 127.0.0.1; resolves to {url, stop()}.
function serve(site) {
    return new Promise((resolve, reject) => {
        const server = spawn('/usr/bin/python3',
            [path.join(sourceDir, 'scripts', 'web.d', 'serve.py'), site, '--port', '0'],
            {stdio: ['ignore', 'pipe', 'inherit']});
        server.on('error', reject);
        server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
        let stopped;
        readline.createInterface({input: server.stdout}).once('line', (line) => {
            const url = line.replace(/^serving /, '');
            resolve({
                url,
                stop: () => {
                    stopped = stopped || new Promise((done) => {
                        server.removeAllListeners('exit');
                        server.once('exit', done);
                        server.kill();
                    });
                    return stopped;
                },
            });
        });
    });
}

// A front on 127.0.0.1 that passes each request on to the server at TARGET and counts what the
// server sends back, headers and body, as it goes to the browser: what a school's link carries,
// the service worker's own requests among it.
function countingFront(target) {
    const backend = new URL(target);
    const front = {bytes: 0};
    const server = http.createServer((request, response) => {
        const onward = http.request({host: backend.hostname, port: backend.port, path: request.url,
            method: request.method, headers: request.headers}, (answer) => {
            for (const [name, value] of Object.entries(answer.headers))
                front.bytes += name.length + String(value).length + 4;
            answer.on('data', (part) => { front.bytes += part.length; });
            response.writeHead(answer.statusCode, answer.headers);
            answer.pipe(response);
        });
        onward.on('error', () => request.socket.destroy());
        request.pipe(onward);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
        front, url: `http://127.0.0.1:${server.address().port}/`,
        close: () => {
            server.closeAllConnections();
            server.close();
        },
    })));
}

// A headless chromium with a profile of its own, gone when it closes. EXTRA adds flags.
async function launch(extra = []) {
    const profile = fs.mkdtempSync(path.join(process.env.GLEDOST_WEB_TMP || os.tmpdir(),
        'chromium-'));
    const browser = await puppeteer.launch({
        executablePath: chromiumPath,
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
            '--no-first-run', '--no-default-browser-check', '--disable-extensions',
            '--hide-scrollbars', '--font-render-hinting=none', ...extra],
        env: {...process.env, HOME: profile, XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile},
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// Keeps in page.faults what a user would find in the browser's console as a fault: an error,
// an uncaught exception or unhandled rejection, and anything the site's security policy
// refused.
async function watchFaults(page) {
    page.faults = [];
    page.on('pageerror', (error) => page.faults.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error')
            page.faults.push(`console error: ${message.text()}`);
    });
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('securitypolicyviolation', (event) => {
            console.error(`refused by the policy: ${event.violatedDirective} ${event.blockedURI}`);
        });
    });
}

// A page of WIDTH x HEIGHT CSS pixels at device pixel RATIO, or as the DEVICE puppeteer knows
// by that name shows it, or with the whole VIEWPORT given, opened at URL in OWNER (a browser or
// a browser context), with the program running in it (or a message shown instead). WATCH, a
// function given, runs in the page before the page's own scripts; PREPARE is given the page
// before it is opened.
async function openSite(owner, url,
    {width = 1024, height = 768, ratio = 1, device, viewport, watch, prepare} = {}) {
    const page = await owner.newPage();
    if (device)
        await page.emulate(KnownDevices[device]);
    else
        await page.setViewport(viewport || {width, height, deviceScaleFactor: ratio});
    await watchFaults(page);
    if (watch)
        await page.evaluateOnNewDocument(watch);
    if (prepare)
        await prepare(page);
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => ['running', 'problem'].includes(document.body.dataset.state),
        {timeout: 60000});
    return page;
}

// Waits until the program has drawn its window: the window's own colour at its corner (the
// program's lavender, unless another is named). Where it is not drawn, says what the page
// shows, and what it put in the console as a fault, a stop's stack among them.
async function waitForWindow(page, colour = [192, 192, 255]) {
    const started = Date.now();
    for (;;) {
        const shot = await screenshot(page);
        const box = await windowBox(page);
        const corner = shot.at(box.x + 2 * box.scale, box.y + 420 * box.scale);
        if (corner.join() === colour.join())
            return;
        if (Date.now() - started > 30000 || box.state === 'problem')
            throw new Error(`the window was not drawn in ${Date.now() - started} ms (corner `
                + `${corner}): ${JSON.stringify({...await pageAsSeen(page), faults: page.faults})}`);
        await new Promise((done) => setTimeout(done, 50));
    }
}

// What tells why a page's window is not drawn: the page's state and what it says of a problem,
// whether it is visible, the canvas's size and place, and how many frames the browser draws in
// a second (none where it has stopped drawing the page).
function pageAsSeen(page) {
    return page.evaluate(() => new Promise((done) => {
        let frames = 0;
        const count = () => {
            ++frames;
            requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
        setTimeout(() => {
            const canvas = document.getElementById('screen');
            const box = canvas.getBoundingClientRect();
            done({state: document.body.dataset.state,
                problem: document.getElementById('problem').innerText.trim(),
                visibility: document.visibilityState, framesInASecond: frames,
                canvas: `${canvas.width}x${canvas.height} shown ${box.width}x${box.height} at `
                    + `${box.x},${box.y}`, viewport: `${innerWidth}x${innerHeight}`});
        }, 1000);
    }));
}

// Waits until PAGE's service worker controls it and keeps one whole version; OPTIONS are
// waitForFunction's.
function waitUntilKept(page, options) {
    return page.waitForFunction(async () => navigator.serviceWorker.controller !== null
        && (await caches.keys()).length === 1, options);
}

// Has PAGE reload itself, as a pupil's reload does (WebKit's driver reloads past every cache,
// the service worker's too, as Shift+reload does); resolves once the program runs again.
async function reloadByPage(page) {
    await page.evaluate(() => {
        document.body.dataset.state = 'reloading';
        setTimeout(() => location.reload(), 0);
    });
    await page.waitForFunction(() => document.body?.dataset.state === 'running', {timeout: 60000});
}

// The canvas's box on the page, in CSS pixels, with the scale the page shows it at.
function windowBox(page) {
    return page.evaluate(() => {
        const box = Element.prototype.getBoundingClientRect.call(document.getElementById('screen'));
        return {x: box.x, y: box.y, width: box.width, height: box.height,
            scale: Number(document.body.dataset.scale || 1), state: document.body.dataset.state};
    });
}

// A screenshot of the page's viewport, or of the part CLIP names in CSS pixels; at(x, y) reads
// the pixel at CSS position x, y of the viewport.
async function screenshot(page, clip) {
    // The device's ratio, as the page was opened with; the page's own may be enlarged.
    const ratio = page.viewport()?.deviceScaleFactor || 1;
    // The clip on whole device pixels, so that its pixels are the viewport's.
    const from = clip ? [Math.floor(clip.x * ratio), Math.floor(clip.y * ratio)] : [0, 0];
    const taken = clip && {x: from[0] / ratio, y: from[1] / ratio,
        width: Math.ceil((clip.x + clip.width) * ratio - from[0]) / ratio,
        height: Math.ceil((clip.y + clip.height) * ratio - from[1]) / ratio};
    // A clip taken beyond the viewport has chromium lay the page out anew at its whole size
    // for the shot, and the page hears of it as two resizes: it fits the window again, and a
    // shot taken then shows the window half drawn at another size. A clip within the viewport
    // leaves the page as it is.
    const png = await page.screenshot({type: 'png', clip: taken, captureBeyondViewport: false});
    return pixelsOf(PNG.sync.read(Buffer.from(png)), ratio, from);
}

// The pixels of PNG, a picture of the viewport at RATIO from device pixel FROM on: pixel(x, y)
// reads device pixel x, y of the viewport, at(x, y) the one at CSS position x, y.
function pixelsOf(png, ratio, from = [0, 0]) {
    const pixel = (px, py) => {
        const i = (png.width * (py - from[1]) + px - from[0]) * 4;
        return [png.data[i], png.data[i + 1], png.data[i + 2]];
    };
    return {
        png,
        ratio,
        pixel,
        at: (x, y) => pixel(Math.floor(x * ratio), Math.floor(y * ratio)),
    };
}

// The probe points of the window's layout, shared with the desktop's real-window tests:
// {x, y, colour: [r, g, b], what}, at scale 1.
function layoutPixels() {
    const table = fs.readFileSync(path.join(sourceDir, 'tests', 'support', 'layout-pixels.txt'),
        'utf8');
    return table.split('\n').filter((line) => line && !line.startsWith('#')).map((line) => {
        const [x, y, colour, ...what] = line.split(/\s+/);
        return {x: Number(x), y: Number(y), colour: colour.match(/\d+/g).map(Number),
            what: what.join(' ')};
    });
}

module.exports = {serve, countingFront, launch, watchFaults, openSite, waitForWindow, windowBox,
    waitUntilKept, reloadByPage, screenshot, pixelsOf, layoutPixels};
