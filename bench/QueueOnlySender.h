#pragma once
// The output port's send path without a device: messages go into the paced queue and on to a
// wire that drops them, so a benchmark times the GUI thread's share.

#include "InstrumentAnswers.h"
#include "PacedSender.h"
#include "SysExSender.h"

namespace vexmora::bench {

class QueueOnlySender : public SysExSender {
 public:
  QueueOnlySender() : sender_([](const std::vector<uint8_t>&) {}, answers_) {}
  void SendSysEx(const uint8_t* bytes, size_t length) override { sender_.Enqueue(bytes, length); }

 private:
  InstrumentAnswers answers_;
  PacedSender sender_;
};

}  // namespace vexmora::bench
