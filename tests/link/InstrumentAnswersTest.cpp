// Which message each answer of the instrument answers: the oldest one still awaiting an answer
// whose time has not run out, a dump request answered by its dump.
#include <gtest/gtest.h>

#include "InstrumentAnswers.h"

namespace vexmora {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::vector<uint8_t> Change(uint8_t id, uint8_t value = 0) {
  const ParamChangeBytes m = BuildParamChange(id, 0, value);
  return {m.begin(), m.end()};
}

const auto kLater = [] { return Clock::now() + 1h; };
const auto kGone = [] { return Clock::now() - 1s; };  // an answer that did not come in time

TEST(InstrumentAnswers, AnswersInOrderFindTheMessagesInFlightTheyRefuse) {
  struct Case {
    const char* what;
    std::vector<bool> inTime;              // per message sent: whether its answer may still come
    std::vector<InstrumentAnswer> answers;  // as they come, in order
    std::vector<std::pair<InstrumentAnswer, uint8_t>> refused;  // answer and the message's ID
  };
  const auto C = InstrumentAnswer::Completed, L = InstrumentAnswer::LoadError, F = InstrumentAnswer::FormatError;
  const std::vector<Case> cases = {
      {"one in flight, refused", {true}, {L}, {{L, 0}}},
      {"several in flight at cable pace", {true, true, true, true}, {C, L, C, F}, {{L, 1}, {F, 3}}},
      {"the first had no answer in time", {false, true, true}, {L, C}, {{L, 1}}},
      {"a format error", {true, true}, {F, C}, {{F, 0}}},
      {"more answers than messages", {true}, {C, L}, {}},
  };
  for (const Case& c : cases) {
    InstrumentAnswers answers;
    for (size_t i = 0; i < c.inTime.size(); ++i)
      answers.Expect(Change(static_cast<uint8_t>(i)), c.inTime[i] ? kLater() : kGone());
    for (InstrumentAnswer a : c.answers) answers.Record(a);
    std::vector<std::pair<InstrumentAnswer, uint8_t>> refused;
    for (const Refusal& r : answers.TakeRefusals()) refused.emplace_back(r.answer, r.message[7]);
    EXPECT_EQ(refused, c.refused) << c.what;
    EXPECT_TRUE(answers.TakeRefusals().empty()) << c.what;
  }
}

TEST(InstrumentAnswers, AnAddressTakenAfterItsRefusalIsSaidOnceAndARestartForgetsRefusals) {
  InstrumentAnswers answers;
  for (uint8_t value : {1, 2, 3}) answers.Expect(Change(5, value), kLater());
  answers.Expect(Change(6), kLater());
  for (auto a : {InstrumentAnswer::LoadError, InstrumentAnswer::Completed, InstrumentAnswer::Completed,
                 InstrumentAnswer::Completed})
    answers.Record(a);
  const std::vector<Refusal> news = answers.TakeRefusals();
  ASSERT_EQ(news.size(), 2u);
  EXPECT_EQ(news[0].answer, InstrumentAnswer::LoadError);
  EXPECT_EQ(news[0].message, Change(5, 1));
  EXPECT_EQ(news[1].answer, InstrumentAnswer::Completed);  // the address stands refused no longer
  EXPECT_EQ(news[1].message, Change(5, 2));

  answers.Expect(Change(7), kLater());
  answers.Record(InstrumentAnswer::LoadError);
  answers.Expect(Change(8), kLater());
  answers.Restart();  // a new connection: the refusal and the message in flight were the last one's
  answers.Record(InstrumentAnswer::LoadError);
  EXPECT_TRUE(answers.TakeRefusals().empty());
}

TEST(InstrumentAnswers, ADumpAnswersTheDumpRequestAwaitingItAndNothingElse) {
  InstrumentAnswers answers;
  const std::vector<uint8_t> request = BuildProgramDumpRequest(3);
  const std::vector<uint8_t> dump = {0xF0, 0x42, 0x32, 0x50, 0x40, 0x00, 0x01, 0x02, 0xF7};
  answers.Hear(dump.data(), dump.size(), 3);  // chosen on the instrument: nothing asked for it
  answers.Expect(Change(1), kLater());
  answers.Hear(dump.data(), dump.size(), 3);  // a parameter change awaits Data Load Completed
  EXPECT_EQ(answers.Total(), 0u);

  const std::vector<uint8_t> completed = BuildAnswer(InstrumentAnswer::Completed, 3);
  answers.Hear(completed.data(), completed.size(), 3);
  answers.Expect(request, kLater());
  answers.Hear(dump.data(), dump.size(), 4);  // another channel's
  EXPECT_EQ(answers.Total(), 1u);
  answers.Hear(dump.data(), dump.size(), 3);
  EXPECT_EQ(answers.Total(), 2u);
  EXPECT_EQ(answers.Dumps(), 1u);

  // A refused dump request is a refusal like any other.
  answers.Expect(request, kLater());
  const std::vector<uint8_t> refused = BuildAnswer(InstrumentAnswer::LoadError, 3);
  answers.Hear(refused.data(), refused.size(), 3);
  const std::vector<Refusal> news = answers.TakeRefusals();
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0].message, request);
}

}  // namespace
}  // namespace vexmora
