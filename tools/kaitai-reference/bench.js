#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
//
// usage: bench.js DEF.ksy FRAMES [SECONDS]
//
// How many frames a second the official compiler's JavaScript parser for
// DEF.ksy decodes: each frame parsed and every :field value produced, as
// decode.js does, without printing. The generated code runs as compiled,
// without decode.js's fault recording and guard on attributes not read, so
// this is the JavaScript target's own speed. The frames of FRAMES are decoded
// round and round for SECONDS (default 3) after a warm-up of one second;
// prints one line: javascript_frames_per_second N
'use strict';

const { loadDefinition, followField, readFrames } = require('./reference.js');

async function main(argv) {
    if (argv.length < 2 || argv.length > 3 || (argv.length === 3 && !(Number(argv[2]) > 0))) {
        process.stderr.write('usage: bench.js DEF.ksy FRAMES [SECONDS]\n');
        return 2;
    }
    const def = await loadDefinition(argv[0], { reference: false });
    const frames = readFrames(argv[1]);
    if (frames.length === 0) throw new Error(`${argv[1]}: no frames`);
    const seconds = argv.length === 3 ? Number(argv[2]) : 3;

    // The values go into a sink the loop keeps, so none of the work can be
    // optimised away.
    let sink = 0;
    const decodeOne = (bytes) => {
        let root;
        try {
            root = def.parse(bytes);
        } catch (e) {
            return;
        }
        for (const f of def.fields) {
            if (followField(root, f.steps) !== null) sink++;
        }
    };
    const run = (limitMs) => {
        const start = process.hrtime.bigint();
        const limit = BigInt(Math.round(limitMs * 1e6));
        let count = 0;
        for (;;) {
            for (const frame of frames) decodeOne(frame);
            count += frames.length;
            const elapsed = process.hrtime.bigint() - start;
            if (elapsed >= limit) return count / (Number(elapsed) / 1e9);
        }
    };
    run(1000);
    const rate = run(seconds * 1000);
    if (sink < 0) process.stderr.write('');
    process.stdout.write(`javascript_frames_per_second ${Math.round(rate)}\n`);
    return 0;
}

main(process.argv.slice(2)).then(
    (rc) => { process.exitCode = rc; },
    (e) => {
        process.stderr.write(`bench.js: ${e.message || e}\n`);
        process.exitCode = 1;
    },
);
