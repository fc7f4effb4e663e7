// The page's sound: the samples the game mixed at the library's rate, in a
// ring that the audio callback reads, resampled linearly when the browser
// would not run at that rate. Loaded twice: as an AudioWorklet module (the
// processor below) and as a page script, for the ScriptProcessor fallback.
'use strict';

class SampleRing {
  // rate: the samples' rate; outRate: the audio context's.
  constructor(rate, outRate) {
    this.step = rate / outRate;
    this.size = 1 << 16;  // stereo frames: over a second at any rate the library gives
    this.left = new Float32Array(this.size);
    this.right = new Float32Array(this.size);
    this.head = 0;  // read position, in frames (fractional)
    this.tail = 0;  // frames written
    this.primed = false;
    // Held between these: enough for the game's frames to arrive a little
    // late, little enough that a cue is heard at once.
    this.low = Math.round(rate * 0.04);
    this.high = Math.round(rate * 0.15);
  }
  // Interleaved 16-bit stereo samples.
  push(samples) {
    const mask = this.size - 1;
    for (let i = 0; i + 1 < samples.length; i += 2) {
      this.left[this.tail & mask] = samples[i] / 32768;
      this.right[this.tail & mask] = samples[i + 1] / 32768;
      ++this.tail;
    }
    // Behind (the tab was hidden, the device stalled): drop the oldest
    // rather than lag ever more.
    if (this.tail - this.head > this.high) this.head = this.tail - this.low;
  }
  pull(outL, outR) {
    const mask = this.size - 1;
    const have = this.tail - this.head;
    if (!this.primed && have >= this.low) this.primed = true;
    for (let i = 0; i < outL.length; ++i) {
      if (!this.primed || this.tail - this.head < 2) {
        this.primed = false;
        outL[i] = outR[i] = 0;
        continue;
      }
      const at = Math.floor(this.head);
      const f = this.head - at;
      const a = at & mask, b = (at + 1) & mask;
      outL[i] = this.left[a] + (this.left[b] - this.left[a]) * f;
      outR[i] = this.right[a] + (this.right[b] - this.right[a]) * f;
      this.head += this.step;
    }
  }
}

if (typeof registerProcessor === 'function') {
  class VshootAudio extends AudioWorkletProcessor {
    constructor(options) {
      super();
      this.ring = new SampleRing(options.processorOptions.rate, sampleRate);
      this.port.onmessage = (e) => this.ring.push(e.data);
    }
    process(inputs, outputs) {
      const out = outputs[0];
      this.ring.pull(out[0], out[1] || out[0]);
      return true;
    }
  }
  registerProcessor('vshoot-audio', VshootAudio);
} else {
  self.SampleRing = SampleRing;
}
