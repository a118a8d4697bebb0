#pragma once
// The program's one JACK client ("Vexmora Editor"): the ports to the instrument, the device
// lists, the device inquiry and the watch on devices and connections all go through it, so
// that none of them opens a client of its own (some 40 ms each, one after another at the
// server). The process callback neither locks nor allocates: messages pass through ring
// buffers and arrivals post a semaphore. JACK's graph callbacks only set flags and wake the
// session's own thread, which looks at the graph, tells the device list, marks connections
// that broke and, while no server answers, looks for one every few seconds.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MidiDeviceWatch.h"
#include "Wake.h"

namespace vexmora {

class JackSession : public MidiDeviceWatch {
 public:
  static constexpr std::chrono::seconds kServerRetry{2};
  // How long the end waits for the client to close; a stalled server is left behind after it.
  static constexpr std::chrono::seconds kCloseLimit{2};
  // Ports open at once: the two to the instrument and two for each entry an inquiry asks.
  static constexpr size_t kPortSlots = 32;

  // Opens the client when a server answers; otherwise it is looked for in the background.
  explicit JackSession(std::string clientName = "Vexmora Editor");
  // Closes the client (waiting at most kCloseLimit); one of a server that is gone is left
  // alone, as libjack wants.
  ~JackSession() override;
  JackSession(const JackSession&) = delete;
  JackSession& operator=(const JackSession&) = delete;

  // Whether a JACK server answers now.
  bool Running() const;
  // The other clients' MIDI ports the program can read (their outputs) and write (their
  // inputs), by full name; the program's own are left out. Empty without a server.
  std::vector<std::string> ReadablePorts() const;
  std::vector<std::string> WritablePorts() const;
  // `notify` is called on the session's thread after other clients' ports came or went and
  // when the server stopped or was found; not for the program's own ports.
  void SetNotify(std::function<void()> notify) override;

  class Port;
  // A port of the program's own named `name` (with `numbered`, a number of its own is added, so
  // that ports opened side by side differ), connected to the device's port `device`. Throws
  // MidiSystemError with the reason when there is no server, the device is not there, or JACK
  // refuses.
  std::unique_ptr<Port> OpenInput(const std::string& name, const std::string& device, bool numbered = false);
  std::unique_ptr<Port> OpenOutput(const std::string& name, const std::string& device, bool numbered = false);

  // One server's client with its port slots; kept alive by the ports opened on it.
  struct Client;

 private:
  std::shared_ptr<Client> Current() const;
  std::unique_ptr<Port> Open(const std::string& name, const std::string& device, bool input, bool numbered);
  // The session's thread: the news of JACK's callbacks, and the search for a server.
  void Run();
  void Notify();

  const std::string clientName_;
  mutable std::mutex mutex_;
  std::shared_ptr<Client> client_;
  std::mutex notifyMutex_;
  std::function<void()> notify_;
  Wake wake_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;  // declared last: it starts once everything above exists
};

// A port of the program's own, connected to one device's port. Closing it disconnects and
// unregisters it once the process callback has let go (a stalled server is not waited for).
class JackSession::Port {
 public:
  Port(std::shared_ptr<Client> client, size_t slot);
  ~Port();
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  const std::string& Device() const;
  // This port's full name.
  std::string Name() const;
  // Input: the next whole System Exclusive message received, oldest first.
  std::optional<std::vector<uint8_t>> Take();
  // Input: waits until a message may have arrived, or until `until`.
  void WaitForArrival(std::chrono::steady_clock::time_point until);
  // Input: wakes a thread in WaitForArrival.
  void WakeReader();
  // Output: hands a message to the next process cycles, in order; false when there is no
  // room now (try again shortly).
  bool Put(const uint8_t* bytes, size_t length);
  // Output: whether everything put has left the port.
  bool Drained() const;
  // Whether the connection broke: the device's port went, the connection was removed, or
  // the server stopped. Set by the session's thread as soon as JACK tells.
  bool Lost() const;
  // Whether it was lost because the server stopped.
  bool ServerGone() const;
  // Messages lost on the way since the last call: too long for a cycle (output), or the reader
  // fell behind (input).
  uint64_t TakeTroubles();
  // Input: System Exclusive messages dropped since the port opened as longer than
  // kLongestSysEx (counted once they pass it, ended or not), and the bytes the last had so far.
  uint64_t TooLong() const;
  uint64_t LastTooLong() const;

 private:
  std::shared_ptr<Client> client_;
  size_t slot_;
};

}  // namespace vexmora
