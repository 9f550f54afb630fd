// SPDX-License-Identifier: GPL-3.0-or-later
//
// The reference decoder the definition interpreter is held to: a Kaitai
// Struct definition compiled in memory by the official compiler to JavaScript
// and run with the official JavaScript runtime. decode.js and bench.js share
// this module; it holds
//   - loading a .ksy (js-yaml) and compiling it (kaitai-struct-compiler),
//   - the `:field name: path` lines of the definition's top-level `doc`,
//   - following a field's path through a parsed object and turning the value
//     into what the JSON lines hold,
//   - recording where the JavaScript target itself goes wrong ("JS faults"),
//     so the comparison can tell those from faults of the interpreter.
'use strict';

const fs = require('fs');
const path = require('path');

const modules = path.join(__dirname, 'node_modules');
const yaml = require(path.join(modules, 'js-yaml'));
const compiler = require(path.join(modules, 'kaitai-struct-compiler'));
const { KaitaiStream } = require(path.join(modules, 'kaitai-struct'));

// ---------------------------------------------------------------------------
// Names as the compiler's JavaScript target writes them.

// `dest_callsign` -> `destCallsign`: split at underscores (trailing empty
// parts dropped), every part after the first capitalised. A leading
// underscore (`_root`, `_io`, `_parent`) is kept.
function lowerCamelCase(id) {
    if (id.startsWith('_')) return '_' + lowerCamelCase(id.slice(1));
    const parts = id.split('_');
    while (parts.length > 1 && parts[parts.length - 1] === '') parts.pop();
    return parts[0] + parts.slice(1).map(capitalise).join('');
}

// `ax25_frame` -> `Ax25Frame`, the name of a generated class.
function upperCamelCase(id) {
    if (id.startsWith('_')) return '_' + upperCamelCase(id.slice(1));
    const parts = id.split('_');
    while (parts.length > 1 && parts[parts.length - 1] === '') parts.pop();
    return parts.map(capitalise).join('');
}

function capitalise(s) {
    return s.length === 0 ? s : s[0].toUpperCase() + s.slice(1);
}

// ---------------------------------------------------------------------------
// The `:field name: path` lines.

// A path is attribute names joined by dots, each name optionally followed by
// array indexes: `rpt[0].x`, `frame.body.temp`.
const PATH_RE = /^[a-z_][a-z0-9_]*(\[[0-9]+\])*(\.[a-z_][a-z0-9_]*(\[[0-9]+\])*)*$/;

// Returns [{name, path, steps}] in the order of the lines, where steps are
// {attr: 'jsName'} or {index: n}. Lines whose path cannot be read (typos,
// a trailing dot) and repeated names are left out and described in `notes`,
// as a decoder of such a definition must do too rather than fail on them.
function fieldLines(doc, notes) {
    const fields = [];
    const seen = new Set();
    if (typeof doc !== 'string') return fields;
    for (const line of doc.split('\n')) {
        const m = /^\s*:field\s+([^\s:]+)\s*:\s*(.*?)\s*$/.exec(line);
        if (!m) continue;
        const [, name, text] = m;
        if (!PATH_RE.test(text)) {
            notes.push(`field ${name}: path "${text}" cannot be read; line left out`);
            continue;
        }
        if (seen.has(name)) {
            notes.push(`field ${name}: named again; the later line left out`);
            continue;
        }
        seen.add(name);
        const steps = [];
        for (const part of text.split('.')) {
            const m2 = /^([a-z0-9_]+)((?:\[[0-9]+\])*)$/.exec(part);
            steps.push({ attr: lowerCamelCase(m2[1]) });
            for (const ix of m2[2].matchAll(/\[([0-9]+)\]/g)) steps.push({ index: Number(ix[1]) });
        }
        fields.push({ name, path: text, steps });
    }
    return fields;
}

// ---------------------------------------------------------------------------
// Faults of the JavaScript target that the generated code and runtime show
// while running. Each is recorded as a class name while a frame is decoded;
// compare.js excuses a difference only where the class was recorded for that
// field. (Faults that show in the values themselves, like 64-bit integers
// held as doubles, are recognised by compare.js from the values alone.)
const JS_FAULTS = {
    // `.to_i` of a text that is not entirely an integer in the radix: JS's
    // parseInt reads a leading prefix ("12ab" -> 12) or gives NaN, where
    // the interpreter refuses; also of an integer beyond 2^53, which
    // parseInt rounds.
    to_i: 'to_i',
    // `%` with a divisor below 1: the runtime throws; Python's rule gives a
    // result for a negative divisor.
    mod: 'mod',
    // Integer `/` by zero: Math.floor(x / 0) gives ±Infinity or NaN where
    // the integer division fails.
    div0: 'div0',
    // Bit fields wider than 32 bits: the runtime refuses to read them.
    bits: 'bits',
    // `encoding: ASCII` text with bytes above 0x7F: the runtime maps each
    // byte to U+0000..U+00FF, where the interpreter gives U+FFFD.
    ascii: 'ascii',
    // Not a fault by itself: an instance whose expression holds a bitwise
    // operator, which JavaScript works out in 32 bits (`>>` as `>>>`), was
    // evaluated for the field. compare.js then looks at the values.
    bitwise: 'bitwise',
};

// The faults seen while decodeFrame records, or null when it does not.
let recorded = null;
function note(fault) {
    if (recorded !== null) recorded.add(fault);
}

// A strict integer text in the radix, as the interpreter accepts for `.to_i`.
function isIntegerText(s, radix) {
    if (typeof s !== 'string') return false;
    const digits = '0123456789abcdefghijklmnopqrstuvwxyz'.slice(0, radix);
    const body = s.replace(/^[+-]/, '').toLowerCase();
    if (body.length === 0) return false;
    for (const c of body) if (!digits.includes(c)) return false;
    return true;
}

// The stream class handed to the generated code: the official runtime,
// unchanged in what it returns or throws, with the faults noted on the way.
class RecordingStream extends KaitaiStream {
    readBitsIntBe(n) {
        if (n > 32) note(JS_FAULTS.bits);
        return super.readBitsIntBe(n);
    }
    readBitsIntLe(n) {
        if (n > 32) note(JS_FAULTS.bits);
        return super.readBitsIntLe(n);
    }
    static mod(a, b) {
        if (b <= 0) note(JS_FAULTS.mod);
        return KaitaiStream.mod(a, b);
    }
    static bytesToStr(arr, encoding) {
        if (encoding == null || encoding.toLowerCase() === 'ascii') {
            if (arr.some((b) => b > 0x7f)) note(JS_FAULTS.ascii);
        }
        return KaitaiStream.bytesToStr(arr, encoding);
    }
}

// `Number` and `Math` as the generated code sees them: `.to_i` compiles to
// Number.parseInt(s, radix) and integer division to Math.floor(a / b).
// (Each is handed to the generated code in place of the global one.)
const RecordingNumber = new Proxy(Number, {
    get(target, key) {
        if (key === 'parseInt') {
            return (s, radix) => {
                const v = Number.parseInt(s, radix);
                // A number beyond 2^53 is no longer the text's integer.
                if (!isIntegerText(s, radix === undefined ? 10 : radix) || !Number.isSafeInteger(v)) {
                    note(JS_FAULTS.to_i);
                }
                return v;
            };
        }
        return Reflect.get(target, key);
    },
});
// `Object` as the generated code sees it: it defines each instance as a
// getter with Object.defineProperty; the getter of one whose expression
// holds a bitwise operator notes the bitwise mark when it is evaluated.
const RecordingObject = new Proxy(Object, {
    get(target, key) {
        if (key === 'defineProperty') {
            return (obj, name, descriptor) => {
                const get = descriptor.get;
                if (typeof get !== 'function' || !hasBitwiseOperator(get.toString())) {
                    return Object.defineProperty(obj, name, descriptor);
                }
                return Object.defineProperty(obj, name, {
                    ...descriptor,
                    get() {
                        note(JS_FAULTS.bitwise);
                        return get.call(this);
                    },
                });
            };
        }
        return Reflect.get(target, key);
    },
});
const RecordingMath = new Proxy(Math, {
    get(target, key) {
        if (key === 'floor') {
            return (x) => {
                if (!Number.isFinite(x)) note(JS_FAULTS.div0);
                return Math.floor(x);
            };
        }
        return Reflect.get(target, key);
    },
});

// ---------------------------------------------------------------------------
// Loading a definition.

class NotReadError extends Error {}

// Compiles DEF.ksy and loads the generated class. With `reference` set (as
// decode.js does) the class records the JS faults above, and reading an
// attribute that was never read from the frame (an `if` not taken, a switch
// without a matching case) throws, as Python's generated code does, instead
// of giving `undefined` that later arithmetic turns into NaN or a comparison
// into false. Without it (bench.js) the generated code runs exactly as
// compiled. Returns {id, title, fields, notes, parse(bytes)}.
async function loadDefinition(ksyPath, { reference = true } = {}) {
    const text = fs.readFileSync(ksyPath, 'utf8');
    const ksy = yaml.load(text, { filename: ksyPath });
    if (ksy === null || typeof ksy !== 'object' || !ksy.meta || typeof ksy.meta.id !== 'string') {
        throw new Error(`${ksyPath}: no meta: id`);
    }
    let sources;
    try {
        sources = await compiler.compile('javascript', ksy, null, false);
    } catch (e) {
        throw new Error(`${ksyPath}: the compiler refuses it: ${e.message || e}`);
    }
    const className = upperCamelCase(ksy.meta.id);
    const source = sources[className + '.js'];
    if (source === undefined) {
        throw new Error(`${ksyPath}: the compiler gave no ${className}.js (${Object.keys(sources).join(', ')})`);
    }

    // The generated file is a UMD module: given `exports` and `require` it
    // fills exports[ClassName]. Imports of other definitions are not used.
    const stream = reference ? RecordingStream : KaitaiStream;
    const requireRuntime = (name) => {
        if (name === 'kaitai-struct/KaitaiStream') return stream;
        throw new Error(`${ksyPath}: imports another definition (${name}); not supported`);
    };
    const exportsObj = {};
    // eslint-disable-next-line no-new-func
    const load = new Function('exports', 'require', 'Number', 'Math', 'Object', source);
    load(exportsObj, requireRuntime, reference ? RecordingNumber : Number, reference ? RecordingMath : Math,
        reference ? RecordingObject : Object);
    const TopClass = exportsObj[className];

    if (reference) guardUnreadAttributes(ksy, TopClass);

    const notes = [];
    const fields = fieldLines(ksy.doc, notes);
    return {
        id: ksy.meta.id,
        fields,
        notes,
        stream,
        // Parses one frame (a Uint8Array); throws when the top type fails.
        parse(bytes) {
            const buf = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
            return new TopClass(new stream(buf));
        },
    };
}

// Makes the generated classes fail where Python's generated code fails and
// JavaScript's reads `undefined` (which later arithmetic turns into NaN and
// a comparison into false):
//   - a `seq` attribute the frame never set (an `if` not taken, a switch
//     without a matching case): a getter on the class's prototype throws;
//     its setter makes the first assignment an own property, so a read
//     attribute is a plain value from then on;
//   - an index past the end of a repeated attribute (`levels[3]` of a list
//     of two), or a negative one: the list throws (see guardIndexes);
//   - an attribute the struct does not have at all (`.as<other_type>.x`, a
//     path through a switch case of another type): every attribute or
//     instance name of the definition that a class lacks throws too.
function guardUnreadAttributes(ksy, TopClass) {
    const classes = [];
    const allNames = new Set();
    const collect = (typeDef, cls) => {
        if (!cls || !typeDef || typeof typeDef !== 'object') return;
        const seq = (Array.isArray(typeDef.seq) ? typeDef.seq : [])
            .filter((a) => a && typeof a.id === 'string').map((a) => lowerCamelCase(a.id));
        const instances = Object.keys(typeDef.instances && typeof typeDef.instances === 'object'
            ? typeDef.instances : {}).map(lowerCamelCase);
        classes.push({ cls, seq, own: new Set([...seq, ...instances]) });
        for (const n of seq) allNames.add(n);
        for (const n of instances) allNames.add(n);
        const types = typeDef.types && typeof typeDef.types === 'object' ? typeDef.types : {};
        for (const [id, sub] of Object.entries(types)) collect(sub, cls[upperCamelCase(id)]);
    };
    collect(ksy, TopClass);
    for (const { cls, seq, own } of classes) {
        for (const name of seq) {
            Object.defineProperty(cls.prototype, name, {
                configurable: true,
                get() {
                    throw new NotReadError(`${name} was not read`);
                },
                set(v) {
                    const value = Array.isArray(v) ? guardIndexes(v, name) : v;
                    Object.defineProperty(this, name, { value, writable: true, enumerable: true, configurable: true });
                },
            });
        }
        for (const name of allNames) {
            if (own.has(name)) continue;
            Object.defineProperty(cls.prototype, name, {
                configurable: true,
                get() {
                    throw new NotReadError(`${cls.name} has no ${name}`);
                },
            });
        }
    }
}

// `&`, `|`, `^`, `~`, `<<`, `>>` or `>>>` in generated code, string literals
// left aside (`&&` and `||` are the logical operators).
function hasBitwiseOperator(source) {
    const code = source.replace(/"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'/g, '""');
    return /<<|>>|~|\^|(^|[^&])&(?!&)|(^|[^|])\|(?!\|)/.test(code);
}

// A repeated attribute's list that throws on reading an element it does
// not have. Negative indexes throw as well: Python would count them from
// the end, JavaScript gives undefined; a definition cannot mean either.
// Lists only: byte arrays are typed arrays the runtime's functions take
// apart, which a proxy would break; their indexes are left unguarded.
function guardIndexes(list, name) {
    return new Proxy(list, {
        get(target, key, receiver) {
            if (typeof key === 'string' && /^-?[0-9]+$/.test(key) && !(Number(key) >= 0 && Number(key) < target.length)) {
                throw new NotReadError(`${name}[${key}] is past the end of ${target.length} elements`);
            }
            return Reflect.get(target, key, receiver);
        },
    });
}

// ---------------------------------------------------------------------------
// Field values.

// Follows a field's steps from the parsed top object. Returns {value} when
// the path leads to a value the JSON lines hold, or null when the field is
// absent: a step that throws (an attribute not read, an instance that
// fails), null or undefined on the way, an index out of range, or a struct
// or array at the end.
function followField(root, steps) {
    let v = root;
    try {
        for (const step of steps) {
            if (v === null || v === undefined) return null;
            if (step.index !== undefined) {
                if (!Array.isArray(v) || step.index >= v.length) return null;
                v = v[step.index];
            } else {
                if (typeof v !== 'object' || Array.isArray(v) || v instanceof Uint8Array) return null;
                v = v[step.attr];
            }
        }
    } catch (e) {
        return null;
    }
    return jsonValue(v);
}

// The value as JSON holds it, or null for one that is left out.
function jsonValue(v) {
    switch (typeof v) {
    case 'boolean':
    case 'string':
        return { value: v };
    case 'number':
        // JSON.stringify writes the shortest text that reads back as the
        // same double, and null for NaN and the infinities.
        return { value: v };
    case 'object':
        if (v instanceof Uint8Array) return { value: Buffer.from(v).toString('hex') };
        return null; // a struct, an array, a stream, null
    default:
        return null; // undefined, bigint (never made), functions
    }
}

// Decodes one frame to one JSON line: {"fields":{...}} or {"error":"..."},
// plus "js_faults" where the JavaScript target's own faults were recorded:
// field name -> fault classes ("" for the whole frame on an error line).
// A fault is attributed to a field by decoding the frame again for that
// field alone (instances are cached, so the first decode cannot tell which
// field caused which fault); this costs time only on frames with faults.
function decodeFrame(def, bytes) {
    recorded = new Set();
    try {
        let root;
        try {
            root = def.parse(bytes);
        } catch (e) {
            const faults = recorded.size > 0 ? [['', [...recorded].sort()]] : [];
            return jsonLine('error', JSON.stringify(errorText(e)), faults);
        }
        const fields = [];
        for (const f of def.fields) {
            const r = followField(root, f.steps);
            if (r !== null) fields.push([f.name, r.value]);
        }
        const faults = [];
        if (recorded.size > 0) {
            for (const f of def.fields) {
                recorded = new Set();
                try {
                    followField(def.parse(bytes), f.steps);
                } catch (e) {
                    // the frame parsed a moment ago
                }
                if (recorded.size > 0) faults.push([f.name, [...recorded].sort()]);
            }
        }
        return jsonLine('fields', jsonObject(fields), faults);
    } finally {
        recorded = null;
    }
}

// Objects are written by hand: a JavaScript object would put keys that look
// like integers first, and the keys must stay in the order of the lines.
function jsonObject(entries) {
    return '{' + entries.map(([k, v]) => JSON.stringify(k) + ':' + JSON.stringify(v)).join(',') + '}';
}

function jsonLine(key, valueText, faults) {
    const tail = faults.length > 0 ? ',"js_faults":' + jsonObject(faults) : '';
    return `{"${key}":${valueText}${tail}}`;
}

function errorText(e) {
    const text = e && e.message ? e.message : String(e);
    return text.split('\n')[0] || (e && e.constructor && e.constructor.name) || 'error';
}

// ---------------------------------------------------------------------------
// Frames files: one frame as hex per line, an empty line an empty frame.

function readFrames(file) {
    // Each frame is a line ended by a newline (the last one's may be
    // missing): an empty file holds no frames, a lone newline one empty one.
    let text = fs.readFileSync(file, 'latin1');
    if (text === '') return [];
    if (text.endsWith('\n')) text = text.slice(0, -1);
    return text.split('\n').map((line, i) => {
        const hex = line.replace(/\r$/, '').trim();
        if (!/^([0-9a-fA-F]{2})*$/.test(hex)) {
            throw new Error(`${file}:${i + 1}: not a frame in hex`);
        }
        return new Uint8Array(Buffer.from(hex, 'hex'));
    });
}

module.exports = {
    loadDefinition,
    fieldLines,
    followField,
    decodeFrame,
    readFrames,
    lowerCamelCase,
    upperCamelCase,
    isIntegerText,
    JS_FAULTS,
};
