// What the window tests know of the window and do with it in every engine: where its parts
// stand, a click or a tap there, and what its pixels say of a letter and of the list.
'use strict';

const assert = require('node:assert/strict');
const {waitForWindow, windowBox, screenshot, layoutPixels} = require('./browser.js');

// A page's title collapses runs of blanks, so the window's two blanks between the address and
// the name are a no-break space and a blank there.
const caption = 'www.example.org\u00a0 ИТ - гледост на текст';
const lavender = [192, 192, 255];
const apricot = [255, 192, 128];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Places in the window at scale 1, in CSS pixels from its top-left corner.
const place = {
    letterA: {x: 24, y: 48, width: 25, height: 25},
    list: {x: 192, y: 120, width: 329, height: 156},
    speed700: {x: 636, y: 255},
    size8: {x: 585, y: 147},
    option1Background: {x: 100, y: 265},
    textPanel: {x: 300, y: 330},
    paletteButton: (i) => ({x: 24 + 17 * Math.floor(i / 6), y: 145 + 19 * (i % 6)}),
};

async function clickAt(page, spot) {
    const box = await windowBox(page);
    await page.mouse.click(box.x + spot.x * box.scale, box.y + spot.y * box.scale);
}

// A finger's tap, as on an interactive board.
async function tapAt(page, spot) {
    const box = await windowBox(page);
    await page.touchscreen.tap(box.x + spot.x * box.scale, box.y + spot.y * box.scale);
}

// The window's box and a screenshot of only its PART ({x, y, width, height} at scale 1): a look
// at a part is quick beside the timer's 700 ms, and sees a tick soon after it comes.
async function windowPart(page, part) {
    const box = await windowBox(page);
    const shot = await screenshot(page, {x: box.x + part.x * box.scale, y: box.y + part.y * box.scale,
        width: part.width * box.scale, height: part.height * box.scale});
    return {box, shot};
}

// Whether the letter CELL shows its letter in a PICTURE ({box, shot}) of the window: a hidden
// letter is drawn in the cell's own colour.
function letterIn({box, shot}, cell) {
    for (let y = cell.y + 3; y < cell.y + cell.height - 3; ++y) {
        for (let x = cell.x + 3; x < cell.x + cell.width - 3; ++x) {
            if (shot.at(box.x + x * box.scale, box.y + y * box.scale).join() !== apricot.join())
                return true;
        }
    }
    return false;
}

// The list's picture as one string a row of device pixels, to compare two moments.
function rowsIn({box, shot}) {
    const {list} = place;
    const rows = [];
    for (let y = list.y + 2; y < list.y + list.height - 2; ++y) {
        let row = '';
        for (let x = list.x + 3; x < list.x + list.width - 3; x += 2)
            row += shot.at(box.x + x * box.scale, box.y + y * box.scale).join(',') + ';';
        rows.push(row);
    }
    return rows;
}

const listRows = async (page) => rowsIn(await windowPart(page, place.list));

// Whether two rows of pixels are the same picture, but for a step of shading that the
// browser's compositing may differ by.
function sameRow(one, other) {
    const a = one.split(/[,;]/);
    const b = other.split(/[,;]/);
    return a.length === b.length && a.every((value, i) => Math.abs(value - b[i]) <= 2);
}

// How many ticks the list moved between two of its pictures: the oldest lines scroll off
// at the top, 18 pixels a line, and the newest comes in at the bottom.
function ticksBetween(before, later) {
    const lineHeight = 18;
    for (let lines = 0; lines < 8; ++lines) {
        const shift = lines * lineHeight;
        const kept = before.length - shift - lineHeight;
        if (kept <= 0)
            break;
        let same = true;
        for (let row = 0; row < kept && same; ++row)
            same = sameRow(before[row + shift], later[row]);
        if (same)
            return lines;
    }
    return undefined;
}

// Clicks the letter A just after a tick, so that the timer (slowed to 700 ms first) does not
// toggle it too, and says whether the click toggled it: once shows it changed, twice not.
// Each look sees the letter and the list in one picture. At the designed size the list tells
// how many changes came between the looks: the click's own line alone, or a tick's too, and a
// try that met a tick is made again. At other scales the list's lines do not move by whole
// pixels, and the try is made again where the look after the click may have come after the
// next tick, which may have toggled the letter as well: browsers' looks and clicks are slow.
async function clickTogglesLetter(page, press = clickAt) {
    const letterAndList = {x: place.letterA.x, y: place.letterA.y,
        width: place.list.x + place.list.width - place.letterA.x,
        height: place.list.y + place.list.height - place.letterA.y};
    const look = async () => {
        const picture = await windowPart(page, letterAndList);
        return {shown: letterIn(picture, place.letterA), rows: rowsIn(picture)};
    };
    for (let tries = 0; ; ++tries) {
        // The tick came after the start of the look before the one that saw it.
        let tickAfter = Date.now();
        let before = await look();
        for (let waited = 0; waited < 40; ++waited) {
            const lookStarted = Date.now();
            const next = await look();
            const ticked = ticksBetween(before.rows, next.rows) !== 0;
            before = next;
            if (ticked)
                break;
            tickAfter = lookStarted;
            await sleep(20);
        }
        await press(page, {x: place.letterA.x + 12, y: place.letterA.y + 12});
        await sleep(100);
        const after = await look();
        const toggled = after.shown !== before.shown;
        const changes = ticksBetween(before.rows, after.rows);
        const clean = changes === undefined ? Date.now() - tickAfter < 650 : changes !== 2;
        if (clean || tries === 4)
            return toggled && (changes === undefined || changes === 1);
    }
}

// Text lines with ink in the list, to see the size of its font.
async function inkLines(page) {
    const rows = await listRows(page);
    const background = rows[rows.length - 1].split(';')[0];
    let lines = 0;
    let inLine = false;
    for (const row of rows) {
        const ink = row.split(';').some((pixel) => pixel && pixel !== background);
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

// The window at its designed size, centred, crisp and unframed, at device RATIO, in its
// layout's colours.
async function expectStandingWindow(page, ratio) {
    await waitForWindow(page);
    assert.equal(await page.title(), caption);
    const box = await windowBox(page);
    assert.deepEqual([box.width, box.height], [673, 424]);
    const viewport = await page.evaluate(() =>
        [document.documentElement.clientWidth, document.documentElement.clientHeight]);
    assert.ok(Math.abs(box.x + 673 / 2 - viewport[0] / 2) <= 1, `centred across: ${box.x}`);
    // On whole device pixels, and drawn at the device's resolution.
    assert.equal((box.x * ratio) % 1, 0, `left edge at ${box.x} CSS pixels`);
    assert.equal((box.y * ratio) % 1, 0, `top edge at ${box.y} CSS pixels`);
    const drawn = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        return [canvas.width, canvas.height];
    });
    assert.deepEqual(drawn, [673 * ratio, 424 * ratio]);

    const shot = await screenshot(page);
    // No frame or title bar inside the page: the window's own colour at its corners.
    assert.deepEqual(shot.at(box.x + 0.5, box.y + 423.5), lavender);
    assert.deepEqual(shot.at(box.x + 672.5, box.y + 423.5), lavender);
    assert.deepEqual(shot.at(box.x + 0.5, box.y + 0.5), lavender);
    // The page around it is not the window's colour.
    assert.notDeepEqual(shot.at(box.x - 4, box.y + 200), lavender);
    for (const {x, y, colour, what} of layoutPixels())
        assert.deepEqual(shot.at(box.x + x + 0.5, box.y + y + 0.5), colour, what);
}

// The window's texts are in the serif.
async function expectSerif(page) {
    await waitForWindow(page);
    const box = await windowBox(page);
    const shot = await screenshot(page);
    // The title's ink: in Liberation Serif the centred caption spans about 318 pixels;
    // in the sans serif Qt falls back to without the embedded faces, about 380.
    let left = Infinity;
    let right = -Infinity;
    for (let y = 4; y < 22; ++y) {
        for (let x = 66; x < 590; ++x) {
            const [r, g, b] = shot.at(box.x + x, box.y + y);
            if (r + g + b < 300) {
                left = Math.min(left, x);
                right = Math.max(right, x);
            }
        }
    }
    const width = right - left + 1;
    assert.ok(width >= 305 && width <= 330, `the title's ink is ${width} pixels wide`);
}

// The ticks a second, counted for about SECONDS from the list's moves once it is full.
async function tickRate(page, seconds) {
    const look = Math.min(250, seconds * 1000 / 8);
    let ticks = 0;
    let previous = await listRows(page);
    const started = Date.now();
    let last = started;
    while (Date.now() - started < seconds * 1000) {
        await sleep(look);
        const rows = await listRows(page);
        const moved = ticksBetween(previous, rows);
        assert.notEqual(moved, undefined, `the list moved more than seven lines between looks `
            + `${Date.now() - last} ms apart, ${ticks} ticks into the count`);
        ticks += moved;
        previous = rows;
        last = Date.now();
    }
    return ticks / ((last - started) / 1000);
}

// What the program does at work in a page, in the order the tests take it: each check as
// [what it shows, check(page)].
const atWork = [
    ['ticks about ten times a second', async (page) => {
        // Once the list holds its eight lines, each tick scrolls it by one.
        await sleep(1500);
        const rate = await tickRate(page, 3);
        assert.ok(rate >= 7 && rate <= 13, `${rate.toFixed(2)} ticks a second at 100 ms`);
    }],
    ['ticks at the speed chosen from the list', async (page) => {
        await clickAt(page, place.speed700);
        await sleep(900);
        const rate = await tickRate(page, 3.5);
        assert.ok(rate >= 0.8 && rate <= 2, `${rate.toFixed(2)} ticks a second at 700 ms`);
    }],
    ['toggles a letter once for each click', async (page) => {
        for (let click = 0; click < 3; ++click)
            assert.ok(await clickTogglesLetter(page), `click ${click + 1}`);
    }],
    ['sets the lines in the size chosen by keys', async (page) => {
        await clickAt(page, place.size8);
        await sleep(200);
        const small = await inkLines(page);
        await page.keyboard.press('End');
        await sleep(200);
        const large = await inkLines(page);
        assert.equal(small, 8, 'eight lines at 8 points');
        assert.ok(large <= 5, `${large} lines at 20 points`);
    }],
    ['colours the lines from the palette', async (page) => {
        await clickAt(page, place.paletteButton(2));
        await sleep(200);
        let rows = await listRows(page);
        assert.ok(rows.some((row) => row.includes('255,0,0;')), 'red text after the red button');
        await clickAt(page, place.option1Background);
        await clickAt(page, place.paletteButton(35));
        await sleep(200);
        rows = await listRows(page);
        assert.ok(rows[rows.length - 1].startsWith('224,224,224;'), 'a light grey ground');
    }],
];

// "На цял екран" shows the window at SCALE (or at what SCALE, a function, says for the
// viewport's width and height there), drawn anew at that size, a click (or each of PRESSES)
// landing where aimed, and the button there takes it back to its designed size.
async function expectFullScreenAndBack(page, scale, presses = [clickAt]) {
    await waitForWindow(page);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null
        && document.body.classList.contains('full'));
    if (typeof scale === 'function') {
        scale = scale(...await page.evaluate(() =>
            [document.documentElement.clientWidth, document.documentElement.clientHeight]));
    }
    await page.waitForFunction((shown) => document.body.dataset.scale === shown, {},
        scale.toFixed(2));
    // Once the browser shows the window at its new place, the program is given time to draw
    // the whole of it anew.
    await waitForWindow(page);
    await sleep(300);
    let box = await windowBox(page);
    // Within a device pixel of the size: the window is a whole number of them.
    const ratio = page.viewport()?.deviceScaleFactor || 1;
    assert.ok(Math.abs(box.width - 673 * scale) < 1 / ratio
        && Math.abs(box.height - 424 * scale) < 1 / ratio, `${box.width} x ${box.height}`);
    const across = await page.evaluate(() => document.documentElement.clientWidth);
    assert.ok(Math.abs(box.x + box.width / 2 - across / 2) <= 1, `centred across: ${box.x}`);
    // Drawn at the enlarged size, not blown up: as many pixels as it covers, every one
    // of them drawn anew (a part left from the smaller picture misses a layout pixel).
    const drawn = await page.evaluate(() => document.getElementById('screen').width);
    assert.equal(drawn, Math.round(box.width * ratio));
    const shot = await screenshot(page);
    for (const {x, y, colour, what} of layoutPixels()) {
        assert.deepEqual(shot.at(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale), colour,
            what);
    }
    // Presses land where they are aimed: on the speed list, then on a letter.
    await clickAt(page, place.speed700);
    await sleep(900);
    for (const press of presses)
        assert.ok(await clickTogglesLetter(page, press), `${press.name} at scale ${scale}`);

    await page.click('#fullscreen');
    await page.waitForFunction(() => document.body.dataset.scale === '1.00');
    box = await windowBox(page);
    assert.deepEqual([box.width, box.height], [673, 424]);
}

// The page loads again, and runs, from what its service worker kept, once STOP has taken the
// server away.
async function expectOfflineReload(page, stop) {
    await waitForWindow(page);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
    });
    // The worker keeps every file while it installs; the first load's own requests
    // went past it, so it is given a moment to take the page.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
        {timeout: 30000});
    await stop();
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => ['running', 'problem'].includes(document.body.dataset.state),
        {timeout: 60000});
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    await waitForWindow(page);
}

// The mirror's element that holds the page's focus, which is the reader's: its id, role,
// name, selected state and the name of the list it is in; null where there is none.
function readerFocus(page) {
    return page.evaluate(() => {
        const element = document.querySelector('#mirror :focus');
        const id = element?.id;
        return element ? {id, role: element.getAttribute('role') || '',
            name: element.getAttribute('aria-label') || element.textContent,
            selected: element.getAttribute('aria-selected'),
            list: element.closest('[role=listbox]')?.getAttribute('aria-label') || null} : null;
    });
}

// Presses Tab until the reader's focus is one that WANTED accepts, at most 80 times; returns
// the focus then.
async function tabUntil(page, wanted) {
    let focus = await readerFocus(page);
    for (let tab = 0; tab < 80 && !wanted(focus); ++tab) {
        await page.keyboard.press('Tab');
        await sleep(100);
        focus = await readerFocus(page);
    }
    return focus;
}

// Shift+Tab, by the keys that PAGE's driver knows.
async function shiftTab(page) {
    if (!page.keyboard.down)
        return page.keyboard.press('Shift+Tab');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
}

// Tab and Shift+Tab at the window's ends leave it for the page, as at any control of a page,
// and come back in at the end they left by: Shift+Tab from the text panel, the first stop, to
// an element put before the window (the page has none of its own there), and Tab from the
// letter row, the last, to the page's button after the window.
async function expectTabsOpenToThePage(page) {
    await page.evaluate(() => {
        const before = document.createElement('button');
        before.id = 'before-window';
        before.textContent = 'before';
        document.body.prepend(before);
    });
    const tabbed = async (press) => {
        await press();
        await sleep(300);
        return {active: await page.evaluate(() => (document.getElementById('window')
            .contains(document.activeElement) ? 'window' : document.activeElement?.id || null)),
        reader: (await readerFocus(page))?.role};
    };
    const first = await tabUntil(page, (at) => at?.role === 'textbox');
    assert.equal(first?.role, 'textbox', 'Tab reaches the text panel');
    assert.equal((await tabbed(() => shiftTab(page))).active, 'before-window',
        'Shift+Tab from the first stop leaves the window');
    assert.deepEqual(await tabbed(() => page.keyboard.press('Tab')),
        {active: 'window', reader: 'textbox'}, 'Tab from before the window comes in at the first stop');
    assert.equal((await tabUntil(page, (at) => at?.role === 'checkbox'))?.role, 'checkbox');
    assert.equal((await tabbed(() => page.keyboard.press('Tab'))).active, 'fullscreen',
        'Tab from the last stop goes on to the page\'s button');
    assert.deepEqual(await tabbed(() => shiftTab(page)), {active: 'window', reader: 'checkbox'},
        'Shift+Tab from after the window comes in at the last stop');
    await page.evaluate(() => document.getElementById('before-window').remove());
}

// Whether PRESS toggles the check box of LETTER in the mirror, with the timer slowed to 700 ms.
// The mirror tells of the user's own change at once, so it is looked for until 150 ms after the
// press. A tick, which toggles a letter of its own, may come between the looks and toggle the
// same one: a try in which the mirror's lines changed too is made again, three times at most.
async function pressTogglesLetter(page, letter, press) {
    const look = () => page.evaluate((name) => {
        const mirror = document.getElementById('mirror');
        const box = [...mirror.querySelectorAll('[role=checkbox]')]
            .find((element) => element.getAttribute('aria-label') === name);
        const lines = [...mirror.querySelectorAll('[role=listbox] [role=option]')]
            .map((line) => line.getAttribute('aria-label') || line.textContent);
        return {checked: box.getAttribute('aria-checked'), lines: lines.join('\n')};
    }, letter);
    for (let tries = 0; ; ++tries) {
        const before = await look();
        const started = Date.now();
        await press();
        let after;
        do {
            await sleep(50);
            after = await look();
        } while (after.checked === before.checked && after.lines === before.lines
            && Date.now() - started < 150);
        if (after.lines === before.lines || tries === 2)
            return after.checked !== before.checked;
    }
}

module.exports = {place, clickAt, tapAt, clickTogglesLetter, expectStandingWindow, expectSerif,
    atWork, expectFullScreenAndBack, expectOfflineReload,
    readerFocus, tabUntil, pressTogglesLetter, expectTabsOpenToThePage};
