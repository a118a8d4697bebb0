#include "Connection.h"

namespace vexmora {

namespace {

// "1 parameter change was", "N parameter changes were", and the like.
std::string ParameterChanges(size_t n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? " parameter change " : " parameter changes ") + (n == 1 ? one : many);
}

}  // namespace

std::optional<std::string> OpenPorts(MidiInputPort& in, MidiOutputPort& out, const DeviceEntry& entry) {
  in.SetDevice(entry.input);
  out.SetDevice(entry.output);
  if (!out.Open()) return out.OpenError();
  if (entry.input.empty()) return std::nullopt;
  if (!in.Open()) {
    const std::string why = in.OpenError();
    out.Close();
    return why;
  }
  in.Start();
  return std::nullopt;
}

size_t ClosePorts(MidiInputPort& in, MidiOutputPort& out) {
  const size_t dropped = out.Close();
  in.Close();
  return dropped;
}

std::string NotSentText(size_t n) { return ParameterChanges(n, "was", "were") + " not sent."; }

std::string FailureText(const SendFailure& failure) { return failure.reason + " " + NotSentText(failure.notSent); }

std::string StillSendingQuestion(size_t n) {
  return ParameterChanges(n, "is", "are") + " still being sent. Close anyway?";
}

}  // namespace vexmora
