#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
//
// usage: decode.js DEF.ksy FRAMES
//
// Decodes each frame of FRAMES (one frame as hex per line; an empty line is
// an empty frame) with the official compiler's JavaScript for DEF.ksy and
// prints one JSON line per frame:
//   {"fields":{"name":value,...}}   keys in the order of the :field lines;
//                                   a field that cannot be followed, or that
//                                   ends at a struct or an array, is left out
//   {"error":"reason"}              when the top type fails to parse
// Values: integers and floats as JSON numbers (NaN and the infinities as
// null), booleans, strings, byte arrays as lowercase hex, enums as their
// integer. Where the JavaScript target's own faults touched a field (see
// JS_FAULTS in reference.js), the line also holds
// "js_faults": {"name": ["class", ...]} ("" names the whole frame of an
// error line); compare.js reads these from the reference side only, and the
// decoder under test does not print them.
// Notes about :field lines that are left out go to standard error.
'use strict';

const { loadDefinition, decodeFrame, readFrames } = require('./reference.js');

async function main(argv) {
    if (argv.length !== 2) {
        process.stderr.write('usage: decode.js DEF.ksy FRAMES\n');
        return 2;
    }
    const [ksy, framesFile] = argv;
    const def = await loadDefinition(ksy);
    for (const n of def.notes) process.stderr.write(`decode.js: ${ksy}: ${n}\n`);
    const out = [];
    for (const frame of readFrames(framesFile)) out.push(decodeFrame(def, frame));
    out.push('');
    process.stdout.write(out.join('\n'));
    return 0;
}

main(process.argv.slice(2)).then(
    (rc) => { process.exitCode = rc; },
    (e) => {
        process.stderr.write(`decode.js: ${e.message || e}\n`);
        process.exitCode = 1;
    },
);
