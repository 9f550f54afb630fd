#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
//
// usage: compare.js EXPECTED.jsonl ACTUAL.jsonl
//
// Compares the reference's decoded frames (EXPECTED, from decode.js) with a
// decoder's (ACTUAL), line by line: the same lines, each an error on both
// sides or the same fields with the same values, and the fields both have
// in the same order. Numbers are compared as values: 2, 2.0 and 2e0 are one
// number, integers are read exactly however long, and a whole double may be
// written by its shortest digits or its exact ones (see sameNumber). The
// reason of an error is not compared.
//
// A difference that is the JavaScript target's own fault is counted under
// its class and is not a failure. Each class is recognised narrowly, from
// the two values and, where values cannot tell, from the "js_faults" decode.js
// records for the field while the generated code runs:
//   int64    64-bit integers: the runtime reads u8/s8 as doubles (exact only
//            to 2^53) and gets s8 wrong by 2^32 when its low word's top bit
//            is clear. Recognised when the expected value is exactly what
//            the runtime's read gives for the bytes of the actual value.
//   bitwise  `& | ^ << >> ~` work on 32 bits in JavaScript (`>>` compiles to
//            `>>>`). The field carries the bitwise mark (an instance with a
//            bitwise operator was evaluated for it), the expected value lies
//            in 32 bits, and it agrees with the actual one in its low 32 bits,
//            or the actual value is negative and the expected one is it
//            shifted logically (the actual's low 32 bits with some top bits
//            cleared). Without the mark a 32-bit wrap is a real fault (a
//            signed reading taken as unsigned, say).
//   to_i     `.to_i` of text that is not entirely an integer: JS's parseInt
//            reads a prefix or gives NaN where the decoder refuses, or
//            where it reads the text as Python's int() does (blanks around
//            it, `_` between digits, a 0x, 0o or 0b prefix). The field
//            carries the to_i fault, the expected value is a number or null
//            and the actual field is absent or an integer.
//   mod      `%` with a divisor below 1: the runtime throws where the
//            decoder gives Python's result. The field carries the mod fault,
//            the expected field is absent and the actual one present.
//   ascii    `encoding: ASCII` text with bytes above 0x7F: the runtime keeps
//            each as U+0080..U+00FF, the decoder gives U+FFFD. The field
//            carries the ascii fault, both texts have the same length, and
//            they differ only where the expected character is in
//            U+0080..U+00FF and the actual one is U+FFFD.
//   bits     bit fields wider than 32 bits: the runtime refuses to read
//            them. The field (or the whole frame, on an error line) carries
//            the bits fault and only the decoder has a value.
//   div0     integer `/` by zero: Math.floor gives ±Infinity or NaN (null
//            in the JSON) where the decoder fails. The field carries the
//            div0 fault, the expected value is null, the actual field absent.
//   bom      UTF-8 text that starts with a byte-order mark: the runtime's
//            TextDecoder drops it. The actual text is the expected one with
//            U+FEFF in front.
// Every other difference fails: at most 20 are shown, each with the frame's
// line number, the field and both values. Exit status 0 when there are none,
// 1 when there are, 2 when a file cannot be read.
'use strict';

const fs = require('fs');
const path = require('path');

const CLASSES = {
    int64: '64-bit integers read as doubles (u8/s8)',
    bitwise: '32-bit bitwise operators',
    to_i: '.to_i of text that is not a number (JS parseInt reads a prefix)',
    mod: '% with a non-positive divisor (the JS runtime throws)',
    ascii: 'encoding: ASCII with bytes above 0x7F (JS keeps U+0080..U+00FF)',
    bits: 'bit fields wider than 32 bits (the JS runtime refuses them)',
    div0: 'integer division by zero (JS gives Infinity or NaN)',
    bom: 'UTF-8 text starting with a byte-order mark (JS drops it)',
};
const SHOWN = 20;

// ---------------------------------------------------------------------------
// JSON, read exactly: integers as BigInt (JSON.parse would round those past
// 2^53, which is where the int64 class has to look), other numbers as
// doubles, objects as Maps in the order of their keys.

class JsonError extends Error {}

function parseJson(text) {
    let i = 0;
    const fail = (what) => {
        throw new JsonError(`${what} at column ${i + 1}`);
    };
    const ws = () => {
        while (i < text.length && ' \t\r\n'.includes(text[i])) i++;
    };
    const value = () => {
        ws();
        const c = text[i];
        if (c === '{') {
            i++;
            const map = new Map();
            ws();
            if (text[i] === '}') {
                i++;
                return map;
            }
            for (;;) {
                ws();
                if (text[i] !== '"') fail('a key expected');
                const key = string();
                if (map.has(key)) fail(`key "${key}" given twice`);
                ws();
                if (text[i] !== ':') fail('":" expected');
                i++;
                map.set(key, value());
                ws();
                if (text[i] === ',') {
                    i++;
                } else if (text[i] === '}') {
                    i++;
                    return map;
                } else {
                    fail('"," or "}" expected');
                }
            }
        }
        if (c === '[') {
            i++;
            const arr = [];
            ws();
            if (text[i] === ']') {
                i++;
                return arr;
            }
            for (;;) {
                arr.push(value());
                ws();
                if (text[i] === ',') {
                    i++;
                } else if (text[i] === ']') {
                    i++;
                    return arr;
                } else {
                    fail('"," or "]" expected');
                }
            }
        }
        if (c === '"') return string();
        for (const [word, v] of [['true', true], ['false', false], ['null', null]]) {
            if (text.startsWith(word, i)) {
                i += word.length;
                return v;
            }
        }
        const m = /^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?/.exec(text.slice(i));
        if (!m) fail('a value expected');
        i += m[0].length;
        return m[2] === undefined && m[3] === undefined ? BigInt(m[0]) : Number(m[0]);
    };
    const string = () => {
        const start = i;
        i++;
        while (i < text.length && text[i] !== '"') {
            if (text[i] === '\\') i++;
            i++;
        }
        if (i >= text.length) fail('unterminated string');
        i++;
        try {
            return JSON.parse(text.slice(start, i));
        } catch (e) {
            i = start;
            return fail('bad string');
        }
    };
    const v = value();
    ws();
    if (i !== text.length) fail('text after the value');
    return v;
}

// ---------------------------------------------------------------------------
// Values.

const isInt = (v) => typeof v === 'bigint';
const isNum = (v) => typeof v === 'bigint' || typeof v === 'number';

// An exact integer for a JSON number that is one (2.0 and 2e3 are), else null.
function exactInt(v) {
    if (typeof v === 'bigint') return v;
    if (typeof v === 'number' && Number.isInteger(v)) return BigInt(v);
    return null;
}

// True when the integer is exactly a double's value.
function isDoubleValue(i) {
    return BigInt(Number(i)) === i;
}

// Two numbers are the same when they are the same integer, or the same
// double written two ways: JavaScript writes a whole double past 2^53 by
// its shortest digits (142001794785875070000), a decoder may write its
// exact value (142001794785875066880) or with an exponent. Two integers that
// only round to the same double, neither of them exactly a double, are not
// the same (that is how a 64-bit integer differs from the runtime's double).
function sameNumber(e, a) {
    if (typeof e === 'bigint' && typeof a === 'bigint') {
        return e === a || (Number(e) === Number(a) && (isDoubleValue(e) || isDoubleValue(a)));
    }
    return Number(e) === Number(a);
}

function sameValue(e, a) {
    if (isNum(e) && isNum(a)) return sameNumber(e, a);
    if (e instanceof Map && a instanceof Map) {
        if (e.size !== a.size) return false;
        for (const [k, v] of e) if (!a.has(k) || !sameValue(v, a.get(k))) return false;
        return true;
    }
    if (Array.isArray(e) && Array.isArray(a)) {
        return e.length === a.length && e.every((v, k) => sameValue(v, a[k]));
    }
    return e === a;
}

// A value as the messages show it: JSON, with every character past ASCII
// escaped, so that U+FFFD, a Latin-1 letter and a control character look
// different on any terminal.
function show(v) {
    if (v === undefined) return 'absent';
    const text = (x) => {
        if (typeof x === 'bigint') return x.toString();
        if (x instanceof Map) return '{' + [...x].map(([k, y]) => JSON.stringify(k) + ':' + text(y)).join(',') + '}';
        if (Array.isArray(x)) return '[' + x.map(text).join(',') + ']';
        return JSON.stringify(x);
    };
    return text(v).replace(/[\u007f-\uffff]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

// A frame's fields in a message: the start is enough to find the frame.
function brief(text) {
    return text.length > 120 ? text.slice(0, 117) + '...' : text;
}

// What the JavaScript runtime's readU8be/readS8be give for the 64 bits of
// the integer v, computed the way the runtime does (doubles, and its
// `^ 0xffffffff` on the low word, an int32 operation).
function runtimeU8(v) {
    if (v < 0n || v >= 1n << 64n) return undefined;
    const v1 = Number(v >> 32n);
    const v2 = Number(v & 0xffffffffn);
    return 0x100000000 * v1 + v2;
}
function runtimeS8(v) {
    if (v < -(1n << 63n) || v >= 1n << 63n) return undefined;
    const bits = BigInt.asUintN(64, v);
    const v1 = Number(bits >> 32n);
    const v2 = Number(bits & 0xffffffffn);
    if ((v1 & 0x80000000) !== 0) return -(0x100000000 * (v1 ^ 0xffffffff) + (v2 ^ 0xffffffff)) - 1;
    return 0x100000000 * v1 + v2;
}

// The class of the JavaScript target's fault that explains a difference of
// one field, or null. e and a are the values (undefined when absent), faults
// the classes decode.js recorded for the field.
function explain(e, a, faults) {
    if (e !== undefined && a !== undefined) {
        const ai = exactInt(a);
        const ei = exactInt(e);
        if (ai !== null && isNum(e)) {
            const en = Number(e);
            if (en === runtimeU8(ai) || en === runtimeS8(ai)) return 'int64';
        }
        if (faults.includes('bitwise') && ai !== null && ei !== null && ei >= -(1n << 31n) && ei < 1n << 32n) {
            const au = BigInt.asUintN(32, ai);
            if (au === BigInt.asUintN(32, ei)) return 'bitwise';
            if (ai < 0n && ei >= 0n) {
                // `>>` of a negative value compiled to `>>>`: the actual's
                // low bits with 1..31 top bits cleared.
                const cleared = au - ei;
                for (let k = 1n; k <= 31n; k++) if (cleared === (1n << 32n) - (1n << k)) return 'bitwise';
            }
        }
        // Text with blanks around it, `_` between digits or the radix's
        // prefix: parseInt reads a prefix where the decoder reads it whole,
        // as Python's int() does.
        if (faults.includes('to_i') && isNum(e) && ai !== null) return 'to_i';
        if (typeof e === 'string' && typeof a === 'string') {
            if (a === '\uFEFF' + e) return 'bom';
            if (faults.includes('ascii')) {
                const ec = [...e];
                const ac = [...a];
                if (ec.length === ac.length && ec.every((c, k) => c === ac[k] ||
                    (c.codePointAt(0) >= 0x80 && c.codePointAt(0) <= 0xff && ac[k] === '\uFFFD'))) return 'ascii';
            }
        }
        return null;
    }
    if (e !== undefined) {
        if (faults.includes('to_i') && (e === null || isNum(e))) return 'to_i';
        if (faults.includes('div0') && e === null) return 'div0';
        return null;
    }
    if (faults.includes('mod')) return 'mod';
    if (faults.includes('bits')) return 'bits';
    return null;
}

// ---------------------------------------------------------------------------
// Lines.

// A decoded line as {fields: Map} or {error}, plus faults: Map name ->
// classes. Throws JsonError for a line that is not one.
function readLine(text) {
    const v = parseJson(text);
    if (!(v instanceof Map)) throw new JsonError('not an object');
    const faults = new Map();
    if (v.has('js_faults')) {
        for (const [k, list] of v.get('js_faults')) faults.set(k, Array.isArray(list) ? list : []);
    }
    if (v.has('fields') && v.get('fields') instanceof Map) return { fields: v.get('fields'), faults };
    if (v.has('error')) return { error: v.get('error'), faults };
    throw new JsonError('neither "fields" nor "error"');
}

function readLines(file) {
    let text = fs.readFileSync(file, 'utf8');
    if (text.endsWith('\n')) text = text.slice(0, -1);
    return text === '' ? [] : text.split('\n');
}

function compare(expectedFile, actualFile) {
    const expected = readLines(expectedFile);
    const actual = readLines(actualFile);
    const differences = [];
    const excused = new Map();
    const differ = (line, what, e, a) => differences.push(`line ${line}: ${what}: expected ${e}, actual ${a}`);
    const excuse = (cls) => excused.set(cls, (excused.get(cls) || 0) + 1);

    if (expected.length !== actual.length) {
        differ(Math.min(expected.length, actual.length) + 1, 'number of frames', `${expected.length} lines`,
            `${actual.length} lines`);
    }
    for (let n = 0; n < Math.min(expected.length, actual.length); n++) {
        const line = n + 1;
        let e;
        let a;
        try {
            e = readLine(expected[n]);
        } catch (err) {
            throw new Error(`${expectedFile}:${line}: not a decoded frame: ${err.message}`);
        }
        try {
            a = readLine(actual[n]);
        } catch (err) {
            differ(line, 'frame', 'a decoded frame', `${JSON.stringify(actual[n].slice(0, 80))} (${err.message})`);
            continue;
        }
        if (e.error !== undefined || a.error !== undefined) {
            if (e.error !== undefined && a.error !== undefined) continue;
            if (e.error !== undefined) {
                // The runtime threw while parsing where the decoder reads on.
                const frameFaults = e.faults.get('') || [];
                const cls = ['bits', 'mod'].find((c) => frameFaults.includes(c));
                if (cls) {
                    excuse(cls);
                    continue;
                }
                differ(line, 'frame', `error ${show(e.error)}`, `fields ${brief(show(a.fields))}`);
            } else {
                differ(line, 'frame', `fields ${brief(show(e.fields))}`, `error ${show(a.error)}`);
            }
            continue;
        }
        for (const name of a.fields.keys()) {
            if (!e.fields.has(name)) {
                const cls = explain(undefined, a.fields.get(name), e.faults.get(name) || []);
                if (cls) excuse(cls);
                else differ(line, `field "${name}"`, 'absent', show(a.fields.get(name)));
            }
        }
        for (const [name, ev] of e.fields) {
            const av = a.fields.get(name);
            if (av !== undefined && sameValue(ev, av)) continue;
            const cls = explain(ev, av, e.faults.get(name) || []);
            if (cls) excuse(cls);
            else differ(line, `field "${name}"`, show(ev), show(av));
        }
        // The fields both sides have must come in the same order.
        const order = (m, other) => [...m.keys()].filter((k) => other.has(k)).join(',');
        if (order(e.fields, a.fields) !== order(a.fields, e.fields)) {
            differ(line, 'order of fields', order(e.fields, a.fields), order(a.fields, e.fields));
        }
    }

    const out = [];
    out.push(`compare.js: ${path.basename(expectedFile)} against ${path.basename(actualFile)}: ${expected.length} frames`);
    out.push(...differences.slice(0, SHOWN));
    if (differences.length > SHOWN) out.push(`... and ${differences.length - SHOWN} more`);
    if (excused.size > 0) {
        out.push("the JavaScript target's own faults (not failures):");
        for (const [cls, count] of [...excused].sort()) out.push(`  ${CLASSES[cls]}: ${count}`);
    }
    out.push(differences.length === 0 ? 'agree' : `FAIL: ${differences.length} differences`);
    return { text: out.join('\n') + '\n', ok: differences.length === 0 };
}

function main(argv) {
    if (argv.length !== 2) {
        process.stderr.write('usage: compare.js EXPECTED.jsonl ACTUAL.jsonl\n');
        return 2;
    }
    const r = compare(argv[0], argv[1]);
    process.stdout.write(r.text);
    return r.ok ? 0 : 1;
}

try {
    process.exitCode = main(process.argv.slice(2));
} catch (e) {
    process.stderr.write(`compare.js: ${e.message || e}\n`);
    process.exitCode = 2;
}
