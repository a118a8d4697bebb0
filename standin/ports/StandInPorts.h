#pragma once
// The stand-in's MIDI ports: "MIDI In" and "MIDI Out" of one JACK client, or RtMidi's ALSA
// virtual ports of those names where no JACK server runs. A worker thread hands each whole
// System Exclusive message received to the stand-in and sends what it answers, each
// message after its delay; the front panel's commands run on that thread too, so the
// stand-in is only ever used from one thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StandIn.h"
#include "Wake.h"

namespace vexmora {

class PortSystem;

class StandInPorts {
 public:
  using Clock = std::chrono::steady_clock;
  // `arrived` is when the message's last byte reached the port.
  using ReceiveFunction = std::function<Reaction(const uint8_t* bytes, size_t length, Clock::time_point arrived)>;
  using LogFunction = std::function<void(const std::string& line)>;
  // Hears each message as the worker hands it to the port, and when.
  using SentFunction = std::function<void(const std::vector<uint8_t>& bytes, Clock::time_point at)>;

  // Why it ended: gone away as a fault, told to ("quit", Close), or the MIDI system went.
  enum class End { Running, GoneAway, Quit, SystemGone };

  // Opens the ports on JACK when a server answers, on ALSA otherwise; nothing is received
  // before Start. Throws MidiSystemError when neither can be opened.
  StandInPorts(const std::string& clientName, ReceiveFunction receive, LogFunction log, SentFunction sent = {});
  // Closes the ports, as an unplugged device's go away.
  ~StandInPorts();
  StandInPorts(const StandInPorts&) = delete;
  StandInPorts& operator=(const StandInPorts&) = delete;

  // "JACK" or "ALSA", and the ports' full names ("Triton:MIDI In"), also once they are closed.
  const std::string& SystemName() const { return systemName_; }
  const std::string& InPortName() const { return inPortName_; }
  const std::string& OutPortName() const { return outPortName_; }

  // Starts taking the messages received (those that came since the ports opened first).
  void Start();
  // Runs a front-panel command on the worker; its reaction goes out as a received message's does.
  void Command(std::function<Reaction()> command);
  // Running until the stand-in goes away or quits (its ports then closed), or the MIDI system goes.
  End Ended() const { return ended_; }
  // Goes away on purpose: the commands given so far run and what is due goes out first,
  // for at most `limit`; received messages are no longer taken.
  void Close(std::chrono::milliseconds limit);

 private:
  struct Due {
    std::chrono::steady_clock::time_point at;
    std::vector<uint8_t> bytes;
  };

  void Run();
  // Logs the reaction and queues what it sends; an error's text goes to the log instead.
  void Guarded(const std::function<Reaction()>& react, std::chrono::steady_clock::time_point now);
  void Act(const Reaction& reaction, std::chrono::steady_clock::time_point now);
  void Log(const std::vector<std::string>& lines);
  // Hands the due messages to the port; the time the next one is due, if any waits.
  std::optional<std::chrono::steady_clock::time_point> DeliverDue();

  ReceiveFunction receive_;
  LogFunction log_;
  SentFunction sent_;
  Wake wake_;
  std::unique_ptr<PortSystem> ports_;
  std::string systemName_, inPortName_, outPortName_;
  std::mutex mutex_;  // guards commands_, closing_ and stop_
  std::vector<std::function<Reaction()>> commands_;
  bool closing_ = false;
  bool stop_ = false;
  std::vector<Due> due_;  // the worker's, in the order they fall due
  bool goingAway_ = false;
  End ending_ = End::GoneAway;  // what going away ends in
  std::atomic<End> ended_{End::Running};
  std::thread worker_;  // last: it uses everything above
};

}  // namespace vexmora
