/*
 * Opens a named device, takes its System Exclusive on RtMidi's thread and hands it to the queue. A
 * message passes the static callback, the connection's door and then Receive, which times it,
 * filters it, lets the answers hear it, queues it and notifies. Messages count only between Start
 * and Close. Closing shuts the door at once and leaves the slow part, closing the device, to the
 * background.
 */
#include "RtMidiInput.h"

#include <algorithm>

#include "CallbackHandOver.h"
#include "MidiErrors.h"
#include "SysExBytes.h"

namespace vexmora {

namespace {
const char* const kPortName = "Vexmora In";
}  // namespace

struct RtMidiInput::Connection {
  // Declared before the port, which may call through them until it is destroyed.
  std::mutex mutex;
  RtMidiInput* target = nullptr;
  ApiPort<RtMidiIn> port;

  ~Connection() {
    port.ClosePort();
  }
  // RtMidi's callback: the message reaches the port only while the door is open.
  static void Received(double deltaSeconds, std::vector<unsigned char>* message, void* door) {
    auto* c = static_cast<Connection*>(door);
    TakeCallbackData(c);
    std::lock_guard lock(c->mutex);
    if (c->target) RtMidiInput::Received(deltaSeconds, message, c->target);
  }
  // Received holds the same lock for the whole delivery, so this waits for a message in progress.
  // The notify callback runs inside that delivery and must not close the port, or it would wait
  // for itself.
  void CloseDoor() {
    std::lock_guard lock(mutex);
    target = nullptr;
  }
};

RtMidiInput::RtMidiInput(std::string clientName, InstrumentAnswers* answers, RtMidiJack jack)
    : clientName_(std::move(clientName)), answers_(answers), lister_(clientName_, jack) {}

RtMidiInput::~RtMidiInput() { Close(); }

std::vector<std::string> RtMidiInput::ListDevices() {
  devices_ = lister_.List();
  return DeviceNames(devices_);
}

// Every failed return drops the local connection and leaves connection_ as it was; only a port
// that really opened is stored.
bool RtMidiInput::OpenDevice(const std::string& name, std::string& error) {
  std::optional<MidiDeviceRef> found = FindDevice(devices_, name);
  if (!found) found = FindDevice(devices_ = lister_.List(), name);
  if (!found) {
    error = "The MIDI input device \"" + name + "\" is not available.";
    return false;
  }
  const MidiDeviceRef& device = *found;
  auto connection = std::make_shared<Connection>();
  connection->port = OpenApi<RtMidiIn>(device.api, clientName_);
  RtMidiIn& midi = *connection->port.midi;
  const int number = FindPort(midi, device.name);
  if (number < 0) {
    error = "The MIDI input device \"" + device.name + "\" is not available.";
    return false;
  }
  midi.setBufferSize(kSysExBufferSize, kSysExBufferCount);
  // Let System Exclusive through; timing clock and active sensing stay out.
  midi.ignoreTypes(false, true, true);
  {
    // RtMidi's thread reads the clock and the target under the door's lock.
    std::lock_guard lock(connection->mutex);
    clockMs_ = 0;
    connection->target = this;
  }
  HandCallbackData(connection.get());
  // Set before the port opens, so that no early message lands in RtMidi's own queue instead.
  midi.setCallback(&Connection::Received, connection.get());
  midi.openPort(static_cast<unsigned>(number), kPortName);
  if (!midi.isPortOpen()) {
    connection->CloseDoor();
    std::string why = connection->port.errors->Take();
    error = "Cannot open the MIDI input device \"" + device.name + "\"" + (why.empty() ? "." : ": " + why);
    return false;
  }
  if (device.api == RtMidi::LINUX_ALSA)
    watched_.Start(alsaWatch_, midi.getPortName(static_cast<unsigned>(number)), {clientName_, kPortName, true});
  connection_ = std::move(connection);
  return true;
}

void RtMidiInput::Start() {
  if (IsOpen()) started_.store(true);
}

void RtMidiInput::WatchConnectionsWith(AlsaAnnounceWatch* watch) {
  if (!watch) watched_.Stop();
  alsaWatch_ = watch;
}

void RtMidiInput::Close() {
  if (!IsOpen()) return;
  watched_.Stop();
  started_.store(false);
  connection_->CloseDoor();
  CloseLater([connection = std::move(connection_)]() mutable {
    // RtMidi objects of a JACK server that is gone are never touched again, nor what they call.
    if (connection->port.Stale()) KeepAbandoned(connection);
    connection.reset();
  });
  // Cleared after the door closed, or a last message could still be queued behind it.
  queue_.Clear();
}

void RtMidiInput::SetNotify(std::function<void()> notify) {
  std::lock_guard lock(notifyMutex_);
  notify_ = std::move(notify);
}

MidiEvent RtMidiInput::TakeEvent() {
  MidiEvent event;
  queue_.Pop(event);
  return event;
}

InputLosses RtMidiInput::Losses() const {
  return {queue_.Dropped(), tooLong_.load(), lastTooLong_.load()};
}

void RtMidiInput::Received(double deltaSeconds, std::vector<unsigned char>* message, void* self) {
  static_cast<RtMidiInput*>(self)->Receive(deltaSeconds, *message);
}

void RtMidiInput::Receive(double deltaSeconds, const std::vector<unsigned char>& message) {
  // Advanced before any filtering, since each delta counts from the previous message, even one
  // dropped here: deltas of 0.5 s and 0.25 s stamp the second message 750 ms.
  clockMs_ += deltaSeconds * 1000.0;
  if (!started_.load() || message.empty() || message[0] != kSysExStart) return;
  if (message.size() > kLongestSysEx) {
    // The size is stored before the count, and Losses reads the count first, so a new count never
    // comes with a size older than its message.
    lastTooLong_.store(message.size());
    tooLong_.fetch_add(1);
    return;
  }
  if (answers_) answers_->Hear(message.data(), message.size(), channel_.load());
  MidiEvent event;
  event.status = kSysExStart;
  event.timeMs = static_cast<uint32_t>(clockMs_);
  event.bytes = message;
  const bool queued = queue_.Push(std::move(event));
  if (!queued) return;
  std::lock_guard lock(notifyMutex_);
  // One notification covers all events until NotificationTaken: of three queued in a row, only the
  // first calls. Without a callback the flag stays clear.
  if (notify_ && !notified_.exchange(true)) notify_();
}

}  // namespace vexmora
