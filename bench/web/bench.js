// Measures the web page against the floor's page, side by side in one run, in Debian's
// headless chromium from 127.0.0.1, and its CPU in Firefox ESR and WebKitGTK too, and prints
// the figures as a Markdown table. Exits 1 when a figure misses its goal.
// Usage: node bench.js BUILD_WEB_FOLDER [--soak-minutes N] [--known-miss FIGURE]
//   --soak-minutes N     how long the memory is watched (10 unless told)
//   --known-miss FIGURE  a figure (by its whole name) whose goal is known to be missed, as
//                        docs/performance.md explains: still measured and shown, not fatal
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const tests = path.join(__dirname, '..', '..', 'tests', 'web');
const {serve, launch, openSite, waitForWindow, countingFront, waitUntilKept, reloadByPage} =
    require(path.join(tests, 'browser.js'));
const {launchFirefox, launchWebKit} = require(path.join(tests, 'engines.js'));
const {processTree} = require(path.join(tests, 'processes.js'));

const build = process.argv[2];
const minutesAt = process.argv.indexOf('--soak-minutes');
const soakMinutes = minutesAt > 0 ? Number(process.argv[minutesAt + 1]) : 10;
const knownMisses = process.argv.filter((_, i) => process.argv[i - 1] === '--known-miss');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// The floor's window is in Qt's own grey.
const floorGrey = [239, 239, 239];
// The page may cost no more CPU than the floor's, give or take what two runs of one page
// differ by.
const cpuLimit = 1.05;
const cpuGoal = `≤ the floor (${cpuLimit} ×)`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One load in a fresh context, with nothing kept, until the window is drawn. WATCH may look
// at the page before it loads.
async function freshLoad(browser, url, colour, watch) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1024, height: 768});
    await watch(page);
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => document.body && document.body.dataset.state === 'running',
        {polling: 10, timeout: 60000});
    await waitForWindow(page, colour);
    // Whatever the page asks for after its first picture, as long as it is open.
    await sleep(500);
    await context.close();
}

// The milliseconds from the start of PAGE's navigation, by the page's own clock, until the
// bench sees its window drawn.
async function sinceNavigation(page, colour) {
    await page.waitForFunction(() => document.body?.dataset.state === 'running', {timeout: 60000});
    await waitForWindow(page, colour);
    const seen = Date.now();
    return Math.round(seen - await page.evaluate(() => performance.timeOrigin));
}

// The first frame in an engine, on a first load with nothing kept and on the page's own
// reload once the service worker keeps it: each site's load in a fresh browser (from
// LAUNCH_ENGINE), ROUNDS of them, the sites taken in turn; the medians of each.
async function firstFrames(launchEngine, sites, rounds = 5) {
    const times = sites.map(() => ({first: [], reload: []}));
    for (let round = 0; round < rounds; ++round) {
        for (const [i, [url, colour]] of sites.entries()) {
            const engine = await launchEngine();
            try {
                const page = await engine.open(url, {asServed: true});
                times[i].first.push(await sinceNavigation(page, colour));
                await waitUntilKept(page, {timeout: 60000});
                await reloadByPage(page);
                times[i].reload.push(await sinceNavigation(page, colour));
            } finally {
                await engine.close();
            }
        }
    }
    return times.map(({first, reload}) => ({first: median(first), reload: median(reload)}));
}

// Bytes the browser downloads for one such load: what the server sends.
async function downloadedBytes(browser, url, colour) {
    let bytes = 0;
    await freshLoad(browser, url, colour, async (page) => {
        const client = await page.createCDPSession();
        await client.send('Network.enable');
        client.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    });
    return bytes;
}

// The bytes of a first visit through FRONT, until the service worker has kept the whole
// version, and then of a reload of the page, until its window is drawn again.
async function visitAndReload(browser, front, colour) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1024, height: 768});
    const drawn = async () => {
        await page.waitForFunction(() => document.body && document.body.dataset.state === 'running',
            {polling: 10, timeout: 60000});
        await waitForWindow(page, colour);
    };
    front.front.bytes = 0;
    await page.goto(front.url, {waitUntil: 'domcontentloaded'});
    await drawn();
    await waitUntilKept(page, {polling: 200, timeout: 60000});
    await sleep(1000);
    const first = front.front.bytes;
    front.front.bytes = 0;
    await page.reload({waitUntil: 'domcontentloaded'});
    await drawn();
    await sleep(500);
    const reload = front.front.bytes;
    await context.close();
    return {first, reload};
}

// The processes that draw a page in chromium: the renderer and the GPU process, which paints
// for it.
function pageProcesses(browser) {
    const all = processTree([browser.process().pid]);
    const kind = (pid) => {
        const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
        return (command.match(/--type=([\w-]+)/) || [])[1];
    };
    return {
        renderer: all.filter((pid) => kind(pid) === 'renderer'),
        gpu: all.filter((pid) => kind(pid) === 'gpu-process'),
    };
}

const cpuSeconds = (pids) => pids.reduce((sum, pid) => {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return sum + (Number(fields[11]) + Number(fields[12])) / 100;
}, 0);
const rssBytes = (pids) => pids.reduce((sum, pid) => {
    const line = fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+) kB/);
    return sum + Number(line[1]) * 1024;
}, 0);

// One browser a site, each with its one page ticking: CPU over a while, then the renderer's
// memory each minute for the soak.
async function ticking(url, colour) {
    const browser = await launch();
    // The program's WebAssembly memory, kept where the bench can read its size: the page's
    // own scripts hold it out of reach.
    const page = await openSite(browser, url, {watch: () => {
        const instantiate = WebAssembly.instantiate;
        WebAssembly.instantiate = async (...parts) => {
            const result = await instantiate(...parts);
            window.benchMemories = Object.values(result.instance.exports)
                .filter((value) => value instanceof WebAssembly.Memory);
            return result;
        };
    }});
    await waitForWindow(page, colour);
    return {browser, page, processes: pageProcesses(browser), devtools: await page.createCDPSession()};
}

// The CPU each set of processes spends, in per cent of one core, over SECONDS once the pages
// have ticked for 3; PROCESSES gives each set as it is at the time.
async function cpuWhileTicking(processes, seconds = 20) {
    await sleep(3000);
    const start = processes.map((p) => cpuSeconds(p()));
    const wallStart = Date.now();
    await sleep(seconds * 1000);
    const wall = (Date.now() - wallStart) / 1000;
    return processes.map((p, i) => (cpuSeconds(p()) - start[i]) / wall * 100);
}

// CPU while ticking in another engine: the program's page and the floor's side by side, each
// in a browser of its own on its own X server, counting all the browser's processes and the
// X server's, which draws its window. The browser started first spends some 2 % more (the
// floor's page against itself, in Firefox, over eight windows), near half of what the goal
// allows: so the two are measured for 10 s in each order, and each page's figure is the
// mean of its two.
async function engineCpu(launchEngine, sites) {
    const inOrder = async (ordered) => {
        const engines = [];
        try {
            for (const [url, colour] of ordered) {
                const engine = await launchEngine();
                engines.push(engine);
                await waitForWindow(await engine.open(url), colour);
            }
            return await cpuWhileTicking(
                engines.map((engine) => () => processTree(engine.roots())), 10);
        } finally {
            for (const engine of engines)
                await engine.close();
        }
    };
    const first = await inOrder(sites);
    const second = (await inOrder([...sites].reverse())).reverse();
    return first.map((figure, i) => (figure + second[i]) / 2);
}

// What the page holds, within the renderer's whole memory: the JavaScript heap once
// collected, with the buffers its arrays keep outside it, and the WebAssembly memory, which
// the program's C++ heap lives in and which only grows.
async function heaps(subject) {
    await subject.devtools.send('HeapProfiler.collectGarbage');
    const {usedSize, backingStorageSize} = await subject.devtools.send('Runtime.getHeapUsage');
    const wasm = await subject.page.evaluate(
        () => window.benchMemories.reduce((sum, memory) => sum + memory.buffer.byteLength, 0));
    return {javascript: usedSize + backingStorageSize, wasm};
}

async function main() {
    const program = await serve(path.join(build, 'site'));
    const floor = await serve(path.join(build, 'bench-site'));
    const rows = [];
    const figures = [];
    let missed = false;
    const row = (figure, programValue, floorValue, goal, met) => {
        figures.push(figure);
        const known = knownMisses.includes(figure);
        rows.push(`| ${figure} | ${programValue} | ${floorValue} | ${goal} | ${met ? 'met'
            : known ? 'missed (known)' : 'MISSED'} |`);
        missed = missed || (!met && !known);
    };
    // A figure shown beside another to explain it, without a goal of its own.
    const note = (figure, programValue, floorValue) =>
        rows.push(`| ${figure} | ${programValue} | ${floorValue} | – | |`);
    const mib = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;
    try {
        const browser = await launch();
        const bytes = [await downloadedBytes(browser, program.url), await downloadedBytes(browser, floor.url, floorGrey)];
        row('bytes downloaded (compressed, as served)', bytes[0].toLocaleString('en'),
            bytes[1].toLocaleString('en'), '≤ 3.6 MB and ≤ 1.15 × the floor',
            bytes[0] <= 3.6e6 && bytes[0] <= 1.15 * bytes[1]);
        const fronts = [await countingFront(program.url), await countingFront(floor.url)];
        const visits = [await visitAndReload(browser, fronts[0]),
            await visitAndReload(browser, fronts[1], floorGrey)];
        for (const front of fronts)
            front.close();
        row('bytes of a first visit, with all the service worker keeps (headers too)',
            visits[0].first.toLocaleString('en'), visits[1].first.toLocaleString('en'), '≤ 3.0 MB',
            visits[0].first <= 3.0e6);
        row('bytes of a reload once the page is kept', visits[0].reload.toLocaleString('en'),
            visits[1].reload.toLocaleString('en'), '≤ 50 KB: the page alone', visits[0].reload <= 50e3);
        const faces = fs.readdirSync(path.join(build, 'fonts')).filter((f) => f.endsWith('.ttf'))
            .reduce((sum, f) => sum + fs.statSync(path.join(build, 'fonts', f)).size, 0);
        row('the four embedded faces', `${(faces / 1000).toFixed(1)} KB`, '–', '≤ 250 KB',
            faces <= 250000);
        // Chromium's fresh browser is a fresh context of this one.
        const chromium = async () => {
            const context = await browser.createBrowserContext();
            return {open: (url) => openSite(context, url), close: () => context.close()};
        };
        const sites = [[program.url], [floor.url, floorGrey]];
        for (const [engine, launchEngine] of [['chromium', chromium], ['Firefox ESR', launchFirefox],
            ['WebKitGTK', launchWebKit]]) {
            const frames = await firstFrames(launchEngine, sites);
            for (const [load, what] of [['first', 'a first load'], ['reload', 'a reload once kept']]) {
                row(`first frame of ${what} in ${engine} (median of 5)`, `${frames[0][load]} ms`,
                    `${frames[1][load]} ms`, '≤ 1.1 × the floor', frames[0][load] <= 1.1 * frames[1][load]);
            }
        }
        await browser.close();

        for (const [engine, launchEngine] of [['Firefox ESR', launchFirefox], ['WebKitGTK', launchWebKit]]) {
            const cpu = await engineCpu(launchEngine, sites);
            row(`CPU while ticking at 100 ms in ${engine} (all its processes and its X server)`,
                `${cpu[0].toFixed(1)} %`, `${cpu[1].toFixed(1)} %`, cpuGoal, cpu[0] <= cpuLimit * cpu[1]);
        }

        const subjects = [await ticking(program.url), await ticking(floor.url, floorGrey)];
        const cpu = await cpuWhileTicking(subjects.map((s) => () => [...s.processes.renderer, ...s.processes.gpu]));
        row('CPU while ticking at 100 ms in chromium (renderer and GPU process)', `${cpu[0].toFixed(1)} %`,
            `${cpu[1].toFixed(1)} %`, cpuGoal, cpu[0] <= cpuLimit * cpu[1]);

        // The renderer's memory, then the page's heaps, at each minute of the soak.
        const memory = subjects.map(() => []);
        for (let minute = 0; minute <= soakMinutes; ++minute) {
            for (const [i, s] of subjects.entries())
                memory[i].push({rss: rssBytes(s.processes.renderer), ...await heaps(s)});
            if (minute < soakMinutes)
                await sleep(60000);
        }
        const growth = (key) => memory.map((m) => m[m.length - 1][key] - m[Math.min(1, m.length - 1)][key]);
        const rss = growth('rss');
        const of = (i) => ` (of ${(memory[i][memory[i].length - 1].rss / 1048576).toFixed(0)} MiB)`;
        row(`page memory growth from minute 1 to ${soakMinutes} at 100 ms`, mib(rss[0]) + of(0),
            mib(rss[1]) + of(1), '≤ the floor\'s + 0.5 MiB', rss[0] <= rss[1] + 0.5 * 1048576);
        const javascript = growth('javascript');
        note('of it, the JavaScript heap once collected', mib(javascript[0]), mib(javascript[1]));
        const wasm = growth('wasm');
        note('of it, the WebAssembly memory', mib(wasm[0]), mib(wasm[1]));
        for (const s of subjects)
            await s.browser.close();
    } finally {
        await program.stop();
        await floor.stop();
    }
    console.log('| figure | program | floor | goal | |');
    console.log('|---|---|---|---|---|');
    console.log(rows.join('\n'));
    // A known miss that names no row exempts nothing: its row was renamed, or it is mistyped.
    const strays = knownMisses.filter((figure) => !figures.includes(figure));
    if (strays.length)
        console.error(`known misses that name no row: ${strays.join('; ')}`);
    process.exit(missed || strays.length ? 1 : 0);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
