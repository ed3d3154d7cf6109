// Measures the web page against the floor's page, side by side in one run, in Debian's
// headless chromium from 127.0.0.1, and prints the figures as a Markdown table. Exits 1 when a
// figure misses its goal.
// Usage: node bench.js BUILD_WEB_FOLDER [--soak-minutes N] [--known-miss FIGURE]
//   --soak-minutes N     how long the memory is watched (10 unless told)
//   --known-miss FIGURE  a figure (by its first word) whose goal is known to be missed, as
//                        docs/performance.md explains: still measured and shown, not fatal
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {serve, launch, openSite, waitForWindow} =
    require(path.join(__dirname, '..', '..', 'tests', 'web', 'browser.js'));

const build = process.argv[2];
const minutesAt = process.argv.indexOf('--soak-minutes');
const soakMinutes = minutesAt > 0 ? Number(process.argv[minutesAt + 1]) : 10;
const knownMisses = process.argv.filter((_, i) => process.argv[i - 1] === '--known-miss');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// The floor's window is in Qt's own grey.
const floorGrey = [239, 239, 239];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One load in a fresh context, with nothing kept, until the window is drawn: the milliseconds
// from navigation to the first picture of it. WATCH may look at the page before it loads.
async function freshLoad(browser, url, colour, watch = async () => {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1024, height: 768});
    await watch(page);
    const started = Date.now();
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => document.body && document.body.dataset.state === 'running',
        {polling: 10, timeout: 60000});
    await waitForWindow(page, colour);
    const elapsed = Date.now() - started;
    // Whatever the page asks for after its first picture, as long as it is open.
    await sleep(500);
    await context.close();
    return elapsed;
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

// The processes that draw a page: the renderer and the GPU process, which paints for it.
function pageProcesses(browser) {
    const root = browser.process().pid;
    const children = (pid) => {
        try {
            return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/)
                .filter(Boolean).map(Number);
        } catch (error) {
            return [];
        }
    };
    const all = [];
    for (const queue = [root]; queue.length;) {
        const pid = queue.shift();
        all.push(pid);
        queue.push(...children(pid));
    }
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
    const page = await openSite(browser, url);
    await waitForWindow(page, colour);
    return {browser, page, processes: pageProcesses(browser)};
}

async function main() {
    const program = await serve(path.join(build, 'site'));
    const floor = await serve(path.join(build, 'bench-site'));
    const rows = [];
    let missed = false;
    const row = (figure, programValue, floorValue, goal, met) => {
        const known = knownMisses.includes(figure.split(' ')[0]);
        rows.push(`| ${figure} | ${programValue} | ${floorValue} | ${goal} | ${met ? 'met'
            : known ? 'missed (known)' : 'MISSED'} |`);
        missed = missed || (!met && !known);
    };
    try {
        const browser = await launch();
        const bytes = [await downloadedBytes(browser, program.url), await downloadedBytes(browser, floor.url, floorGrey)];
        row('bytes downloaded (gzip, as served)', bytes[0].toLocaleString('en'),
            bytes[1].toLocaleString('en'), '≤ 1.15 × the floor', bytes[0] <= 1.15 * bytes[1]);
        const faces = fs.readdirSync(path.join(build, 'fonts')).filter((f) => f.endsWith('.ttf'))
            .reduce((sum, f) => sum + fs.statSync(path.join(build, 'fonts', f)).size, 0);
        row('the four embedded faces', `${(faces / 1000).toFixed(1)} KB`, '–', '≤ 250 KB',
            faces <= 250000);
        const frames = [[], []];
        for (let round = 0; round < 5; ++round) {
            frames[0].push(await freshLoad(browser, program.url));
            frames[1].push(await freshLoad(browser, floor.url, floorGrey));
        }
        const frame = frames.map(median);
        row('navigation to the first frame (median of 5)', `${frame[0]} ms`, `${frame[1]} ms`,
            '≤ 1.2 × the floor', frame[0] <= 1.2 * frame[1]);
        await browser.close();

        const subjects = [await ticking(program.url), await ticking(floor.url, floorGrey)];
        await sleep(3000);
        const cpuStart = subjects.map((s) => cpuSeconds([...s.processes.renderer, ...s.processes.gpu]));
        const wallStart = Date.now();
        await sleep(20000);
        const wall = (Date.now() - wallStart) / 1000;
        const cpu = subjects.map((s, i) =>
            (cpuSeconds([...s.processes.renderer, ...s.processes.gpu]) - cpuStart[i]) / wall * 100);
        row('CPU while ticking at 100 ms (renderer and GPU process)', `${cpu[0].toFixed(1)} %`,
            `${cpu[1].toFixed(1)} %`, '≤ 1.5 × the floor', cpu[0] <= 1.5 * cpu[1]);

        const memory = subjects.map(() => []);
        for (let minute = 0; minute <= soakMinutes; ++minute) {
            subjects.forEach((s, i) => memory[i].push(rssBytes(s.processes.renderer)));
            if (minute < soakMinutes)
                await sleep(60000);
        }
        const growth = memory.map((m) => (m[m.length - 1] - m[Math.min(1, m.length - 1)]) / 1048576);
        row(`page memory growth from minute 1 to ${soakMinutes} at 100 ms`,
            `${growth[0].toFixed(2)} MiB (of ${(memory[0][memory[0].length - 1] / 1048576).toFixed(0)} MiB)`,
            `${growth[1].toFixed(2)} MiB (of ${(memory[1][memory[1].length - 1] / 1048576).toFixed(0)} MiB)`,
            '≤ 1 MiB', growth[0] <= 1);
        for (const s of subjects)
            await s.browser.close();
    } finally {
        await program.stop();
        await floor.stop();
    }
    console.log('| figure | program | floor | goal | |');
    console.log('|---|---|---|---|---|');
    console.log(rows.join('\n'));
    process.exit(missed ? 1 : 0);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
