#include "RtMidiInquiry.h"

#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <optional>

#include "CallbackHandOver.h"
#include "Errors.h"
#include "RtMidiApis.h"

namespace vexmora {

namespace {

// What the input of one entry heard: the first inquiry reply of a Triton.
struct Heard {
  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<InquiryReply> reply;

  static void Received(double, std::vector<unsigned char>* message, void* self) {
    auto* heard = static_cast<Heard*>(self);
    TakeCallbackData(heard);
    std::optional<InquiryReply> reply = ParseInquiryReply(message->data(), message->size());
    if (!reply) return;
    std::lock_guard lock(heard->mutex);
    if (heard->reply) return;
    heard->reply = reply;
    heard->arrived.notify_all();
  }
};

}  // namespace

struct RtMidiInquiry::Pool {
  Pool(std::string client, RtMidiJack jack) : clientName(std::move(client)), listIn(clientName, jack), listOut(clientName, jack) {}

  const std::string clientName;
  std::mutex mutex;
  DeviceLister<RtMidiIn> listIn;
  DeviceLister<RtMidiOut> listOut;
  std::map<RtMidi::Api, std::vector<ApiPort<RtMidiIn>>> idleIn;
  std::map<RtMidi::Api, std::vector<ApiPort<RtMidiOut>>> idleOut;

  // Both device lists, side by side: each may have to open a JACK client.
  std::pair<std::vector<MidiDeviceRef>, std::vector<MidiDeviceRef>> Devices() {
    std::lock_guard lock(mutex);
    auto outputs = std::async(std::launch::async, [this] { return listOut.List(); });
    std::vector<MidiDeviceRef> inputs = listIn.List();
    return {std::move(inputs), outputs.get()};
  }

  template <typename Port>
  ApiPort<Port> Take(std::map<RtMidi::Api, std::vector<ApiPort<Port>>>& idle, RtMidi::Api api) {
    {
      std::lock_guard lock(mutex);
      auto& ports = idle[api];
      while (!ports.empty()) {
        ApiPort<Port> port = std::move(ports.back());
        ports.pop_back();
        if (!port.Stale()) return port;
      }
    }
    return OpenApi<Port>(api, clientName);
  }
  // Makes the listing objects and one pair of ports for each entry, side by side as far as
  // the server lets them.
  void WarmUp() {
    try {
      auto [inputs, outputs] = Devices();
      std::vector<std::future<void>> made;
      for (const MidiDeviceRef& in : inputs)
        made.push_back(std::async(std::launch::async, [&] { GiveBack(idleIn, OpenApi<RtMidiIn>(in.api, clientName)); }));
      for (const MidiDeviceRef& out : outputs)
        made.push_back(
            std::async(std::launch::async, [&] { GiveBack(idleOut, OpenApi<RtMidiOut>(out.api, clientName)); }));
      for (auto& m : made) m.get();
    } catch (const Error&) {
      // What could not be made now is made when it is needed.
    } catch (const RtMidiError&) {
    }
  }

  template <typename Port>
  void GiveBack(std::map<RtMidi::Api, std::vector<ApiPort<Port>>>& idle, ApiPort<Port> port) {
    if (!port.midi || port.Stale()) return;  // a gone server's object is kept untouched by ApiPort
    port.ClosePort();
    std::lock_guard lock(mutex);
    idle[port.api].push_back(std::move(port));
  }
};

namespace {

template <typename Port>
bool OpenNamed(Port& midi, const std::string& name, const char* portName) {
  const int number = FindPort(midi, name);
  if (number < 0) return false;
  midi.openPort(static_cast<unsigned>(number), portName);
  return midi.isPortOpen();
}

// Asks one entry; `answered` gets the reply (or nothing) as soon as it is known, and the ports
// are closed after that.
void Ask(RtMidiInquiry::Pool& pool, const MidiDeviceRef& input, const MidiDeviceRef& output,
         std::chrono::milliseconds replyWait, const std::function<void(std::optional<InquiryReply>)>& answered) {
  Heard heard;
  ApiPort<RtMidiIn> in;
  ApiPort<RtMidiOut> out;
  std::optional<InquiryReply> reply;
  try {
    // Side by side: a port takes a JACK cycle or two to register and connect.
    auto opened = std::async(std::launch::async, [&] {
      out = pool.Take(pool.idleOut, output.api);
      return OpenNamed(*out.midi, output.name, "Vexmora Inquiry Out");
    });
    in = pool.Take(pool.idleIn, input.api);
    in.midi->ignoreTypes(false, true, true);
    HandCallbackData(&heard);
    in.midi->setCallback(&Heard::Received, &heard);
    const bool inOpen = OpenNamed(*in.midi, input.name, "Vexmora Inquiry In");
    if (opened.get() && inOpen) {
      const std::vector<unsigned char> inquiry = BuildDeviceInquiry();
      out.midi->sendMessage(&inquiry);
      std::unique_lock lock(heard.mutex);
      heard.arrived.wait_for(lock, replyWait, [&] { return heard.reply.has_value(); });
      reply = heard.reply;
    }
  } catch (const Error&) {
    // A device that cannot be opened is no instrument found.
  } catch (const RtMidiError&) {
  }
  answered(reply);
  // Closed before `heard` goes: no call reaches it after this.
  if (in.midi && !in.Stale()) {
    in.midi->closePort();
    in.midi->cancelCallback();
  }
  pool.GiveBack(pool.idleIn, std::move(in));
  pool.GiveBack(pool.idleOut, std::move(out));
}

}  // namespace

RtMidiInquiry::RtMidiInquiry(std::string clientName, RtMidiJack jack, std::chrono::milliseconds replyWait)
    : clientName_(std::move(clientName)), replyWait_(replyWait), pool_(std::make_shared<Pool>(clientName_, jack)) {
  warmUp_ = std::thread([pool = pool_] { pool->WarmUp(); });
}

RtMidiInquiry::~RtMidiInquiry() {
  Cancel();
  runs_.JoinAll();  // not under mutex_, which a run takes to hand over its answer
  std::lock_guard lock(warmUpMutex_);
  if (warmUp_.joinable()) warmUp_.join();
  // Its JACK clients close in the background, as the ports' do, and within a bounded time.
  CloseLater([pool = std::move(pool_)]() mutable { pool.reset(); });
  WaitForClosing(std::chrono::seconds(2));
}

void RtMidiInquiry::Start(std::vector<DeviceEntry> entries, Done done) {
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    generation = ++generation_;
  }
  // Each run ends within its reply wait, and is joined by the next start after it ended.
  runs_.Start([this, generation, entries = std::move(entries), done = std::move(done)] {
    Run(generation, entries, done);
  });
}

void RtMidiInquiry::Cancel() {
  std::lock_guard lock(mutex_);
  ++generation_;
}

void RtMidiInquiry::Run(uint64_t generation, const std::vector<DeviceEntry>& asked, const Done& done) {
  {
    std::lock_guard lock(warmUpMutex_);
    if (warmUp_.joinable()) warmUp_.join();
  }
  // Which system each port is on; an entry whose ports are gone is no instrument found.
  std::vector<MidiDeviceRef> inputs, outputs;
  try {
    std::tie(inputs, outputs) = pool_->Devices();
  } catch (const RtMidiError&) {
  }
  const size_t entries = asked.size();
  std::vector<std::optional<InquiryReply>> replies(entries);
  std::mutex repliesMutex;
  std::condition_variable replied;
  size_t waiting = 0;
  std::vector<std::thread> askers;
  struct Asked {
    size_t entry;
    MidiDeviceRef input, output;
  };
  std::vector<Asked> asking;
  for (size_t i = 0; i < entries; ++i) {
    const std::optional<MidiDeviceRef> input = FindDevice(inputs, asked[i].input);
    const std::optional<MidiDeviceRef> output = FindDevice(outputs, asked[i].output);
    if (input && output) asking.push_back({i, *input, *output});
  }
  // Counted before any asker starts, which counts down.
  waiting = asking.size();
  for (const Asked& a : asking) {
    askers.emplace_back([&, a] {
      Ask(*pool_, a.input, a.output, replyWait_, [&](std::optional<InquiryReply> reply) {
        std::lock_guard lock(repliesMutex);
        replies[a.entry] = reply;
        if (--waiting == 0) replied.notify_all();
      });
    });
  }
  std::vector<FoundInstrument> found;
  {
    std::unique_lock lock(repliesMutex);
    replied.wait(lock, [&] { return waiting == 0; });
    for (size_t i = 0; i < entries; ++i)
      if (replies[i]) found.push_back({asked[i].name, *replies[i]});
  }
  {
    std::lock_guard lock(mutex_);
    if (generation == generation_) done(std::move(found));
  }
  // The ports close after the answer is out.
  for (std::thread& asker : askers) asker.join();
}

}  // namespace vexmora
