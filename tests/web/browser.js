#!/usr/bin/env node
// Drives Debian's headless Chromium (tests/web/cdp.js): opens a page,
// collects its console lines, takes a screenshot once a given trace frame
// has been logged, and stops at the line "vshoot: exit N".
//
// usage: browser.js URL OUTDIR [SHOT_FRAME] [TIMEOUT_S] [ACTIONS.json]
// ACTIONS: a script run before the page's own (`setup`) and steps taken
// once a trace frame has been logged: {"setup": JS, "steps": [{"at": FRAME,
// "key": CODE, "down": BOOL} or {"at": FRAME, "js": JS}, ...]}; keys go
// through the browser's own input pipeline ("alt": true holds Alt). At the
// end the page's sound output goes to state.json.
// Writes OUTDIR/console.txt (one line per console call), OUTDIR/shot.png,
// OUTDIR/stats.json (start-up and frame times) and OUTDIR/message.txt (the
// messages shown on the page); exits 0 when the page said
// "vshoot: exit N" (the N is in console.txt), 1 on a timeout or a failure.
'use strict';
const fs = require('fs');
const path = require('path');
const { launch } = require('./cdp');

const [url, outdir, shotArg, timeoutArg, actionsArg] = process.argv.slice(2);
if (!url || !outdir) {
  console.error('usage: browser.js URL OUTDIR [SHOT_FRAME] [TIMEOUT_S]');
  process.exit(2);
}
const shotFrame = shotArg ? Number(shotArg) : 0;
const timeoutMs = (timeoutArg ? Number(timeoutArg) : 120) * 1000;
const actions = actionsArg ? JSON.parse(fs.readFileSync(actionsArg, 'utf8')) : { steps: [] };
const steps = (actions.steps || []).slice().sort((a, b) => a.at - b.at);
fs.mkdirSync(outdir, { recursive: true });

const chromium = launch(['--window-size=1024,800']);
const send = chromium.send;

let finished = false;
function finish(code, why) {
  if (finished) return;
  finished = true;
  if (why) console.error('browser.js: ' + why);
  if (code !== 0 && chromium.stderr()) console.error('chromium said:\n' + chromium.stderr());
  chromium.close().catch(() => {}).then(() => process.exit(code));
}
chromium.child.on('exit', (c, sig) => finish(1, 'chromium ended early (' + (sig || c) + ')'));
const timer = setTimeout(() => finish(1, 'no "vshoot: exit" line within ' + timeoutMs / 1000 + ' s'), timeoutMs);

async function main() {
  const lines = [];
  const consoleFile = fs.createWriteStream(path.join(outdir, 'console.txt'));
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  let shot = null;
  let done = null;
  const exited = new Promise((resolve) => { done = resolve; });
  chromium.on((msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === 'Runtime.exceptionThrown') {
      const d = msg.params.exceptionDetails;
      lines.push('page exception: ' + ((d.exception && d.exception.description) || d.text));
      consoleFile.write(lines[lines.length - 1] + '\n');
    }
    if (msg.method !== 'Runtime.consoleAPICalled') return;
    const text = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
    lines.push(text);
    consoleFile.write(text + '\n');
    const frame = text.startsWith('{"frame":') ? parseInt(text.slice(9), 10) : 0;
    while (steps.length && frame >= steps[0].at) take(steps.shift());
    if (shotFrame && !shot && frame === shotFrame) {
      shot = send('Page.captureScreenshot', { format: 'png' }, sessionId).then((r) =>
        fs.writeFileSync(path.join(outdir, 'shot.png'), Buffer.from(r.data, 'base64')));
    }
    if (/^vshoot: exit \d+$/.test(text)) done();
  });
  // Steps are sent in order; the page runs on meanwhile, so their frames are
  // approximate and the checks allow for that.
  let chain = Promise.resolve();
  const take = (step) => {
    if (step.key) {
      chain = chain.then(() => send('Input.dispatchKeyEvent', {
        type: step.down ? 'rawKeyDown' : 'keyUp', code: step.key, key: step.key,
        modifiers: step.alt ? 1 : 0 }, sessionId));
    } else if (step.js) {
      chain = chain.then(() => send('Runtime.evaluate', { expression: step.js }, sessionId));
    }
  };
  await send('Runtime.enable', {}, sessionId);
  await send('Page.enable', {}, sessionId);
  if (actions.setup)
    await send('Page.addScriptToEvaluateOnNewDocument', { source: actions.setup }, sessionId);
  const t0 = Date.now();
  await send('Page.navigate', { url }, sessionId);
  await exited;
  const wallMs = Date.now() - t0;
  if (shot) await shot;
  await chain;
  const a = await send('Runtime.evaluate', {
    expression: 'JSON.stringify({ audio: Module.page.audioState() })',
    returnByValue: true }, sessionId);
  fs.writeFileSync(path.join(outdir, 'state.json'), (a.result.value || '{}') + '\n');
  const r = await send('Runtime.evaluate', {
    expression: 'JSON.stringify(Module.page.stats())', returnByValue: true }, sessionId);
  if (r.exceptionDetails) console.error('browser.js: stats: ' + JSON.stringify(r.exceptionDetails).slice(0, 300));
  const stats = JSON.parse(r.result.value || '{}');
  stats.wallMs = wallMs;
  fs.writeFileSync(path.join(outdir, 'stats.json'), JSON.stringify(stats, null, 1) + '\n');
  const m = await send('Runtime.evaluate', {
    expression: "document.getElementById('message').textContent", returnByValue: true }, sessionId);
  fs.writeFileSync(path.join(outdir, 'message.txt'), m.result.value || '');
  await new Promise((resolve) => consoleFile.end(resolve));
  clearTimeout(timer);
  finish(0);
}
main().catch((e) => finish(1, e.message));
