#pragma once
// RtMidi hands a callback's user data to its own thread with plain stores, ordered only by the
// MIDI system (a JACK port connects through the server before anything arrives): under
// ThreadSanitizer the handing over is marked, so that the object's making is seen to come first.
// Elsewhere the marks are nothing; they neither lock nor allocate.

#if defined(__SANITIZE_THREAD__)
#define VEXMORA_TSAN_HAND_OVER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VEXMORA_TSAN_HAND_OVER 1
#endif
#endif

#if VEXMORA_TSAN_HAND_OVER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace vexmora {

// Before setCallback(..., data): everything written to `data` so far is handed over.
inline void HandCallbackData(void* data) {
#if VEXMORA_TSAN_HAND_OVER
  __tsan_release(data);
#else
  (void)data;
#endif
}

// First thing in the callback, on RtMidi's thread.
inline void TakeCallbackData(void* data) {
#if VEXMORA_TSAN_HAND_OVER
  __tsan_acquire(data);
#else
  (void)data;
#endif
}

}  // namespace vexmora
