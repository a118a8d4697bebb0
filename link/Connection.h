#pragma once
// Opening and closing the two ports of a device, and the texts that tell the user what became
// of the parameter changes that did not leave.

#include <optional>
#include <string>

#include "MidiDevices.h"
#include "MidiPorts.h"

namespace vexmora {

// Sets both ports to the entry's ports, opens the input, then the output (an entry without an
// input sends at the cable's pace: nothing can answer), and starts the input. When a port does not
// open, both are left closed and its reason is returned.
std::optional<std::string> OpenPorts(MidiInputPort& in, MidiOutputPort& out, const DeviceEntry& entry);

// Closes the output, dropping what is still queued and sending `last` in its place, then the
// input; returns how many were dropped.
size_t ClosePorts(MidiInputPort& in, MidiOutputPort& out, const std::vector<std::vector<uint8_t>>& last = {});

// The counters of one connection: `now` less what they were when it opened (`atOpen`). A
// counter below its start, of a port that counts each opening afresh, is taken as it is.
OutputStats SinceConnecting(const OutputStats& now, const OutputStats& atOpen);
// The MIDI page's line of the output's pace, from the connection's counters: "nothing sent
// yet" until its first message has left or failed, then the pace.
std::string PaceText(const OutputStats& connection);

// "1 parameter change was not sent." or "N parameter changes were not sent."
std::string NotSentText(size_t n);
// The error box's text for a run that failed: the port's reason and how many were not sent.
std::string FailureText(const SendFailure& failure);
// The question before the window closes with `n` messages still queued.
std::string StillSendingQuestion(size_t n);

}  // namespace vexmora
