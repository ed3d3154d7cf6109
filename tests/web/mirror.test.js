// The window as a screen reader meets it in the page, in Debian's chromium: the browser's own
// accessibility tree, as the DevTools protocol gives it, must hold every control the desktop
// gives a reader, with its role, name and state, and follow the program's focus and changes.
// Usage: node --test mirror.test.js, with GLEDOST_SITE naming the site's folder.
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const {serve, launch, openSite, waitForWindow, windowBox} = require('./browser.js');
const {place, clickAt, readerFocus, tabUntil, pressTogglesLetter, expectTabsOpenToThePage} =
    require('./window.js');

const site = process.env.GLEDOST_SITE;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');

// The browser's accessibility tree of PAGE: the nodes a reader is given, each as
// {id, role, name, description, checked, selected, readonly, focused, parent}, and
// with them the nodes the browser leaves out (ignored), which still tie the tree together.
async function readerTree(page) {
    const client = await page.createCDPSession();
    const {nodes} = await client.send('Accessibility.getFullAXTree');
    await client.detach();
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value;
    return nodes.map((node) => ({
        id: node.nodeId,
        ignored: node.ignored,
        role: node.role?.value,
        name: node.name?.value || '',
        description: node.description?.value || '',
        checked: property(node, 'checked')?.value,
        selected: property(node, 'selected')?.value,
        readonly: property(node, 'readonly')?.value === true,
        editable: property(node, 'editable')?.value,
        focused: property(node, 'focused')?.value === true,
        node: node.backendDOMNodeId,
        parent: node.parentId,
    }));
}

const withRole = (tree, role) => tree.filter((node) => node.role === role);
const named = (tree, role, name) => tree.find((node) => node.role === role
    && (name instanceof RegExp ? name.test(node.name) : node.name === name));
// The nodes a reader is given under NODE in TREE, at any depth.
function within(tree, node) {
    const inside = new Set([node.id]);
    const found = [];
    for (let grew = true; grew;) {
        grew = false;
        for (const other of tree) {
            if (!inside.has(other.id) && inside.has(other.parent)) {
                inside.add(other.id);
                found.push(other);
                grew = true;
            }
        }
    }
    return found.filter((other) => !other.ignored);
}

let server;
let browser;
let page;
before(async () => {
    assert.ok(site, 'GLEDOST_SITE names the site to test');
    server = await serve(site);
    browser = await launch(['--force-renderer-accessibility']);
    page = await openSite(browser, server.url);
    await waitForWindow(page);
    // Once the list holds its eight lines.
    await page.waitForFunction(() => document.querySelectorAll(
        '#mirror [role=listbox][aria-label="Последните осем реда"] [role=option]').length === 8);
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

describe('the window in the browser\'s accessibility tree', () => {
    it('holds every control with its role, name and state', async () => {
        const tree = await readerTree(page);
        // The window holds the canvas, which keeps the keyboard's focus, and its objects.
        const window = named(tree.filter((node) => !node.ignored), 'application',
            /^www\.example\.org\s+ИТ - гледост на текст$/);
        assert.ok(window, 'the window, named by its title');
        const inWindow = within(tree, window);
        const boxes = withRole(inWindow, 'checkbox');
        assert.deepEqual(boxes.map((box) => box.name), letters);
        for (const box of boxes)
            assert.ok(['true', 'false'].includes(String(box.checked)), `${box.name} checked`);
        const counters = inWindow.filter((node) => /^Брояч на [A-Z]: \d+$/.test(node.name));
        assert.equal(new Set(counters.map((node) => node.name.split(':')[0])).size, 26);
        assert.ok(named(inWindow, 'group', /^Видими: \d+$/), 'the row\'s frame, its count');

        const lines = named(inWindow, 'listbox', 'Последните осем реда');
        assert.ok(lines, 'the list of lines');
        const rows = withRole(within(tree, lines), 'option');
        assert.equal(rows.length, 8);
        for (const row of rows)
            assert.match(row.name, /^(скрити|видими) \d+(: [A-Z](, [A-Z])*)?$/);

        const lists = {'Раз.': '375', 'Вис.': null, 'Време': '100'};
        for (const [caption, chosen] of Object.entries(lists)) {
            const list = named(inWindow, 'listbox', new RegExp(`^${caption}`));
            assert.ok(list, caption);
            const items = withRole(within(tree, list), 'option');
            assert.ok(items.length >= 7, `${caption}: ${items.length} items`);
            const selected = items.filter((item) => item.selected === true).map((item) => item.name);
            assert.deepEqual(selected, chosen ? [chosen] : [], caption);
        }

        const styles = named(inWindow, 'radiogroup', 'Начертание на шрифта');
        const styleOptions = withRole(within(tree, styles), 'radio');
        assert.equal(styleOptions.length, 7);
        assert.deepEqual(styleOptions.filter((o) => o.checked === 'true').map((o) => o.name),
            ['R – нормален']);
        const palette = named(inWindow, 'radiogroup', /^Цветове/);
        const targets = withRole(within(tree, palette), 'radio');
        assert.deepEqual(targets.map((o) => [o.name.split(' ')[0], o.checked]),
            [['Текст', 'true'], ['Фон', 'false']]);
        const buttons = withRole(within(tree, palette), 'button');
        assert.equal(buttons.length, 36);
        for (const button of buttons)
            assert.match(button.description, new RegExp(`^${button.name} – контраст \\d+,\\d:1`));

        const text = named(inWindow, 'textbox', 'Текст за типографията');
        assert.ok(text?.readonly, 'the reference text, read-only');
        const contents = await page.evaluate(() =>
            document.querySelector('#mirror [role=textbox]').textContent);
        assert.match(contents, /^\s*Скоростта на четене е субективна величина/);
        assert.ok(contents.length > 6000, `${contents.length} characters`);
        assert.ok(withRole(inWindow, 'status').length === 1, 'one live region for what is said');
    });

    it('holds nothing that a reader would take for editable', async () => {
        const editable = (await readerTree(page)).filter((node) => !node.ignored && node.editable)
            .map((node) => `${node.role} ${node.name}`);
        assert.deepEqual(editable, []);
        assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('*')]
            .filter((element) => element.isContentEditable).map((element) => element.id)), []);
    });

    it('lays each element over the pixels it stands for', async () => {
        const box = await windowBox(page);
        const cell = await page.evaluate(() => {
            const a = [...document.querySelectorAll('#mirror [role=checkbox]')]
                .find((element) => element.getAttribute('aria-label') === 'A');
            const {x, y, width, height} = a.getBoundingClientRect();
            return {x, y, width, height};
        });
        const {letterA} = place;
        assert.deepEqual(cell, {x: box.x + letterA.x * box.scale, y: box.y + letterA.y * box.scale,
            width: letterA.width * box.scale, height: letterA.height * box.scale});
    });
});

describe('the reader\'s focus and keys', () => {
    it('follows the program\'s focus from Tab to Tab, and back with Shift+Tab', async () => {
        const start = await readerFocus(page);
        assert.equal(start?.role, 'textbox', 'the text panel has the focus at first');
        await page.keyboard.press('Tab');
        await sleep(200);
        const next = await readerFocus(page);
        assert.ok(next && next.id !== start.id, `Tab went to ${JSON.stringify(next)}`);
        // The browser tells the reader the same: the node with the focus is the control's.
        const focused = (await readerTree(page)).filter((node) => node.focused && !node.ignored
            && node.role !== 'RootWebArea');
        assert.deepEqual(focused.map((node) => [node.role, node.name]), [[next.role, next.name]]);
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        await sleep(200);
        assert.equal((await readerFocus(page))?.id, start.id);
    });

    it('says the size in force on entering the size list, which chooses nothing', async () => {
        const {name, role, selected} =
            await tabUntil(page, (at) => at?.list?.startsWith('Вис.')) || {};
        assert.deepEqual({name, role, selected}, {name: '12', role: 'option', selected: 'false'});
    });

    it('leaves the window for the page by Tab and Shift+Tab at its ends, and comes back',
        () => expectTabsOpenToThePage(page));

    it('takes the palette as one stop that the arrows move through', async () => {
        const black = await tabUntil(page, (at) => at?.name === 'черно');
        assert.equal(black?.role, 'button', 'Tab reaches the palette at its first colour');
        await page.keyboard.press('ArrowRight');
        await sleep(200);
        assert.equal((await readerFocus(page))?.name, 'бледооранжево');
        await page.keyboard.press('ArrowDown');
        await sleep(200);
        assert.equal((await readerFocus(page))?.name, 'светлооранжево');
        // The next Tab leaves the palette for the option after it.
        await page.keyboard.press('Tab');
        await sleep(200);
        assert.equal((await readerFocus(page))?.role, 'radio');
    });

    it('moves the program\'s focus where a reader moves the page\'s, and Tab goes on from there',
        async () => {
            // Apart from the program's last move, so that it is the reader's own.
            await sleep(700);
            await page.evaluate(() => [...document.querySelectorAll('#mirror [role=radio]')]
                .find((option) => option.getAttribute('aria-label').startsWith('B')).focus());
            await sleep(300);
            assert.match((await readerFocus(page))?.name, /^B/);
            await page.keyboard.press('Tab');
            await sleep(200);
            const next = await readerFocus(page);
            assert.deepEqual([next?.role, next?.name], ['listbox', 'Последните осем реда']);
        });

    it('toggles the letter under the focus with Space, and a reader\'s click presses too',
        async () => {
            await clickAt(page, place.speed700);
            await sleep(800);
            const focus = await tabUntil(page, (at) => at?.role === 'checkbox');
            assert.equal(focus?.role, 'checkbox', 'Tab reaches the letters');
            // Between two ticks of the 700 ms timer, which toggle a letter of their own.
            const toggled = (press) => pressTogglesLetter(page, focus.name, press);
            assert.ok(await toggled(() => page.keyboard.press('Space')), 'Space toggles it');
            assert.ok(await toggled(() => page.evaluate((name) => [...document.querySelectorAll(
                '#mirror [role=checkbox]')].find((box) => box.getAttribute('aria-label') === name)
                .click(), focus.name)), 'a reader\'s click toggles it');
        });
});

describe('no flood', () => {
    it('hears of the ticking at 100 ms a few times a second, not at every tick', async () => {
        // The speed list's first line, 100 ms, chosen by a key.
        await clickAt(page, place.speed700);
        await page.keyboard.press('Home');
        await sleep(1000);
        const told = await page.evaluate(async () => {
            const apply = window.gledostMirror.apply;
            let messages = 0;
            window.gledostMirror.apply = (message) => {
                ++messages;
                apply(message);
            };
            await new Promise((done) => setTimeout(done, 3000));
            window.gledostMirror.apply = apply;
            return messages;
        });
        assert.ok(told >= 3 && told <= 9, `${told} messages in 3 s of ticking`);
    });

    it('keeps the eight rows\' elements while the lines move up', async () => {
        const first = await page.evaluate(() => {
            const list = document.querySelector('#mirror [role=listbox]');
            window.gledostRows = [...list.querySelectorAll('[role=option]')];
            return window.gledostRows.map((row) => row.getAttribute('aria-label'));
        });
        await sleep(3000);
        const later = await page.evaluate(() => {
            const list = document.querySelector('#mirror [role=listbox]');
            const now = [...list.querySelectorAll('[role=option]')];
            return {same: now.length === 8 && now.every((row, i) => row === window.gledostRows[i]),
                names: now.map((row) => row.getAttribute('aria-label'))};
        });
        assert.equal(later.same, true, 'the same eight elements');
        assert.notDeepEqual(later.names, first, 'their words moved on');
    });

    it('stays true to the window tick after tick: the letters, their count and the newest line agree',
        async () => {
            // Each look is one task of the page's, so it sees the mirror between two of its
            // updates, never within one. The looks go on until the newest line has changed six
            // times, at whatever speed the tests before have left.
            const looks = [];
            const started = Date.now();
            while (new Set(looks.map((look) => look.newest)).size < 7 && Date.now() - started < 15000) {
                looks.push(await page.evaluate(() => {
                    const mirror = document.getElementById('mirror');
                    const lines = mirror.querySelector('[role=listbox][aria-label="Последните осем реда"]');
                    const count = [...mirror.querySelectorAll('[role=group]')]
                        .map((group) => group.getAttribute('aria-label'))
                        .find((label) => /^Видими: \d+$/.test(label || ''));
                    const boxes = [...mirror.querySelectorAll('[role=checkbox]')];
                    const letters = (checked) => boxes
                        .filter((box) => box.getAttribute('aria-checked') === checked)
                        .map((box) => box.getAttribute('aria-label'));
                    return {
                        shown: letters('true'),
                        hidden: letters('false'),
                        count: Number(count.split(': ')[1]),
                        newest: [...lines.querySelectorAll('[role=option]')].pop().getAttribute('aria-label'),
                    };
                }));
                await sleep(90);
            }
            assert.ok(new Set(looks.map((look) => look.newest)).size >= 7, 'the lines moved on');
            for (const look of looks) {
                assert.equal(look.count, look.shown.length, JSON.stringify(look));
                // A line is said by the fewer of its shown and its hidden letters.
                const [words, said] = look.shown.length <= look.hidden.length
                    ? ['видими', look.shown] : ['скрити', look.hidden];
                assert.equal(look.newest, `${words} ${said.length}${said.length ? ': ' + said.join(', ') : ''}`,
                    JSON.stringify(look));
            }
        });

    it('says nothing for 10 s with the focus on the text panel, and a palette press once',
        async () => {
            await clickAt(page, place.textPanel);
            await sleep(300);
            assert.equal((await readerFocus(page))?.role, 'textbox');
            await page.evaluate(() => {
                window.gledostSaid = [];
                const region = document.querySelector('#mirror [aria-live]');
                new MutationObserver(() => {
                    if (region.textContent)
                        window.gledostSaid.push(region.textContent);
                }).observe(region, {childList: true, characterData: true, subtree: true});
            });
            await sleep(10000);
            assert.deepEqual(await page.evaluate(() => window.gledostSaid), []);
            await clickAt(page, place.paletteButton(2));
            await sleep(1000);
            const said = await page.evaluate(() => window.gledostSaid);
            assert.equal(said.length, 1, `said: ${JSON.stringify(said)}`);
            assert.match(said[0], /червено/);
        });

    it('has put nothing in the console', () => {
        assert.deepEqual(page.faults, []);
    });
});
