#pragma once
// The device inquiry over several MIDI systems: each entry is asked by the inquiry of the
// system its input is on, all of them at once, and the entries that answered come back in the
// order they were given, once every system's inquiry has ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "DeviceInquiry.h"

namespace vexmora {

class JoinedInquiry : public DeviceInquiry {
 public:
  // The inquiry of a system, made when first needed (it may open objects of its own).
  using InquiryOf = std::function<DeviceInquiry&()>;
  // Which system an entry is on; none: the first.
  using SystemOf = std::function<std::optional<size_t>(const DeviceEntry&)>;

  JoinedInquiry(std::vector<InquiryOf> systems, SystemOf systemOf);
  ~JoinedInquiry() override { Cancel(); }

  void Start(std::vector<DeviceEntry> entries, Done done) override;
  void Cancel() override;

  struct Run;

 private:
  std::vector<InquiryOf> systems_;
  std::vector<DeviceInquiry*> started_;  // the systems' inquiries asked so far
  SystemOf systemOf_;
  std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();  // held while `done` runs
  std::shared_ptr<uint64_t> generation_ = std::make_shared<uint64_t>(0);
};

}  // namespace vexmora
