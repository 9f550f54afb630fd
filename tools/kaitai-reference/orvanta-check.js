#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes beacons with satellites/orvanta.ksy through the reference Kaitai
// Struct compiler's JavaScript, and turns the built-in decoder's output into
// the same form, so that tests/definition/orvanta-ksy-matches.sh can compare
// the two line by line.
//
// A value is written as the shortest text that reads back as the same
// double (JavaScript's own number text), "-0" for negative zero, and "NaN",
// "Inf" and "-Inf"; two equal lines therefore hold the same doubles.
//
//   orvanta-check.js frames LOG.kss
//       the log's beacons (187-byte KISS frames) as hex lines of the
//       186-byte radio frame, in log order
//   orvanta-check.js values KSY < HEX_LINES
//       per hex line one line of the 76 channel values, from the :field
//       paths of the definition; "error: ..." for a frame that does not parse
//   orvanta-check.js builtin JSONL CSV
//       the built-in decoder's values, from `orvanta-decode --format jsonl`;
//       JSON has no text for NaN and infinities (null), so those are taken
//       from the same beacons' CSV (`--format csv`)
//   orvanta-check.js presentation KSY TEXT
//       checks every channel's -caption, -unit and -decimals against the
//       first beacon of `orvanta-decode --format text`
//   orvanta-check.js crafted
//       hex lines of hand-made frames: extreme integers, NaN, infinities,
//       negative zero and subnormal floats in every float channel, and
//       every possible reading of every calibrated channel
'use strict';

const fs = require('fs');
const path = require('path');
const yaml = require('js-yaml');
const compiler = require('kaitai-struct-compiler');
const KaitaiStream = require('kaitai-struct/KaitaiStream');

const ChannelCount = 76;
const RadioFrameLength = 186;

function fail(message) {
    process.stderr.write(`orvanta-check: ${message}\n`);
    process.exit(1);
}

function numberText(x) {
    if (Number.isNaN(x)) return 'NaN';
    if (x === Infinity) return 'Inf';
    if (x === -Infinity) return '-Inf';
    if (Object.is(x, -0)) return '-0';
    return String(x);
}

function toHex(bytes) {
    return Buffer.from(bytes).toString('hex').toUpperCase();
}

// The definition's channels: the `:field name: path` lines of the top-level doc.
function fieldLines(definition) {
    const lines = String(definition.doc || '').split('\n');
    const fields = [];
    for (const line of lines) {
        const m = /^\s*:field\s+([^:\s]+):\s*(\S+)\s*$/.exec(line);
        if (m) fields.push({ name: m[1], path: m[2], keys: m[2].split('.').map(lowerCamel) });
    }
    return fields;
}

function lowerCamel(id) {
    return id.replace(/_([a-z0-9])/g, (_, c) => c.toUpperCase());
}

function upperCamel(id) {
    const s = lowerCamel(id);
    return s.charAt(0).toUpperCase() + s.slice(1);
}

async function loadDefinition(ksyPath) {
    const definition = yaml.load(fs.readFileSync(ksyPath, 'utf8'));
    const files = await compiler.compile('javascript', definition, null, false);
    const className = upperCamel(definition.meta.id);
    const module = { exports: {} };
    const load = (name) => {
        if (name === 'kaitai-struct/KaitaiStream') return KaitaiStream;
        throw new Error(`the generated parser asks for ${name}`);
    };
    for (const [name, source] of Object.entries(files)) {
        if (name !== `${className}.js`) fail(`the compiler made an unexpected file ${name}`);
        new Function('module', 'exports', 'require', source)(module, module.exports, load);
    }
    const Parser = module.exports[className];
    if (typeof Parser !== 'function') fail(`no class ${className} in the compiled definition`);
    const fields = fieldLines(definition);
    if (fields.length !== ChannelCount) fail(`${fields.length} :field lines, not ${ChannelCount}`);
    return { definition, Parser, fields };
}

// A :field path's attributes as the generated parser names them.
function resolve(object, field) {
    let value = object;
    for (const key of field.keys) {
        if (value === null || typeof value !== 'object' || !(key in value)) {
            throw new Error(`path ${field.path}: no ${key}`);
        }
        value = value[key];
    }
    if (typeof value !== 'number') throw new Error(`path ${field.path} is not a number`);
    return value;
}

function decodeLine(loaded, hex) {
    const bytes = Buffer.from(hex, 'hex');
    if (bytes.length * 2 !== hex.length) throw new Error('not hex');
    const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
    const beacon = new loaded.Parser(new KaitaiStream(buffer));
    return loaded.fields.map((f) => numberText(resolve(beacon, f))).join(' ');
}

async function values(ksyPath) {
    const loaded = await loadDefinition(ksyPath);
    const input = fs.readFileSync(0, 'utf8').split('\n').filter((l) => l.trim() !== '');
    const out = [];
    for (const line of input) {
        try {
            out.push(decodeLine(loaded, line.trim()));
        } catch (e) {
            out.push(`error: ${e.name}: ${e.message}`);
        }
    }
    process.stdout.write(out.map((l) => l + '\n').join(''));
}

// KISS framing as the program reads a log: FEND (C0) ends a frame, bytes
// before the first FEND are dropped, empty frames are skipped, DB DC is C0,
// DB DD is DB, any other pair after DB is kept as it is, and bytes after the
// last FEND are a final frame. A frame of 187 bytes is a beacon.
function kissFrames(data) {
    const frames = [];
    let i = data.indexOf(0xc0);
    if (i < 0) return frames;
    let frame = [];
    const end = () => {
        if (frame.length > 0) frames.push(Buffer.from(frame));
        frame = [];
    };
    for (++i; i < data.length; ++i) {
        const b = data[i];
        if (b === 0xc0) {
            end();
        } else if (b === 0xdb) {
            if (i + 1 >= data.length || data[i + 1] === 0xc0) {
                frame.push(0xdb);
            } else {
                const second = data[++i];
                if (second === 0xdc) frame.push(0xc0);
                else if (second === 0xdd) frame.push(0xdb);
                else frame.push(0xdb, second);
            }
        } else {
            frame.push(b);
        }
    }
    end();
    return frames;
}

function frames(kssPath) {
    const out = [];
    for (const frame of kissFrames(fs.readFileSync(kssPath))) {
        if (frame.length === RadioFrameLength + 1) out.push(toHex(frame.subarray(1)));
    }
    process.stdout.write(out.map((l) => l + '\n').join(''));
}

function builtin(jsonlPath, csvPath) {
    const records = fs.readFileSync(jsonlPath, 'utf8').split('\n').filter((l) => l !== '');
    const csvLines = fs.readFileSync(csvPath, 'latin1').split('\r\n').filter((l) => l !== '');
    if (csvLines.length !== records.length + 1) {
        fail(`${records.length} JSON lines but ${csvLines.length - 1} CSV lines`);
    }
    const out = [];
    records.forEach((line, r) => {
        const record = JSON.parse(line);
        const csv = csvLines[r + 1].split(';');
        if (!Array.isArray(record.values) || record.values.length !== ChannelCount) {
            fail(`record ${r + 1}: not ${ChannelCount} values`);
        }
        out.push(record.values.map((v, c) => {
            if (typeof v === 'number') return numberText(v);
            if (v !== null) fail(`record ${r + 1}, channel ${c}: ${JSON.stringify(v)}`);
            const text = csv[c];
            if (text !== 'NaN' && text !== 'Inf' && text !== '-Inf') {
                fail(`record ${r + 1}, channel ${c}: null in JSON but ${text} in CSV`);
            }
            return text;
        }).join(' '));
    });
    process.stdout.write(out.map((l) => l + '\n').join(''));
}

// The attribute a :field path ends at, as written in the definition.
function attributeOf(definition, fieldPath) {
    let type = definition;
    const parts = fieldPath.split('.');
    let attribute = null;
    for (const part of parts) {
        if (type === null) throw new Error(`path ${fieldPath}: ${part} is below a number`);
        attribute = (type.seq || []).find((a) => a.id === part) ||
            (type.instances || {})[part];
        if (!attribute) throw new Error(`path ${fieldPath}: no attribute ${part}`);
        type = typeof attribute.type === 'string' && definition.types && definition.types[attribute.type]
            ? definition.types[attribute.type] : null;
    }
    return attribute;
}

// "caption  value unit  |  caption  value unit" lines, two channels each.
function textChannels(text) {
    const lines = text.split('\n');
    const start = lines.findIndex((l) => l.startsWith('#1 '));
    if (start < 0) fail('no first beacon in the text output');
    const channels = [];
    for (const line of lines.slice(start + 1, start + 1 + ChannelCount / 2)) {
        for (const half of line.split('  |  ')) {
            const caption = half.slice(0, 25).trim();
            const m = /^(OFF|ON|NaN|-?Inf|-?[0-9]+(?:\.([0-9]+))?)\s*(\S*)\s*$/.exec(half.slice(25));
            if (!m) fail(`cannot read the text line: ${line}`);
            channels.push({ caption, shown: m[1], decimals: m[2] ? m[2].length : 0, unit: m[3] });
        }
    }
    if (channels.length !== ChannelCount) fail(`${channels.length} channels in the text output`);
    return channels;
}

async function presentation(ksyPath, textPath) {
    const { definition, fields } = await loadDefinition(ksyPath);
    const shown = textChannels(fs.readFileSync(textPath, 'latin1'));
    const problems = [];
    const names = new Set();
    fields.forEach((f, c) => {
        if (!/^[a-z0-9]+(_[a-z0-9]+)*$/.test(f.name)) problems.push(`channel ${c}: field name ${f.name}`);
        if (names.has(f.name)) problems.push(`channel ${c}: field name ${f.name} used twice`);
        names.add(f.name);
        let a;
        try {
            a = attributeOf(definition, f.path);
        } catch (e) {
            problems.push(`channel ${c}: ${e.message}`);
            return;
        }
        const s = shown[c];
        if (a['-caption'] !== s.caption) problems.push(`channel ${c}: -caption ${a['-caption']}, shown ${s.caption}`);
        if ((a['-unit'] === undefined ? '' : a['-unit']) !== s.unit) {
            problems.push(`channel ${c}: -unit ${a['-unit']}, shown ${s.unit}`);
        }
        if (a['-unit'] === '') problems.push(`channel ${c}: an empty -unit is left out`);
        if (!Number.isInteger(a['-decimals'])) problems.push(`channel ${c}: -decimals is no integer`);
        if (a['-decimals'] !== s.decimals) problems.push(`channel ${c}: -decimals ${a['-decimals']}, shown ${s.shown}`);
    });
    if (problems.length > 0) fail(problems.join('\n'));
}

// A frame of the sample log's shape (address header, clock) with the
// channel area filled by `fill(offset)`.
function craftedFrames() {
    const make = (fill) => {
        const frame = Buffer.alloc(RadioFrameLength);
        // ORVGND <- ORVSAT, UI frame, no layer 3.
        Buffer.from('9EA4AC8E9C88609EA4ACA682A86103F0', 'hex').copy(frame, 0);
        frame.writeInt32LE(581468663, 22);
        for (let o = 28; o < RadioFrameLength; ++o) frame[o] = fill(o);
        return frame;
    };
    const floats = (frame, words) => {
        for (let k = 0; k < 13; ++k) frame.writeUInt32LE(words[k % words.length] >>> 0, 127 + 4 * k);
        return frame;
    };
    const out = [];
    for (const b of [0x00, 0x01, 0x7f, 0x80, 0xfe, 0xff]) out.push(make(() => b));
    out.push(make((o) => o & 0xff));
    out.push(make((o) => (o * 37 + 11) & 0xff));
    // NaN (quiet, signalling, negative), +Inf, -Inf, -0, +0, the smallest
    // and largest subnormals, the smallest normal, the largest finite.
    const oddFloats = [0x7fc00000, 0x7f800001, 0xffc00000, 0x7f800000, 0xff800000, 0x80000000,
        0x00000000, 0x00000001, 0x807fffff, 0x00800000, 0x7f7fffff, 0xff7fffff, 0x3f800000];
    for (let shift = 0; shift < oddFloats.length; ++shift) {
        out.push(floats(make((o) => (o * 11 + shift) & 0xff),
            oddFloats.slice(shift).concat(oddFloats.slice(0, shift))));
    }
    // Every reading of every calibrated channel: the 16-bit thermistor and
    // CPU-temperature readings run through all 65536 values (the second
    // thermistor backwards), the bytes through all 256 with each frame.
    for (let k = 0; k < 0x10000; ++k) {
        const frame = make((o) => (k + o) & 0xff);
        frame.writeUInt16LE(k, 93);
        frame.writeUInt16LE(0xffff - k, 95);
        frame.writeUInt16LE(k, 125);
        out.push(frame);
    }
    process.stdout.write(out.map((f) => toHex(f) + '\n').join(''));
}

async function main() {
    const [mode, ...args] = process.argv.slice(2);
    const need = (n) => { if (args.length !== n) fail(`${mode} takes ${n} argument(s); see the head of ${path.basename(__filename)}`); };
    switch (mode) {
        case 'frames': need(1); return frames(args[0]);
        case 'values': need(1); return values(args[0]);
        case 'builtin': need(2); return builtin(args[0], args[1]);
        case 'presentation': need(2); return presentation(args[0], args[1]);
        case 'crafted': need(0); return craftedFrames();
        default: fail('usage: orvanta-check.js frames|values|builtin|presentation|crafted ...');
    }
}

main().catch((e) => fail(e && e.stack ? e.stack : String(e)));
