/*
 * Asks the listed devices who they are and reports those that answer in time. Start launches a run
 * on its own thread; the run lists the ports, starts one asker per input and output pair, joins
 * them all and hands the finds to the callback. A generation number, raised by Start and by
 * Cancel, decides whether a finished run may still report. Each asker shares its state with
 * RtMidi's callback and with the background close, so that state outlives the question itself.
 */
#include "RtMidiInquiry.h"

#include <condition_variable>
#include <memory>
#include <optional>

#include "Errors.h"
#include "RtMidiApis.h"

namespace vexmora {

namespace {

// What the input of one entry heard: the first inquiry reply of a Triton.
struct Heard {
  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<InquiryReply> reply;
  bool open = true;  // shut before the port closes

  // RtMidi takes a plain function pointer, so the Heard object comes in through the user data. The
  // message is parsed before the lock is taken; anything but an inquiry reply is ignored, and of
  // several replies the first is kept.
  static void Received(double, std::vector<unsigned char>* message, void* self) {
    auto* heard = static_cast<Heard*>(self);
    std::optional<InquiryReply> reply = ParseInquiryReply(message->data(), message->size());
    if (!reply) return;
    std::lock_guard lock(heard->mutex);
    if (!heard->open || heard->reply) return;
    heard->reply = reply;
    heard->arrived.notify_all();
  }
};

// The two ports of one entry while it is asked; they close in the background.
struct Asking {
  // Declared before the ports, so it is destroyed after them: the input's callback holds a raw
  // pointer to it.
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  ApiPort<RtMidiIn> in;
  ApiPort<RtMidiOut> out;
};

template <typename Port>
bool OpenNamed(ApiPort<Port>& port, const MidiDeviceRef& device, const std::string& clientName, const char* portName) {
  port = OpenApi<Port>(device.api, clientName);
  const int number = FindPort(*port.midi, device.name);
  if (number < 0) return false;
  port.midi->openPort(static_cast<unsigned>(number), portName);
  // Asked explicitly, because a failed openPort need not throw once an error callback is set.
  return port.midi->isPortOpen();
}

std::optional<InquiryReply> Ask(const MidiDeviceRef& input, const MidiDeviceRef& output, const std::string& clientName,
                                std::chrono::milliseconds replyWait) {
  auto asking = std::make_shared<Asking>();
  std::optional<InquiryReply> reply;
  try {
    asking->in = OpenApi<RtMidiIn>(input.api, clientName);
    // RtMidi drops System Exclusive by default; the first false lets the reply through, while
    // timing and active sensing stay filtered.
    asking->in.midi->ignoreTypes(false, true, true);
    // Set before the port opens and before the inquiry leaves, so even an immediate reply is
    // caught.
    asking->in.midi->setCallback(&Heard::Received, asking->heard.get());
    const int number = FindPort(*asking->in.midi, input.name);
    if (number >= 0) asking->in.midi->openPort(static_cast<unsigned>(number), "Vexmora Inquiry In");
    if (asking->in.midi->isPortOpen() && OpenNamed(asking->out, output, clientName, "Vexmora Inquiry Out")) {
      const std::vector<unsigned char> inquiry = BuildDeviceInquiry();
      asking->out.midi->sendMessage(&inquiry);
      std::unique_lock lock(asking->heard->mutex);
      // The predicate covers a reply that came before the wait began, as well as spurious
      // wake-ups. On a timeout the reply stays empty.
      asking->heard->arrived.wait_for(lock, replyWait, [&] { return asking->heard->reply.has_value(); });
      reply = asking->heard->reply;
    }
  } catch (const Error&) {
    // A device that cannot be opened is no instrument found.
  } catch (const RtMidiError&) {
  }
  {
    // Reached after a failure too. From here on a late message is no longer recorded.
    std::lock_guard lock(asking->heard->mutex);
    asking->heard->open = false;
  }
  // The captured pointer keeps the ports and the Heard object alive until the close has run, after
  // Ask has returned.
  CloseLater([asking]() mutable {
    if (asking->in.Stale() || asking->out.Stale()) return KeepAbandoned(asking);
    if (asking->in.midi) asking->in.midi->closePort();
    if (asking->out.midi) asking->out.midi->closePort();
    asking.reset();
  });
  return reply;
}

}  // namespace

RtMidiInquiry::RtMidiInquiry(std::string clientName, std::chrono::milliseconds replyWait)
    : clientName_(std::move(clientName)), replyWait_(replyWait) {}

RtMidiInquiry::~RtMidiInquiry() {
  // Cancelling first keeps unfinished runs from calling back. The threads are then joined without
  // the mutex, because each run takes it at its end and would otherwise never finish.
  Cancel();
  std::vector<std::thread> runs;
  {
    std::lock_guard lock(mutex_);
    runs.swap(runs_);
  }
  for (std::thread& run : runs) run.join();
}

void RtMidiInquiry::Start(const std::string& skip, Done done) {
  std::lock_guard lock(mutex_);
  const uint64_t generation = ++generation_;
  // Each run ends within its reply wait; all are joined when the inquiry goes.
  runs_.emplace_back([this, generation, skip, done = std::move(done)] { Run(generation, skip, done); });
}

void RtMidiInquiry::Cancel() {
  std::lock_guard lock(mutex_);
  ++generation_;
}

void RtMidiInquiry::Run(uint64_t generation, const std::string& skip, const Done& done) {
  std::vector<MidiDeviceRef> inputs, outputs;
  try {
    inputs = ListDevices(OpenInputApis(clientName_), clientName_);
    outputs = ListDevices(OpenOutputApis(clientName_), clientName_);
  } catch (const RtMidiError&) {
  }
  // Input i is paired with output i, so three inputs and two outputs give two entries. If listing
  // throws, at least one list is empty, no device is asked and the callback gets an empty result.
  const size_t entries = std::min(inputs.size(), outputs.size());
  std::vector<std::optional<InquiryReply>> replies(entries);
  std::vector<std::thread> askers;
  for (size_t i = 0; i < entries; ++i) {
    if (inputs[i].name == skip) continue;
    // Each asker writes only its own element, and the elements are read after the joins, so they
    // need no lock.
    askers.emplace_back([&, i] { replies[i] = Ask(inputs[i], outputs[i], clientName_, replyWait_); });
  }
  for (std::thread& asker : askers) asker.join();
  std::vector<FoundInstrument> found;
  for (size_t i = 0; i < entries; ++i)
    if (replies[i]) found.push_back({inputs[i].name, *replies[i]});
  std::lock_guard lock(mutex_);
  // A run started as generation 1 is dropped once a Cancel or a second Start has made it 2. The
  // callback runs under the mutex, so it must not call Start or Cancel itself.
  if (generation == generation_) done(std::move(found));
}

}  // namespace vexmora
