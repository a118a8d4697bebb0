// Notes on the paced output: whole messages after the System Exclusive ones that await no
// answer, and the last messages that closing sends in place of what is queued.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "NoteMessages.h"
#include "PacedOutput.h"
#include "PacedSender.h"
#include "SysExBytes.h"

namespace vexmora {
namespace {

using namespace std::chrono_literals;

std::vector<uint8_t> Change(uint8_t n) { return {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0, n, 0, 0, 0, 0, 0xF7}; }

// An instrument that answers each System Exclusive message at once, as it arrives, and
// nothing else: notes are never answered.
struct AnsweringWire {
  InstrumentAnswers answers;
  std::mutex mutex;
  std::vector<std::vector<uint8_t>> got;

  PacedSender::Wire Fn() {
    return [this](const std::vector<uint8_t>& m) {
      {
        std::lock_guard lock(mutex);
        got.push_back(m);
      }
      if (m.front() == kSysExStart) answers.Record(InstrumentAnswer::Completed);
    };
  }
  std::vector<std::vector<uint8_t>> Got() {
    std::lock_guard lock(mutex);
    return got;
  }
};

void Enqueue(PacedSender& sender, const std::vector<uint8_t>& m) { sender.Enqueue(m.data(), m.size()); }

TEST(PacedNotes, ANoteAwaitsNoAnswerAndTheAnswersPaceGoesOn) {
  AnsweringWire wire;
  // An answer waited for in vain would hold each note for a minute.
  PacedSender sender(wire.Fn(), wire.answers, Pacing{320us, 60s, 3});
  const std::vector<std::vector<uint8_t>> sent = {Change(1), Change(2),          BuildNoteOn(1, 60, 100),
                                                  BuildNoteOn(1, 64, 100), BuildNoteOff(1, 60), BuildNoteOff(1, 64),
                                                  Change(3), BuildAllNotesOff(1), Change(4)};
  for (const auto& m : sent) Enqueue(sender, m);
  ASSERT_TRUE(sender.WaitUntilIdle(10s));
  EXPECT_EQ(wire.Got(), sent);
  EXPECT_EQ(sender.AnswerTimeouts(), 0u);
  EXPECT_EQ(sender.Pace(), OutputPace::Answers);
  EXPECT_TRUE(wire.answers.TakeRefusals().empty());
}

TEST(PacedNotes, DroppingWhatIsQueuedLetsLaterMessagesGo) {
  AnsweringWire wire;
  PacedSender sender(wire.Fn(), wire.answers, Pacing{std::chrono::microseconds(1000), 100ms});  // 13 ms a change
  for (uint8_t n = 0; n < 50; ++n) Enqueue(sender, Change(n));
  const size_t dropped = sender.DropQueued();
  Enqueue(sender, BuildNoteOff(1, 60));
  ASSERT_TRUE(sender.WaitUntilIdle(5s));
  const auto got = wire.Got();
  EXPECT_GT(dropped, 40u);
  EXPECT_EQ(got.size() + dropped, 51u);
  EXPECT_EQ(got.back(), BuildNoteOff(1, 60));
}

// A system's port over the recording wire.
class RecordingOutput : public PacedOutput {
 public:
  explicit RecordingOutput(AnsweringWire& wire, Pacing pacing) : PacedOutput(wire.answers, pacing), wire_(wire) {}
  ~RecordingOutput() override { Close(); }
  int wireClosed = 0;
  std::vector<std::string> ListDevices() override { return {"Triton:MIDI In"}; }

 protected:
  std::optional<PacedSender::Wire> OpenWire(const std::string&, std::string&) override { return wire_.Fn(); }
  void CloseWire() override { ++wireClosed; }

 private:
  AnsweringWire& wire_;
};

TEST(PacedNotes, ClosingAfterLastMessagesSendsThemInPlaceOfTheQueueBeforeTheWireGoes) {
  AnsweringWire wire;
  RecordingOutput out(wire, Pacing{std::chrono::microseconds(1000), 100ms});
  out.SetDevice("Triton:MIDI In");
  ASSERT_TRUE(out.Open());
  for (uint8_t n = 0; n < 50; ++n) {
    const auto m = Change(n);
    out.SendSysEx(m.data(), m.size());
  }
  const std::vector<std::vector<uint8_t>> last = {BuildNoteOff(3, 60), BuildNoteOff(3, 67), BuildAllNotesOff(3)};
  const size_t dropped = out.CloseAfter(last);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(out.wireClosed, 1);
  const auto got = wire.Got();
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(std::vector(got.end() - 3, got.end()), last);
  EXPECT_EQ(got.size() - 3 + dropped, 50u);
  EXPECT_EQ(out.CloseAfter(last), 0u);  // closed: nothing more goes
  EXPECT_EQ(wire.Got().size(), got.size());
}

}  // namespace
}  // namespace vexmora
