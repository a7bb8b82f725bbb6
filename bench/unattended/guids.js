// The same job as `quorvale -g -c N -of FILE --close`, done the plain way:
// N braced upper-case GUIDs, one per line, every line ended by CR LF.
// Usage: node guids.js FILE [N]
'use strict';
const crypto = require('crypto');
const fs = require('fs');

const file = process.argv[2];
const count = Number(process.argv[3] || 250000);
if (!file || !Number.isInteger(count) || count < 1) {
    console.error('usage: node guids.js FILE [COUNT]');
    process.exit(2);
}
const lines = new Array(count);
for (let i = 0; i < count; ++i)
    lines[i] = '{' + crypto.randomUUID().toUpperCase() + '}\r\n';
fs.writeFileSync(file, lines.join(''));
