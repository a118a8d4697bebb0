/*
 * Opens the two ports of a device as a pair, so that a failure leaves neither open, closes them
 * again, and words the output's counters for the user. A port's counters may run on over several
 * connections, so SinceConnecting takes off a snapshot from the opening, and PaceText expects that
 * difference.
 */
#include "Connection.h"

namespace vexmora {

namespace {

// "1 parameter change was", "N parameter changes were", and the like.
std::string ParameterChanges(size_t n, const char* one, const char* many) {
  // Only 1 takes the singular, so 0 reads "0 parameter changes were".
  return std::to_string(n) + (n == 1 ? " parameter change " : " parameter changes ") + (n == 1 ? one : many);
}

}  // namespace

std::optional<std::string> OpenPorts(MidiInputPort& in, MidiOutputPort& out, const DeviceEntry& entry) {
  in.SetDevice(entry.input);
  out.SetDevice(entry.output);
  // The input first: its connection is there before anything is sent that it must hear the
  // answer to.
  const bool listening = !entry.input.empty();
  if (listening && !in.Open()) return in.OpenError();
  if (!out.Open()) {
    const std::string why = out.OpenError();
    if (listening) in.Close();
    return why;
  }
  // Started only once both ports are open, so a failing output never leaves a running input to
  // stop.
  if (listening) in.Start();
  return std::nullopt;
}

size_t ClosePorts(MidiInputPort& in, MidiOutputPort& out, const std::vector<std::vector<uint8_t>>& last) {
  const size_t dropped = last.empty() ? out.Close() : out.CloseAfter(last);
  in.Close();
  return dropped;
}

OutputStats SinceConnecting(const OutputStats& now, const OutputStats& atOpen) {
  // With 12 at the opening and 15 now the connection has 3; with 12 then and 2 now the port has
  // begun afresh and 2 stands. Without the test the unsigned difference would wrap round to a huge
  // number.
  auto since = [](uint64_t n, uint64_t start) { return n >= start ? n - start : n; };
  // Copied whole so that what is no counter, such as the pace, keeps its present value.
  OutputStats s = now;
  s.sent = since(now.sent, atOpen.sent);
  s.failed = since(now.failed, atOpen.failed);
  s.replaced = since(now.replaced, atOpen.replaced);
  s.completed = since(now.completed, atOpen.completed);
  s.loadErrors = since(now.loadErrors, atOpen.loadErrors);
  s.formatErrors = since(now.formatErrors, atOpen.formatErrors);
  s.answerTimeouts = since(now.answerTimeouts, atOpen.answerTimeouts);
  return s;
}

std::string PaceText(const OutputStats& connection) {
  if (connection.sent + connection.failed == 0) return "Output: nothing sent yet";
  std::string text = connection.pace == OutputPace::Answers ? "Output: waiting for the instrument's answers"
                                                            : "Output: at cable pace: the instrument does not answer";
  // A drag sends fewer changes than it made: say where the others went.
  if (connection.replaced > 0)
    text += "; " + ParameterChanges(connection.replaced, "was", "were") + " replaced by a newer value of the same row";
  return text;
}

std::string NotSentText(size_t n) { return ParameterChanges(n, "was", "were") + " not sent."; }

std::string FailureText(const SendFailure& failure) { return failure.reason + " " + NotSentText(failure.notSent); }

std::string StillSendingQuestion(size_t n) {
  return ParameterChanges(n, "is", "are") + " still being sent. Close anyway?";
}

}  // namespace vexmora
