#include "JackInquiry.h"

#include <optional>

#include "Errors.h"
#include "SysExBytes.h"

namespace vexmora {

namespace {
// How often the answers are looked for while the reply wait runs.
constexpr std::chrono::milliseconds kLook{1};

struct Asking {
  size_t entry;
  std::unique_ptr<JackSession::Port> in, out;
  std::optional<InquiryReply> reply;
};
}  // namespace

JackInquiry::JackInquiry(JackSession& session, std::chrono::milliseconds replyWait)
    : session_(session), replyWait_(replyWait) {}

JackInquiry::~JackInquiry() {
  Cancel();
  runs_.JoinAll();  // not under mutex_, which a run takes to hand over its answer
}

void JackInquiry::Start(std::vector<DeviceEntry> entries, Done done) {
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

void JackInquiry::Cancel() {
  std::lock_guard lock(mutex_);
  ++generation_;
}

void JackInquiry::Run(uint64_t generation, const std::vector<DeviceEntry>& entries, const Done& done) {
  std::vector<Asking> asking;
  for (size_t i = 0; i < entries.size(); ++i) {
    try {
      Asking a{i, session_.OpenInput("Inquiry In", entries[i].input, true),
               session_.OpenOutput("Inquiry Out", entries[i].output, true), std::nullopt};
      asking.push_back(std::move(a));
    } catch (const Error&) {
      // A device that cannot be opened is no instrument found.
    }
  }
  const std::vector<uint8_t> inquiry = BuildDeviceInquiry();
  for (Asking& a : asking) a.out->Put(inquiry.data(), inquiry.size());
  const auto end = std::chrono::steady_clock::now() + replyWait_;
  for (size_t waiting = asking.size(); waiting > 0 && std::chrono::steady_clock::now() < end;) {
    for (Asking& a : asking) {
      if (a.reply) continue;
      while (std::optional<std::vector<uint8_t>> heard = a.in->Take()) {
        a.reply = ParseInquiryReply(heard->data(), heard->size());
        if (a.reply) {
          --waiting;
          break;
        }
      }
    }
    if (waiting > 0) std::this_thread::sleep_for(kLook);
  }
  std::vector<FoundInstrument> found;
  for (const Asking& a : asking)
    if (a.reply) found.push_back({entries[a.entry].name, *a.reply});
  {
    std::lock_guard lock(mutex_);
    if (generation == generation_) done(std::move(found));
  }
  // The ports close after the answer is out.
}

}  // namespace vexmora
