/*
 * Words the mark of an instrument from its reply's channel and version.
 */
#include "DeviceInquiry.h"

namespace vexmora {

std::string InstrumentMark(const InquiryReply& reply) {
  return "Triton (channel " + std::to_string(reply.channel) + ", version " + VersionText(reply.version) + ")";
}

}  // namespace vexmora
