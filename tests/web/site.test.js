// The web page as a user meets it, in Debian's chromium: the site the build made, served on
// 127.0.0.1. Usage: node --test site.test.js, with GLEDOST_SITE naming the site's folder.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {after, before, describe, it} = require('node:test');
const puppeteer = require('puppeteer-core');
const {serve, launch, openSite, waitForWindow, watchFaults, windowBox} = require('./browser.js');
const {drawingWatch, expectShownAsDrawn} = require('./drawn.js');
const {place, clickAt, tapAt, clickTogglesLetter, expectStandingWindow, expectSerif, atWork,
    expectFullScreenAndBack, expectOfflineReload} = require('./window.js');

const site = process.env.GLEDOST_SITE;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let server;
let browser;
before(async () => {
    assert.ok(site, 'GLEDOST_SITE names the site to test');
    server = await serve(site);
    browser = await launch();
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

describe('the window in the page', () => {
    for (const ratio of [1, 2]) {
        it(`stands centred at its designed size, crisp and unframed, at device ratio ${ratio}`,
            async () => {
                const page = await openSite(browser, server.url, {width: 1024, height: 768, ratio});
                await expectStandingWindow(page, ratio);
                assert.deepEqual(page.faults, []);
                await page.close();
            });
    }

    // What the program paints must reach the screen pixel for pixel: its picture of the window
    // is the canvas's drawing buffer, and the buffer is the screen's pixels where the window
    // stands, at every ratio, in odd and even widths, on phones where the window is shrunk and
    // on the whole screen where it is enlarged. A window between device pixels is drawn
    // resampled and soft; so is a buffer of 1009 pixels in a box of 1009.5, and a picture
    // squeezed into a buffer a pixel narrower loses a column of the window.
    const widths = [[1280, 800], [1023, 767], [1024, 768]];
    const screens = [
        ...[1, 1.25, 1.5, 2, 3].map((ratio) => [`at ratio ${ratio}, in odd and even widths`,
            widths.map(([width, height]) => ({width, height, ratio}))]),
        ['on phones held upright, where it is shrunk',
            [{width: 390, height: 844, ratio: 3}, {width: 360, height: 640, ratio: 3}]],
        ['on the whole screen, where it is enlarged',
            [{width: 1280, height: 800, ratio: 1.5, full: true},
                {width: 1920, height: 1080, ratio: 1, full: true}]],
    ];
    for (const [where, cases] of screens) {
        it(`is shown pixel for pixel as drawn, ${where}`, async () => {
            // A browser of its own: large read-backs and screenshots weigh on the one the other
            // tests share.
            const own = await launch();
            try {
                for (const {width, height, ratio, full} of cases) {
                    const what = `${width} x ${height} at ${ratio}${full ? ', full screen' : ''}`;
                    const page = await openSite(own, server.url,
                        {width, height, ratio, watch: drawingWatch});
                    await waitForWindow(page);
                    if (full) {
                        await page.click('#fullscreen');
                        await page.waitForFunction(() => document.body.dataset.scale !== '1.00');
                        await sleep(300);
                        await waitForWindow(page);
                    }
                    await expectShownAsDrawn(page, what);
                    await page.close();
                }
            } finally {
                await own.close();
            }
        });
    }

    it('draws its texts in the serif', async () => {
        const page = await openSite(browser, server.url);
        await expectSerif(page);
        await page.close();
    });
});

describe('while the program loads', () => {
    it('shows the bytes loaded on a progress bar, and says a few steps of it', async () => {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        // What a screen reader hears of the page: each new text of a live region that shows,
        // once for each change, and the values the bar takes.
        await page.evaluateOnNewDocument(() => {
            window.gledostHeard = [];
            window.gledostBar = [];
            const region = (node) => (node.nodeType === Node.TEXT_NODE ? node.parentElement : node)
                ?.closest?.('[role=status], [role=alert], [aria-live]');
            new MutationObserver((changes) => {
                const changed = new Set(changes.map((change) => region(change.target)));
                for (const live of changed) {
                    const text = live && !live.closest('[hidden]') ? live.textContent.trim() : '';
                    if (text)
                        window.gledostHeard.push(text);
                }
                const bar = document.getElementById('progress');
                if (bar && bar.value !== window.gledostBar.at(-1))
                    window.gledostBar.push(bar.value);
            }).observe(document, {subtree: true, childList: true, characterData: true,
                attributes: true, attributeFilter: ['value']});
        });
        const client = await page.createCDPSession();
        // A slow school network: 2 MB a second.
        await client.send('Network.emulateNetworkConditions',
            {offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 1e6});
        await page.goto(server.url, {waitUntil: 'domcontentloaded'});
        await page.waitForFunction(() => {
            const bar = document.getElementById('progress');
            return bar.value > 0 && bar.value < bar.max;
        }, {polling: 20, timeout: 30000});
        const shown = await page.evaluate(() => ({
            visible: !document.getElementById('loading').hidden,
            text: document.getElementById('loaded').textContent,
        }));
        assert.ok(shown.visible);
        assert.match(shown.text, /^Изтеглени \d+,\d от \d+,\d MB$/);
        await page.waitForFunction(() => document.body.dataset.state === 'running',
            {polling: 100, timeout: 60000});
        const {heard, bar} = await page.evaluate(() => ({heard: window.gledostHeard,
            bar: window.gledostBar}));
        assert.ok(bar.length > 10, `the bar took ${bar.length} values`);
        assert.deepEqual(heard, ['Програмата се зарежда…', 'Изтеглени 25 %', 'Изтеглени 50 %',
            'Изтеглени 75 %', 'Програмата е готова.']);
        await context.close();
    });
});

describe('the program at work', () => {
    let page;
    before(async () => {
        page = await openSite(browser, server.url);
        await waitForWindow(page);
    });
    after(() => page.close());

    for (const [what, check] of atWork)
        it(what, () => check(page));

    it('lets the reference text be selected and copied', async () => {
        const context = browser.defaultBrowserContext();
        await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write',
            'clipboard-sanitized-write']);
        await clickAt(page, place.textPanel);
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyA');
        await page.keyboard.press('KeyC');
        await page.keyboard.up('Control');
        await sleep(300);
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.match(copied, /^\s*Скоростта на четене е субективна величина/);
        assert.ok(copied.length > 6000, `${copied.length} characters copied`);
    });

    it('keeps no copy of the program\'s 7 MB module once it runs', async () => {
        const devtools = await page.createCDPSession();
        await devtools.send('HeapProfiler.collectGarbage');
        const {backingStorageSize} = await devtools.send('Runtime.getHeapUsage');
        await devtools.detach();
        // What the page's arrays hold outside the JavaScript heap: Qt's few buffers, far less
        // than the module.
        assert.ok(backingStorageSize < 2e6, `${backingStorageSize} bytes held in arrays`);
    });

    it('has put nothing in the console at work: no error, rejection or refusal', () => {
        assert.deepEqual(page.faults, []);
    });
});

describe('the whole screen', () => {
    it('shows the window at the largest scale that fits, sharp, and goes back', async () => {
        // 1366 x 768: 768 / 424 allows 1.81, so 1.80; the page has no frame to leave room for.
        const page = await openSite(browser, server.url, {width: 1366, height: 768, ratio: 1});
        await expectFullScreenAndBack(page, 1.8, [clickAt, tapAt]);
        await page.close();
    });
});

describe('on every screen a class has', () => {
    // LARGER: whether the page says that turning the device gives a larger window, as it does
    // where a letter cell would be under 20 CSS pixels wide and turning would enlarge it.
    const screens = [
        {name: 'an iPhone 13 upright', device: 'iPhone 13', larger: true},
        {name: 'an iPhone 13 on its side', device: 'iPhone 13 landscape', larger: false},
        {name: 'an iPad on its side', device: 'iPad landscape', larger: false},
        {name: 'a 360 x 640 Android phone', larger: true,
            viewport: {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
        {name: 'a 1920 x 1080 interactive board', larger: false,
            viewport: {width: 1920, height: 1080, deviceScaleFactor: 1, hasTouch: true}},
    ];

    // Where the window stands: wholly in the viewport, on whole device pixels, as large as the
    // viewport allows (a step larger would not fit with the page's least margin of 8 pixels, or
    // none on the whole screen), and drawn with a device pixel or more to each of its own.
    async function expectFitted(page, ratio, {margin, largest}, what) {
        const box = await windowBox(page);
        const [width, height] = await page.evaluate(() =>
            [document.documentElement.clientWidth, document.documentElement.clientHeight]);
        const {scale} = box;
        assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 1e-6
            && box.y + box.height <= height + 1e-6,
        `${what}: the window at ${box.x}, ${box.y}, ${box.width} x ${box.height} in ${width} x ${height}`);
        // Layout keeps places in 64ths of a CSS pixel, and snaps them to device pixels as it
        // draws: a third of a pixel is as near as a 64th allows.
        for (const edge of [box.x, box.y]) {
            assert.ok(Math.abs(edge * ratio - Math.round(edge * ratio)) <= ratio / 64 + 1e-9,
                `${what}: an edge at ${edge}`);
        }
        const larger = scale + 0.05;
        assert.ok(scale >= largest - 1e-9 || 673 * larger > width - 2 * margin
            || 424 * larger > height - 2 * margin, `${what}: scale ${scale} in ${width} x ${height}`);
        const drawn = await page.evaluate(() => document.getElementById('screen').width);
        assert.ok(Math.abs(drawn - 673 * scale * ratio) <= 1, `${what}: ${drawn} pixels drawn`);
        assert.ok(scale * ratio >= 1, `${what}: ${scale * ratio} device pixels to each`);
        return scale;
    }

    // The hints the page shows, by their ids.
    const hints = (page) => page.evaluate(() => ['turn', 'larger']
        .filter((id) => !document.getElementById(id).hidden));

    for (const {name, device, viewport, larger} of screens) {
        it(`on ${name}: the whole window, on whole pixels, a tap toggles once, full screen fits`,
            async () => {
                const context = await browser.createBrowserContext();
                const page = await openSite(context, server.url, {device, viewport});
                const ratio = page.viewport().deviceScaleFactor;
                await waitForWindow(page);
                const onPage = await expectFitted(page, ratio, {margin: 8, largest: 1}, 'on the page');
                assert.deepEqual(await hints(page), larger ? ['larger'] : []);
                // Where nothing is said, a finger has letters of 20 CSS pixels or more.
                assert.ok(larger || place.letterA.width * onPage >= 20, `letters at scale ${onPage}`);
                // What the page asks of the screen's orientation, kept where the browser lets
                // no page hold it.
                await page.evaluate(() => {
                    window.heldTo = [];
                    screen.orientation.lock = (orientation) => {
                        window.heldTo.push(orientation);
                        return Promise.resolve();
                    };
                });

                await clickAt(page, place.speed700);
                await sleep(900);
                // Taps apart by more than a double tap's interval, which the program takes as
                // a double click, as it does from a mouse.
                for (let tap = 0; tap < 2; ++tap) {
                    await sleep(800);
                    assert.ok(await clickTogglesLetter(page, tapAt), `tap ${tap + 1}`);
                }

                await page.tap('#fullscreen');
                await page.waitForFunction(() => document.body.classList.contains('full'));
                await sleep(300);
                const full = await expectFitted(page, ratio, {margin: 0, largest: 3}, 'full screen');
                assert.ok(full >= onPage, `full screen at ${full}, the page at ${onPage}`);
                assert.deepEqual(await page.evaluate(() => window.heldTo), ['landscape'],
                    'a touch device is asked to hold the whole screen on its side');
                assert.deepEqual(await hints(page), []);
                assert.ok(await clickTogglesLetter(page, tapAt), 'a tap on the whole screen');
                assert.deepEqual(page.faults, []);
                await context.close();
            });
    }

    it('shrinks no further than half and then scrolls from the left edge, saying to turn', async () => {
        const page = await openSite(browser, server.url, {width: 300, height: 500, ratio: 2});
        await waitForWindow(page);
        const box = await windowBox(page);
        assert.equal(box.scale, 0.5);
        assert.equal(box.x, 8);
        const [hidden, scrolls] = await page.evaluate(() => [document.getElementById('turn').hidden,
            document.documentElement.scrollWidth > document.documentElement.clientWidth]);
        assert.deepEqual([hidden, scrolls], [false, true]);
        await page.close();
    });

    it('zooms the window by a pinch on it, drawn anew at its new size, and presses nothing',
        async () => {
            const context = await browser.createBrowserContext();
            const page = await openSite(context, server.url, {device: 'iPhone 13'});
            await waitForWindow(page);
            const box = await windowBox(page);
            // The first finger on the red palette button, the second beside it, spread to twice
            // the distance.
            const red = place.paletteButton(2);
            const [x, y] = [box.x + red.x * box.scale, box.y + red.y * box.scale];
            const client = await page.createCDPSession();
            const touch = (type, points) => client.send('Input.dispatchTouchEvent',
                {type, touchPoints: points.map(([px, py], id) => ({x: px, y: py, id}))});
            await touch('touchStart', [[x, y]]);
            await touch('touchStart', [[x, y], [x + 60, y]]);
            for (const apart of [75, 90, 105, 120])
                await touch('touchMove', [[x, y], [x + apart, y]]);
            await touch('touchEnd', []);
            await client.detach();
            await sleep(500);
            const scale = await page.evaluate(() => Number(document.body.dataset.scale));
            assert.ok(Math.abs(scale - 2 * box.scale) < 0.051, `${box.scale} pinched to ${scale}`);
            const drawn = await page.evaluate(() => document.getElementById('screen').width);
            assert.ok(Math.abs(drawn - 673 * scale * 3) <= 1, `${drawn} pixels drawn at ${scale}`);
            const targets = () => page.evaluate(() => [...document.querySelectorAll(
                '#mirror [role=radio]')].map((radio) => radio.getAttribute('aria-label')).join(' '));
            assert.doesNotMatch(await targets(), /червено/, 'the pinch pressed the button under it');
            // A tap on the same button, in the window at its new size, presses it.
            await tapAt(page, red);
            await page.waitForFunction(() => [...document.querySelectorAll('#mirror [role=radio]')]
                .some((radio) => radio.getAttribute('aria-label').includes('червено')), {timeout: 5000});
            assert.deepEqual(page.faults, []);
            await context.close();
        });

    it('fits the window again when the device is turned', async () => {
        const context = await browser.createBrowserContext();
        const page = await openSite(context, server.url, {device: 'iPhone 13'});
        await waitForWindow(page);
        const upright = (await windowBox(page)).scale;
        await page.emulate(puppeteer.KnownDevices['iPhone 13 landscape']);
        await page.waitForFunction((before) => Number(document.body.dataset.scale) > before,
            {timeout: 5000}, upright);
        await expectFitted(page, 3, {margin: 8, largest: 1}, 'turned');
        await context.close();
    });
});

// A module of SIZE bytes whose start traps, as a fault in the program does: a type, a function
// that is unreachable, its start, and a custom section that pads it to the program's size.
function trappingModule(size) {
    const leb = (n) => {
        const bytes = [];
        do {
            bytes.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
            n >>>= 7;
        } while (n);
        return bytes;
    };
    const head = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00,
        0x03, 0x02, 0x01, 0x00, 0x08, 0x01, 0x00, 0x0a, 0x05, 0x01, 0x03, 0x00, 0x00, 0x0b];
    for (let length = 1; length <= 5; ++length) {
        const content = size - head.length - 1 - length;
        if (leb(content).length === length)
            return Buffer.concat([Buffer.from([...head, 0x00, ...leb(content), 0x01, 0x70]),
                Buffer.alloc(content - 2)]);
    }
    throw new Error(`no module of ${size} bytes`);
}

describe('what the page says when it cannot run the program', () => {
    const said = (page) => page.evaluate(() => ({
        problem: document.body.dataset.problem,
        bulgarian: document.getElementById('problem-bg').textContent,
        english: document.getElementById('problem-en').textContent,
        windowShown: !document.getElementById('window').hidden,
    }));

    it('without WebGL', async () => {
        const noWebGl = await launch(['--disable-webgl', '--disable-3d-apis']);
        try {
            let stopped;
            const downloadStopped = new Promise((resolve) => { stopped = resolve; });
            const page = await openSite(noWebGl, server.url, {
                prepare: (opened) => opened.on('requestfailed', (request) => {
                    if (request.url().endsWith('.wasm'))
                        stopped(request.failure().errorText);
                }),
            });
            const message = await said(page);
            assert.equal(message.problem, 'webgl');
            assert.match(message.bulgarian, /WebGL.*ускорение/);
            assert.match(message.english, /WebGL.*acceleration/);
            assert.equal(message.windowShown, false);
            // The program's bytes, asked for while WebGL was looked for, are let go quietly.
            assert.equal(await Promise.race([downloadStopped,
                sleep(10000).then(() => 'not let go in 10 s')]), 'net::ERR_ABORTED');
            assert.deepEqual(page.faults, []);
        } finally {
            await noWebGl.close();
        }
    });

    it('opened as a file', async () => {
        const page = await openSite(browser, `file://${path.resolve(site, 'index.html')}`);
        const message = await said(page);
        assert.equal(message.problem, 'file');
        assert.match(message.bulgarian, /уеб сървър/);
        assert.match(message.english, /web server/);
        await page.close();
    });

    it('when the download fails', async () => {
        // A context of its own, where no service worker answers before the network does.
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setRequestInterception(true);
        page.on('request', (request) => (request.url().endsWith('.wasm')
            ? request.respond({status: 404, body: 'gone'}) : request.continue()));
        await page.goto(server.url);
        await page.waitForFunction(() => document.body.dataset.state === 'problem');
        const message = await said(page);
        assert.equal(message.problem, 'download');
        assert.match(message.bulgarian, /не можа да се изтегли \(404/);
        await context.close();
    });

    it('nothing while a busy server is waited out, and the program runs once it answers',
        async () => {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.evaluateOnNewDocument(() => {
                window.gledostWaitingShown = false;
                new MutationObserver(() => {
                    const waiting = document.getElementById('waiting');
                    window.gledostWaitingShown ||= Boolean(waiting && !waiting.hidden);
                }).observe(document, {attributes: true, subtree: true, childList: true});
            });
            // The module and its loader answered "busy" three times each, as a server with a
            // class at its door does, asking for a second's patience, or cut off.
            const refused = {wasm: 0, js: 0};
            await page.setRequestInterception(true);
            page.on('request', (request) => {
                const file = new URL(request.url()).pathname;
                const kind = file.endsWith('/gledost.wasm') ? 'wasm' : file.endsWith('/gledost.js') ? 'js' : null;
                if (kind && refused[kind] < 3) {
                    ++refused[kind];
                    if (kind === 'js' && refused.js === 2)
                        return request.abort('connectionreset');
                    return request.respond({status: 503, headers: {'Retry-After': '1'}, body: 'busy'});
                }
                return request.continue();
            });
            await page.goto(server.url);
            await page.waitForFunction(() => ['running', 'problem'].includes(document.body.dataset.state),
                {timeout: 60000});
            assert.equal(await page.evaluate(() => document.body.dataset.state), 'running',
                JSON.stringify(await said(page)));
            assert.deepEqual(refused, {wasm: 3, js: 3});
            assert.equal(await page.evaluate(() => window.gledostWaitingShown), true,
                'the page said it waits for the server');
            assert.equal(await page.evaluate(() => document.getElementById('waiting').hidden), true,
                'and no more once it answered');
            await context.close();
        });

    it('when the program stops, with its whole stack in the console', async () => {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await watchFaults(page);
        const trapping = trappingModule(fs.statSync(path.join(site, 'gledost.wasm')).size);
        await page.setRequestInterception(true);
        page.on('request', (request) => (request.url().endsWith('.wasm')
            ? request.respond({status: 200, contentType: 'application/wasm', body: trapping})
            : request.continue()));
        await page.goto(server.url);
        await page.waitForFunction(() => document.body.dataset.state === 'problem');
        assert.equal((await said(page)).problem, 'stopped');
        const stack = page.faults.find((fault) => fault.includes('the program stopped: '));
        assert.ok(stack && /\n\s+at /.test(stack), `no stack in the console: ${page.faults}`);
        await context.close();
    });
});

describe('the site as it is made', () => {
    it('holds beside each file a browser may take compressed its gzip and brotli copies, no older',
        () => {
            const packable = /\.(wasm|js|html|css|webmanifest|svg|txt)$/;
            const files = fs.readdirSync(site, {recursive: true}).filter((file) => packable.test(file));
            assert.ok(files.includes('gledost.wasm') && files.includes('service-worker.js'));
            for (const file of files) {
                const original = path.join(site, file);
                for (const [ending, unpack] of [['.gz', zlib.gunzipSync], ['.br', zlib.brotliDecompressSync]]) {
                    const copy = `${original}${ending}`;
                    assert.ok(fs.existsSync(copy), `${file} has no ${ending} copy`);
                    assert.ok(unpack(fs.readFileSync(copy)).equals(fs.readFileSync(original)),
                        `${file}${ending} is not ${file}`);
                    assert.ok(fs.statSync(copy).mtimeMs >= fs.statSync(original).mtimeMs,
                        `${file}${ending} is older`);
                }
            }
            // The program as a browser that takes brotli gets it (over HTTPS, or on this
            // computer): 18 % under gzip.
            const wasm = (ending) => fs.statSync(path.join(site, `gledost.wasm${ending}`)).size;
            assert.ok(wasm('.br') < 0.9 * wasm('.gz'), `${wasm('.br')} against ${wasm('.gz')}`);
        });
});

describe('with no network', () => {
    it('loads again from what the service worker kept', async () => {
        const ownServer = await serve(site);
        const offline = await launch();
        try {
            const page = await openSite(offline, ownServer.url);
            await expectOfflineReload(page, ownServer.stop);
        } finally {
            await offline.close();
            await ownServer.stop();
        }
    });
});
