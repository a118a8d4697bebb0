// The output's sender thread against a wire that records what it gets and when.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "PacedSender.h"

namespace vexmora {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Wire {
  std::mutex mutex;
  std::vector<std::vector<uint8_t>> got;
  std::vector<Clock::time_point> at;
  std::function<void(const std::vector<uint8_t>&)> also;
  PacedSender::Wire Fn() {
    return [this](const std::vector<uint8_t>& m) {
      {
        std::lock_guard lock(mutex);
        got.push_back(m);
        at.push_back(Clock::now());
      }
      if (also) also(m);
    };
  }
};

std::vector<uint8_t> Message(uint8_t n) { return {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0, n, 0, 0, 0, 0, 0xF7}; }

TEST(PacedSender, SendsEverythingInOrderNoFasterThanTheCable) {
  InstrumentAnswers answers;
  Wire wire;
  PacedSender sender(wire.Fn(), answers);
  for (uint8_t n = 0; n < 40; ++n) {
    auto m = Message(n);
    sender.Enqueue(m.data(), m.size());
  }
  EXPECT_EQ(sender.Drain(2s), 0u);
  ASSERT_EQ(wire.got.size(), 40u);
  for (uint8_t n = 0; n < 40; ++n) EXPECT_EQ(wire.got[n][7], n);
  // The wire notes its time a moment after the sender's own clock, which a loaded machine
  // stretches; over the whole batch the pace is the cable's.
  for (size_t i = 1; i < wire.at.size(); ++i) EXPECT_GE(wire.at[i] - wire.at[i - 1], 13 * 320us - 500us);
  EXPECT_GE(wire.at.back() - wire.at.front(), 39 * 13 * 320us - 500us);
  EXPECT_EQ(sender.Sent(), 40u);
  EXPECT_EQ(sender.Waiting(), 0u);
}

TEST(PacedSender, OnceTheInstrumentAnswersEachMessageWaitsForItsAnswer) {
  InstrumentAnswers answers;
  answers.Record(InstrumentAnswer::Completed);  // it has answered before
  Wire wire;
  // The instrument answers every message after 20 ms.
  std::vector<std::thread> replies;
  wire.also = [&](const std::vector<uint8_t>&) {
    replies.emplace_back([&] {
      std::this_thread::sleep_for(20ms);
      answers.Record(InstrumentAnswer::Completed);
    });
  };
  {
    PacedSender sender(wire.Fn(), answers);
    for (uint8_t n = 0; n < 6; ++n) {
      auto m = Message(n);
      sender.Enqueue(m.data(), m.size());
    }
    EXPECT_EQ(sender.Drain(2s), 0u);
  }
  for (auto& t : replies) t.join();
  ASSERT_EQ(wire.got.size(), 6u);
  // Each message waits for the answer to the one before it.
  for (size_t i = 1; i < wire.at.size(); ++i) EXPECT_GE(wire.at[i] - wire.at[i - 1], 19ms) << i;
}

TEST(PacedSender, ASilentInstrumentIsWaitedForAtMostTheAnswerTime) {
  InstrumentAnswers answers;
  answers.Record(InstrumentAnswer::Completed);  // it answered once, long ago
  Wire wire;
  PacedSender sender(wire.Fn(), answers, Pacing{320us, 30ms});
  for (uint8_t n = 0; n < 4; ++n) {
    auto m = Message(n);
    sender.Enqueue(m.data(), m.size());
  }
  EXPECT_EQ(sender.Drain(2s), 0u);
  ASSERT_EQ(wire.got.size(), 4u);
  for (size_t i = 1; i < wire.at.size(); ++i) {
    EXPECT_GE(wire.at[i] - wire.at[i - 1], 29ms);
    EXPECT_LT(wire.at[i] - wire.at[i - 1], 200ms);
  }
}

TEST(PacedSender, DrainingDropsWhatCannotLeaveInTimeAndCountsFailures) {
  InstrumentAnswers answers;
  Wire wire;
  wire.also = [](const std::vector<uint8_t>& m) {
    if (m[7] == 1) throw std::runtime_error("gone");
  };
  PacedSender sender(wire.Fn(), answers, Pacing{std::chrono::microseconds(1000), 100ms});  // 13 ms a message
  for (uint8_t n = 0; n < 50; ++n) {
    auto m = Message(n);
    sender.Enqueue(m.data(), m.size());
  }
  size_t dropped = sender.Drain(60ms);
  EXPECT_GT(dropped, 30u);
  EXPECT_EQ(sender.Waiting(), 0u);
  EXPECT_EQ(sender.Sent() + sender.Failed() + dropped, 50u);
  EXPECT_EQ(sender.Failed(), 1u);
}

}  // namespace
}  // namespace vexmora
