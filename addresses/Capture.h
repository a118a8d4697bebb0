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

// Writes the pieces of the monitor text from character 31 on into columns "1", "2" and "3"
// of `row`; a row outside the table changes nothing. What the instrument on `channel` says
// back (Data Load Completed and its kin, a program dump) and its inquiry reply, and messages
// too short to reach the address bytes 6 to 9, write nothing, so that trying a captured
// parameter from the editor keeps what was captured. Returns whether the message was taken.
bool CaptureSysEx(const uint8_t* bytes, size_t length, int channel, Table& SyxGrid, int row);

}  // namespace vexmora
