#include "JackSession.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "BackgroundClosing.h"
#include "InputLosses.h"
#include "MidiErrors.h"

#if VEXMORA_HAVE_JACK
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

namespace vexmora {

namespace {

constexpr size_t kRingBytes = 1 << 18;
// Longer than any message the instrument sends; a longer one is lost and counted.
constexpr size_t kLongestMessage = kLongestSysEx;
using Length = uint32_t;
// How long closing a port waits for the process callback to let go of it.
constexpr std::chrono::milliseconds kLetGoLimit{200};
// How long a connection just made may take to show in the graph, and how often it is looked for.
constexpr std::chrono::seconds kShowLimit{5};
constexpr std::chrono::milliseconds kShowLook{10};

// A slot's life: claimed, then live for the process callback, then closing (an output's
// buffer is emptied once, or its readers would hear the last cycle's events again) and closed.
enum SlotState : int { kFree, kSetUp, kLive, kClosing, kClosed };

void Quiet(const char*) {}

// Abandoned clients of servers that are gone: never closed or freed, and still reachable.
std::mutex gAbandonedMutex;
std::vector<std::shared_ptr<void>> gAbandoned;

}  // namespace

struct JackSession::Client {
  struct Slot {
    std::atomic<int> state{kFree};
    bool input = false;
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* ring = nullptr;  // input: what arrived; output: what is to leave
    std::string device;
    std::atomic<bool> watched{false};  // connected: the session's thread watches the connection
    // Under the watch's lock: whether the graph has shown the connection yet, and since when it
    // was made.
    bool confirmed = false;
    std::chrono::steady_clock::time_point connectedAt;
    std::atomic<bool> lost{false};
    std::atomic<uint64_t> troubles{0};
    std::atomic<uint64_t> tooLong{0};      // messages past kLongestMessage, counted as they pass it
    std::atomic<uint64_t> lastTooLong{0};  // the bytes the last of them had so far
    bool orphan = false;  // closing timed out: unregistered when the slot is claimed again
    Wake arrived;
    // The process callback's own.
    std::unique_ptr<uint8_t[]> assembly;
    size_t assembled = 0;
    bool assembling = false;
    bool overlong = false;
  };

  jack_client_t* client = nullptr;
  std::string name;  // the client's own name, as JACK gave it
  std::atomic<bool> gone{false};
  std::atomic<uint64_t> cycles{0};
  std::atomic<uint64_t> portsMade{0};  // numbers ports opened side by side: a name is never used twice
  std::atomic<bool> portsChanged{false};
  // The other clients' ports as the session's thread last listed them: a change is news of
  // devices, the program's own ports coming and going are not.
  std::vector<std::string> known;
  std::atomic<bool> graphChanged{false};
  Wake* news = nullptr;  // the session's
  // Held by the session's thread while it looks at the watched ports, and by whoever starts or
  // ends watching one: a port is not unregistered while it is being looked at.
  std::mutex watchMutex;
  // One request to the server at a time: ports are opened and closed from several threads
  // (the window's, the inquiry's), and libjack has refused a port registered while another
  // thread's request was under way.
  std::mutex requestMutex;
  std::array<Slot, kPortSlots> slots;

  ~Client() {
    if (client && !gone) {
      jack_deactivate(client);
      jack_client_close(client);
    }
    for (Slot& s : slots)
      if (s.ring) jack_ringbuffer_free(s.ring);
  }

  bool OwnPort(const char* port) const {
    return port && std::strncmp(port, name.c_str(), name.size()) == 0 && port[name.size()] == ':';
  }

  static int Process(jack_nframes_t frames, void* arg) {
    auto* c = static_cast<Client*>(arg);
    for (Slot& s : c->slots) {
      const int state = s.state.load(std::memory_order_acquire);
      if (state == kLive) {
        void* buffer = jack_port_get_buffer(s.port, frames);
        if (s.input)
          Receive(s, buffer);
        // A connection just made takes effect at the start of a cycle: an output holds its
        // messages until its connection is in this cycle's graph, or the first would be lost.
        else if (jack_port_connected(s.port) > 0)
          Send(s, buffer);
        else
          jack_midi_clear_buffer(buffer);
      } else if (state == kClosing) {
        if (!s.input) jack_midi_clear_buffer(jack_port_get_buffer(s.port, frames));
        s.state.store(kClosed, std::memory_order_release);
      }
    }
    c->cycles.fetch_add(1, std::memory_order_release);
    return 0;
  }

  // Joins the events of one System Exclusive message (a sender may split it) and passes each
  // whole one on; other messages are not the editor's business.
  static void Receive(Slot& s, void* buffer) {
    bool any = false;
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
      const uint8_t first = event.buffer[0];
      if (first >= 0xF8) continue;
      if (first == 0xF0) {
        s.assembled = 0;
        s.assembling = true;
        s.overlong = false;
      } else if (first >= 0x80 || !s.assembling) {
        s.assembling = false;  // a status byte ends an unfinished message, which is dropped
        continue;
      }
      // Past the limit the bytes are only counted, so a message that never ends costs nothing.
      if (s.assembled + event.size > kLongestMessage) {
        if (!s.overlong) s.tooLong.fetch_add(1, std::memory_order_relaxed);
        s.overlong = true;
        s.lastTooLong.store(s.assembled + event.size, std::memory_order_relaxed);
      } else {
        std::memcpy(s.assembly.get() + s.assembled, event.buffer, event.size);
      }
      s.assembled += event.size;
      if (event.buffer[event.size - 1] != 0xF7) continue;
      s.assembling = false;
      if (s.overlong) continue;
      const Length length = static_cast<Length>(s.assembled);
      if (jack_ringbuffer_write_space(s.ring) < sizeof length + length) {
        s.troubles.fetch_add(1, std::memory_order_relaxed);
        continue;
      }
      jack_ringbuffer_write(s.ring, reinterpret_cast<const char*>(&length), sizeof length);
      jack_ringbuffer_write(s.ring, reinterpret_cast<const char*>(s.assembly.get()), length);
      any = true;
    }
    if (any) s.arrived.Post();
  }

  // Writes what is queued, in order, as far as this cycle's buffer holds it.
  static void Send(Slot& s, void* buffer) {
    jack_midi_clear_buffer(buffer);
    bool first = true;
    for (;;) {
      Length length = 0;
      const size_t waiting = jack_ringbuffer_read_space(s.ring);
      if (waiting < sizeof length) return;
      jack_ringbuffer_peek(s.ring, reinterpret_cast<char*>(&length), sizeof length);
      if (waiting < sizeof length + length) return;
      if (length > jack_midi_max_event_size(buffer)) {
        if (!first) return;  // the next cycle has room
        jack_ringbuffer_read_advance(s.ring, sizeof length + length);
        s.troubles.fetch_add(1, std::memory_order_relaxed);
        continue;
      }
      jack_midi_data_t* place = jack_midi_event_reserve(buffer, 0, length);
      if (!place) return;
      jack_ringbuffer_read_advance(s.ring, sizeof length);
      jack_ringbuffer_read(s.ring, reinterpret_cast<char*>(place), length);
      first = false;
    }
  }

  static void Shutdown(void* arg) {
    auto* c = static_cast<Client*>(arg);
    c->gone = true;
    for (Slot& s : c->slots) {
      s.lost = true;
      s.arrived.Post();
    }
    c->news->Post();
  }

  static void PortRegistered(jack_port_id_t, int, void* arg) {
    auto* c = static_cast<Client*>(arg);
    // Nothing is looked up here: a port that is going, the program's own among them, may be
    // freed while its news is told. The session's thread compares the lists instead.
    c->portsChanged = true;
    c->graphChanged = true;
    c->news->Post();
  }

  static void PortConnected(jack_port_id_t, jack_port_id_t, int, void* arg) {
    auto* c = static_cast<Client*>(arg);
    c->graphChanged = true;
    c->news->Post();
  }

  // On the session's thread: a watched connection whose device port went or that was
  // removed is lost from now on. A connection just made shows in the graph from the start of a
  // later cycle only, seconds later on a starved server: until it has shown once it is not
  // lost, unless its device went or it never shows. Returns whether one is still to show.
  bool CheckConnections() {
    std::lock_guard lock(watchMutex);
    bool awaited = false;
    const auto now = std::chrono::steady_clock::now();
    for (Slot& s : slots) {
      if (s.state.load() != kLive || !s.watched.load() || s.lost.load()) continue;
      const bool there = jack_port_by_name(client, s.device.c_str()) != nullptr;
      if (there && jack_port_connected_to(s.port, s.device.c_str())) {
        s.confirmed = true;
        continue;
      }
      if (there && !s.confirmed && now - s.connectedAt < kShowLimit) {
        awaited = true;
        continue;
      }
      s.lost = true;
      s.arrived.Post();
    }
    return awaited;
  }

  // Both lists, as the news compares them.
  std::vector<std::string> AllPorts() const {
    std::vector<std::string> all = Ports(JackPortIsOutput);
    for (std::string& p : Ports(JackPortIsInput)) all.push_back(std::move(p));
    return all;
  }

  std::vector<std::string> Ports(unsigned long flags) const {
    std::vector<std::string> names;
    if (gone) return names;
    const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    if (!ports) return names;
    for (const char** p = ports; *p; ++p)
      if (!OwnPort(*p)) names.emplace_back(*p);
    jack_free(ports);
    return names;
  }
};

namespace {

// Opens a client; nothing when no server answers.
std::shared_ptr<JackSession::Client> OpenClient(const std::string& name, Wake& news) {
  // No server is an ordinary case: libjack keeps quiet about it.
  jack_set_error_function(&Quiet);
  jack_set_info_function(&Quiet);
  jack_status_t status{};
  jack_client_t* client = jack_client_open(name.c_str(), JackNoStartServer, &status);
  if (!client) return nullptr;
  auto c = std::make_shared<JackSession::Client>();
  c->client = client;
  c->name = jack_get_client_name(client);
  c->news = &news;
  jack_set_process_callback(client, &JackSession::Client::Process, c.get());
  jack_on_shutdown(client, &JackSession::Client::Shutdown, c.get());
  jack_set_port_registration_callback(client, &JackSession::Client::PortRegistered, c.get());
  jack_set_port_connect_callback(client, &JackSession::Client::PortConnected, c.get());
  if (jack_activate(client) != 0) {
    jack_client_close(client);
    c->client = nullptr;
    return nullptr;
  }
  c->known = c->AllPorts();
  return c;
}

// A client of a server that is gone is never closed: libjack frees it behind our back.
void Abandon(std::shared_ptr<JackSession::Client> client) {
  std::lock_guard lock(gAbandonedMutex);
  gAbandoned.push_back(std::move(client));
}

}  // namespace

JackSession::JackSession(std::string clientName) : clientName_(std::move(clientName)) {
  client_ = OpenClient(clientName_, wake_);
  thread_ = std::thread([this] { Run(); });
}

JackSession::~JackSession() {
  stopping_ = true;
  wake_.Post();
  thread_.join();
  std::lock_guard lock(mutex_);
  if (client_ && client_->gone) Abandon(std::move(client_));
  if (!client_) return;
  // A stalled server holds closing the client for as long as it stalls: it is closed in the
  // background and waited for a bounded time, so that neither the window nor the end hangs.
  CloseLater([client = std::move(client_)]() mutable { client.reset(); });
  WaitForClosing(kCloseLimit);
}

std::shared_ptr<JackSession::Client> JackSession::Current() const {
  std::lock_guard lock(mutex_);
  return client_ && !client_->gone ? client_ : nullptr;
}

bool JackSession::Running() const { return Current() != nullptr; }

std::vector<std::string> JackSession::ReadablePorts() const {
  auto c = Current();
  return c ? c->Ports(JackPortIsOutput) : std::vector<std::string>{};
}

std::vector<std::string> JackSession::WritablePorts() const {
  auto c = Current();
  return c ? c->Ports(JackPortIsInput) : std::vector<std::string>{};
}

void JackSession::SetNotify(std::function<void()> notify) {
  std::lock_guard lock(notifyMutex_);
  notify_ = std::move(notify);
}

void JackSession::Notify() {
  std::lock_guard lock(notifyMutex_);
  if (notify_) notify_();
}

void JackSession::Run() {
  auto nextTry = std::chrono::steady_clock::now() + kServerRetry;
  bool awaited = false;  // a connection is still to show in the graph
  while (!stopping_) {
    std::shared_ptr<Client> c;
    {
      std::lock_guard lock(mutex_);
      c = client_;
    }
    if (c && c->gone) {
      {
        std::lock_guard lock(mutex_);
        Abandon(std::move(client_));
        client_.reset();
      }
      c.reset();
      nextTry = std::chrono::steady_clock::now() + kServerRetry;
      Notify();
    }
    if (!c) {
      if (std::chrono::steady_clock::now() >= nextTry) {
        auto opened = OpenClient(clientName_, wake_);
        nextTry = std::chrono::steady_clock::now() + kServerRetry;
        if (opened) {
          {
            std::lock_guard lock(mutex_);
            client_ = opened;
          }
          Notify();
          continue;
        }
      }
      wake_.Wait(nextTry);
      continue;
    }
    if (c->graphChanged.exchange(false) || awaited) awaited = c->CheckConnections();
    if (c->portsChanged.exchange(false)) {
      std::vector<std::string> now = c->AllPorts();
      if (now != c->known) {
        c->known = std::move(now);
        Notify();
      }
    }
    // A connection still to show in the graph is looked at again shortly.
    wake_.Wait(awaited ? std::optional(std::chrono::steady_clock::now() + kShowLook) : std::nullopt);
  }
}

std::unique_ptr<JackSession::Port> JackSession::OpenInput(const std::string& name, const std::string& device,
                                                          bool numbered) {
  return Open(name, device, true, numbered);
}

std::unique_ptr<JackSession::Port> JackSession::OpenOutput(const std::string& name, const std::string& device,
                                                           bool numbered) {
  return Open(name, device, false, numbered);
}

std::unique_ptr<JackSession::Port> JackSession::Open(const std::string& name, const std::string& device, bool input,
                                                     bool numbered) {
  std::shared_ptr<Client> c = Current();
  if (!c) throw MidiSystemError("The JACK server does not answer.");
  if (!jack_port_by_name(c->client, device.c_str()))
    throw MidiSystemError("The MIDI " + std::string(input ? "input" : "output") + " device \"" + device +
                          "\" is not available.");
  // A free slot, or one whose closing timed out and whose port can go now.
  size_t k = 0;
  for (; k < kPortSlots; ++k) {
    Client::Slot& s = c->slots[k];
    int expected = kFree;
    if (s.state.compare_exchange_strong(expected, kSetUp)) break;
    expected = kClosed;
    if (s.orphan && s.state.compare_exchange_strong(expected, kSetUp)) {
      std::lock_guard request(c->requestMutex);
      jack_port_unregister(c->client, s.port);
      s.port = nullptr;
      s.orphan = false;
      break;
    }
  }
  if (k == kPortSlots) throw MidiSystemError("Too many MIDI ports are open at once.");
  Client::Slot& s = c->slots[k];
  if (!s.ring) {
    s.ring = jack_ringbuffer_create(kRingBytes);
    jack_ringbuffer_mlock(s.ring);
    s.assembly = std::make_unique<uint8_t[]>(kLongestMessage);
  }
  jack_ringbuffer_reset(s.ring);  // no one else touches it while it is being set up
  s.input = input;
  s.device = device;
  s.lost = false;
  s.watched = false;
  s.troubles = 0;
  s.tooLong = 0;
  s.lastTooLong = 0;
  s.assembled = 0;
  s.assembling = false;
  // A port that lingers (its closing timed out on a stalled server) keeps its name: numbered
  // names are never used again.
  const std::string portName = numbered ? name + " " + std::to_string(++c->portsMade) : name;
  {
    std::lock_guard request(c->requestMutex);
    s.port = jack_port_register(c->client, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                input ? JackPortIsInput : JackPortIsOutput, 0);
  }
  if (!s.port) {
    s.state = kFree;
    throw MidiSystemError("JACK refuses a port named \"" + portName + "\".");
  }
  auto port = std::make_unique<Port>(c, k);  // from here on closing is the port's
  s.state.store(kLive, std::memory_order_release);
  const std::string own = jack_port_name(s.port);
  int connected = 0;
  {
    std::lock_guard request(c->requestMutex);
    connected = input ? jack_connect(c->client, device.c_str(), own.c_str())
                      : jack_connect(c->client, own.c_str(), device.c_str());
  }
  if (connected != 0 && connected != EEXIST)
    throw MidiSystemError("Cannot connect to the MIDI device \"" + device + "\".");
  {
    std::lock_guard lock(c->watchMutex);
    s.confirmed = false;
    s.connectedAt = std::chrono::steady_clock::now();
    s.watched = true;
  }
  // A connection that broke before it was watched is found at the next look.
  c->graphChanged = true;
  wake_.Post();
  return port;
}

JackSession::Port::Port(std::shared_ptr<Client> client, size_t slot) : client_(std::move(client)), slot_(slot) {}

JackSession::Port::~Port() {
  Client& c = *client_;
  Client::Slot& s = c.slots[slot_];
  {
    std::lock_guard lock(c.watchMutex);
    s.watched = false;
  }
  if (c.gone) return;  // the whole client is abandoned
  s.state.store(kClosing, std::memory_order_release);
  const auto end = std::chrono::steady_clock::now() + kLetGoLimit;
  while (s.state.load(std::memory_order_acquire) != kClosed && !c.gone && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  if (c.gone) return;
  if (s.state.load() != kClosed) {
    // A stalled server: the port goes when the slot is claimed again, after the callback let go.
    s.orphan = true;
    return;
  }
  {
    // Disconnected first: the device's client hears that on its own, before the port goes.
    std::lock_guard request(c.requestMutex);
    jack_port_disconnect(c.client, s.port);
    jack_port_unregister(c.client, s.port);
  }
  s.port = nullptr;
  s.state.store(kFree, std::memory_order_release);
}

const std::string& JackSession::Port::Device() const { return client_->slots[slot_].device; }

std::string JackSession::Port::Name() const {
  const Client::Slot& s = client_->slots[slot_];
  return s.port ? jack_port_name(s.port) : std::string();
}

std::optional<std::vector<uint8_t>> JackSession::Port::Take() {
  Client::Slot& s = client_->slots[slot_];
  Length length = 0;
  const size_t waiting = jack_ringbuffer_read_space(s.ring);
  if (waiting < sizeof length) return std::nullopt;
  jack_ringbuffer_peek(s.ring, reinterpret_cast<char*>(&length), sizeof length);
  if (waiting < sizeof length + length) return std::nullopt;  // the rest is on its way
  jack_ringbuffer_read_advance(s.ring, sizeof length);
  std::vector<uint8_t> bytes(length);
  jack_ringbuffer_read(s.ring, reinterpret_cast<char*>(bytes.data()), length);
  return bytes;
}

void JackSession::Port::WaitForArrival(std::chrono::steady_clock::time_point until) {
  client_->slots[slot_].arrived.Wait(until);
}

void JackSession::Port::WakeReader() { client_->slots[slot_].arrived.Post(); }

bool JackSession::Port::Put(const uint8_t* bytes, size_t length) {
  Client::Slot& s = client_->slots[slot_];
  const Length n = static_cast<Length>(length);
  if (jack_ringbuffer_write_space(s.ring) < sizeof n + n) return false;
  // The length first, then the bytes: the callback takes a message only once all of it is there.
  jack_ringbuffer_write(s.ring, reinterpret_cast<const char*>(&n), sizeof n);
  jack_ringbuffer_write(s.ring, reinterpret_cast<const char*>(bytes), n);
  return true;
}

bool JackSession::Port::Drained() const { return jack_ringbuffer_read_space(client_->slots[slot_].ring) == 0; }

bool JackSession::Port::Lost() const { return client_->gone || client_->slots[slot_].lost; }

bool JackSession::Port::ServerGone() const { return client_->gone; }

uint64_t JackSession::Port::TakeTroubles() { return client_->slots[slot_].troubles.exchange(0); }

uint64_t JackSession::Port::TooLong() const { return client_->slots[slot_].tooLong.load(); }

uint64_t JackSession::Port::LastTooLong() const { return client_->slots[slot_].lastTooLong.load(); }

}  // namespace vexmora

#else

namespace vexmora {

struct JackSession::Client {};

JackSession::JackSession(std::string clientName) : clientName_(std::move(clientName)) {}
JackSession::~JackSession() = default;
bool JackSession::Running() const { return false; }
std::vector<std::string> JackSession::ReadablePorts() const { return {}; }
std::vector<std::string> JackSession::WritablePorts() const { return {}; }
void JackSession::SetNotify(std::function<void()>) {}
std::unique_ptr<JackSession::Port> JackSession::OpenInput(const std::string&, const std::string&, bool) {
  throw MidiSystemError("JACK is not available.");
}
std::unique_ptr<JackSession::Port> JackSession::OpenOutput(const std::string&, const std::string&, bool) {
  throw MidiSystemError("JACK is not available.");
}
JackSession::Port::Port(std::shared_ptr<Client> client, size_t slot) : client_(std::move(client)), slot_(slot) {}
JackSession::Port::~Port() = default;
const std::string& JackSession::Port::Device() const {
  static const std::string none;
  return none;
}
std::string JackSession::Port::Name() const { return {}; }
std::optional<std::vector<uint8_t>> JackSession::Port::Take() { return std::nullopt; }
void JackSession::Port::WaitForArrival(std::chrono::steady_clock::time_point) {}
void JackSession::Port::WakeReader() {}
bool JackSession::Port::Put(const uint8_t*, size_t) { return false; }
bool JackSession::Port::Drained() const { return true; }
bool JackSession::Port::Lost() const { return true; }

bool JackSession::Port::ServerGone() const { return true; }
uint64_t JackSession::Port::TakeTroubles() { return 0; }
uint64_t JackSession::Port::TooLong() const { return 0; }
uint64_t JackSession::Port::LastTooLong() const { return 0; }

}  // namespace vexmora

#endif
