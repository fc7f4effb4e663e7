// Debian's headless Chromium driven through the DevTools protocol over a
// pipe (no packages needed), shared by the browser tests.
//
//   const browser = launch(['--window-size=1024,800']);
//   const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
//   browser.on((msg) => ...);  // every event, with its sessionId
//   await browser.close();
// CHROMIUM names the browser (default: chromium on PATH).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function launch(extraFlags = []) {
  const chromium = process.env.CHROMIUM || 'chromium';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vshoot-chromium-'));
  const flags = [
    '--headless', '--remote-debugging-pipe', '--user-data-dir=' + profile,
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', '--mute-audio', ...extraFlags, 'about:blank',
  ];
  // Chromium's sandbox refuses to run as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
  const child = spawn(chromium, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
  const toBrowser = child.stdio[3];
  const fromBrowser = child.stdio[4];

  let nextId = 1;
  const waiting = new Map();
  const handlers = [];
  let pending = '';
  fromBrowser.on('data', (chunk) => {
    pending += chunk.toString('utf8');
    let end;
    while ((end = pending.indexOf('\0')) >= 0) {
      const msg = JSON.parse(pending.slice(0, end));
      pending = pending.slice(end + 1);
      if (msg.id && waiting.has(msg.id)) {
        const w = waiting.get(msg.id);
        waiting.delete(msg.id);
        if (msg.error) w.reject(new Error(w.method + ': ' + msg.error.message));
        else w.resolve(msg.result);
      } else if (msg.method) {
        for (const h of handlers) h(msg);
      }
    }
  });
  toBrowser.on('error', () => {});

  let closed = false;
  return {
    child,
    stderr: () => stderr,
    send(method, params = {}, sessionId) {
      const id = nextId++;
      const msg = { id, method, params };
      if (sessionId) msg.sessionId = sessionId;
      toBrowser.write(JSON.stringify(msg) + '\0');
      return new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
    },
    on(handler) { handlers.push(handler); },
    // Ends the browser; resolves once it is gone and its profile removed.
    close() {
      if (closed) return Promise.resolve();
      closed = true;
      const gone = child.exitCode !== null || child.signalCode !== null ? Promise.resolve()
        : new Promise((resolve) => { child.once('exit', resolve); setTimeout(resolve, 5000); });
      child.kill('SIGTERM');
      // Its helper processes may still write into the profile for a moment.
      const remove = (tries) => {
        try {
          fs.rmSync(profile, { recursive: true, force: true });
        } catch (e) {
          if (tries > 0) return new Promise((r) => setTimeout(r, 200)).then(() => remove(tries - 1));
        }
        return undefined;
      };
      return gone.then(() => remove(20));
    },
  };
}

module.exports = { launch };
