// SPDX-License-Identifier: GPL-3.0-or-later
//
// The official compiler's verdict on the definitions of a folder, held to
// their names: accept-*.ksy must compile, refuse-*.ksy must be refused. The
// definition reader is held to the same files by TypePassTest, so the two
// agree case for case.
// usage: node typing-check.js FOLDER
'use strict';

const fs = require('fs');
const path = require('path');

const modules = path.join(__dirname, 'node_modules');
const yaml = require(path.join(modules, 'js-yaml'));
const compiler = require(path.join(modules, 'kaitai-struct-compiler'));

// The compiler's reason, as far as it can be turned into text.
function reason(e) {
    try {
        return String((e && e.message) || e).split('\n').join(' ');
    } catch (ignored) {
        return 'refused';
    }
}

async function verdict(file) {
    const ksy = yaml.load(fs.readFileSync(file, 'utf8'), { filename: file });
    try {
        await compiler.compile('javascript', ksy, null, false);
        return { accepted: true };
    } catch (e) {
        return { accepted: false, reason: reason(e) };
    }
}

async function main() {
    if (process.argv.length !== 3) {
        console.error('usage: node typing-check.js FOLDER');
        process.exit(2);
    }
    const folder = process.argv[2];
    const files = fs.readdirSync(folder).filter((f) => f.endsWith('.ksy')).sort();
    let wrong = 0;
    for (const name of files) {
        const expected = name.startsWith('accept-') ? true : name.startsWith('refuse-') ? false : null;
        if (expected === null) {
            console.log(`FAIL ${name}: a table file is accept-*.ksy or refuse-*.ksy`);
            wrong += 1;
            continue;
        }
        const got = await verdict(path.join(folder, name));
        const ok = got.accepted === expected;
        const said = got.accepted ? 'accepted' : `refused: ${got.reason}`;
        console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${said}`);
        if (!ok) wrong += 1;
    }
    if (files.length === 0) {
        console.log(`FAIL no definitions in ${folder}`);
        process.exit(1);
    }
    console.log(`${files.length - wrong} of ${files.length} as their names say`);
    process.exit(wrong === 0 ? 0 : 1);
}

main();
