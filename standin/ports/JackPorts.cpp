// The stand-in's ports on JACK: one client with "MIDI In" and "MIDI Out". The process
// callback neither locks nor allocates: whole System Exclusive messages go to the worker,
// each with the time it arrived, through one ring buffer, and the worker's messages come
// back through another, each written in the first cycle that has room for it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "MidiErrors.h"
#include "PortSystem.h"

#if VEXMORA_HAVE_JACK
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <cstdio>

namespace vexmora {
namespace {

constexpr size_t kRingBytes = 1 << 20;
// Longer than any message RtMidi sends through JACK; a longer one is lost and said so.
constexpr size_t kLongestMessage = 1 << 16;
// The pieces a message too long for one cycle leaves in.
constexpr size_t kPieceBytes = 1024;
using Length = uint32_t;
using Clock = std::chrono::steady_clock;
using Ticks = Clock::rep;
// A received message in the ring: its length and the time it arrived, then its bytes.
constexpr size_t kHeadBytes = sizeof(Length) + sizeof(Ticks);
// How long closing waits for the process callback to leave the ports alone.
constexpr std::chrono::milliseconds kLetGoLimit{100};

void Quiet(const char*) {}
void ToStandardError(const char* text) { std::fprintf(stderr, "JACK: %s\n", text); }

class JackPorts : public PortSystem {
 public:
  JackPorts(jack_client_t* client, Wake& wake) : client_(client), wake_(wake) {}

  // Registers the ports and starts the process callback; false when JACK refuses.
  bool Start() {
    received_ = jack_ringbuffer_create(kRingBytes);
    toSend_ = jack_ringbuffer_create(kRingBytes);
    in_ = jack_port_register(client_, "MIDI In", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(client_, "MIDI Out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!received_ || !toSend_ || !in_ || !out_) return false;
    jack_ringbuffer_mlock(received_);
    jack_ringbuffer_mlock(toSend_);
    jack_set_process_callback(client_, &JackPorts::Process, this);
    jack_on_shutdown(client_, &JackPorts::Shutdown, this);
    active_ = jack_activate(client_) == 0;
    return active_;
  }

  ~JackPorts() override {
    // libjack frees a client of a server that is gone on its own; closing it then crashes.
    if (!gone_) {
      LetGoOfPorts();
      jack_client_close(client_);
    } else {
      // libjack tells that the server went on another thread than the process callback's: a
      // cycle under way then ends before what it uses goes.
      const auto end = Clock::now() + kLetGoLimit;
      while (inCycle_.load() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (received_) jack_ringbuffer_free(received_);
    if (toSend_) jack_ringbuffer_free(toSend_);
  }

  std::string SystemName() const override { return "JACK"; }
  std::string InPortName() const override { return jack_port_name(in_); }
  std::string OutPortName() const override { return jack_port_name(out_); }

  std::optional<ReceivedMessage> TakeReceived() override {
    char head[kHeadBytes];
    const size_t waiting = jack_ringbuffer_read_space(received_);
    if (waiting < kHeadBytes) return std::nullopt;
    jack_ringbuffer_peek(received_, head, kHeadBytes);
    Length length = 0;
    Ticks ticks = 0;
    std::memcpy(&length, head, sizeof length);
    std::memcpy(&ticks, head + sizeof length, sizeof ticks);
    if (waiting < kHeadBytes + length) return std::nullopt;  // the rest is on its way
    jack_ringbuffer_read_advance(received_, kHeadBytes);
    ReceivedMessage message{std::vector<uint8_t>(length), Clock::time_point(Clock::duration(ticks))};
    jack_ringbuffer_read(received_, reinterpret_cast<char*>(message.bytes.data()), length);
    return message;
  }

  bool Deliver(const std::vector<uint8_t>& bytes) override {
    const Length length = static_cast<Length>(bytes.size());
    if (jack_ringbuffer_write_space(toSend_) < sizeof length + length) return false;
    // The length first, then the bytes: the callback takes a message only once all of it is there.
    jack_ringbuffer_write(toSend_, reinterpret_cast<const char*>(&length), sizeof length);
    jack_ringbuffer_write(toSend_, reinterpret_cast<const char*>(bytes.data()), length);
    return true;
  }

  bool Drained() override {
    if (jack_ringbuffer_read_space(toSend_) > 0) {
      drainedAt_ = 0;
      return false;
    }
    // A peer ahead of the stand-in in JACK's order reads the port a cycle later.
    const uint64_t now = cycles_.load();
    if (drainedAt_ == 0) drainedAt_ = now + 1;
    return now > drainedAt_;
  }

  bool SystemGone() const override { return gone_; }

  std::vector<std::string> TakeTroubles() override {
    std::vector<std::string> troubles;
    if (const size_t n = lostIn_.exchange(0))
      troubles.push_back("-- " + std::to_string(n) + " received message(s) lost: longer than " +
                         std::to_string(kLongestMessage) + " bytes, or the stand-in fell behind");
    return troubles;
  }

 private:
  static int Process(jack_nframes_t frames, void* arg) {
    auto* self = static_cast<JackPorts*>(arg);
    self->inCycle_ = true;
    if (self->portsGoing_) {
      // The output is emptied once, or its readers would hear its last events again each
      // cycle; then the ports are left alone.
      if (!self->outEmptied_) jack_midi_clear_buffer(jack_port_get_buffer(self->out_, frames));
      self->outEmptied_ = true;
      ++self->cycles_;
      self->inCycle_ = false;
      return 0;
    }
    self->Receive(jack_port_get_buffer(self->in_, frames));
    self->Send(jack_port_get_buffer(self->out_, frames));
    ++self->cycles_;
    self->inCycle_ = false;
    return 0;
  }

  // Unregisters the ports while the client is still active, as an unplugged device's ports
  // go: only then does JACK tell the other clients once they are gone. Closing an active
  // client tells them as it deactivates, while its ports can still be found by name.
  void LetGoOfPorts() {
    if (active_) {
      portsGoing_ = true;
      // A cycle that began after that empties the output and leaves the ports alone from then
      // on; a stalled server is not waited for.
      const uint64_t seen = cycles_.load();
      const auto end = std::chrono::steady_clock::now() + kLetGoLimit;
      while (cycles_.load() < seen + 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (in_) jack_port_unregister(client_, in_);
    if (out_) jack_port_unregister(client_, out_);
  }

  static void Shutdown(void* arg) {
    auto* self = static_cast<JackPorts*>(arg);
    self->gone_ = true;
    self->wake_.Post();
  }

  // Joins the events of one System Exclusive message (a sender may split it) and passes
  // each whole one on, and each channel message (a note to log) as it comes; real-time
  // bytes and the rest are not the stand-in's business.
  void Receive(void* buffer) {
    bool any = false;
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
      const uint8_t first = event.buffer[0];
      if (first >= 0xF8) continue;
      if (first >= 0x80 && first < 0xF0) {
        assembling_ = false;  // a status byte ends an unfinished message, which is dropped
        any = Pass(event.buffer, event.size) || any;
        continue;
      }
      if (first == 0xF0) {
        assembled_ = 0;
        assembling_ = true;
        overlong_ = false;
      } else if (first >= 0x80 || !assembling_) {
        assembling_ = false;  // a status byte ends an unfinished message, which is dropped
        continue;
      }
      if (assembled_ + event.size > kLongestMessage) {
        overlong_ = true;
      } else {
        std::memcpy(assembly_ + assembled_, event.buffer, event.size);
        assembled_ += event.size;
      }
      if (event.buffer[event.size - 1] != 0xF7) continue;
      assembling_ = false;
      if (overlong_) {
        ++lostIn_;
        continue;
      }
      any = Pass(assembly_, assembled_) || any;
    }
    if (any) wake_.Post();
  }

  // Hands one whole message to the worker; false when the ring buffer has no room for it.
  bool Pass(const uint8_t* bytes, size_t size) {
    const Length length = static_cast<Length>(size);
    if (jack_ringbuffer_write_space(received_) < kHeadBytes + length) {
      ++lostIn_;
      return false;
    }
    // The clock is read without a lock or a system call that could wait.
    const Ticks ticks = Clock::now().time_since_epoch().count();
    char head[kHeadBytes];
    std::memcpy(head, &length, sizeof length);
    std::memcpy(head + sizeof length, &ticks, sizeof ticks);
    jack_ringbuffer_write(received_, head, kHeadBytes);
    jack_ringbuffer_write(received_, reinterpret_cast<const char*>(bytes), length);
    return true;
  }

  // Writes what the worker queued, in order, as far as this cycle's buffer holds it. A message
  // longer than a cycle's buffer leaves in pieces over as many cycles as it takes, as a MIDI
  // interface passes a long System Exclusive message on from its cable.
  void Send(void* buffer) {
    jack_midi_clear_buffer(buffer);
    bool first = true;
    for (;;) {
      if (pieceLeft_ > 0) {
        const size_t n = std::min<size_t>(pieceLeft_, kPieceBytes);
        if (jack_midi_max_event_size(buffer) < n) return;  // full: JACK would complain of each try
        jack_midi_data_t* place = jack_midi_event_reserve(buffer, 0, n);
        if (!place) return;
        jack_ringbuffer_read(toSend_, reinterpret_cast<char*>(place), n);
        pieceLeft_ -= n;
        first = false;
        continue;
      }
      Length length = 0;
      const size_t waiting = jack_ringbuffer_read_space(toSend_);
      if (waiting < sizeof length) return;
      jack_ringbuffer_peek(toSend_, reinterpret_cast<char*>(&length), sizeof length);
      if (waiting < sizeof length + length) return;
      if (length > jack_midi_max_event_size(buffer)) {
        if (!first) return;  // the next cycle has room
        jack_ringbuffer_read_advance(toSend_, sizeof length);
        pieceLeft_ = length;
        continue;
      }
      jack_midi_data_t* place = jack_midi_event_reserve(buffer, 0, length);
      if (!place) return;
      jack_ringbuffer_read_advance(toSend_, sizeof length);
      jack_ringbuffer_read(toSend_, reinterpret_cast<char*>(place), length);
      first = false;
    }
  }

  jack_client_t* client_;
  Wake& wake_;
  jack_port_t* in_ = nullptr;
  jack_port_t* out_ = nullptr;
  jack_ringbuffer_t* received_ = nullptr;
  jack_ringbuffer_t* toSend_ = nullptr;
  bool active_ = false;
  std::atomic<bool> portsGoing_{false};
  std::atomic<bool> gone_{false};
  std::atomic<uint64_t> cycles_{0};
  std::atomic<bool> inCycle_{false};  // the process callback is running
  std::atomic<size_t> lostIn_{0};
  uint64_t drainedAt_ = 0;  // the worker's
  // The process callback's own.
  uint8_t assembly_[kLongestMessage];
  size_t assembled_ = 0;
  bool assembling_ = false;
  bool overlong_ = false;
  size_t pieceLeft_ = 0;  // the bytes of a long message still to leave
  bool outEmptied_ = false;
};

}  // namespace

std::unique_ptr<PortSystem> OpenJackPorts(const std::string& clientName, Wake& wake) {
  // No server is an ordinary case here (the stand-in then uses ALSA): libjack keeps quiet.
  // Its messages never go to standard output, which is the stand-in's log.
  jack_set_error_function(&Quiet);
  jack_set_info_function(&Quiet);
  jack_status_t status{};
  jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  jack_set_error_function(&ToStandardError);
  jack_set_info_function(&ToStandardError);
  if (!client && (status & JackServerFailed)) return nullptr;
  if (!client) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "%02Xh", static_cast<unsigned>(status));
    throw MidiSystemError("JACK refuses a client named \"" + clientName + "\" (status " + bits + ").");
  }
  auto ports = std::make_unique<JackPorts>(client, wake);
  if (!ports->Start()) throw MidiSystemError("JACK refused the stand-in's ports.");
  return ports;
}

}  // namespace vexmora

#else

namespace vexmora {
std::unique_ptr<PortSystem> OpenJackPorts(const std::string&, Wake&) { return nullptr; }
}  // namespace vexmora

#endif
