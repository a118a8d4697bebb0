/*
 * Silences libasound by installing an error handler that does nothing, and tells whether the
 * sequencer is there by opening a client and closing it again.
 */
#include "AlsaQuiet.h"

#if VEXMORA_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <mutex>

namespace vexmora {

namespace {
void Silent(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void QuietAlsaErrors() {
  // The handler serves the whole process, so later calls have nothing to do.
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&Silent); });
}

bool AlsaSequencerOpens() {
  QuietAlsaErrors();
  snd_seq_t* seq = nullptr;
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) return false;
  snd_seq_close(seq);
  return true;
}

}  // namespace vexmora

#else

namespace vexmora {
void QuietAlsaErrors() {}
bool AlsaSequencerOpens() { return false; }
}  // namespace vexmora

#endif
