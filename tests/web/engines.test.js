// The web page in the two engines besides chromium, as a class meets them in Firefox and on an
// iPad: Debian's Firefox ESR and WebKitGTK, each on its own X server, against the site the
// build made, served on 127.0.0.1. Usage: node --test engines.test.js, with GLEDOST_SITE naming
// the site's folder; GLEDOST_ENGINES=firefox or webkit takes one of them only.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const {serve, countingFront, waitForWindow, waitUntilKept, reloadByPage} = require('./browser.js');
const {drawingWatch, expectShownAsDrawn} = require('./drawn.js');
const {launchFirefox, launchWebKit, startMiniBrowser} = require('./engines.js');
const {place, clickAt, atWork, expectStandingWindow, expectSerif, expectFullScreenAndBack,
    expectOfflineReload, tabUntil, pressTogglesLetter, expectTabsOpenToThePage} = require('./window.js');

const site = process.env.GLEDOST_SITE;
const chosen = (process.env.GLEDOST_ENGINES || 'firefox webkit').split(/[\s,]+/);
const engines = [
    {name: 'Firefox ESR', key: 'firefox', launch: launchFirefox},
    {name: 'WebKitGTK', key: 'webkit', launch: launchWebKit},
].filter(({key}) => chosen.includes(key));

// The largest scale in steps of 0.05, up to 3, at which the window fits a whole screen of
// WIDTH x HEIGHT CSS pixels.
function largestFit(width, height) {
    const steps = Math.floor(Math.min(width / 673, height / 424, 3) * 20 + 1e-9);
    return steps / 20;
}

// Opens URL in BROWSER, runs CHECK on the page, and asserts that the console showed no fault
// while it ran; the page is closed whatever happened.
async function withPage(browser, url, options, check) {
    const page = await browser.open(url, options);
    try {
        await check(page);
        await page.keepFaults?.();
        assert.deepEqual(page.faults, []);
    } finally {
        await page.close();
    }
}

// Runs RUN, and runs it once more where BROWSER's own process for the page crashed meanwhile,
// telling of the crash: WebKitGTK's has crashed, rarely, in the reload from the service
// worker's copy, with nothing on the page's side to show why. A second crash fails, as does
// any other fault.
async function onceMoreAfterCrash(browser, run) {
    const crashes = () => browser.crashes?.() ?? 0;
    const before = crashes();
    try {
        await run();
    } catch (error) {
        if (crashes() === before)
            throw error;
        console.log(`the browser's process for the page crashed (${error}); `
            + 'the check runs once more');
        await run();
    }
}

// The mirror's elements as the page holds them for the browser to hand to a reader: the
// window's controls with their roles, names and states, the reader's focus following Tab, and
// Space toggling the letter under it.
async function expectMirror(page) {
    const mirror = () => page.evaluate(() => {
        const all = (selector) => [...document.querySelectorAll(`#mirror ${selector}`)];
        const focus = document.querySelector('#mirror :focus');
        const frame = document.getElementById('window');
        return {
            window: [frame.getAttribute('role'), frame.getAttribute('aria-label')],
            letters: all('[role=checkbox]').map((box) => box.getAttribute('aria-label')
                + box.getAttribute('aria-checked')),
            buttons: all('[role=button]').filter((button) =>
                /контраст \d+,\d:1/.test(document.getElementById(
                    button.getAttribute('aria-describedby'))?.textContent)).length,
            lines: document.querySelector('#mirror [role=listbox]')
                .querySelectorAll('[role=option]').length,
            radios: all('[role=radio]').length,
            focus: focus && [focus.getAttribute('role'), focus.getAttribute('aria-label')],
            editable: [...document.querySelectorAll('*')].filter((element) =>
                element.isContentEditable).map((element) => element.id),
        };
    });
    // Once the list holds its eight lines.
    await page.waitForFunction(() => document.querySelector('#mirror [role=listbox]')
        ?.querySelectorAll('[role=option]').length === 8, {timeout: 10000});
    const seen = await mirror();
    assert.equal(seen.window[0], 'application');
    assert.match(seen.window[1], /ИТ - гледост на текст$/);
    assert.deepEqual(seen.letters.map((letter) => letter[0]), [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ']);
    assert.ok(seen.letters.every((letter) => /^[A-Z](true|false)$/.test(letter)), seen.letters);
    assert.deepEqual([seen.buttons, seen.lines, seen.radios], [36, 8, 9]);
    assert.deepEqual(seen.focus, ['textbox', 'Текст за типографията']);
    assert.deepEqual(seen.editable, [], 'nothing on the page is editable');
    // Slowed, so that no tick toggles the letter between the two looks.
    await clickAt(page, place.speed700);
    const focus = await tabUntil(page, (at) => at?.role === 'checkbox');
    assert.equal(focus?.role, 'checkbox', 'Tab reaches the letters');
    // A space by its character, which every driver knows by that name.
    assert.ok(await pressTogglesLetter(page, focus.name, () => page.keyboard.press(' ')),
        'Space toggles it');
}

let server;
before(async () => {
    assert.ok(site, 'GLEDOST_SITE names the site to test');
    server = await serve(site);
});
after(() => server?.stop());

for (const engine of engines) {
    describe(`in ${engine.name}`, () => {
        let browser;
        before(async () => {
            browser = await engine.launch();
        });
        after(() => browser?.close());

        it('stands centred at its designed size, crisp, in its colours, at device ratio 1',
            () => onceMoreAfterCrash(browser, () => withPage(browser, server.url,
                {watch: drawingWatch}, async (page) => {
                    await expectStandingWindow(page, 1);
                    await expectShownAsDrawn(page, 'at ratio 1');
                    await expectSerif(page);
                })));

        it('stands so at device ratio 2 too', async () => {
            // WebKitGTK takes its ratio from the display's scale, so it starts anew at 2.
            const own = engine.key === 'webkit' ? await engine.launch({ratio: 2}) : browser;
            try {
                await onceMoreAfterCrash(own, () => withPage(own, server.url,
                    {ratio: 2, watch: drawingWatch}, async (page) => {
                        await expectStandingWindow(page, 2);
                        await expectShownAsDrawn(page, 'at ratio 2');
                    }));
            } finally {
                if (own !== browser)
                    await own.close();
            }
        });

        // WebKitGTK's scale is a whole number, so only Firefox shows the ratios between, as a
        // desktop scaled by 125 or 150 per cent has it draw.
        if (engine.key === 'firefox') {
            it('is shown pixel for pixel as drawn at device ratios 1.25 and 1.5, on the page and '
                + 'on the whole screen', async () => {
                for (const ratio of [1.25, 1.5]) {
                    const scaled = await engine.launch({ratio});
                    try {
                        await withPage(scaled, server.url, {watch: drawingWatch}, async (page) => {
                            await waitForWindow(page);
                            await expectShownAsDrawn(page, `at ratio ${ratio}`);
                            await page.click('#fullscreen');
                            await page.waitForFunction(() =>
                                document.body.dataset.scale !== '1.00');
                            await waitForWindow(page);
                            await expectShownAsDrawn(page, `at ratio ${ratio}, full screen`);
                        });
                    } finally {
                        await scaled.close();
                    }
                }
            });
        }

        it('gives a screen reader the window\'s controls, its focus and a toggle by Space',
            () => onceMoreAfterCrash(browser, () => withPage(browser, server.url, {},
                async (page) => {
                    await expectStandingWindow(page, 1);
                    await expectMirror(page);
                })));

        it('leaves the window for the page by Tab and Shift+Tab at its ends, and comes back',
            () => onceMoreAfterCrash(browser, () => withPage(browser, server.url, {},
                async (page) => {
                    await expectStandingWindow(page, 1);
                    await expectTabsOpenToThePage(page);
                })));

        describe('at work', () => {
            let page;
            before(async () => {
                page = await browser.open(server.url);
                await expectStandingWindow(page, 1);
            });
            after(() => page?.close());

            for (const [what, check] of atWork)
                it(what, () => check(page));

            it('goes to the whole screen and back', async () => {
                // How much of the X server's screen the engine's whole screen takes is its own
                // (there is no window manager to give it all), so the scale follows from it.
                await expectFullScreenAndBack(page, largestFit);
            });

            it('has put nothing in the console at work: no error, rejection or refusal',
                async () => {
                    await page.keepFaults?.();
                    assert.deepEqual(page.faults, []);
                });
        });

        it('reloads a kept page moving nothing but the page\'s own "not modified"',
            () => onceMoreAfterCrash(browser, async () => {
                const front = await countingFront(server.url);
                try {
                    await withPage(browser, front.url, {asServed: true}, async (page) => {
                        await waitForWindow(page);
                        await waitUntilKept(page, {timeout: 30000});
                        front.front.bytes = 0;
                        await reloadByPage(page);
                        await waitForWindow(page);
                        assert.ok(front.front.bytes < 50e3, `${front.front.bytes} bytes for a reload`);
                    });
                } finally {
                    front.close();
                }
            }));

        it('loads again from what the service worker kept, with no network',
            () => onceMoreAfterCrash(browser, async () => {
                const ownServer = await serve(site);
                try {
                    await withPage(browser, ownServer.url, {}, (page) => expectOfflineReload(page,
                        async () => {
                            await ownServer.stop();
                            await page.front?.stop();
                        }));
                } finally {
                    await ownServer.stop();
                }
            }));
    });
}

// What a first visit costs where WebKit keeps a disk cache, as on a pupil's iPad: the service
// worker keeps the files the page has loaded, from the browser's cache, so the program comes
// over the wire once.
if (chosen.includes('webkit')) {
    describe('in WebKitGTK as a user runs it, with no driver', () => {
        it('keeps the page for offline use from one download of the program', async () => {
            const front = await countingFront(server.url);
            const browser = await startMiniBrowser(front.url);
            try {
                const program = fs.statSync(path.join(site, 'gledost.wasm')).size;
                const started = Date.now();
                while (browser.keptBytes() < program) {
                    assert.ok(Date.now() - started < 60000,
                        `after 60 s the worker keeps ${browser.keptBytes()} bytes`);
                    await new Promise((done) => setTimeout(done, 250));
                }
                // The program as the server sends it, compressed, and the rest of the page.
                const sent = fs.statSync(path.join(site, 'gledost.wasm.gz')).size;
                assert.ok(front.front.bytes < 1.5 * sent,
                    `${front.front.bytes} bytes over the wire, the program being ${sent}`);
            } finally {
                front.close();
                await browser.stop();
            }
        });
    });
}
