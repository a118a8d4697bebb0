#pragma once
// One of the program's own sequencer ports, as RtMidi opens it: known by its client's and its
// own names, since RtMidi does not tell its numbers. The watch finds its address among the
// device port's subscribers of this process.

#include <string>

namespace vexmora {

struct AlsaOwnPort {
  std::string client;  // "Vexmora Editor"
  std::string port;    // "Vexmora In"
  // Whether the device sends to it (an input) rather than it to the device (an output).
  bool deviceSends = true;
};

}  // namespace vexmora
