#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
//
// usage: seeds-check.js DEF.ksy SEEDS.hex
//
// Checks a test definition's hand-written seed frames against the
// reference: every seed must parse, and every :field must be reached by at
// least one seed (present, or absent only because the JavaScript target
// cannot give it, as recorded in js_faults). A seed set that misses a field
// would leave that field to random frames, which rarely reach deep
// branches; a seed that fails would start the mutations off the paths.
'use strict';

const { loadDefinition, decodeFrame, readFrames } = require('./reference.js');

async function main(argv) {
    if (argv.length !== 2) {
        process.stderr.write('usage: seeds-check.js DEF.ksy SEEDS.hex\n');
        return 2;
    }
    const [ksy, seedsFile] = argv;
    const def = await loadDefinition(ksy);
    const problems = [...def.notes];
    const seeds = readFrames(seedsFile);
    if (seeds.length === 0) problems.push('no seed frames');
    const reached = new Set();
    seeds.forEach((frame, n) => {
        const line = JSON.parse(decodeFrame(def, frame));
        if (line.error !== undefined) {
            problems.push(`seed ${n + 1} does not parse: ${line.error}`);
            return;
        }
        for (const name of Object.keys(line.fields)) reached.add(name);
        // Fields the runtime throws on (bits over 32, `%` by a negative
        // reading) count as reached where the fault was recorded.
        for (const [name, faults] of Object.entries(line.js_faults || {})) {
            if (faults.includes('bits') || faults.includes('mod')) reached.add(name);
        }
    });
    for (const f of def.fields) {
        if (!reached.has(f.name)) problems.push(`no seed reaches field ${f.name} (${f.path})`);
    }
    for (const p of problems) process.stdout.write(`${ksy}: ${p}\n`);
    return problems.length === 0 ? 0 : 1;
}

main(process.argv.slice(2)).then(
    (rc) => { process.exitCode = rc; },
    (e) => {
        process.stderr.write(`seeds-check.js: ${e.message || e}\n`);
        process.exitCode = 1;
    },
);
