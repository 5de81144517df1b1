// Reads the TAP report of a browser suite run and prints a --test-name-pattern that matches
// exactly the tests that failed themselves (not the groups that failed because one of theirs
// did), or nothing when none did. run.sh runs those once more. Given the report of that second
// run too, it checks that each of them ran again and passed (not skipped), and exits 1 if not.
// Usage: node failed.mjs REPORT [SECOND_REPORT]
import fs from 'node:fs';

function failedIn(report) {
  const lines = fs.readFileSync(report, 'utf8').split('\n');
  const names = new Set();
  for (let i = 0; i < lines.length; ++i) {
    const failed = /^\s*not ok \d+ - (.*)$/.exec(lines[i]);
    if (!failed) continue;
    // The YAML block after the line says why: a group's own failure is its subtests'.
    let why = '';
    for (let j = i + 1; j < lines.length && !/^\s*\.\.\.\s*$/.test(lines[j]); ++j) {
      const m = /failureType: '([^']*)'/.exec(lines[j]);
      if (m) { why = m[1]; break; }
    }
    if (why !== 'subtestsFailed') names.add(failed[1]);
  }
  return names;
}

// TAP escapes # and \ in names.
const plain = (name) => name.replace(/\\#/g, '#').replace(/\\\\/g, '\\');
const escape = (name) => name.replace(/[\\^$.*+?()[\]{}|/]/g, '\\$&');
const names = failedIn(process.argv[2]);
if (process.argv.length < 4) {
  if (names.size) process.stdout.write(`^(${[...names].map(plain).map(escape).join('|')})$`);
} else {
  const passed = new Set(fs.readFileSync(process.argv[3], 'utf8').split('\n')
      .map((line) => /^\s*ok \d+ - (.*)$/.exec(line)).filter((m) => m && !/ # SKIP\b/.test(m[1]))
      .map((m) => m[1]));
  const missing = [...names].filter((name) => !passed.has(name));
  for (const name of missing) console.error(`failed.mjs: not passed when run again: ${plain(name)}`);
  process.exit(missing.length || failedIn(process.argv[3]).size ? 1 : 0);
}
