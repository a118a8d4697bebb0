#pragma once
// Incoming System Exclusive messages written into the capture table, which has the
// definition table's columns: the address halves land in "1" and "2", the value in "3".

#include <cstddef>
#include <cstdint>
#include <string>

#include "Table.h"

namespace vexmora {

// "Sysex (13): F0 42 ... F7 ": the length, then the first 200 bytes as hex, each followed by a space.
std::string MonitorText(const uint8_t* bytes, size_t length);

// What capture did with a message: taken into the row, or left out and why.
struct CaptureResult {
  bool taken = false;
  // Why a message was left out, for the user ("another maker's (43h)"); empty for what the
  // instrument says back to the editor (its answers, its dump, its inquiry reply), which is
  // no news.
  std::string leftOut;
  explicit operator bool() const { return taken; }
};

// Takes only the instrument's parameter change (its maker, model and channel, the parameter-
// change function, 13 bytes): the address words into columns "1" and "2" of `row` and the
// value into "3", each as four hex digits. Any other message writes nothing, so that trying a
// captured parameter from the editor, or another device on the cable, keeps what was
// captured. A row outside the table changes nothing.
CaptureResult CaptureSysEx(const uint8_t* bytes, size_t length, int channel, Table& SyxGrid, int row);

}  // namespace vexmora
