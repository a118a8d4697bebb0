// The stand-in's transport on the test run's JACK server, with a handler of the test's own
// in the stand-in's place: whole messages in with the time they arrived, each answer out
// after its delay and in order, and ports that go away once the last answer has left.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <mutex>

#include "InstrumentClient.h"
#include "JackQuery.h"
#include "StandInPorts.h"

namespace vexmora {
namespace {

using namespace std::chrono_literals;
// How long a test waits for what must come: long, since a loaded machine may starve the server.
constexpr std::chrono::milliseconds kEventWait = 20s;
using Bytes = std::vector<unsigned char>;
using test::InstrumentClient;
using test::PortThere;

std::string UniqueName() {
  static int n = 0;
  return "Ports Test " + std::to_string(getpid()) + "-" + std::to_string(++n);
}

// The transport with a handler that answers as told and notes what it got.
struct Transport {
  std::mutex mutex;
  std::vector<Bytes> received;
  std::vector<std::string> log;
  std::function<Reaction(const Bytes&)> react;
  StandInPorts ports;
  InstrumentClient client;

  explicit Transport(std::function<Reaction(const Bytes&)> reaction)
      : react(std::move(reaction)),
        ports(
            UniqueName(),
            [this](const uint8_t* bytes, size_t length, StandInPorts::Clock::time_point) {
              Bytes message(bytes, bytes + length);
              {
                std::lock_guard lock(mutex);
                received.push_back(message);
              }
              return react(message);
            },
            [this](const std::string& line) {
              std::lock_guard lock(mutex);
              log.push_back(line);
            }),
        client("Ports Test Client", Client(ports)) {
    ports.Start();
  }
  static std::string Client(const StandInPorts& p) { return p.InPortName().substr(0, p.InPortName().rfind(':')); }
  std::vector<Bytes> Received() {
    std::lock_guard lock(mutex);
    return received;
  }
};

Bytes Message(unsigned char tag, size_t length = 6) {
  Bytes m(length, tag);
  m.front() = 0xF0;
  m.back() = 0xF7;
  return m;
}

Reaction Send(std::vector<Outgoing> send) { return Reaction{std::move(send), {}, false}; }

TEST(StandInPorts, OpensOnJackUnderItsName) {
  Transport t([](const Bytes&) { return Reaction{}; });
  EXPECT_EQ(t.ports.SystemName(), "JACK");
  EXPECT_TRUE(PortThere(t.ports.InPortName()));
  EXPECT_TRUE(PortThere(t.ports.OutPortName()));
  EXPECT_EQ(t.ports.OutPortName(), Transport::Client(t.ports) + ":MIDI Out");
  EXPECT_TRUE(t.client.Connected());
}

TEST(StandInPorts, AnswersLeaveAfterTheirDelaysInTheOrderTheyFallDue) {
  Transport t([](const Bytes& m) {
    return Send({{Message(0x01), 200ms}, {Message(0x02), 0ms}, {Message(m[1]), 200ms}});
  });
  ASSERT_TRUE(t.client.Connected());
  const auto sent = t.client.Send(Message(0x33));
  ASSERT_TRUE(t.client.WaitFor([](const Bytes& b) { return b[1] == 0x33; }, kEventWait));
  const auto got = t.client.Received();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].bytes, Message(0x02));
  EXPECT_EQ(got[1].bytes, Message(0x01));
  EXPECT_EQ(got[2].bytes, Message(0x33));
  EXPECT_GE(got[1].at - sent, 200ms);
  EXPECT_LT(got[0].at, got[1].at);
}

// More than one cycle of JACK's MIDI buffer holds: each still whole, in order, none lost.
TEST(StandInPorts, ManyLongAnswersAllArriveWhole) {
  constexpr size_t kCount = 200, kLength = 625;
  Transport t([](const Bytes&) {
    std::vector<Outgoing> send;
    for (size_t i = 0; i < kCount; ++i) send.push_back({Message(static_cast<unsigned char>(i % 128), kLength), 0ms});
    return Send(send);
  });
  ASSERT_TRUE(t.client.Connected());
  t.client.Send(Message(0x10));
  ASSERT_TRUE(t.client.WaitFor([](const Bytes&) { return true; }, 10s, kCount - 1));
  const auto got = t.client.Received();
  for (size_t i = 0; i < kCount; ++i)
    EXPECT_EQ(got[i].bytes, Message(static_cast<unsigned char>(i % 128), kLength)) << i;
}

// A JACK client of the test that writes the events it is given, one cycle each, as a
// sender that splits a long message would.
class RawSender {
 public:
  explicit RawSender(const std::string& to) {
    client_ = jack_client_open("Ports Test Raw", JackNoStartServer, nullptr);
    if (!client_) return;
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client_, &RawSender::Process, this);
    ok_ = port_ && jack_activate(client_) == 0 && jack_connect(client_, jack_port_name(port_), to.c_str()) == 0;
  }
  ~RawSender() {
    if (client_) jack_client_close(client_);
  }
  bool Ok() const { return ok_; }
  // Each event goes out in a cycle of its own; waits until all have.
  void Send(const std::vector<Bytes>& events) {
    {
      std::lock_guard lock(mutex_);
      events_ = events;
      next_ = 0;
    }
    while (written_ < events.size()) std::this_thread::sleep_for(1ms);
    written_ = 0;
  }

 private:
  static int Process(jack_nframes_t frames, void* arg) {
    auto* self = static_cast<RawSender*>(arg);
    void* buffer = jack_port_get_buffer(self->port_, frames);
    jack_midi_clear_buffer(buffer);
    std::unique_lock lock(self->mutex_, std::try_to_lock);
    if (!lock || self->next_ >= self->events_.size()) return 0;
    const Bytes& e = self->events_[self->next_++];
    jack_midi_event_write(buffer, 0, e.data(), e.size());
    ++self->written_;
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  bool ok_ = false;
  std::mutex mutex_;
  std::vector<Bytes> events_;
  size_t next_ = 0;
  std::atomic<size_t> written_{0};
};

TEST(StandInPorts, TakesEachSystemExclusiveMessageWholeAndTheNotesAsTheyCome) {
  Transport t([](const Bytes&) { return Reaction{}; });
  RawSender raw(t.ports.InPortName());
  ASSERT_TRUE(raw.Ok());
  const Bytes whole = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x01, 0x4C, 0x00, 0x07, 0x00, 0x01, 0xF7};
  raw.Send({
      {0x90, 60, 100},  // a note, which the stand-in logs
      {0xF0, 0x42, 0x30, 0x50, 0x41},
      {0xF8},
      {0x03, 0x01, 0x4C, 0x00},
      {0x07, 0x00, 0x01, 0xF7},  // split, a clock between
      {0xF0, 0x42, 0x30},
      {0x90, 60, 0},                         // breaks it off: a status byte
      {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7},  // whole in one event
  });
  for (int i = 0; i < 300 && t.Received().size() < 4; ++i) std::this_thread::sleep_for(10ms);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(t.Received(),
            (std::vector<Bytes>{{0x90, 60, 100}, whole, {0x90, 60, 0}, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}}));
}

TEST(StandInPorts, GoingAwaySendsTheLastAnswerThenClosesThePorts) {
  Transport t([](const Bytes& m) {
    Reaction r = Send({{Message(m[1]), 100ms}});
    r.goneAway = m[1] == 0x02;
    return r;
  });
  ASSERT_TRUE(t.client.Connected());
  const std::string in = t.ports.InPortName();
  t.client.Send(Message(0x01));
  t.client.Send(Message(0x02));
  ASSERT_TRUE(t.client.WaitFor([](const Bytes& b) { return b[1] == 0x02; }, kEventWait));
  for (int i = 0; i < 300 && t.ports.Ended() == StandInPorts::End::Running; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(t.ports.Ended(), StandInPorts::End::GoneAway);
  EXPECT_FALSE(PortThere(in));
  t.client.Send(Message(0x03));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(t.Received().size(), 2u);
}

// The handler hears when each message reached the port, and the watcher when each answer was
// handed to it: the times a test of the link measures with.
TEST(StandInPorts, TheHandlerHearsWhenAMessageArrivedAndTheWatcherWhenItsAnswerLeft) {
  using Clock = StandInPorts::Clock;
  std::mutex mutex;
  std::vector<Clock::time_point> arrived, left;
  StandInPorts ports(
      UniqueName(),
      [&](const uint8_t*, size_t, Clock::time_point at) {
        std::lock_guard lock(mutex);
        arrived.push_back(at);
        return Send({{Message(0x01), 50ms}});
      },
      [](const std::string&) {},
      [&](const std::vector<uint8_t>&, Clock::time_point at) {
        std::lock_guard lock(mutex);
        left.push_back(at);
      });
  InstrumentClient client("Ports Test Client", Transport::Client(ports));
  ports.Start();
  ASSERT_TRUE(client.Connected());
  const auto sent = client.Send(Message(0x33));
  const auto answer = client.WaitFor([](const Bytes& b) { return b[1] == 0x01; }, kEventWait);
  ASSERT_TRUE(answer);
  std::lock_guard lock(mutex);
  ASSERT_EQ(arrived.size(), 1u);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_GT(arrived[0], sent);
  EXPECT_GE(left[0] - arrived[0], 50ms);
  EXPECT_LT(left[0], answer->at);
}

// Another client hears that the ports went only once they are gone, as an unplugged device's
// do: a program that looks them up by name on that news finds them no more.
TEST(StandInPorts, OtherClientsHearThatThePortsWentOnceTheyAreGone) {
  struct Watcher {
    jack_client_t* client = jack_client_open("Ports Test Watcher", JackNoStartServer, nullptr);
    std::string name;
    jack_port_t* port = nullptr;
    std::atomic<int> heard{0}, foundOnNews{0};
    static void OnRegistration(jack_port_id_t id, int registered, void* arg) {
      auto* self = static_cast<Watcher*>(arg);
      if (registered || jack_port_by_id(self->client, id) != self->port) return;
      self->foundOnNews += jack_port_by_name(self->client, self->name.c_str()) != nullptr;
      ++self->heard;
    }
    ~Watcher() {
      if (client) jack_client_close(client);
    }
  } watcher;
  ASSERT_TRUE(watcher.client);
  auto ports = std::make_unique<StandInPorts>(
      UniqueName(), [](const uint8_t*, size_t, StandInPorts::Clock::time_point) { return Reaction{}; },
      [](const std::string&) {});
  ports->Start();
  watcher.name = ports->InPortName();
  watcher.port = jack_port_by_name(watcher.client, watcher.name.c_str());
  ASSERT_TRUE(watcher.port);
  jack_set_port_registration_callback(watcher.client, &Watcher::OnRegistration, &watcher);
  ASSERT_EQ(jack_activate(watcher.client), 0);
  ports.reset();
  for (int i = 0; i < 300 && watcher.heard == 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_GE(watcher.heard.load(), 1);
  EXPECT_EQ(watcher.foundOnNews.load(), 0);
  EXPECT_FALSE(PortThere(watcher.name));
}

// Ports closed the moment an answer has arrived: it is heard once, not again in each cycle
// until the ports are gone.
TEST(StandInPorts, ClosedRightAfterAnAnswerItIsHeardOnce) {
  auto ports = std::make_unique<StandInPorts>(
      UniqueName(),
      [](const uint8_t*, size_t, StandInPorts::Clock::time_point) {
        return Send({{Message(0x01), 0ms}});
      },
      [](const std::string&) {});
  InstrumentClient client("Ports Test Client", Transport::Client(*ports));
  ports->Start();
  ASSERT_TRUE(client.Connected());
  client.Send(Message(0x33));
  ASSERT_TRUE(client.WaitFor([](const Bytes&) { return true; }, kEventWait));
  ports.reset();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(client.Count(), 1u);
}

TEST(StandInPorts, FrontPanelCommandsRunOnTheWorkerAndTheirAnswersGoOut) {
  std::atomic<std::thread::id> handler{};
  Transport t([&](const Bytes&) {
    handler = std::this_thread::get_id();
    return Send({{Message(0x01), 0ms}});
  });
  ASSERT_TRUE(t.client.Connected());
  t.client.Send(Message(0x01));
  ASSERT_TRUE(t.client.WaitFor([](const Bytes& b) { return b[1] == 0x01; }, kEventWait));
  std::atomic<std::thread::id> command{};
  t.ports.Command([&] {
    command = std::this_thread::get_id();
    return Send({{Message(0x05), 0ms}});
  });
  ASSERT_TRUE(t.client.WaitFor([](const Bytes& b) { return b[1] == 0x05; }, kEventWait));
  EXPECT_EQ(command.load(), handler.load());
  EXPECT_NE(command.load(), std::this_thread::get_id());
}

}  // namespace
}  // namespace vexmora
