#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
//
// usage: frames.js SEEDS.hex COUNT [SEED]
//
// Writes COUNT frames, one as hex per line, for holding a decoder to the
// reference: first the hand-written seed frames of SEEDS.hex (which parse and
// reach every branch of their definition), then frames made from them by a
// few mutations each, with purely random frames of random lengths mixed in.
// The seeds walk the definition's paths; the mutants stray just off them
// (a flipped flag, a kind byte of another branch, a length that no longer
// fits, a frame cut short or run on); the random frames test what nothing
// was written for. A fixed generator seed (SEED, default 1) makes every run
// give the same frames, so a failure can be rerun and looked at.
'use strict';

const { readFrames } = require('./reference.js');

// A small 32-bit generator (mulberry32): the same sequence on every machine.
function generator(seed) {
    let a = seed >>> 0;
    const next = () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return (t ^ (t >>> 14)) >>> 0;
    };
    return {
        below: (n) => (n <= 0 ? 0 : next() % n), // 0 .. n-1
        byte: () => next() & 0xff,
        bytes(n) {
            const out = new Uint8Array(n);
            for (let i = 0; i < n; i++) out[i] = next() & 0xff;
            return out;
        },
    };
}

// Byte values that decide branches more often than random ones do: zero,
// one, the sign and top values, ASCII digits and hex letters (for `.to_i`),
// spaces and minus signs (text that is almost a number).
const INTERESTING = [0x00, 0x01, 0x02, 0x03, 0x7f, 0x80, 0xfe, 0xff,
    0x30, 0x31, 0x35, 0x39, 0x41, 0x61, 0x66, 0x20, 0x2d, 0x2b];

// One mutation of a frame; each returns a new array.
const MUTATIONS = [
    // flip one bit
    (f, r) => {
        if (f.length === 0) return f;
        const g = f.slice();
        g[r.below(g.length)] ^= 1 << r.below(8);
        return g;
    },
    // replace a byte by a random or an interesting value
    (f, r) => {
        if (f.length === 0) return f;
        const g = f.slice();
        g[r.below(g.length)] = r.below(2) ? r.byte() : INTERESTING[r.below(INTERESTING.length)];
        return g;
    },
    // cut the frame short
    (f, r) => f.slice(0, r.below(f.length + 1)),
    // run on with random bytes
    (f, r) => concat(f, r.bytes(1 + r.below(16))),
    // insert random bytes inside (everything after moves)
    (f, r) => {
        const at = r.below(f.length + 1);
        return concat(f.slice(0, at), r.bytes(1 + r.below(8)), f.slice(at));
    },
    // delete bytes inside
    (f, r) => {
        const at = r.below(f.length + 1);
        return concat(f.slice(0, at), f.slice(at + 1 + r.below(8)));
    },
    // add a small amount to a byte: a length or count one or two off
    (f, r) => {
        if (f.length === 0) return f;
        const g = f.slice();
        const i = r.below(g.length);
        g[i] = (g[i] + [1, 2, 255, 254][r.below(4)]) & 0xff;
        return g;
    },
];

function concat(...parts) {
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
        out.set(p, at);
        at += p.length;
    }
    return out;
}

function makeFrames(seeds, count, seed) {
    const r = generator(seed);
    const longest = seeds.reduce((n, f) => Math.max(n, f.length), 0);
    const frames = seeds.slice(0, count);
    while (frames.length < count) {
        if (r.below(5) === 0) {
            // one in five: random bytes, up to a little longer than any seed
            frames.push(r.bytes(r.below(longest + 17)));
        } else {
            // one to three mutations of a seed
            let f = seeds[r.below(seeds.length)];
            for (let n = 1 + r.below(3); n > 0; n--) f = MUTATIONS[r.below(MUTATIONS.length)](f, r);
            frames.push(f);
        }
    }
    return frames;
}

function main(argv) {
    if (argv.length < 2 || argv.length > 3 || !/^[0-9]+$/.test(argv[1]) ||
        (argv.length === 3 && !/^[0-9]+$/.test(argv[2]))) {
        process.stderr.write('usage: frames.js SEEDS.hex COUNT [SEED]\n');
        return 2;
    }
    const seeds = readFrames(argv[0]);
    if (seeds.length === 0) throw new Error(`${argv[0]}: no seed frames`);
    const frames = makeFrames(seeds, Number(argv[1]), argv.length === 3 ? Number(argv[2]) : 1);
    process.stdout.write(frames.map((f) => Buffer.from(f).toString('hex') + '\n').join(''));
    return 0;
}

try {
    process.exitCode = main(process.argv.slice(2));
} catch (e) {
    process.stderr.write(`frames.js: ${e.message || e}\n`);
    process.exitCode = 1;
}
