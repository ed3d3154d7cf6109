// The page's offline copy across an update, in Debian's chromium: the site is loaded until its
// worker keeps it, then a new version is put on the server and the next load is cut off at one
// point (before, during or after the program's WebAssembly); every load after that, offline and
// then online again, must be one whole version, and the next online one the new version.
// Usage: node --test offline-update.test.js, with GLEDOST_SITE naming the site's folder and
// GLEDOST_CMAKE the cmake that writes a site's worker.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const {serve, launch, watchFaults, waitForWindow} = require('./browser.js');

const site = process.env.GLEDOST_SITE;
const sourceDir = path.resolve(__dirname, '..', '..');
const tmp = fs.mkdtempSync(path.join(process.env.GLEDOST_WEB_TMP, 'update-'));
// The files that make one version of the page, as the site names them.
const versioned = ['index.html', 'gledost-page.js', 'gledost.js', 'gledost.wasm'];
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
after(() => fs.rmSync(tmp, {recursive: true, force: true}));

// A copy of the site as the next version: each versioned file changed (the WebAssembly by a
// custom section at its end, which the engine ignores) and its worker written anew. Returns
// {folder, hashes: {file: sha256}}.
function makeVersion(name, marker) {
    const folder = path.join(tmp, name);
    fs.cpSync(site, folder, {recursive: true});
    for (const file of fs.readdirSync(folder, {recursive: true}))
        if (file.endsWith('.gz') || file.endsWith('.br'))
            fs.rmSync(path.join(folder, file));
    if (marker) {
        fs.appendFileSync(path.join(folder, 'index.html'), `<!-- ${marker} -->\n`);
        fs.appendFileSync(path.join(folder, 'gledost-page.js'), `// ${marker}\n`);
        fs.appendFileSync(path.join(folder, 'gledost.js'), `// ${marker}\n`);
        const nameBytes = Buffer.from(marker);
        const wasm = path.join(folder, 'gledost.wasm');
        fs.appendFileSync(wasm,
            Buffer.concat([Buffer.from([0, nameBytes.length + 1, nameBytes.length]), nameBytes]));
        // The page knows its program's size, as the site's build writes it in.
        const script = path.join(folder, 'gledost-page.js');
        const sized = fs.readFileSync(script, 'utf8').replace(/const ProgramBytes = \d+;/,
            `const ProgramBytes = ${fs.statSync(wasm).size};`);
        assert.notEqual(sized, fs.readFileSync(script, 'utf8'), 'the page names no size to change');
        fs.writeFileSync(script, sized);
        execFileSync(process.env.GLEDOST_CMAKE, [`-DSITE=${folder}`, `-DSOURCE_DIR=${sourceDir}`,
            `-DVERSION=${marker}`, '-P', path.join(sourceDir, 'cmake', 'web-site-worker.cmake')]);
    } else {
        // Put on the server an hour before the next version, as a server's clock tells them.
        const earlier = new Date(Date.now() - 3600e3);
        for (const file of fs.readdirSync(folder, {recursive: true}))
            fs.utimesSync(path.join(folder, file), earlier, earlier);
    }
    const hashes = {};
    for (const file of versioned)
        hashes[file] = sha256(fs.readFileSync(path.join(folder, file)));
    return {folder, hashes};
}

// The address the browser knows, in front of the real server: it passes requests on, or cuts
// the connection as a network that fails does. `cut` is applied at the first request for the
// WebAssembly: 'before' cuts it and all after; 'during' passes half of it; 'after' passes it
// and cuts what follows. `down` cuts everything; `status` answers everything with that error, as
// a broken server or a proxy does; `silent` takes each request and never answers; `halfWasm`
// answers the next request for the WebAssembly with its first half, as a whole answer the
// browser may keep for an hour, as a copy still being written on the server would be.
// `requests` lists each request's path and headers, and the status the server answered with.
function makeFront() {
    const front = {backend: null, cut: null, down: false, status: null, silent: false,
        halfWasm: false, requests: [], sockets: new Set()};
    const cutAll = () => {
        front.down = true;
        for (const socket of front.sockets)
            socket.destroy();
    };
    front.server = http.createServer((request, response) => {
        if (front.down)
            return request.socket.destroy();
        if (front.silent)
            return undefined;
        if (front.status) {
            response.writeHead(front.status, {'Content-Type': 'text/html; charset=utf-8'});
            return response.end(`<!doctype html><p>${front.status} from the server</p>\n`);
        }
        const asked = {url: request.url, headers: request.headers};
        front.requests.push(asked);
        const wasm = request.url.split('?')[0].endsWith('.wasm');
        if (wasm && front.halfWasm) {
            front.halfWasm = false;
            // The whole file, plainly: not compressed, not "not modified".
            const headers = {...request.headers};
            for (const name of ['accept-encoding', 'if-none-match', 'if-modified-since'])
                delete headers[name];
            http.get({host: '127.0.0.1', port: front.backend, path: request.url, headers}, (answer) => {
                const chunks = [];
                answer.on('data', (chunk) => chunks.push(chunk));
                answer.on('end', () => {
                    const whole = Buffer.concat(chunks);
                    const half = whole.subarray(0, Math.floor(whole.length / 2));
                    response.writeHead(200, {'Content-Type': 'application/wasm',
                        'Content-Length': half.length, 'Cache-Control': 'max-age=3600'});
                    response.end(half);
                });
            });
            return undefined;
        }
        if (wasm && front.cut === 'before')
            return cutAll();
        const onward = http.request({host: '127.0.0.1', port: front.backend, path: request.url,
            method: request.method, headers: request.headers}, (answer) => {
            asked.status = answer.statusCode;
            response.writeHead(answer.statusCode, answer.headers);
            if (wasm && front.cut === 'during') {
                const half = Number(answer.headers['content-length']) / 2;
                let passed = 0;
                answer.on('data', (chunk) => {
                    if (passed < half)
                        response.write(chunk);
                    passed += chunk.length;
                    if (passed >= half)
                        cutAll();
                });
                return;
            }
            answer.pipe(response);
            if (wasm && front.cut === 'after')
                answer.on('end', () => response.on('finish', cutAll));
        });
        onward.on('error', () => request.socket.destroy());
        request.pipe(onward);
    });
    front.server.on('connection', (socket) => {
        front.sockets.add(socket);
        socket.on('close', () => front.sockets.delete(socket));
    });
    return new Promise((resolve) => front.server.listen(0, '127.0.0.1', () => {
        front.url = `http://127.0.0.1:${front.server.address().port}/`;
        resolve(front);
    }));
}

// Loads the page (again) and waits until it runs or says it cannot; returns which version each
// of its files came from ('old', 'new' or 'neither'), and the state the page reached.
async function load(page, url, versions) {
    const got = {};
    const seen = [];
    const onResponse = (response) => {
        const file = new URL(response.url()).pathname.replace(/^\//, '') || 'index.html';
        if (versioned.includes(file))
            seen.push(response.buffer().then((body) => {
                const hash = sha256(body);
                got[file] = Object.keys(versions).find((name) => versions[name].hashes[file] === hash)
                    || 'neither';
            }, () => {
                got[file] = 'cut';
            }));
    };
    page.on('response', onResponse);
    try {
        await page.goto(url, {waitUntil: 'load'}).catch(() => {});
        await page.waitForFunction(() => ['running', 'problem'].includes(document.body?.dataset.state),
            {timeout: 60000}).catch(() => {});
        await Promise.all(seen);
        const state = await page.evaluate(() => document.body?.dataset.state).catch(() => undefined);
        return {got, state};
    } finally {
        page.off('response', onResponse);
    }
}

// The versions kept in the page's caches: for each cache, which version each versioned file is.
function keptVersions(page, versions) {
    return page.evaluate(async (files) => {
        const hex = (buffer) => Array.from(new Uint8Array(buffer),
            (byte) => byte.toString(16).padStart(2, '0')).join('');
        const kept = {};
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            kept[name] = {};
            for (const file of files) {
                const answer = await cache.match(file === 'index.html' ? './' : file);
                kept[name][file] = answer
                    ? hex(await crypto.subtle.digest('SHA-256', await answer.arrayBuffer())) : 'missing';
            }
        }
        return kept;
    }, versioned).then((kept) => Object.fromEntries(Object.entries(kept).map(([name, files]) =>
        [name, Object.values(files).map((hash) => Object.keys(versions).find((version) =>
            Object.values(versions[version].hashes).includes(hash)) || hash)])));
}

function oneVersion({got, state}, what) {
    const names = new Set(versioned.map((file) => got[file]));
    assert.equal(names.size, 1, `${what}: ${JSON.stringify(got)}`);
    assert.equal(state, 'running', `${what}: the page ${state}`);
    return [...names][0];
}

describe('an update cut off on its way', () => {
    let versions;
    let servers;
    before(async () => {
        versions = {old: makeVersion('old'), new: makeVersion('new', 'gledost-next')};
        servers = {old: await serve(versions.old.folder), new: await serve(versions.new.folder)};
    });
    after(async () => {
        await Promise.all(Object.values(servers || {}).map((server) => server.stop()));
    });

    for (const cut of ['before', 'during', 'after']) {
        it(`leaves one whole version offline when cut ${cut} the WebAssembly`, async () => {
            const front = await makeFront();
            const browser = await launch();
            const port = (server) => Number(new URL(server.url).port);
            try {
                const page = await browser.newPage();
                await page.setViewport({width: 1024, height: 768});
                await watchFaults(page);
                front.backend = port(servers.old);
                assert.equal(oneVersion(await load(page, front.url, versions), 'first load'), 'old');
                await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                    {timeout: 30000});
                await waitForWindow(page);

                front.backend = port(servers.new);
                front.cut = cut;
                await load(page, front.url, versions);
                // The new worker, if the browser started one, has done what it could.
                await new Promise((done) => setTimeout(done, 3000));

                front.down = true;
                for (const reload of [1, 2]) {
                    const shown = oneVersion(await load(page, front.url, versions),
                        `offline load ${reload}`);
                    const kept = await keptVersions(page, versions);
                    assert.deepEqual(Object.values(kept).map((files) => new Set(files).size),
                        Object.keys(kept).map(() => 1), `caches: ${JSON.stringify(kept)}`);
                    assert.deepEqual(Object.values(kept).map((files) => files[0]), [shown],
                        `caches: ${JSON.stringify(kept)}`);
                }

                front.down = false;
                front.cut = null;
                assert.equal(oneVersion(await load(page, front.url, versions), 'online again'),
                    'new');
                // The new version's worker takes over once it has kept every file, and then
                // the page offline is the new version.
                await page.waitForFunction(async () => (await caches.keys()).length === 1
                    && (await navigator.serviceWorker.getRegistration())?.active?.scriptURL
                    && !(await navigator.serviceWorker.getRegistration()).installing
                    && !(await navigator.serviceWorker.getRegistration()).waiting,
                {timeout: 30000, polling: 200});
                await page.waitForFunction(async () => {
                    const text = await (await caches.match('gledost-page.js')).text();
                    return text.includes('gledost-next');
                }, {timeout: 30000, polling: 200});
                front.down = true;
                assert.equal(oneVersion(await load(page, front.url, versions), 'offline after'),
                    'new');
            } finally {
                await browser.close();
                front.server.close();
                front.server.closeAllConnections?.();
            }
        });
    }
});

describe('the kept copy against what happens in a school', () => {
    let versions;
    let server;
    let front;
    let browser;
    let page;
    const kept = () => keptVersions(page, versions);
    // Until a worker has taken TAB and its cache holds the whole old version, once.
    const keptWhole = (tab) => tab.waitForFunction(async () => {
        const names = await caches.keys();
        if (names.length !== 1 || navigator.serviceWorker.controller === null)
            return false;
        const cache = await caches.open(names[0]);
        return (await cache.keys()).length >= 4;
    }, {timeout: 30000, polling: 200});
    before(async () => {
        versions = {old: makeVersion('kept')};
        server = await serve(versions.old.folder);
        front = await makeFront();
        front.backend = Number(new URL(server.url).port);
        browser = await launch();
        page = await browser.newPage();
        await page.setViewport({width: 1024, height: 768});
        await watchFaults(page);
        assert.equal(oneVersion(await load(page, front.url, versions), 'first load'), 'old');
        await keptWhole(page);
    });
    after(async () => {
        await browser?.close();
        front?.server.close();
        front?.server.closeAllConnections?.();
        await server?.stop();
    });

    it('asks the server for each file once on a first visit, the worker keeping what the page has',
        async () => {
            const own = await launch();
            try {
                const tab = await own.newPage();
                await tab.setViewport({width: 1024, height: 768});
                front.requests = [];
                assert.equal(oneVersion(await load(tab, front.url, versions), 'first visit'), 'old');
                await keptWhole(tab);
                // Each file's bytes come once; a look whether a kept one is still good (the
                // browser's own, for the page's icon) is answered "not modified".
                const asked = {};
                for (const {url} of front.requests.filter(({status}) => status !== 304))
                    asked[url] = (asked[url] || 0) + 1;
                assert.ok(asked['/gledost.wasm'], JSON.stringify(asked));
                assert.deepEqual(Object.entries(asked).filter(([, count]) => count > 1), [],
                    JSON.stringify(asked));
            } finally {
                await own.close();
            }
        });

    it('reloads the kept version from its copy, asking the server for the page alone',
        async () => {
            front.requests = [];
            assert.equal(oneVersion(await load(page, front.url, versions), 'reload'), 'old');
            // The page itself, and the browser's look whether the worker is still the one.
            const asked = front.requests.map(({url}) => url.split('?')[0]);
            assert.deepEqual(asked.filter((url) => !['/', '/service-worker.js'].includes(url)), [],
                JSON.stringify(asked));
        });

    it('keeps to the kept version when the browser stops the idle worker between two requests',
        async () => {
            assert.equal(oneVersion(await load(page, front.url, versions), 'reload'), 'old');
            // As a browser does with a worker that has had nothing to do for a while: the
            // page's next request starts it again, with nothing in its memory.
            const session = await page.createCDPSession();
            await session.send('ServiceWorker.enable');
            await session.send('ServiceWorker.stopAllWorkers');
            await session.detach();
            front.requests = [];
            const script = await page.evaluate(async () => (await fetch('gledost-page.js')).text());
            assert.equal(sha256(script),
                versions.old.hashes['gledost-page.js'], 'the kept version\'s script');
            const asked = front.requests.map(({url}) => url.split('?')[0]);
            assert.deepEqual(asked.filter((url) => url !== '/service-worker.js'), [],
                `the page's file came from the kept copy, not the server: ${JSON.stringify(asked)}`);
        });

    for (const [what, breaking] of [['answers with 503', {status: 503}],
        ['answers with 404', {status: 404}], ['takes the request and never answers', {silent: true}]]) {
        it(`shows the kept copy, and says so, where the server ${what}`, async () => {
            Object.assign(front, breaking);
            try {
                const started = Date.now();
                const shown = await load(page, front.url, versions);
                assert.equal(oneVersion(shown, what), 'old');
                assert.ok(Date.now() - started < 20000, `shown after ${Date.now() - started} ms`);
                await page.waitForFunction(() => !document.getElementById('kept').hidden,
                    {timeout: 10000});
                const policy = await page.evaluate(async () =>
                    (await fetch('gledost.js')).headers.get('Content-Security-Policy'));
                assert.match(policy || '', /default-src 'self'/, 'the kept answer has no policy');
            } finally {
                // The server is back; the connections it held are dropped.
                Object.assign(front, {status: null, silent: false});
                for (const socket of front.sockets)
                    socket.destroy();
            }
            await load(page, front.url, versions);
            await new Promise((done) => setTimeout(done, 500));
            assert.equal(await page.evaluate(() => document.getElementById('kept').hidden), true,
                'the page from the network says it is the kept copy');
        });
    }

    it('starts no program that arrives cut short, and fetches it again past the browser\'s cache',
        async () => {
            // A first visit, whose files no kept copy gives.
            const own = await launch();
            try {
                const tab = await own.newPage();
                await tab.setViewport({width: 1024, height: 768});
                front.requests = [];
                front.halfWasm = true;
                const {state} = await load(tab, front.url, versions);
                assert.equal(state, 'running');
                const asked = front.requests.filter((request) => request.url.split('?')[0].endsWith('.wasm'));
                assert.equal(asked.length, 2, JSON.stringify(asked.map((request) => request.url)));
                assert.equal(asked[1].headers['cache-control'], 'no-cache');
            } finally {
                await own.close();
            }
        });

    it('keeps the copy again at the next online load once it is cleared', async () => {
        await page.evaluate(async () => {
            for (const name of await caches.keys())
                await caches.delete(name);
        });
        assert.deepEqual(await kept(), {});
        oneVersion(await load(page, front.url, versions), 'online after clearing');
        await keptWhole(page);
        front.down = true;
        try {
            assert.equal(oneVersion(await load(page, front.url, versions), 'offline after'), 'old');
        } finally {
            front.down = false;
        }
    });

    it('keeps a copy for each of two sites on one origin', async () => {
        const parent = path.join(tmp, 'two');
        for (const name of ['7a', '7b'])
            fs.cpSync(versions.old.folder, path.join(parent, name), {recursive: true});
        // The origin's own page, which the server asks for.
        fs.writeFileSync(path.join(parent, 'index.html'), '<!doctype html><title>7a, 7b</title>\n');
        const two = await serve(parent);
        const own = await launch();
        try {
            const tab = await own.newPage();
            await watchFaults(tab);
            const running = (where) => tab.waitForFunction(
                () => document.body?.dataset.state === 'running', {timeout: 60000}).then(() => where);
            for (const name of ['7a', '7b']) {
                await tab.goto(`${two.url}${name}/`, {waitUntil: 'load'});
                await running(name);
                await tab.waitForFunction(() => navigator.serviceWorker.controller !== null,
                    {timeout: 30000});
            }
            await tab.waitForFunction(async () => (await caches.keys()).length === 2,
                {timeout: 30000, polling: 200});
            await two.stop();
            for (const name of ['7a', '7b']) {
                await tab.goto(`${two.url}${name}/`, {waitUntil: 'load'}).catch(() => {});
                assert.equal(await running(name), name);
            }
        } finally {
            await own.close();
            await two.stop();
        }
    });
});
