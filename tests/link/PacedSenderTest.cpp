// The output's sender thread against a wire that records what it gets and when, and an
// instrument played by the test that answers, lags, falls silent or goes away.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "MidiErrors.h"
#include "PacedSender.h"
#include "ProgramDump.h"
#include "SysExBytes.h"

namespace vexmora {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::vector<uint8_t> Message(uint8_t n) { return {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0, n, 0, 0, 0, 0, 0xF7}; }

// The wire and, behind it, an instrument that answers each message after `delay` (the
// first `answerFirst` of them), so the test can tell which answers were out when a message left.
// It answers in order, as the instrument does: with `answer`'s answer for each message (none for
// None), Data Load Completed unless told, and a dump request with its dump.
struct Instrument {
  InstrumentAnswers answers;
  std::chrono::milliseconds delay{0};
  size_t answerFirst = 0;
  std::function<void(uint8_t)> fail;  // may throw for a message
  std::function<InstrumentAnswer(uint8_t)> answer;

  std::mutex mutex;
  std::condition_variable due;
  std::vector<uint8_t> got;  // the ID byte of each message, FFh for a dump request
  std::vector<Clock::time_point> at;
  // For the answered messages, in order: when the answer started to be heard, and when the
  // hearing was done (a loaded machine may hold the answering thread in between).
  std::vector<Clock::time_point> hearingAt;
  std::vector<Clock::time_point> answeredAt;
  struct Reply {
    Clock::time_point at;
    size_t index;
    std::vector<uint8_t> bytes;
  };
  std::deque<Reply> replies;
  bool closing = false;
  std::thread replier{[this] { GiveAnswers(); }};

  ~Instrument() {
    {
      std::lock_guard lock(mutex);
      closing = true;
    }
    due.notify_all();
    replier.join();
  }
  PacedSender::Wire Fn() {
    return [this](const std::vector<uint8_t>& m) {
      const uint8_t id = IsProgramDumpRequest(m.data(), m.size(), 1) ? 0xFF : m[7];
      if (fail) fail(id);
      std::lock_guard lock(mutex);
      got.push_back(id);
      at.push_back(Clock::now());
      if (got.size() > answerFirst) return;
      std::vector<uint8_t> bytes = id == 0xFF ? std::vector<uint8_t>{0xF0, 0x42, 0x30, 0x50, 0x40, 0x00, 0xF7}
                                              : BuildAnswer(answer ? answer(id) : InstrumentAnswer::Completed, 1);
      if (bytes.empty()) return;
      replies.push_back({Clock::now() + delay, got.size() - 1, std::move(bytes)});
      due.notify_all();
    };
  }
  // Until every answer due has been given.
  void WaitForReplies() {
    std::unique_lock lock(mutex);
    due.wait(lock, [this] { return replies.empty(); });
  }
  // How many messages had been sent and not yet answered when message i left.
  size_t InFlightAt(size_t i) {
    std::lock_guard lock(mutex);
    size_t open = 0;
    for (size_t j = 0; j < i; ++j)
      if (j >= hearingAt.size() || hearingAt[j] > at[i]) ++open;
    return open;
  }

 private:
  void GiveAnswers() {
    std::unique_lock lock(mutex);
    for (;;) {
      due.wait(lock, [this] { return closing || !replies.empty(); });
      if (closing) return;
      const Clock::time_point when = replies.front().at;
      if (due.wait_until(lock, when, [this] { return closing; })) return;
      Reply r = std::move(replies.front());
      if (answeredAt.size() <= r.index) {
        hearingAt.resize(r.index + 1);
        answeredAt.resize(r.index + 1);
      }
      hearingAt[r.index] = Clock::now();
      lock.unlock();
      answers.Hear(r.bytes.data(), r.bytes.size(), 1);
      lock.lock();
      answeredAt[r.index] = Clock::now();
      replies.pop_front();
      due.notify_all();
    }
  }
};

void EnqueueMany(PacedSender& sender, int count) {
  for (int n = 0; n < count; ++n) {
    auto m = Message(static_cast<uint8_t>(n));
    sender.Enqueue(m.data(), m.size());
  }
}

// The ID byte of each refused message, with its answer.
std::vector<std::pair<uint8_t, InstrumentAnswer>> Refused(PacedSender& sender) {
  std::vector<std::pair<uint8_t, InstrumentAnswer>> refused;
  for (const Refusal& r : sender.TakeRefusals()) refused.emplace_back(r.message[7], r.answer);
  return refused;
}

TEST(PacedSender, SendsEverythingInOrderNoFasterThanTheCable) {
  Instrument instrument;
  PacedSender sender(instrument.Fn(), instrument.answers);
  EnqueueMany(sender, 40);
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  ASSERT_EQ(instrument.got.size(), 40u);
  for (uint8_t n = 0; n < 40; ++n) EXPECT_EQ(instrument.got[n], n);
  // However late a loaded machine lets the wire note its time, the next message follows it no
  // closer than the cable carries 13 bytes.
  const auto& at = instrument.at;
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 13 * 320us) << i;
  EXPECT_GE(at.back() - at.front(), 39 * 13 * 320us);
  EXPECT_EQ(sender.Sent(), 40u);
  EXPECT_EQ(sender.Waiting(), 0u);
  EXPECT_EQ(sender.Pace(), OutputPace::Cable);
  EXPECT_EQ(sender.AnswerTimeouts(), 0u);
}

TEST(PacedSender, AnswersOfAnEarlierConnectionDoNotMakeItWait) {
  Instrument instrument;
  for (int i = 0; i < 5; ++i) instrument.answers.Record(InstrumentAnswer::Completed);  // another device, before
  PacedSender sender(instrument.Fn(), instrument.answers, Pacing{320us, 200ms});
  EnqueueMany(sender, 10);
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  EXPECT_EQ(sender.Sent(), 10u);
  EXPECT_EQ(sender.AnswerTimeouts(), 0u);
  EXPECT_EQ(sender.Pace(), OutputPace::Cable);
  EXPECT_LT(instrument.at.back() - instrument.at.front(), 200ms);
}

TEST(PacedSender, OnceTheInstrumentAnswersNoMessageLeavesBeforeTheOneBeforeIsAnswered) {
  for (auto delay : {1ms, 20ms, 60ms}) {
    Instrument instrument;
    instrument.delay = delay;
    instrument.answerFirst = 1000;
    {
      // The order is what counts here, not the wait: a wait far above the answers' delay keeps
      // a late wake-up on a loaded machine from counting as a timeout.
      PacedSender sender(instrument.Fn(), instrument.answers, Pacing{320us, 1s});
      EnqueueMany(sender, 30);
      EXPECT_TRUE(sender.WaitUntilIdle(60s));
      EXPECT_EQ(sender.Pace(), OutputPace::Answers);
      EXPECT_EQ(sender.AnswerTimeouts(), 0u);
    }
    ASSERT_EQ(instrument.got.size(), 30u);
    // Until the first answer is heard the output cannot know that answers come; after it,
    // each message leaves with nothing unanswered behind it.
    size_t first = 0;
    while (first < 30 && instrument.at[first] < instrument.answeredAt[0]) ++first;
    ASSERT_LT(first, 25u) << delay.count();
    for (size_t i = first; i < 30; ++i) EXPECT_EQ(instrument.InFlightAt(i), 0u) << delay.count() << " ms, " << i;
  }
}

TEST(PacedSender, AnInstrumentThatFallsSilentIsNoticedAndTheCablePaceResumes) {
  Instrument instrument;
  instrument.delay = 1ms;
  instrument.answerFirst = 5;
  PacedSender sender(instrument.Fn(), instrument.answers, Pacing{320us, 40ms, 3});
  EnqueueMany(sender, 30);
  EXPECT_TRUE(sender.WaitUntilIdle(5s));
  ASSERT_EQ(instrument.got.size(), 30u);
  EXPECT_EQ(sender.AnswerTimeouts(), 3u);
  EXPECT_EQ(sender.Pace(), OutputPace::Cable);
  // Three waits for an answer that does not come, seen on the wire, then the cable's pace to
  // the end: no wait more (a loaded machine may stretch a gap, so the count is the sender's).
  const auto& at = instrument.at;
  int waits = 0;
  for (size_t i = 1; i < at.size(); ++i) waits += at[i] - at[i - 1] >= 39ms;
  EXPECT_GE(waits, 3);

  // It answers again: the next messages wait for it once more.
  instrument.answerFirst = 1000;
  EnqueueMany(sender, 3);
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  EXPECT_EQ(sender.Pace(), OutputPace::Answers);
}

TEST(PacedSender, ARequestAnsweredWithDataAwaitsNoAnswerAndKeepsThePace) {
  // An instrument that answers its parameter changes and sends its dump for each request,
  // as learning the addresses asks for it between the moves.
  Instrument instrument;
  instrument.delay = 1ms;
  instrument.answerFirst = 3;
  PacedSender sender(instrument.Fn(), instrument.answers, Pacing{320us, 40ms, 3});
  EnqueueMany(sender, 3);
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  const std::vector<uint8_t> request = BuildProgramDumpRequest(1);
  for (int i = 0; i < 6; ++i) {
    sender.Enqueue(request.data(), request.size());
    EXPECT_TRUE(sender.WaitUntilIdle(2s));
    const std::vector<uint8_t> dump = BuildProgramDump(ProgramRecord{}, 1);
    instrument.answers.Hear(dump.data(), dump.size(), 1);
  }
  EXPECT_EQ(sender.Sent(), 9u);
  EXPECT_EQ(sender.AnswerTimeouts(), 0u);
  EXPECT_EQ(sender.Pace(), OutputPace::Answers);
}

TEST(PacedSender, ThePaceShowsAnAnswerOrADumpThatCameAfterTheLastMessage) {
  for (bool dump : {false, true}) {
    Instrument instrument;
    PacedSender sender(instrument.Fn(), instrument.answers);
    const std::vector<uint8_t> request = BuildProgramDumpRequest(1);
    sender.Enqueue(request.data(), request.size());
    EXPECT_TRUE(sender.WaitUntilIdle(2s));
    EXPECT_EQ(sender.Pace(), OutputPace::Cable) << dump;
    // Nothing more is sent: the pace says what the next message would find.
    const std::vector<uint8_t> heard =
        dump ? BuildProgramDump(ProgramRecord{}, 1) : BuildAnswer(InstrumentAnswer::Completed, 1);
    instrument.answers.Hear(heard.data(), heard.size(), 1);
    EXPECT_EQ(sender.Pace(), OutputPace::Answers) << dump;
    // The dump is the request's answer.
    EXPECT_EQ(instrument.answers.Total(), 1u);
    EXPECT_EQ(instrument.answers.Dumps(), dump ? 1u : 0u);
  }
}

TEST(PacedSender, EachRefusalNamesTheMessageItAnswersAtEitherPace) {
  const auto L = InstrumentAnswer::LoadError, F = InstrumentAnswer::FormatError;
  struct Case {
    const char* what;
    std::chrono::milliseconds delay;  // 50 ms: several messages leave at cable pace before the first answer
    std::map<uint8_t, InstrumentAnswer> answers;  // the messages not answered with Data Load Completed
    std::vector<std::pair<uint8_t, InstrumentAnswer>> refused;
  };
  const std::vector<Case> cases = {
      {"answers pace", 1ms, {{3, L}, {7, F}}, {{3, L}, {7, F}}},
      {"cable pace, several in flight", 50ms, {{1, L}, {2, L}}, {{1, L}, {2, L}}},
      {"an answer that does not come", 1ms, {{4, InstrumentAnswer::None}, {5, L}}, {{5, L}}},
  };
  for (const Case& c : cases) {
    Instrument instrument;
    instrument.delay = c.delay;
    instrument.answerFirst = 1000;
    instrument.answer = [&c](uint8_t n) {
      auto it = c.answers.find(n);
      return it == c.answers.end() ? InstrumentAnswer::Completed : it->second;
    };
    PacedSender sender(instrument.Fn(), instrument.answers, Pacing{320us, 300ms});
    EnqueueMany(sender, 10);
    EXPECT_TRUE(sender.WaitUntilIdle(10s)) << c.what;
    instrument.WaitForReplies();
    EXPECT_EQ(Refused(sender), c.refused) << c.what;
    if (c.delay == 50ms) {
      EXPECT_GE(instrument.InFlightAt(2), 2u) << "messages 0 and 1 unanswered when 2 left";
    }
  }
}

TEST(PacedSender, ADumpRequestIsAnsweredByItsDump) {
  Instrument instrument;
  instrument.answerFirst = 1000;
  // A wait that ran its course would outlast the test's wait for the queue.
  PacedSender sender(instrument.Fn(), instrument.answers, Pacing{320us, 20s});
  const std::vector<uint8_t> request = BuildProgramDumpRequest(1);
  for (uint8_t n = 0; n < 4; ++n) {
    const std::vector<uint8_t> change = Message(n);
    sender.Enqueue(change.data(), change.size());
    sender.Enqueue(request.data(), request.size());
  }
  EXPECT_TRUE(sender.WaitUntilIdle(10s));
  EXPECT_EQ(sender.AnswerTimeouts(), 0u);
  EXPECT_EQ(sender.Pace(), OutputPace::Answers);
  instrument.WaitForReplies();
  EXPECT_EQ(instrument.answers.Dumps(), 4u);
  EXPECT_EQ(instrument.InFlightAt(7), 0u);  // the last request left after the dump before it had come
}

TEST(PacedSender, AKnobTurnedWhileTheInstrumentIsBusyLeavesItsFirstAndLastValue) {
  // The first position is on the wire while the other 99 are queued: they wait behind it as
  // one message that carries the last of them.
  Instrument instrument;
  instrument.delay = 20ms;
  instrument.answerFirst = 1000;
  std::promise<void> onWire, release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<uint8_t> values;  // written by the sender's thread, read once it is idle
  PacedSender::Wire wire = instrument.Fn();
  PacedSender sender(
      [&](const std::vector<uint8_t>& m) {
        values.push_back(m[11]);
        if (values.size() == 1) {
          onWire.set_value();
          released.wait();
        }
        wire(m);
      },
      instrument.answers);
  std::vector<uint8_t> position = Message(7);
  sender.Enqueue(position.data(), position.size());
  onWire.get_future().wait();
  for (uint8_t value = 1; value < 100; ++value) {
    position[11] = value;
    sender.Enqueue(position.data(), position.size());
  }
  EXPECT_EQ(sender.Waiting(), 2u);
  release.set_value();
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  EXPECT_EQ(values, (std::vector<uint8_t>{0, 99}));
  EXPECT_EQ(sender.Sent(), 2u);
  EXPECT_EQ(sender.Replaced(), 98u);
  EXPECT_EQ(sender.Failed(), 0u);
}

TEST(PacedSender, TheFirstFailureEndsTheRunAndIsReportedOnce) {
  Instrument instrument;
  instrument.fail = [](uint8_t n) {
    if (n == 3) throw MidiSystemError("the driver refused it");
  };
  PacedSender sender(instrument.Fn(), instrument.answers);
  EnqueueMany(sender, 50);
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  EXPECT_EQ(instrument.got, (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(sender.Sent(), 3u);
  EXPECT_EQ(sender.Failed(), 47u);
  std::optional<SendFailure> failure = sender.TakeFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "the driver refused it");
  EXPECT_EQ(failure->notSent, 47u);
  EXPECT_FALSE(failure->deviceGone);
  EXPECT_FALSE(sender.TakeFailure());

  // A later run is a run of its own.
  instrument.fail = nullptr;
  EnqueueMany(sender, 2);
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  EXPECT_EQ(sender.Sent(), 5u);
  EXPECT_FALSE(sender.TakeFailure());
}

TEST(PacedSender, FailuresBeforeTheReportAddUpAndADeviceThatIsGoneSaysSo) {
  Instrument instrument;
  instrument.fail = [](uint8_t n) {
    if (n >= 1) throw DeviceGoneError("The MIDI output device \"Triton\" is gone.");
  };
  PacedSender sender(instrument.Fn(), instrument.answers);
  EnqueueMany(sender, 10);
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  EnqueueMany(sender, 4);  // edits made before the failure was shown
  EXPECT_TRUE(sender.WaitUntilIdle(2s));
  std::optional<SendFailure> failure = sender.TakeFailure();
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->deviceGone);
  EXPECT_EQ(failure->reason, "The MIDI output device \"Triton\" is gone.");
  EXPECT_EQ(failure->notSent, 9u + 3u);  // message 0 of the second run went through
  EXPECT_EQ(sender.Sent(), 2u);
}

TEST(PacedSender, StoppingDropsWhatIsQueuedWithoutWaitingForItsTurn) {
  Instrument instrument;
  PacedSender sender(instrument.Fn(), instrument.answers, Pacing{std::chrono::microseconds(1000), 100ms});  // 13 ms
  EnqueueMany(sender, 50);
  std::this_thread::sleep_for(30ms);
  const auto before = Clock::now();
  const size_t dropped = sender.Stop(1s);
  EXPECT_LT(Clock::now() - before, 500ms);  // generous: the message on the wire takes microseconds
  EXPECT_GT(dropped, 40u);
  EXPECT_EQ(sender.Sent() + dropped, 50u);
  EXPECT_EQ(sender.Failed(), 0u);
  EXPECT_EQ(sender.Waiting(), 0u);
  EnqueueMany(sender, 1);  // after the stop nothing goes out
  EXPECT_EQ(sender.Waiting(), 0u);
}

TEST(PacedSender, StoppingEndsAWaitForAnAnswer) {
  Instrument instrument;
  instrument.answerFirst = 1;  // answers the first message, then nothing
  PacedSender sender(instrument.Fn(), instrument.answers, Pacing{320us, 20s});
  EnqueueMany(sender, 3);
  while (instrument.answers.Total() == 0) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);  // message 1 is out and unanswered; message 2 waits
  const auto before = Clock::now();
  EXPECT_EQ(sender.Stop(1s), 1u);
  EXPECT_LT(Clock::now() - before, 900ms);
}

TEST(PacedSender, AWireThatNeverReturnsDoesNotHoldTheStop) {
  Instrument instrument;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  instrument.fail = [released](uint8_t n) {
    if (n == 1) released.wait();
  };
  auto sender = std::make_unique<PacedSender>(instrument.Fn(), instrument.answers);
  EnqueueMany(*sender, 5);
  // The wire's thread fills `got` under the instrument's lock.
  const auto nothingSent = [&instrument] {
    std::lock_guard lock(instrument.mutex);
    return instrument.got.empty();
  };
  while (nothingSent()) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(20ms);
  const auto before = Clock::now();
  EXPECT_EQ(sender->Stop(50ms), 3u);  // messages 2 to 4; message 1 is stuck on the wire
  EXPECT_LT(Clock::now() - before, 1s);
  sender.reset();
  release.set_value();  // the stuck wire returns; its thread ends on its own
  std::this_thread::sleep_for(20ms);
}

}  // namespace
}  // namespace vexmora
