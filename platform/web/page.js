// The page side of the browser build: the URL query as the game's command
// line, the data files fetched into the virtual file system, the canvas
// with its sharp scaling and full screen, key events, gamepads, the pointer
// and Web Audio. The game calls the functions of `page` below from
// platform/web_*.cpp and sound/web_audio.cpp.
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

  // ---- messages -----------------------------------------------------------
  // What the desktop prints on the standard error stream shows on the page.
  function showError(line) {
    console.error(line);
    message.hidden = false;
    message.textContent += line + '\n';
  }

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
  function fetchBytes(path) {
    return fetch(path, { cache: 'no-cache' })
      .then((r) => (r.ok ? r.arrayBuffer() : null))
      .then((b) => (b ? new Uint8Array(b) : null))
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
  const ROOT = '/site';
  function writeFiles(FS, files) {
    FS.mkdirTree(ROOT);
    for (const { p, bytes } of files) {
      if (!bytes) continue;
      const dir = p.includes('/') ? p.slice(0, p.lastIndexOf('/')) : '';
      if (dir) FS.mkdirTree(ROOT + '/' + dir);
      FS.writeFile(ROOT + '/' + p, bytes);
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
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen().catch(() => {});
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
    const alt = e.code === 'AltLeft' || e.code === 'AltRight';
    if (down && alt && !e.repeat && heldAlt === null && !held.has(e.code)) {
      e.preventDefault();
      heldAlt = e.code;
      return;
    }
    if (!down && alt && heldAlt === e.code) {
      heldAlt = null;
      sendKey(e.code, true);  // a plain Alt after all
    }
    // Alt+Enter and F11 toggle full screen and never reach the game.
    if (down && ((e.code === 'Enter' && e.altKey) || e.code === 'F11')) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      swallowed.add(e.code);
      if (heldAlt !== null && e.code === 'Enter') swallowed.add(heldAlt);
      heldAlt = null;
      return;
    }
    if (!down && swallowed.delete(e.code)) {
      e.preventDefault();
      return;
    }
    if (down && heldAlt !== null) {
      sendKey(heldAlt, true);
      heldAlt = null;
    }
    if (down) startAudio();
    // Reload and the developer tools stay the browser's.
    if (e.code === 'F5' || e.code === 'F12') return;
    e.preventDefault();
    sendKey(e.code, down);
  }
  window.addEventListener('keydown', (e) => onKey(e, true));
  window.addEventListener('keyup', (e) => onKey(e, false));
  // Keys held when the page loses the focus are released, as on the desktop.
  window.addEventListener('blur', () => {
    for (const code of held) queueKey(code, false);
    held.clear();
    heldAlt = null;
  });

  // ---- pointer -------------------------------------------------------------
  const pointer = [0, 0, 0];
  function onPointer(e) {
    const r = screen.getBoundingClientRect();
    if (r.width > 0 && r.height > 0) {
      pointer[0] = Math.min(W - 1, Math.max(0, Math.floor(((e.clientX - r.left) * W) / r.width)));
      pointer[1] = Math.min(H - 1, Math.max(0, Math.floor(((e.clientY - r.top) * H) / r.height)));
    }
    pointer[2] = e.buttons & 7;  // left, right, middle: the driver's bits 0, 1, 2
  }
  window.addEventListener('pointermove', onPointer);
  window.addEventListener('pointerdown', (e) => {
    onPointer(e);
    startAudio();
  });
  window.addEventListener('pointerup', onPointer);

  // ---- gamepads ------------------------------------------------------------
  function firstPad() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    const live = pads.filter((p) => p && p.connected);
    return live.find((p) => p.mapping === 'standard') || live[0] || null;
  }

  // ---- sound ---------------------------------------------------------------
  // Browsers start sound only after a gesture: the first key press or click
  // opens the output; what the game mixed before that is not heard.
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

  function startAudio() {
    if (audio.ctx || !audio.rate) return;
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
    ctx.resume().catch(() => {});
  }

  // ---- what the game calls -------------------------------------------------
  const page = {
    showPicture(rgba) {
      image.data.set(rgba);
      pictureCtx.putImageData(image, 0, 0);
      draw();
      if (firstFrameMs === null) firstFrameMs = performance.now();
    },
    nextKey() { return keys.shift() || null; },
    hasGamepads() { return typeof navigator.getGamepads === 'function'; },
    // south, east, west, north, up, down, left, right, x, y, start, back
    readPad() {
      const p = firstPad();
      if (!p) return null;
      const b = (i) => (p.buttons[i] && p.buttons[i].pressed ? 1 : 0);
      const axis = (i) => Math.max(-32768, Math.min(32767, Math.round((p.axes[i] || 0) * 32767)));
      return [b(0), b(1), b(2), b(3), b(12), b(13), b(14), b(15), axis(0), axis(1), b(9), b(8)];
    },
    setInPlay(inPlay) { screen.style.cursor = inPlay ? 'none' : ''; },
    hasPointer() { return window.matchMedia('(any-pointer: fine)').matches; },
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
    // For tests: how the sound output runs.
    // For tests: which output played, at what rate, how many stereo frames
    // it was given and their loudest sample.
    audioState() { return audio.heard; },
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

  // ---- start ---------------------------------------------------------------
  const cmd = commandLine(new URLSearchParams(window.location.search));
  const fetched = Promise.all([fetchDataFiles(cmd.data, DATA_FILES), fetchFiles(cmd.replay ? [cmd.replay] : [])])
    .then(([data, replay]) => data.concat(replay));

  window.Module = {
    page,
    arguments: cmd.args,
    print: (line) => {
      console.log(line);
      // The desktop's window closes at the end; the page says so instead.
      if (line === 'vshoot: exit 0') {
        document.getElementById('controls').textContent = 'The game has ended. Reload the page to play again.';
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      }
    },
    printErr: showError,
    preRun: [
      () => {
        const M = window.Module;
        M.addRunDependency('data');
        fetched.then((got) => {
          writeFiles(M.FS, got);
          // The folder is there even when no file was found, so the game
          // names the first missing file, as on the desktop.
          M.FS.mkdirTree(ROOT + '/' + cmd.data);
          M.removeRunDependency('data');
        });
      },
    ],
  };
  if (cmd.bad.length) {
    // A path the page will not fetch is a bad command line, as on the desktop.
    window.Module.arguments = [];
    window.Module.preRun = [];
    window.Module.noInitialRun = true;
    for (const what of cmd.bad) showError('vshoot: ' + what + ': not a path inside the site');
    console.log('vshoot: exit 2');
  }

  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();
})();
