#pragma once
// Closing MIDI objects on a thread of its own, in the order handed over: a MIDI system takes
// some 20 ms to close a pair of ports, and as long as it stalls when its server has stopped
// answering, which neither the window nor the program's end may wait for.

#include <chrono>
#include <functional>

namespace vexmora {

// Runs `closing` on the closing thread, after what was handed over before.
void CloseLater(std::function<void()> closing);
// Waits until every closing handed over so far is done, at most `limit`; true when it is.
bool WaitForClosing(std::chrono::milliseconds limit);

}  // namespace vexmora
