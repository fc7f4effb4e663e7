// The module's drum kit, synthesised at the rate a sample plays at C-2.
// Everything stays below about 2.4 kHz: the game mixes at 5000 Hz.
#pragma once

#include "tools/audio_synth.h"

namespace vs::pack::drums {

synth::Wave kick();
synth::Wave snare();
synth::Wave hat();
synth::Wave crash();
synth::Wave tom();  // sounds about A2 at C-2; the fills play it at three pitches

}  // namespace vs::pack::drums
