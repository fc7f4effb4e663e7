// The page side of the browser build: the URL query as the game's command
// line, the data files fetched into the virtual file system, the canvas
// with its sharp scaling and full screen, key events, the touch controls
// (touch.js), gamepads, the pointer, Web Audio and the service worker that
// keeps the site for offline play (sw.js). The game calls the functions of
// `page` below from platform/web_*.cpp and sound/web_audio.cpp.
'use strict';

(function () {
  // The eighteen data files the game reads, as the free pack and an
  // original data directory name them.
  const DATA_FILES = [
    'gpics.pcx', 'go1.pcx', 'fly.pcx', 'bground.pcx', 'ggechar.chr', 'gfnt.fnt',
    'eboss1.mid', 'eboss1.lef', 'eboss1.rgt', 'tile.map', 'HANGUL.FNT',
    'test1.wav', 'test3.wav', 'test4.wav', 'th2.wav', 'l1.wav', 'thunder.wav', 'deatmetl.mod',
  ];
  const W = 640, H = 480;

  const screen = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');
  const loading = document.getElementById('loading');

  // ---- messages -----------------------------------------------------------
  // What the desktop prints on the standard error stream shows on the page.
  function showError(line) {
    console.error(line);
    loading.hidden = true;
    message.hidden = false;
    message.textContent += line + '\n';
  }

  // The run's end, once: the game's own "vshoot: exit N" line, or one the
  // page writes for a failure the game never saw (the program could not be
  // loaded, the page itself failed).
  let exited = false;
  function reportExit(status) {
    if (exited) return;
    exited = true;
    console.log('vshoot: exit ' + status);
  }
  function fail(line) {
    if (exited) return;
    showError(line);
    reportExit(1);
  }
  window.addEventListener('error', (e) => fail('vshoot: the page failed: ' + (e.message || 'an error')));
  window.addEventListener('unhandledrejection', (e) =>
    fail('vshoot: the page failed: ' + ((e.reason && e.reason.message) || e.reason)));

  // ---- the query as the command line ---------------------------------------
  // A file named in the query is a path inside the site: plain segments of
  // letters, digits, '.', '_' and '-', never '..', a scheme, an absolute path
  // or an escape, so a link cannot make the page fetch from anywhere else.
  function sitePath(p) {
    if (typeof p !== 'string' || p === '' || p.length > 200) return null;
    const parts = p.split('/');
    for (const s of parts)
      if (!/^[A-Za-z0-9._-]+$/.test(s) || s === '.' || s === '..') return null;
    return parts.join('/');
  }

  function commandLine(query) {
    const args = [];
    const bad = [];
    const frames = query.get('frames');
    if (frames !== null) args.push('--frames', frames);  // the game checks the number
    // lang=en: the game's own texts in English, over the English edition
    // of the free pack (data-en) unless data= names another folder.
    const lang = query.get('lang');
    if (lang !== null) args.push('--lang', lang);  // the game checks the name
    let data = lang === 'en' ? 'data-en' : 'data';
    if (query.has('data')) {
      data = sitePath(query.get('data').replace(/\/$/, ''));  // data=DIR/ is the same folder
      if (data === null) bad.push('data=' + query.get('data'));
    }
    args.push('--data', data || 'data');  // a bad data= stops before the game starts
    let replay = null;
    if (query.has('replay')) {
      replay = sitePath(query.get('replay'));
      if (replay === null) bad.push('replay=' + query.get('replay'));
      else args.push('--replay', replay);
    }
    if (query.get('trace') === '1') args.push('--trace', '/dev/stdout');
    return { args, bad, data: data || 'data', replay };
  }

  // ---- files into the virtual file system ---------------------------------
  // The bytes of a site file; null when there are none, FOLDER when the
  // path names a folder (the server sent it on to PATH/, whatever it found
  // there), which goes into
  // the virtual system as a folder so the game says so as the desktop does.
  const FOLDER = 'folder';
  function fetchBytes(path) {
    return fetch(path, { cache: 'no-cache' })
      .then((r) => {
        if (r.redirected && new URL(r.url).pathname.endsWith('/')) return FOLDER;
        if (!r.ok) return null;
        return r.arrayBuffer().then((b) => new Uint8Array(b));
      })
      .catch(() => null);
  }

  // A file that cannot be fetched is left out, so the game reports it as
  // missing with the desktop's own message.
  function fetchFiles(paths) {
    return Promise.all(paths.map((p) => fetchBytes(p).then((bytes) => ({ p, bytes }))));
  }

  // A data file by the pack's name, else in the other case, as the
  // original's files come off DOS media (GPICS.PCX); kept under the name
  // found, which the game matches in any case as the desktop does.
  function fetchDataFiles(dir, names) {
    return Promise.all(names.map((n) => {
      const other = n === n.toLowerCase() ? n.toUpperCase() : n.toLowerCase();
      return fetchBytes(dir + '/' + n).then((bytes) =>
        bytes ? { p: dir + '/' + n, bytes }
              : fetchBytes(dir + '/' + other).then((b) => ({ p: dir + '/' + other, bytes: b })));
    }));
  }

  // The site's files go under /site, the game's current directory, so that
  // no name from the query can reach the virtual system's own /dev or /tmp.
  // A name that is both a file and a folder (replay=data) is the folder.
  const ROOT = '/site';
  function writeFiles(FS, files) {
    FS.mkdirTree(ROOT);
    const folders = files.filter((f) => f.bytes === FOLDER);
    for (const { p } of folders) FS.mkdirTree(ROOT + '/' + p);
    for (const { p, bytes } of files) {
      if (!bytes || bytes === FOLDER) continue;
      const dir = p.includes('/') ? p.slice(0, p.lastIndexOf('/')) : '';
      try {
        if (dir) FS.mkdirTree(ROOT + '/' + dir);
        FS.writeFile(ROOT + '/' + p, bytes);
      } catch (e) {
        FS.mkdirTree(ROOT + '/' + p);  // a folder of that name is there already
      }
    }
    FS.chdir(ROOT);
  }

  // ---- the picture ---------------------------------------------------------
  // The game's picture lands on a 640x480 canvas; it is drawn to the screen
  // as the desktop's sharp scaling does: the largest whole multiple that
  // fits without filtering, then linear filtering to the largest 4:3 area.
  const picture = document.createElement('canvas');
  picture.width = W;
  picture.height = H;
  const pictureCtx = picture.getContext('2d');
  const image = pictureCtx.createImageData(W, H);
  const whole = document.createElement('canvas');
  const wholeCtx = whole.getContext('2d');
  const screenCtx = screen.getContext('2d', { alpha: false });
  let firstFrameMs = null;
  const stats = { frames: 0, ms: 0, single: [] };

  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const aw = Math.max(4, Math.floor(stage.clientWidth * dpr));
    const ah = Math.max(3, Math.floor(stage.clientHeight * dpr));
    let w, h;
    if (aw * 3 >= ah * 4) {
      h = ah - (ah % 3);
      w = (h / 3) * 4;
    } else {
      w = aw - (aw % 4);
      h = (w / 4) * 3;
    }
    screen.width = w;
    screen.height = h;
    screen.style.width = w / dpr + 'px';
    screen.style.height = h / dpr + 'px';
    const k = Math.max(1, Math.min(Math.floor(w / W), Math.floor(h / H)));
    whole.width = W * k;
    whole.height = H * k;
    draw();
  }

  function draw() {
    wholeCtx.imageSmoothingEnabled = false;
    wholeCtx.drawImage(picture, 0, 0, whole.width, whole.height);
    screenCtx.imageSmoothingEnabled = whole.width !== screen.width;
    screenCtx.imageSmoothingQuality = 'low';  // linear
    screenCtx.drawImage(whole, 0, 0, screen.width, screen.height);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().then(() => showNotice('Full screen off')).catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen()
        .then(() => showNotice('Full screen on: Alt+Enter or F11 to leave it')).catch(() => {});
    }
  }

  // A notice over the picture for a few seconds, as on the desktop.
  const notice = document.getElementById('notice');
  let noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.hidden = paused ? false : true; }, 4000);
    if (paused) notice.textContent = PAUSED;
  }

  // ---- pause ---------------------------------------------------------------
  // The Pause key (and the pad's Start in play, through the game) holds the
  // game as a hidden tab does: no frame runs and the sound waits, until it
  // is pressed again. Its notice stays while it lasts.
  const PAUSED = 'Paused: Pause or Start goes on';
  let paused = false;
  let startHeld = false;  // the pad's Start as last seen while paused
  function setPaused(on) {
    paused = on;
    clearTimeout(noticeTimer);
    notice.textContent = PAUSED;
    notice.hidden = !on;
  }

  // ---- keys ----------------------------------------------------------------
  const keys = [];             // queued {code, down}, taken by the game each frame
  const held = new Set();      // codes down as far as the game knows
  const swallowed = new Set(); // codes whose press worked the page, not the game
  const MAX_QUEUED_KEYS = 512;

  function queueKey(code, down) {
    if (keys.length < MAX_QUEUED_KEYS) keys.push({ code, down });
  }

  // An Alt press is held back until the next key shows what it is: with
  // Enter it belongs to the full-screen toggle and the game never sees it;
  // with anything else (or alone) it goes out first, as a plain Alt.
  let heldAlt = null;
  function sendKey(code, down) {
    if (down) held.add(code);
    else held.delete(code);
    queueKey(code, down);
  }

  function onKey(e, down) {
    // A press that worked the page stays the page's to its end: its
    // repeats and its release never reach the game either.
    if (swallowed.has(e.code)) {
      if (!down || e.repeat) {
        if (!down) swallowed.delete(e.code);
        e.preventDefault();
        return;
      }
      swallowed.delete(e.code);  // a new press: the last one's release was lost
    }
    const alt = e.code === 'AltLeft' || e.code === 'AltRight';
    if (down && alt && (e.code === heldAlt || (!e.repeat && heldAlt === null && !held.has(e.code)))) {
      e.preventDefault();
      heldAlt = e.code;
      return;
    }
    if (!down && alt && heldAlt === e.code) {
      heldAlt = null;
      sendKey(e.code, true);  // a plain Alt after all
    }
    // Alt+Enter and F11 toggle full screen and never reach the game: the
    // whole press when it begins with them, and none of it when the game
    // already holds the key (a repeat of an Enter held before Alt).
    const toggle = (e.code === 'Enter' && e.altKey) || e.code === 'F11';
    if (down && toggle && !e.repeat && !held.has(e.code)) {
      e.preventDefault();
      toggleFullscreen();
      swallowed.add(e.code);
      if (heldAlt !== null && e.code === 'Enter') swallowed.add(heldAlt);
      heldAlt = null;
      return;
    }
    if (down && heldAlt !== null) {
      sendKey(heldAlt, true);
      heldAlt = null;
    }
    if (e.code === 'Pause') {  // the page's, as the desktop window's: the game reads no Pause
      e.preventDefault();
      if (down && !e.repeat) setPaused(!paused);
      return;
    }
    // Reload and the developer tools stay the browser's.
    if (e.code === 'F5' || e.code === 'F12') return;
    e.preventDefault();
    if (down || held.has(e.code)) sendKey(e.code, down);
  }
  window.addEventListener('keydown', (e) => onKey(e, true));
  window.addEventListener('keyup', (e) => onKey(e, false));

  // ---- touch controls ------------------------------------------------------
  // Shown on touch screens (and from the first touch on any screen). They
  // send the keys' own bytes, as the keyboard does; a touch anywhere else
  // (the picture) only starts the sound: no zoom, scroll, selection, menu
  // or pointer.
  const forgetTouches = touchControls(document.body, sendKey);
  function showTouchControls() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    layout();
  }
  if (navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches) showTouchControls();
  document.addEventListener('touchstart', (e) => {
    showTouchControls();
    if (!e.target.closest || !e.target.closest('button.fullscreen')) e.preventDefault();
  }, { passive: false });
  document.addEventListener('contextmenu', (e) => e.preventDefault());

  // Keys held when the page loses the focus are released, as on the desktop.
  window.addEventListener('blur', () => {
    for (const code of held) queueKey(code, false);
    held.clear();
    heldAlt = null;
    forgetTouches();
  });

  // ---- pointer -------------------------------------------------------------
  // Only a mouse is the game's pointer (a finger or a pen is not), and the
  // page reports one once it has seen it, as it does a pad (page.mouseSeen).
  const pointer = [0, 0, 0];
  let mouseSeen = false;
  function onPointer(e) {
    if (e.pointerType !== 'mouse') return;
    mouseSeen = true;
    const r = screen.getBoundingClientRect();
    if (r.width > 0 && r.height > 0) {
      pointer[0] = Math.min(W - 1, Math.max(0, Math.floor(((e.clientX - r.left) * W) / r.width)));
      pointer[1] = Math.min(H - 1, Math.max(0, Math.floor(((e.clientY - r.top) * H) / r.height)));
    }
    pointer[2] = e.buttons & 7;  // left, right, middle: the driver's bits 0, 1, 2
  }
  for (const type of ['pointermove', 'pointerdown', 'pointerup']) window.addEventListener(type, onPointer);

  // ---- gamepads ------------------------------------------------------------
  // Browsers show a pad only once one of its buttons was pressed while the
  // page is open; the game's joystick is present from then on.
  let padSeen = false;
  let padButtons = 0;
  function firstPad() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    const live = pads.filter((p) => p && p.connected);
    const pad = live.find((p) => p.mapping === 'standard') || live[0] || null;
    if (pad) padSeen = true;
    return pad;
  }
  window.addEventListener('gamepadconnected', () => { padSeen = true; });

  // ---- sound ---------------------------------------------------------------
  // Browsers start sound only inside a gesture: the output opens at the
  // first key, click, tap or pad button, and every later one resumes it
  // while it is not running (a context opened by Esc, which is no gesture,
  // or one the system suspended). What the game mixed before is not heard.
  const audio = { rate: 0, ctx: null, node: null, ring: null,
                  heard: { kind: 'none', sampleRate: 0, frames: 0, peak: 0 } };  // for tests

  function startScriptProcessor() {
    const ctx = audio.ctx;
    audio.ring = new SampleRing(audio.rate, ctx.sampleRate);
    const sp = ctx.createScriptProcessor(1024, 0, 2);
    sp.onaudioprocess = (e) =>
      audio.ring.pull(e.outputBuffer.getChannelData(0), e.outputBuffer.getChannelData(1));
    sp.connect(ctx.destination);
    audio.node = sp;
    audio.heard.kind = 'script-processor';
  }

  function openAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio.ctx = new Context({ sampleRate: audio.rate, latencyHint: 'interactive' });
    } catch (e) {
      audio.ctx = new Context({ latencyHint: 'interactive' });  // resampled in audio.js
    }
    const ctx = audio.ctx;
    audio.heard.sampleRate = ctx.sampleRate;
    if (ctx.audioWorklet && window.AudioWorkletNode) {
      ctx.audioWorklet.addModule('audio.js').then(() => {
        if (audio.ctx !== ctx) return;  // closed meanwhile
        const node = new AudioWorkletNode(ctx, 'vshoot-audio', {
          numberOfInputs: 0, outputChannelCount: [2], processorOptions: { rate: audio.rate },
        });
        node.connect(ctx.destination);
        audio.node = node;
        audio.heard.kind = 'audio-worklet';
      }).catch(startScriptProcessor);
    } else {
      startScriptProcessor();
    }
  }

  function wakeAudio() {
    if (!audio.rate) return;
    if (!audio.ctx) openAudio();
    if (audio.ctx && audio.ctx.state !== 'running' && audio.ctx.state !== 'closed')
      audio.ctx.resume().catch(() => {});
  }
  for (const type of ['keydown', 'keyup', 'mousedown', 'pointerdown', 'pointerup', 'touchend', 'click'])
    window.addEventListener(type, wakeAudio, { capture: true, passive: true });

  // ---- what the game calls -------------------------------------------------
  const page = {
    // The latest game frame, once per animation frame (shell/web_main.cpp).
    showPicture(rgba) {
      image.data.set(rgba);
      pictureCtx.putImageData(image, 0, 0);
      draw();
      if (firstFrameMs === null) {
        firstFrameMs = performance.now();
        loading.hidden = true;
        keepForOffline();
      }
    },
    nextKey() { return keys.shift() || null; },
    // Asked at every animation frame: whether the game holds still. While
    // it does, a new press of the pad's Start ends the pause.
    paused() {
      if (!paused) return false;
      const p = firstPad();
      const start = !!(p && p.buttons[9] && p.buttons[9].pressed);
      if (start && !startHeld) setPaused(false);
      startHeld = start;
      return paused;
    },
    // The pad's Start in play (the press that asks is still held).
    togglePause() {
      startHeld = true;
      setPaused(!paused);
    },
    hasGamepads() { return typeof navigator.getGamepads === 'function'; },
    // south, east, west, north, up, down, left, right, x, y, start, back
    readPad() {
      const p = firstPad();
      if (!p) return null;
      const b = (i) => (p.buttons[i] && p.buttons[i].pressed ? 1 : 0);
      const axis = (i) => Math.max(-32768, Math.min(32767, Math.round((p.axes[i] || 0) * 32767)));
      const out = [b(0), b(1), b(2), b(3), b(12), b(13), b(14), b(15), axis(0), axis(1), b(9), b(8)];
      const pressed = out.reduce((bits, v, i) => (i !== 8 && i !== 9 && v ? bits | (1 << i) : bits), 0);
      if (pressed & ~padButtons) wakeAudio();  // a pad button is a gesture too
      padButtons = pressed;
      return out;
    },
    padSeen() { return padSeen; },
    notice(text) { showNotice(text); },
    setInPlay(inPlay) { screen.style.cursor = inPlay ? 'none' : ''; },
    mouseSeen() { return mouseSeen; },
    pointer() { return pointer; },
    audioOpen(rate) { audio.rate = rate; },
    audioClose() {
      if (audio.ctx) audio.ctx.close().catch(() => {});
      audio.ctx = audio.node = audio.ring = null;
      audio.rate = 0;
    },
    audioPlay(samples) {
      if (audio.ring) {
        audio.ring.push(samples);
      } else if (audio.node && audio.node.port) {
        const copy = samples.slice();
        audio.node.port.postMessage(copy, [copy.buffer]);
      } else {
        return;
      }
      audio.heard.frames += samples.length / 2;
      for (let i = 0; i < samples.length; ++i)
        if (Math.abs(samples[i]) > audio.heard.peak) audio.heard.peak = Math.abs(samples[i]);
    },
    // For tests: which output played, at what rate, how many stereo frames
    // it was given and their loudest sample, and the context's state.
    audioState() { return Object.assign({ state: audio.ctx ? audio.ctx.state : 'none' }, audio.heard); },
    // For tests: the service worker controls the page and holds every file
    // this visit used.
    offlineReady() { return offlineReady; },
    // For tests and measurements: page time of the first picture shown, and
    // the time the game's frames took (the picture's drawing included).
    firstFrameMs() { return firstFrameMs; },
    framesRan(n, ms) {
      stats.frames += n;
      stats.ms += ms;
      if (n === 1 && stats.single.length < 36000) stats.single.push(ms);  // ten minutes
    },
    stats() {
      const s = stats.single.slice().sort((a, b) => a - b);
      const q = (f) => (s.length ? s[Math.min(s.length - 1, Math.floor(f * s.length))] : null);
      return { frames: stats.frames, meanMs: stats.frames ? stats.ms / stats.frames : null,
               medianMs: q(0.5), p95Ms: q(0.95), firstFrameMs };
    },
  };

  // ---- offline -------------------------------------------------------------
  // The service worker (sw.js, versioned by scripts/web.sh) keeps the site
  // and the free pack. It is registered once the game shows its first
  // frame, so that it does not compete with the start, and told which other
  // files this visit used (a replay, another data folder), which it keeps
  // too: the next visit plays the same without a network.
  let offlineReady = false;
  let used = [];
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
    navigator.serviceWorker.ready.then((reg) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { offlineReady = true; };
      reg.active.postMessage({ keep: used }, [channel.port2]);
    }).catch(() => {});
  }

  // ---- start ---------------------------------------------------------------
  // The program: vshoot.js, which loads vshoot.wasm and then runs main once
  // the data files are in (preRun below).
  function startProgram() {
    const script = document.createElement('script');
    script.src = 'vshoot.js';
    script.onerror = () => fail('vshoot: the program vshoot.js could not be loaded from the site');
    document.body.appendChild(script);
  }

  const cmd = commandLine(new URLSearchParams(window.location.search));
  function start() {
    const fetched = Promise.all([fetchDataFiles(cmd.data, DATA_FILES), fetchFiles(cmd.replay ? [cmd.replay] : [])])
      .then(([data, replay]) => data.concat(replay));
    window.Module = {
      page,
      arguments: cmd.args,
      print: (line) => {
        console.log(line);
        if (/^vshoot: exit \d+$/.test(line)) exited = true;
        // The desktop's window closes at the end; the page says so instead.
        if (line === 'vshoot: exit 0') {
          loading.textContent = 'The game has ended. Reload the page to play again.';
          loading.hidden = false;
          if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        }
      },
      printErr: showError,
      onAbort: (what) => fail('vshoot: the program stopped: ' + what),
      // The program's code, fetched here so that a missing or damaged file
      // gets a message that names it.
      instantiateWasm(imports, done) {
        fetch('vshoot.wasm', { credentials: 'same-origin' })
          .then((r) => {
            if (!r.ok) throw new Error('HTTP status ' + r.status);
            if (WebAssembly.instantiateStreaming && r.headers.get('Content-Type') === 'application/wasm')
              return WebAssembly.instantiateStreaming(r, imports);
            return r.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports));
          })
          .then((got) => done(got.instance, got.module))
          .catch((e) => fail('vshoot: the program vshoot.wasm could not be loaded from the site: ' + e.message));
        return {};
      },
      preRun: [
        () => {
          const M = window.Module;
          M.addRunDependency('data');
          fetched.then((got) => {
            used = got.filter((f) => f.bytes && f.bytes !== FOLDER).map((f) => f.p);
            writeFiles(M.FS, got);
            // The folder is there even when no file was found, so the game
            // names the first missing file, as on the desktop.
            M.FS.mkdirTree(ROOT + '/' + cmd.data);
            M.removeRunDependency('data');
          });
        },
      ],
    };
    startProgram();
  }

  if (window.location.protocol === 'file:') {
    // Browsers fetch nothing for a page opened from a file.
    fail('vshoot: this page is opened from a file, and a browser lets such a page read no files.\n' +
         'Serve its folder and open it from there, for example:\n' +
         "  python3 -m http.server --directory '" + decodeURIComponent(
           window.location.pathname.replace(/\/[^/]*$/, '') || '.').replace(/'/g, "'\\''") + "' 8080\n" +
         'then open http://127.0.0.1:8080/');
  } else if (cmd.bad.length) {
    // A path the page will not fetch is a bad command line, as on the desktop.
    for (const what of cmd.bad) showError('vshoot: ' + what + ': not a path inside the site');
    reportExit(2);
  } else {
    start();
  }

  for (const b of document.querySelectorAll('button.fullscreen')) b.addEventListener('click', toggleFullscreen);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();
})();
