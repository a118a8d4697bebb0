#pragma once
// The ALSA sequencer asked about without a word on standard error: libasound prints every
// failure itself, and RtMidi adds its own when its ALSA client cannot be made, some lines on
// each start of a machine without a sequencer (no /dev/snd/seq). The program says what
// matters in its own words.

namespace vexmora {

// Sends libasound's own error output nowhere, for the rest of the run.
void QuietAlsaErrors();
// Whether a sequencer client can be opened here now; false without ALSA.
bool AlsaSequencerOpens();

}  // namespace vexmora
