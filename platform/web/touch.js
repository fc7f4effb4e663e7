// The touch controls (index.html: every control carries data-key, the
// game key it acts as). They press and release the keys a keyboard would:
// the arrow keys, Ctrl, A, Enter, Esc and Space, so in play they drive the
// game as the keyboard does, around it they work the screens, and what the
// keyboard handler receives is what a recording of the same keys holds.
'use strict';

// data-key to the KeyboardEvent.code whose bytes it sends.
const TOUCH_KEY_CODES = {
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Ctrl: 'ControlLeft', A: 'KeyA', Enter: 'Enter', Esc: 'Escape', Space: 'Space',
};

// The directions of a stick deflected by (dx, dy) out of its radius r: none
// inside the middle quarter, else one or two of the arrows, in eight
// sectors of 45 degrees (an arrow is held within 67.5 degrees of its own
// direction: sin 22.5 = 0.383).
function stickDirections(dx, dy, r) {
  const d = Math.hypot(dx, dy);
  if (d < r * 0.25) return [];
  const k = 0.383 * d;
  const out = [];
  if (dy <= -k) out.push('Up');
  if (dy >= k) out.push('Down');
  if (dx <= -k) out.push('Left');
  if (dx >= k) out.push('Right');
  return out;
}

// Wires the controls under `root`; press(code, down) sends a key. Returns
// forget(), which drops what the controls hold without sending releases
// (the page has just released every held key itself: it lost the focus).
function touchControls(root, press) {
  const holders = new Map();  // data-key -> pointer ids holding it
  function hold(key, id, on) {
    const ids = holders.get(key) || new Set();
    const was = ids.size > 0;
    if (on) ids.add(id);
    else ids.delete(id);
    holders.set(key, ids);
    if (was !== ids.size > 0) press(TOUCH_KEY_CODES[key], ids.size > 0);
  }

  // The buttons, and the stick's arrows when an event names one of them
  // (a finger on the stick lands on the stick itself: its arrows take no
  // pointer). A script's tap works too: a click or touch events made by a
  // page script come without the pointer events a real touch brings.
  let taps = 0;
  for (const el of root.querySelectorAll('[data-key]:not([data-key="stick"])')) {
    const key = el.dataset.key;
    const show = () => el.classList.toggle('held', (holders.get(key) || new Set()).size > 0);
    const down = (id) => { hold(key, id, true); show(); };
    const up = (id) => { hold(key, id, false); show(); };
    el.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      e.stopPropagation();
      if (el.setPointerCapture && e.isTrusted) el.setPointerCapture(e.pointerId);
      down(e.pointerId);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      el.addEventListener(type, (e) => { e.stopPropagation(); up(e.pointerId); });
    for (const [type, on] of [['touchstart', true], ['touchend', false], ['touchcancel', false]]) {
      el.addEventListener(type, (e) => {
        if (e.isTrusted) return;  // a real touch came as pointer events
        e.stopPropagation();
        const ids = e.changedTouches && e.changedTouches.length ? [...e.changedTouches].map((t) => t.identifier) : [''];
        for (const id of ids) (on ? down : up)('touch' + id);
      });
    }
    el.addEventListener('click', (e) => {
      if (e.isTrusted && e.detail !== 0) return;  // a real click came as pointer events
      const id = 'tap' + ++taps;
      down(id);
      setTimeout(() => up(id), 100);  // held long enough for a frame or two to see it
    });
  }

  // The stick: one finger at a time, its place against the stick's middle.
  const stick = root.querySelector('[data-key="stick"]');
  const knob = stick && stick.querySelector('.knob');
  let finger = null;
  let dirs = [];
  function steer(e) {
    const r = stick.getBoundingClientRect();
    const half = r.width / 2;
    let dx = e.clientX - (r.left + half), dy = e.clientY - (r.top + r.height / 2);
    const next = stickDirections(dx, dy, half);
    for (const k of dirs) if (!next.includes(k)) hold(k, 'stick', false);
    for (const k of next) if (!dirs.includes(k)) hold(k, 'stick', true);
    dirs = next;
    const d = Math.hypot(dx, dy), max = half * 0.6;
    if (d > max) { dx *= max / d; dy *= max / d; }
    if (knob) knob.style.transform = 'translate(' + dx + 'px, ' + dy + 'px)';
    stick.classList.toggle('held', dirs.length > 0);
  }
  function letGo() {
    for (const k of dirs) hold(k, 'stick', false);
    dirs = [];
    finger = null;
    if (knob) knob.style.transform = '';
    if (stick) stick.classList.remove('held');
  }
  if (stick) {
    stick.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (finger !== null) return;
      finger = e.pointerId;
      if (stick.setPointerCapture) stick.setPointerCapture(e.pointerId);
      steer(e);
    });
    stick.addEventListener('pointermove', (e) => { if (e.pointerId === finger) steer(e); });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      stick.addEventListener(type, (e) => { if (e.pointerId === finger) letGo(); });
  }

  return function forget() {
    dirs = [];
    finger = null;
    if (knob) knob.style.transform = '';
    for (const ids of holders.values()) ids.clear();
    for (const el of root.querySelectorAll('.held')) el.classList.remove('held');
  };
}
