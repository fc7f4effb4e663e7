#!/usr/bin/env node
// The page as players meet it, in one headless Chromium (tests/web/cdp.js),
// each scenario in a browser context of its own, all at once:
// - every trace of PLAN.traces (the regression replays and the tour) played
//   by the page and compared line by line with the desktop's headless trace;
// - a phone held upright (390x844) and sideways (844x390) with touch
//   emulation: taps and drags on the touch controls go from the logo
//   through the menu into play, move the ship, fire, launch the special
//   weapon, leave the game and quit; the sound runs after the first tap;
//   a tap on the picture does nothing; screenshots of both;
// - offline: a visit, then a second one (bytes the server sent, first-frame
//   time), then a reload with the network off plays the replay to the same
//   trace;
// - the keyboard: Esc as the first key leaves the sound suspended until the
//   next gesture; Alt+Enter with Enter held through Alt's release gives the
//   game none of that Enter, and the next plain Enter acts; Pause holds
//   play with its notice until pressed again;
// - failures: a replay path naming a folder, a missing vshoot.wasm, the
//   page opened from file://;
// - no Content-Security-Policy violation anywhere, no 404 but the ones meant.
// The site is served by a small server of its own here (one per scenario
// that counts bytes), which answers a folder's path as common servers do.
//
// usage: phone.js SITE OUTDIR PLAN.json
// PLAN: {"traces": [{"name", "query", "expected"}], "offline": {"query",
// "expected"}, "menu": QUERY reaching the menu by a replay}
// Prints "ok: ..." and "FAIL: ..." lines and a "measured: ..." line; exits
// 1 when anything failed.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { launch } = require('./cdp');

const [siteArg, outdir, planArg] = process.argv.slice(2);
if (!siteArg || !outdir || !planArg) {
  console.error('usage: phone.js SITE OUTDIR PLAN.json');
  process.exit(2);
}
const site = path.resolve(siteArg);
const plan = JSON.parse(fs.readFileSync(planArg, 'utf8'));
fs.mkdirSync(outdir, { recursive: true });
const WAIT_MS = 120000;  // for any one thing the page should do; generous under load

let failed = false;
function ok(what) { console.log('ok: ' + what); }
function bad(what) { console.log('FAIL: ' + what); failed = true; }
function check(cond, what, detail) { if (cond) ok(what); else bad(what + (detail ? ' (' + detail + ')' : '')); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the site's server ------------------------------------------------------
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.json': 'application/json' };
// `hidden`: paths answered 404; `replaced`: path -> the bytes to send instead.
function serve(root, hidden = [], replaced = new Map()) {
  const counts = { bytes: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const p = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    const file = path.join(root, p);
    const answer = (status, headers, body) => {
      counts.requests.push(status + ' ' + p);
      counts.bytes += body ? body.length : 0;
      res.writeHead(status, headers);
      res.end(body);
    };
    if (!file.startsWith(root) || hidden.includes(p)) return answer(404, {}, null);
    if (replaced.has(p))
      return answer(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' }, replaced.get(p));
    fs.stat(file, (err, st) => {
      if (err) return answer(404, {}, null);
      if (st.isDirectory()) {
        if (!p.endsWith('/')) return answer(301, { Location: p + '/' }, null);
        return answer(404, {}, null);  // no listings
      }
      const modified = st.mtime.toUTCString();
      if (req.headers['if-modified-since'] === modified) return answer(304, {}, null);
      fs.readFile(file, (e, body) => e ? answer(404, {}, null) : answer(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Last-Modified': modified }, body));
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ base: 'http://127.0.0.1:' + server.address().port + '/', counts, server })));
}

// ---- tabs -----------------------------------------------------------------
const chromium = launch(['--autoplay-policy=user-gesture-required']);
const tabs = new Map();  // sessionId -> tab
chromium.on((msg) => {
  const tab = tabs.get(msg.sessionId);
  if (!tab) return;
  if (msg.method === 'Runtime.exceptionThrown') {
    const d = msg.params.exceptionDetails;
    tab.log('page exception: ' + ((d.exception && d.exception.description) || d.text));
  } else if (msg.method === 'Runtime.consoleAPICalled') {
    tab.log(msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
  }
});

// Every policy violation goes to the console, where the checks find it.
// Headless Chromium lets any page play sound; a phone's browser lets an
// AudioContext run only when it is made or resumed inside a gesture (user
// activation): the pages here get that rule.
const WATCH = `document.addEventListener('securitypolicyviolation', (e) =>
  console.log('csp violation: ' + e.violatedDirective + ' ' + e.blockedURI));
(() => {
  const Real = window.AudioContext;
  if (!Real || !navigator.userActivation) return;
  window.AudioContext = class extends Real {
    constructor(options) { super(options); if (!navigator.userActivation.isActive) super.suspend(); }
    resume() { return navigator.userActivation.isActive ? super.resume() : Promise.resolve(); }
  };
})();`;

async function openTab(name, { width = 1024, height = 768, mobile = false, touch = false, dpr = 1 } = {}) {
  const { browserContextId } = await chromium.send('Target.createBrowserContext', {});
  const { targetId } = await chromium.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await chromium.send('Target.attachToTarget', { targetId, flatten: true });
  const tab = {
    name, sessionId, lines: [], frames: [], waiters: [], exit: null, points: new Map(),
    send: (method, params) => chromium.send(method, params, sessionId),
    log(text) {
      this.lines.push(text);
      if (text.startsWith('{"frame":')) this.frames.push(JSON.parse(text));
      const m = /^vshoot: exit (\d+)$/.exec(text);
      if (m && this.exit === null) this.exit = Number(m[1]);
      this.waiters = this.waiters.filter((w) => !w());
    },
    // Resolves once pred() holds, checked at every console line and every
    // 100 ms; rejects after WAIT_MS.
    until(pred, what) {
      return new Promise((resolve, reject) => {
        const start = Date.now();
        const test = () => {
          let v;
          try { v = pred(); } catch (e) { v = false; }
          if (v) { clearInterval(timer); resolve(v); return true; }
          if (Date.now() - start > WAIT_MS) {
            clearInterval(timer);
            reject(new Error(name + ': ' + what + ' did not happen within ' + WAIT_MS / 1000 + ' s'));
            return true;
          }
          return false;
        };
        const timer = setInterval(test, 100);
        if (!test()) this.waiters.push(test);
      });
    },
    // The same for a question to the page: ask() until it answers truly.
    async poll(ask, what) {
      for (const start = Date.now(); Date.now() - start < WAIT_MS; await sleep(100)) {
        const v = await ask();
        if (v) return v;
      }
      throw new Error(name + ': ' + what + ' did not happen within ' + WAIT_MS / 1000 + ' s');
    },
    last() { return this.frames[this.frames.length - 1] || null; },
    frame(n) { return this.until(() => this.exit !== null || (this.frames.length && this.last().frame >= n), 'frame ' + n); },
    ended() { return this.until(() => this.exit !== null, 'the line "vshoot: exit N"'); },
    async js(expression) {
      const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error(name + ': ' + expression + ': ' + r.exceptionDetails.text);
      return r.result.value;
    },
    async shot(file) {
      const r = await this.send('Page.captureScreenshot', { format: 'png' });
      fs.writeFileSync(path.join(outdir, file), Buffer.from(r.data, 'base64'));
    },
    save() { fs.writeFileSync(path.join(outdir, name + '.console.txt'), this.lines.join('\n') + '\n'); },
    // Saves the console and closes the tab (a scenario done before its page ends).
    close() {
      this.save();
      tabs.delete(sessionId);
      return chromium.send('Target.closeTarget', { targetId });
    },
  };
  tabs.set(sessionId, tab);
  await tab.send('Runtime.enable');
  await tab.send('Page.enable');
  await tab.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: dpr, mobile });
  if (touch) await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: WATCH });
  return tab;
}

// ---- touches ----------------------------------------------------------------
async function box(tab, selector) {
  const b = await tab.js(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
  return Object.assign(b, { cx: b.x + b.w / 2, cy: b.y + b.h / 2 });
}
async function touch(tab, type, id, x, y) {
  if (type === 'touchEnd') tab.points.delete(id);
  else tab.points.set(id, { x, y, id });
  await tab.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...tab.points.values()] });
}
async function press(tab, selector, id = 1) {
  const b = await box(tab, selector);
  await touch(tab, 'touchStart', id, b.cx, b.cy);
}
async function lift(tab, id = 1) { await touch(tab, 'touchEnd', id); }
// A tap that lasts a few game frames, so the game sees it held.
async function tap(tab, selector) {
  const f = tab.last() ? tab.last().frame : 0;
  await press(tab, selector);
  await tab.frame(f + 3);
  await lift(tab);
}

// 'running' once the page's AudioContext runs, else the state it stays in.
function soundRunning(tab) {
  const state = () => tab.js('Module.page.audioState().state');
  return tab.poll(async () => (await state()) === 'running' && 'running', 'the sound running').catch(state);
}

function violations(tab) { return tab.lines.filter((l) => l.startsWith('csp violation') || l.startsWith('page exception')); }

// ---- scenarios --------------------------------------------------------------
async function traces(base) {
  await Promise.all(plan.traces.map(async (t) => {
    const tab = await openTab('trace-' + t.name);
    await tab.send('Page.navigate', { url: base + 'index.html?' + t.query });
    await tab.ended();
    tab.save();
    const got = tab.lines.filter((l) => l.startsWith('{'));
    const want = fs.readFileSync(t.expected, 'utf8').split('\n').filter((l) => l);
    const at = want.findIndex((l, i) => l !== got[i]);
    check(at < 0 && got.length === want.length && tab.exit === 0,
      `${t.name}: the page's trace equals the desktop's (${want.length} frames, exit ${tab.exit})`,
      at >= 0 ? `frame ${at + 1} differs: got ${(got[at] || 'nothing').slice(0, 200)}` : `${got.length} lines`);
    check(violations(tab).length === 0, `${t.name}: no policy violation or page exception`, violations(tab)[0]);
  }));
}

// The front end on a phone held upright, played with the touch controls
// alone; the page runs without a frame limit and ends when the player quits.
async function portrait(base) {
  const tab = await openTab('portrait', { width: 390, height: 844, mobile: true, touch: true, dpr: 2 });
  await tab.send('Page.navigate', { url: base + 'index.html?trace=1' });
  await tab.frame(3);
  const layout = await tab.js(`(() => {
    const r = (s) => { const b = document.querySelector(s).getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; };
    return { touch: document.body.classList.contains('touch'), canvas: r('#screen'), stick: r('[data-key="stick"]'),
             keys: [...document.querySelectorAll('[data-key]')].map((e) => e.dataset.key).sort().join(' '),
             audio: Module.page.audioState().state, help: getComputedStyle(document.getElementById('controls')).display };
  })()`);
  check(layout.touch && layout.help === 'none', 'portrait: touch controls shown, the keyboard help hidden');
  check(layout.keys === 'A Ctrl Down Enter Esc Left Right Space Up stick', 'portrait: every control carries its data-key', layout.keys);
  check(layout.canvas[2] >= 388 && layout.stick[1] >= layout.canvas[1] + layout.canvas[3],
    `portrait: the picture fills the width (${layout.canvas[2]}x${layout.canvas[3]}) with the controls below it`);
  check(layout.audio === 'none', 'portrait: no sound output before the first gesture', layout.audio);

  await tap(tab, '[data-key="Space"]');  // the logo
  const state = await soundRunning(tab);
  check(state === 'running', 'portrait: the AudioContext runs after the first tap', state);
  await tab.until(() => tab.last().stflag !== 0, 'the story after the logo');
  await tap(tab, '[data-key="Space"]');  // the story
  await tab.until(() => tab.last().stflag === 2, 'the menu');
  ok('portrait: Space taps pass the logo and the story (menu at frame ' + tab.last().frame + ')');

  // A tap on the picture: no key, no zoom, no pointer.
  const before = tab.last();
  await press(tab, '#screen');
  await tab.frame(before.frame + 4);
  await lift(tab);
  await tab.frame(before.frame + 10);
  const after = tab.last();
  const zoom = await tab.js('window.visualViewport ? visualViewport.scale : 1');
  check(after.stflag === 2 && after.menuselect === before.menuselect && zoom === 1,
    'portrait: a tap on the picture leaves the menu as it was and the page unzoomed');

  await tap(tab, '[data-key="Enter"]');
  await tab.until(() => tab.last().stflag === 3, 'play after Enter');
  await tab.until(() => tab.last().playerstartflag === 0 || tab.last().frame > before.frame + 200, 'the ship in control');
  // Fire as soon as the ship is the player's, then drag the stick from its
  // middle to the left edge and hold it until the ship has gone left
  // (firing again on the way, with a second finger).
  const start = tab.last();
  await press(tab, '[data-key="Ctrl"]', 3);
  await tab.frame(start.frame + 10);
  await lift(tab, 3);
  const stick = await box(tab, '[data-key="stick"]');
  await touch(tab, 'touchStart', 2, stick.cx, stick.cy);
  await touch(tab, 'touchMove', 2, stick.cx - stick.w * 0.3, stick.cy);
  await touch(tab, 'touchMove', 2, stick.x + 4, stick.cy + 2);
  await tab.until(() => tab.last().ms_x < start.ms_x - 40 || tab.last().frame > start.frame + 120, 'the ship going left');
  await press(tab, '[data-key="Ctrl"]', 3);
  await tab.frame(tab.last().frame + 5);
  await lift(tab, 3);
  await touch(tab, 'touchEnd', 2);
  const moved = tab.frames.filter((o) => o.frame > start.frame && o.stflag === 3);
  check(Math.min(...moved.map((o) => o.ms_x)) < start.ms_x - 40,
    `portrait: dragging the stick moves the ship (x ${start.ms_x} to ${Math.min(...moved.map((o) => o.ms_x))})`);
  check(moved.some((o) => o.blcnt > 0), 'portrait: Fire shoots');
  const spBefore = tab.last().numspwp;
  await tap(tab, '[data-key="A"]');
  await tab.until(() => tab.frames.some((o) => o.spwpflag !== 0), 'the special weapon');
  ok(`portrait: Special launches the special weapon (${spBefore} left before)`);
  await tab.shot('portrait.png');
  await tap(tab, '[data-key="Esc"]');
  await tab.until(() => tab.last().stflag === 2, 'the menu after Esc');
  ok('portrait: Esc leaves the game');
  // The quit prompt (Esc, unless the Esc that left the game opened it
  // already), where Left (a tap on the stick's left arrow) toggles the
  // answer and Enter gives it: until the game ends.
  for (let tries = 0; tries < 3 && tab.exit === null; ++tries) {
    if (tab.last().stflag !== 4) {
      await tap(tab, '[data-key="Esc"]');
      await tab.until(() => tab.last().stflag === 4, 'the quit prompt');
    }
    await tap(tab, '[data-key="Left"]');
    await tab.frame(tab.last().frame + 5);
    await tap(tab, '[data-key="Enter"]');
    await tab.until(() => tab.exit !== null || tab.last().stflag === 2, 'an answer to the quit prompt');
  }
  await tab.ended();
  check(tab.exit === 0, 'portrait: the quit prompt ends the game, exit 0', 'exit ' + tab.exit);
  check(violations(tab).length === 0, 'portrait: no policy violation or page exception', violations(tab)[0]);
  tab.save();
}

async function landscape(base) {
  const tab = await openTab('landscape', { width: 844, height: 390, mobile: true, touch: true, dpr: 2 });
  await tab.send('Page.navigate', { url: base + 'index.html?trace=1' });
  await tab.frame(3);
  await tap(tab, '[data-key="Space"]');
  await tab.until(() => tab.last().stflag !== 0, 'the story');
  // A page script's taps: a click, and touch events without pointer events.
  await tab.js(`document.querySelector('[data-key="Space"]').click()`);
  await tab.until(() => tab.last().stflag === 2, 'the menu after a click()');
  await tab.js(`(() => { const el = document.querySelector('[data-key="Enter"]');
    el.dispatchEvent(new TouchEvent('touchstart', { bubbles: true, cancelable: true }));
    setTimeout(() => el.dispatchEvent(new TouchEvent('touchend', { bubbles: true, cancelable: true })), 100); })()`);
  await tab.until(() => tab.last().stflag === 3 && tab.last().frame > 100, 'play after script touch events');
  ok('landscape: taps, a script\'s click() and its touch events work the screens');
  const l = await tab.js(`(() => {
    const r = (s) => { const b = document.querySelector(s).getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; };
    return { canvas: r('#screen'), stick: r('[data-key="stick"]'), fire: r('[data-key="Ctrl"]') };
  })()`);
  check(l.canvas[3] >= 388 && l.stick[0] + l.stick[2] <= l.canvas[0] && l.fire[0] >= l.canvas[0] + l.canvas[2],
    `landscape: the picture fills the height (${l.canvas[2]}x${l.canvas[3]}), the stick left of it, the buttons right`);
  await tab.shot('landscape.png');
  check(violations(tab).length === 0, 'landscape: no policy violation or page exception', violations(tab)[0]);
  await tab.close();
}

// Three visits of one replay on a server of their own: online twice, then
// with the network off; then a new build (another sw.js) replaces the kept
// site.
async function offline() {
  const replaced = new Map();
  const srv = await serve(site, [], replaced);
  const tab = await openTab('offline');
  await tab.send('Network.enable');
  const url = srv.base + 'index.html?' + plan.offline.query;
  const want = fs.readFileSync(plan.offline.expected, 'utf8');
  const visits = [];
  for (const how of ['first', 'second', 'offline']) {
    if (how === 'offline')
      await tab.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    tab.lines = []; tab.frames = []; tab.exit = null;
    const bytes = srv.counts.bytes;
    await tab.send('Page.navigate', { url });
    await tab.ended();
    if (how !== 'offline') await tab.poll(() => tab.js('Module.page.offlineReady()'), 'the site kept for offline play');
    const first = await tab.js('Module.page.firstFrameMs()');
    visits.push({ how, bytes: srv.counts.bytes - bytes, firstFrameMs: Math.round(first) });
    const got = tab.lines.filter((l) => l.startsWith('{')).join('\n') + '\n';
    check(got === want && tab.exit === 0, `offline: the ${how} visit plays the replay to the desktop's trace (exit ${tab.exit})`);
    if (how === 'first') {
      // (a browser context of its own counts as incognito, where nothing installs)
      const { installabilityErrors: all } = await tab.send('Page.getInstallabilityErrors');
      const errors = all.filter((e) => e.errorId !== 'in-incognito');
      check(errors.length === 0, 'offline: the page can be installed as an app', JSON.stringify(errors));
    }
  }
  await tab.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const version = /const VERSION = '([^']*)'/.exec(worker)[1];
  replaced.set('/sw.js', Buffer.from(worker.replace(version, version + 'next')));
  tab.exit = null;
  await tab.send('Page.navigate', { url });
  await tab.ended();
  const caches = await tab.poll(async () => {
    const names = await tab.js('caches.keys()');
    return names.length === 1 && names[0] === 'vshoot-' + version + 'next' ? names : null;
  }, 'the new build\'s cache alone').catch((e) => e.message);
  check(Array.isArray(caches), 'offline: a new build\'s service worker replaces the kept site', caches);
  console.log('measured: ' + visits.map((v) => `${v.how} visit ${v.bytes} bytes from the server, first frame at ${v.firstFrameMs} ms`).join('; '));
  check(visits[1].bytes < visits[0].bytes / 20, 'offline: a second visit takes the site from the service worker');
  const stray = srv.counts.requests.filter((r) => r.startsWith('404'));
  check(stray.length === 0, 'offline: no request went unanswered (a favicon included)', stray.join(', '));
  tab.save();
  srv.server.close();
}

async function keyboard(base) {
  const tab = await openTab('keyboard');
  await tab.send('Page.navigate', { url: base + 'index.html?' + plan.menu });
  await tab.until(() => tab.last() && tab.last().stflag === 2 && tab.last().frame > 20, 'the menu');
  const key = (type, code, extra = {}) => tab.send('Input.dispatchKeyEvent', Object.assign(
    { type, code, key: code === 'AltLeft' ? 'Alt' : code, windowsVirtualKeyCode: { AltLeft: 18, Enter: 13, Escape: 27, Pause: 19 }[code] }, extra));
  // Esc first: no gesture, so the output stays suspended until one comes.
  await key('rawKeyDown', 'Escape');
  await key('keyUp', 'Escape');
  await tab.frame(tab.last().frame + 5);
  const afterEsc = await tab.js('Module.page.audioState().state');
  await key('rawKeyDown', 'Escape');  // the quit prompt closes again
  await key('keyUp', 'Escape');
  await tab.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: 500, y: 300, button: 'left', clickCount: 1 });
  await tab.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: 500, y: 300, button: 'left', clickCount: 1 });
  const state = await soundRunning(tab);
  check(afterEsc !== 'running' && state === 'running',
    `keyboard: after Esc as the first key the sound is ${afterEsc}; a click makes it ${state}`);
  await tab.until(() => tab.last().stflag === 2, 'the menu again');
  // Alt+Enter, Alt let go first, Enter repeating: none of that Enter reaches the game.
  const f = tab.last().frame;
  await key('rawKeyDown', 'AltLeft', { modifiers: 1 });
  await key('rawKeyDown', 'Enter', { modifiers: 1 });
  await key('keyUp', 'AltLeft');
  for (let i = 0; i < 3; ++i) await key('rawKeyDown', 'Enter', { autoRepeat: true });
  await key('keyUp', 'Enter');
  await tab.frame(f + 20);
  const fullscreen = await tab.js('!!document.fullscreenElement');
  const notice = await tab.js("document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent");
  check(fullscreen && tab.frames.filter((o) => o.frame > f).every((o) => o.stflag === 2),
    'keyboard: Alt+Enter held through Alt\'s release turns full screen and gives the game no Enter');
  check(notice.startsWith('Full screen on'), 'keyboard: the page says full screen is on, as the desktop does', notice);
  await key('rawKeyDown', 'Enter');
  await key('keyUp', 'Enter');
  await tab.until(() => tab.last().stflag === 3, 'play after a plain Enter');
  ok('keyboard: the next plain Enter starts a game');
  // Pause holds play (no frame runs) with its notice until pressed again.
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  await key('rawKeyDown', 'Pause');
  await key('keyUp', 'Pause');
  await sleep(300);
  const held = tab.last().frame;
  await sleep(700);
  const pausedNotice = await tab.js("document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent");
  check(tab.last().frame === held && pausedNotice.startsWith('Paused'),
    'keyboard: Pause holds play and says so', `frames ${held} then ${tab.last().frame}, notice "${pausedNotice}"`);
  await key('rawKeyDown', 'Pause');
  await key('keyUp', 'Pause');
  await tab.frame(held + 10);
  const afterNotice = await tab.js("document.getElementById('notice').hidden");
  check(afterNotice && tab.last().stflag === 3, 'keyboard: Pause again lets play go on and the notice goes');
  check(violations(tab).length === 0, 'keyboard: no policy violation or page exception', violations(tab)[0]);
  await tab.close();
}

// Failures that the page itself must report.
async function failures(base) {
  const folder = await openTab('folder');
  await folder.send('Page.navigate', { url: base + 'index.html?replay=data&frames=5' });
  await folder.ended();
  const msg = await folder.js("document.getElementById('message').textContent");
  check(folder.exit === 2 && msg.includes('vshoot: data: is a folder, not a regular file'),
    'a replay path naming a folder: the desktop\'s message, exit 2', `exit ${folder.exit}: ${msg.trim()}`);
  folder.save();

  const srv = await serve(site, ['/vshoot.wasm']);
  const nowasm = await openTab('nowasm');
  await nowasm.send('Page.navigate', { url: srv.base + 'index.html?frames=5' });
  await nowasm.ended();
  const shown = await nowasm.js("document.getElementById('message').hidden ? '' : document.getElementById('message').textContent");
  check(nowasm.exit === 1 && /vshoot\.wasm/.test(shown), 'a missing vshoot.wasm: a message on the page, exit 1',
    `exit ${nowasm.exit}: ${shown.trim().slice(0, 200)}`);
  nowasm.save();
  srv.server.close();

  const file = await openTab('file');
  await file.send('Page.navigate', { url: 'file://' + site + '/index.html' });
  await file.ended();
  const text = await file.js("document.getElementById('message').textContent");
  check(file.exit === 1 && text.includes('python3 -m http.server'), 'opened from file://: how to serve the folder, exit 1',
    `exit ${file.exit}: ${text.trim().slice(0, 200)}`);
  file.save();
}

async function main() {
  const srv = await serve(site);
  const guard = setTimeout(() => { bad('the scenarios did not end within 10 minutes'); finish(); }, 600000);
  const run = (name, f) => f().catch((e) => bad(name + ': ' + e.message));
  await Promise.all([
    run('traces', () => traces(srv.base)),
    run('portrait', () => portrait(srv.base)),
    run('landscape', () => landscape(srv.base)),
    run('offline', offline),
    run('keyboard', () => keyboard(srv.base)),
    run('failures', () => failures(srv.base)),
  ]);
  // (replay=data goes on to data/, which this server does not list)
  const stray = srv.counts.requests.filter((r) => r.startsWith('404') && !r.endsWith('/'));
  check(stray.length === 0, 'no request of the site went unanswered', stray.slice(0, 5).join(', '));
  clearTimeout(guard);
  finish();
}
let finishing = false;
function finish() {
  if (finishing) return;
  finishing = true;
  for (const t of tabs.values()) t.save();
  chromium.close().catch(() => {}).then(() => process.exit(failed ? 1 : 0));
}
chromium.child.on('exit', (c, sig) => {
  if (finishing) return;
  bad('chromium ended early (' + (sig || c) + ')\n' + chromium.stderr());
  finish();
});
main().catch((e) => { bad(e.message); finish(); });
