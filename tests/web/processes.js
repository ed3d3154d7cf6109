// The processes a browser runs as, read off /proc: the tree under its first process, those
// with the home it was given, and waiting for them to end.
'use strict';

const fs = require('node:fs');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Every process from the ROOTS down, the roots among them.
function processTree(roots) {
    const children = (pid) => {
        try {
            return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/)
                .filter(Boolean).map(Number);
        } catch (error) {
            return [];
        }
    };
    const all = [];
    for (const queue = [...roots]; queue.length;) {
        const pid = queue.shift();
        all.push(pid);
        queue.push(...children(pid));
    }
    return all;
}

// The processes whose home is HOME: a browser's, given a home of its own, wherever they were
// left when the process that started them ended.
function processesWithHome(home) {
    const wanted = `HOME=${home}`;
    return fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number)
        .filter((pid) => {
            try {
                return fs.readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0')
                    .includes(wanted);
            } catch (error) {
                return false;
            }
        });
}

// Whether PID still runs; a process that has ended but is not yet reaped does not.
function running(pid) {
    try {
        return fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1][0] !== 'Z';
    } catch (error) {
        return false;
    }
}

// Waits until none of PIDS runs, for at most TIMEOUT ms; resolves to those still running.
async function processesEnded(pids, timeout = 10000) {
    const started = Date.now();
    let left = pids.filter(running);
    while (left.length && Date.now() - started < timeout) {
        await sleep(50);
        left = left.filter(running);
    }
    return left;
}

module.exports = {processTree, processesWithHome, processesEnded};
