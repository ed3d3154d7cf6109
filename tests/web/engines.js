// The two engines besides chromium, each from Debian's packages on an X server of its own:
// Firefox ESR, driven by puppeteer over WebDriver BiDi, and WebKitGTK's MiniBrowser (Safari's
// engine), driven by selenium-webdriver through WebKitWebDriver. Both are opened as the same
// kind of page: the part of puppeteer's page that the window tests use (evaluate, waitForFunction,
// screenshot, mouse.click, keyboard.press, click, reload, viewport), with page.faults holding what
// the console showed as a fault.
'use strict';

const {execFileSync, spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {Builder, By, Key, Origin} = require('selenium-webdriver');
const {PNG} = require('pngjs');
const {openSite, pixelsOf} = require('./browser.js');
const {processesWithHome, processesEnded} = require('./processes.js');

const firefoxPath = process.env.GLEDOST_FIREFOX || '/usr/lib/firefox-esr/firefox-esr';
const miniBrowserPath = process.env.GLEDOST_MINIBROWSER
    || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A folder of its own for a browser's profile and home, inside the build.
function ownFolder(name) {
    return fs.mkdtempSync(path.join(process.env.GLEDOST_WEB_TMP || os.tmpdir(), `${name}-`));
}

// An X server of WIDTH x HEIGHT pixels; resolves to {display, stop()}.
function startDisplay(width, height) {
    return new Promise((resolve, reject) => {
        const server = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0',
            `${width}x${height}x24`], {stdio: ['ignore', 'ignore', 'inherit', 'pipe']});
        server.on('error', reject);
        server.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
        server.stdio[3].once('data', (data) => {
            server.removeAllListeners('exit');
            resolve({
                display: `:${String(data).trim()}`,
                pid: server.pid,
                stop: () => new Promise((done) => {
                    server.once('exit', done);
                    server.kill();
                }),
            });
        });
    });
}

// The environment a browser runs in: its own display, home and desktop folders.
function browserEnvironment(display, home) {
    return {...process.env, DISPLAY: display, HOME: home, XDG_CONFIG_HOME: `${home}/config`,
        XDG_CACHE_HOME: `${home}/cache`, XDG_DATA_HOME: `${home}/data`,
        XDG_RUNTIME_DIR: home, DBUS_SESSION_BUS_ADDRESS: 'disabled:'};
}

// Firefox ESR with a window on its own X server; headless it would get no WebGL. At device
// RATIO it draws its pages as on a screen of that density, as a desktop's scaling makes it;
// a page can also be opened at another ratio, which Firefox then emulates.
async function launchFirefox({ratio: screenRatio = 1} = {}) {
    const display = await startDisplay(Math.ceil(1600 * screenRatio),
        Math.ceil(1000 * screenRatio));
    const home = ownFolder('firefox');
    const browser = await puppeteer.launch({
        browser: 'firefox',
        protocol: 'webDriverBiDi',
        executablePath: firefoxPath,
        headless: false,
        userDataDir: home,
        env: browserEnvironment(display.display, home),
        extraPrefsFirefox: screenRatio === 1 ? {}
            : {'layout.css.devPixelsPerPx': String(screenRatio)},
    });
    return {
        async open(url, {width = 1024, height = 768, ratio = screenRatio, watch} = {}) {
            const page = await openSite(browser, url, {width, height, ratio, watch});
            // The viewport as the X server shows it, at the ratio Firefox draws at. Firefox's
            // own screenshots draw the page anew, and there draw an enlarged canvas blown up
            // where the screen shows it pixel for pixel.
            if (ratio === screenRatio)
                page.screenPixels = () => screenPixels(page, display.display, ratio);
            return page;
        },
        // The processes the browser's pages cost: its own and its X server's.
        roots: () => [browser.process().pid, display.pid],
        async close() {
            await browser.close();
            await display.stop();
            fs.rmSync(home, {recursive: true, force: true});
        },
    };
}

// The pixels of PAGE's viewport on X DISPLAY, where the page is drawn at RATIO, in the shape of
// a screenshot's.
async function screenPixels(page, display, ratio) {
    const [x, y, width, height] = (await page.evaluate(() =>
        [window.mozInnerScreenX, window.mozInnerScreenY, innerWidth, innerHeight]))
        .map((value) => Math.round(value * ratio));
    const png = PNG.sync.read(execFileSync('import', ['-display', display, '-window', 'root',
        '-crop', `${width}x${height}+${x}+${y}`, '+repage', 'png:-'], {maxBuffer: 1 << 28}));
    return pixelsOf(png, ratio);
}

// A free port of 127.0.0.1.
function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// What a page's console shows as a fault, kept by a script that the front below puts before
// every other in each page it loads: WebDriver tells a test nothing of the console.
const faultWatch = `'use strict';
window.gledostFaults = [];
window.addEventListener('error', (event) => window.gledostFaults.push('page error: ' + event.message
    + (event.error && event.error.stack ? '\\n' + event.error.stack : '')));
window.addEventListener('unhandledrejection', (event) =>
    window.gledostFaults.push('unhandled rejection: ' + String(event.reason)));
document.addEventListener('securitypolicyviolation', (event) => window.gledostFaults.push(
    'refused by the policy: ' + event.violatedDirective + ' ' + event.blockedURI));
const consoleError = console.error.bind(console);
console.error = (...parts) => {
    window.gledostFaults.push('console error: ' + parts.join(' '));
    consoleError(...parts);
};
`;
const faultWatchPath = '/gledost-test-fault-watch.js';

// An address in front of the site's server that passes everything on, but for the pages the
// browser navigates to: those get the fault watch as their first script, and the function
// WATCH, given, run after it. The worker's own requests are passed on untouched, so the copy
// it keeps is the site's.
async function startFront(backend, watch) {
    const target = new URL(backend);
    const watches = faultWatch + (watch ? `(${watch})();\n` : '');
    const server = http.createServer((request, response) => {
        if (request.url === faultWatchPath) {
            response.writeHead(200, {'Content-Type': 'text/javascript'});
            return response.end(watches);
        }
        const navigation = request.headers['sec-fetch-mode'] === 'navigate';
        const headers = {...request.headers};
        if (navigation)
            delete headers['accept-encoding'];
        const onward = http.request({host: target.hostname, port: target.port, path: request.url,
            method: request.method, headers}, (answer) => {
            const type = answer.headers['content-type'] || '';
            if (!navigation || !type.startsWith('text/html')) {
                response.writeHead(answer.statusCode, answer.headers);
                return answer.pipe(response);
            }
            const parts = [];
            answer.on('data', (part) => parts.push(part));
            answer.on('end', () => {
                const page = Buffer.concat(parts).toString('utf8').replace(/<head>/,
                    `<head><script src="${faultWatchPath}"></script>`);
                const answerHeaders = {...answer.headers, 'content-length': Buffer.byteLength(page)};
                delete answerHeaders.etag;
                response.writeHead(answer.statusCode, answerHeaders);
                response.end(page);
            });
        });
        onward.on('error', () => request.socket.destroy());
        request.pipe(onward);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const sockets = new Set();
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        stop: () => new Promise((done) => {
            for (const socket of sockets)
                socket.destroy();
            server.close(done);
        }),
    };
}

// The keys the tests press, by puppeteer's names.
const keys = {'End': Key.END, 'Home': Key.HOME, 'Tab': Key.TAB, ' ': Key.SPACE};

// A page of MiniBrowser, shaped as a puppeteer page.
class WebDriverPage {
    constructor(driver, ratio) {
        this.driver = driver;
        this.ratio = ratio;
        // The faults of the pages this tab has left, and of the page it shows.
        this.faultsBefore = [];
        this.faultsNow = [];
    }

    evaluate(fn, ...args) {
        return this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
    }

    async waitForFunction(fn, {timeout = 30000} = {}, ...args) {
        const started = Date.now();
        while (!await this.evaluate(fn, ...args)) {
            if (Date.now() - started > timeout)
                throw new Error(`waited ${timeout} ms for ${fn}`);
            await sleep(50);
        }
    }

    viewport() {
        return {deviceScaleFactor: this.ratio};
    }

    // The viewport's pixels, or those of CLIP (in CSS pixels on whole device pixels).
    async screenshot({clip} = {}) {
        const whole = Buffer.from(await this.driver.takeScreenshot(), 'base64');
        if (!clip)
            return whole;
        const png = PNG.sync.read(whole);
        const [x, y, width, height] = [clip.x, clip.y, clip.width, clip.height]
            .map((value) => Math.round(value * this.ratio));
        const part = new PNG({width, height});
        PNG.bitblt(png, part, x, y, width, height, 0, 0);
        return PNG.sync.write(part);
    }

    get mouse() {
        return {
            click: (x, y) => this.driver.actions({async: true})
                .move({x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT})
                .press().release().perform(),
        };
    }

    get keyboard() {
        return {press: (key) => {
            // A key with Shift, as 'Shift+Tab', is held down with it.
            const [shift, named] = key.startsWith('Shift+') ? [true, key.slice(6)] : [false, key];
            const actions = this.driver.actions({async: true});
            if (shift)
                actions.keyDown(Key.SHIFT);
            actions.sendKeys(keys[named]);
            if (shift)
                actions.keyUp(Key.SHIFT);
            return actions.perform();
        }};
    }

    async click(selector) {
        await this.driver.findElement(By.css(selector)).click();
    }

    async reload() {
        await this.keepFaults();
        this.faultsBefore.push(...this.faultsNow);
        this.faultsNow = [];
        await this.driver.navigate().refresh();
    }

    // Reads the faults of the page shown into page.faults.
    async keepFaults() {
        this.faultsNow = await this.evaluate(() => window.gledostFaults || []);
    }

    get faults() {
        return [...this.faultsBefore, ...this.faultsNow];
    }

    title() {
        return this.driver.getTitle();
    }

    async close() {
        await this.driver.quit();
    }
}

// Removes a MiniBrowser's HOME. A closed MiniBrowser's processes wind down on their own, and
// write their caches into the home as they go; the home is removed once they have ended.
async function removeOnceEnded(home) {
    const left = await processesEnded(processesWithHome(home));
    if (left.length)
        throw new Error(`WebKit's processes ${left.join(', ')} did not end`);
    fs.rmSync(home, {recursive: true, force: true});
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, on its own X server, at device RATIO
// (GDK's whole-number scale). The front before the site keeps each page's faults.
async function launchWebKit({ratio = 1} = {}) {
    const display = await startDisplay(1600 * ratio, 1000 * ratio);
    const home = ownFolder('webkit');
    const port = await freePort();
    const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
        env: {...browserEnvironment(display.display, home), GDK_SCALE: String(ratio)},
        stdio: ['ignore', 'ignore', 'pipe'],
    });
    // MiniBrowser, the driver's child, says on its error output when the process that runs
    // its page has crashed; what it says is passed on as it stands.
    let crashes = 0;
    let said = '';
    driverProcess.stderr.on('data', (part) => {
        process.stderr.write(part);
        const lines = (said + part).split('\n');
        said = lines.pop();
        crashes += lines.filter((line) => line.includes('WebProcess CRASHED')).length;
    });
    const fronts = [];
    for (let tries = 0; ; ++tries) {
        try {
            await fetch(`http://127.0.0.1:${port}/status`);
            break;
        } catch (error) {
            if (tries > 100)
                throw error;
            await sleep(50);
        }
    }
    // The driver holds one session at a time, and ends a closed one once its browser has
    // gone, which after a crash takes a while.
    const newSession = async () => {
        for (let tries = 0; ; ++tries) {
            try {
                return await new Builder().usingServer(`http://127.0.0.1:${port}`)
                    .withCapabilities({
                        'browserName': 'MiniBrowser',
                        'webkitgtk:browserOptions': {binary: miniBrowserPath,
                            args: ['--automation']},
                    }).build();
            } catch (error) {
                if (tries >= 100 || !/Maximum number of active sessions/.test(error.message))
                    throw error;
                await sleep(100);
            }
        }
    };
    return {
        // AS_SERVED opens the page as the server gives it, without the front that keeps its
        // faults (whose script in the page makes the page another version's).
        async open(url, {width = 1024, height = 768, watch, asServed = false} = {}) {
            const driver = await newSession();
            try {
                // The window's size less the toolbar's and the frame's is the viewport's.
                await driver.manage().window().setRect({width, height});
                const inner = await driver.executeScript('return [innerWidth, innerHeight];');
                await driver.manage().window().setRect({width: 2 * width - inner[0],
                    height: 2 * height - inner[1]});
                const page = new WebDriverPage(driver, ratio);
                if (asServed) {
                    await driver.get(url);
                    return page;
                }
                const front = await startFront(url, watch);
                fronts.push(front);
                await driver.get(front.url);
                page.front = front;
                return page;
            } catch (error) {
                // The session is ended so that the driver takes a new one; it is the first
                // fault that tells what went wrong.
                await driver.quit().catch(() => {});
                throw error;
            }
        },
        // How many times a page's process has crashed since the browser started.
        crashes: () => crashes,
        // The processes the browser's pages cost: the driver's, whose children the browser's
        // are, and the X server's.
        roots: () => [driverProcess.pid, display.pid],
        async close() {
            for (const front of fronts)
                await front.stop();
            if (driverProcess.exitCode === null && driverProcess.signalCode === null) {
                await new Promise((done) => {
                    driverProcess.once('exit', done);
                    driverProcess.kill();
                });
            }
            await display.stop();
            await removeOnceEnded(home);
        },
    };
}

// MiniBrowser at URL as a user runs it, with no driver: WebKit's driver gives it a session
// that keeps nothing on disk, its own cache neither, where a user's keeps both. Resolves to
// {home, keptBytes(), stop()}, keptBytes() being the size of what the page's service worker
// keeps.
async function startMiniBrowser(url) {
    const display = await startDisplay(1600, 1000);
    const home = ownFolder('webkit-as-user');
    const browser = spawn(miniBrowserPath, [url], {env: browserEnvironment(display.display, home),
        stdio: 'ignore'});
    const sizeOf = (folder) => (fs.existsSync(folder) ? fs.readdirSync(folder, {withFileTypes: true})
        .reduce((sum, entry) => sum + (entry.isDirectory() ? sizeOf(path.join(folder, entry.name))
            : fs.statSync(path.join(folder, entry.name)).size), 0) : 0);
    return {
        home,
        keptBytes: () => sizeOf(path.join(home, 'cache', 'webkitgtk-4.1', 'MiniBrowser',
            'CacheStorage')),
        async stop() {
            browser.kill();
            await display.stop();
            await removeOnceEnded(home);
        },
    };
}

module.exports = {launchFirefox, launchWebKit, startMiniBrowser};
