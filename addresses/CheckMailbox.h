#pragma once
// The address check runs on a thread of its own, and the page's thread owns the ports: the
// check hands each message it wants sent to this mailbox and waits; the page sends it and
// passes on what the instrument says back. Stopping ends every wait at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "AddressCheck.h"

namespace vexmora {

class CheckMailbox : public CheckLink {
 public:
  // A dump takes a cable 0.2 s.
  static constexpr std::chrono::milliseconds kDumpWait{2000};

  // `posted` is called on the check's thread whenever a message waits to be sent: the page
  // posts itself a call to TakeOutgoing.
  CheckMailbox(int channel, std::function<void()> posted);

  // The check's side.
  InstrumentAnswer Send(const std::vector<uint8_t>& message, std::chrono::milliseconds wait) override;
  std::optional<ProgramRecord> Dump() override;

  // The page's side: the message to send now, if one waits; its wait starts once taken.
  std::optional<std::vector<uint8_t>> TakeOutgoing();
  // Everything the instrument sends while the check runs: an answer or a dump ends the wait.
  void Heard(const uint8_t* bytes, size_t length);
  // Ends every wait now and from now on, with no answer and no dump.
  void Close();

 private:
  enum class Waiting { Nothing, Answer, Dump };
  // Posts the message and waits until Heard or Close ends the wait, or `wait` has passed since it was taken.
  void Exchange(std::vector<uint8_t> message, Waiting what, std::chrono::milliseconds wait,
                std::unique_lock<std::mutex>& lock);

  const int channel_;
  std::function<void()> posted_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::vector<uint8_t>> outgoing_;
  bool taken_ = false;
  Waiting waiting_ = Waiting::Nothing;
  InstrumentAnswer answer_ = InstrumentAnswer::None;
  std::optional<ProgramRecord> dump_;
  bool closed_ = false;
};

}  // namespace vexmora
