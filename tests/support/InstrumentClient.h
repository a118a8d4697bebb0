#pragma once
// A JACK client of the test wired to an instrument's two ports (the stand-in's "MIDI In"
// and "MIDI Out"), the way the editor talks to it: everything received is kept with the
// time it arrived, and a test waits for the message it expects.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Errors.h"
#include "JackSession.h"
#include "ProgramDump.h"
#include "SysExBytes.h"

namespace vexmora::test {

class InstrumentClient {
 public:
  using Clock = std::chrono::steady_clock;
  using Bytes = std::vector<unsigned char>;

  struct Arrival {
    Bytes bytes;
    Clock::time_point at;
  };

  // Connects to "<instrument>:MIDI In" and "<instrument>:MIDI Out"; Connected() says whether both were there.
  InstrumentClient(const std::string& clientName, const std::string& instrument)
      : session_(std::make_unique<JackSession>(clientName)) {
    try {
      in_ = session_->OpenInput("in", instrument + ":MIDI Out");
      out_ = session_->OpenOutput("out", instrument + ":MIDI In");
    } catch (const Error&) {
      return;
    }
    connected_ = true;
    reader_ = std::thread([this] { Read(); });
  }

  ~InstrumentClient() {
    stopping_ = true;
    if (reader_.joinable()) {
      in_->WakeReader();
      reader_.join();
    }
  }
  InstrumentClient(const InstrumentClient&) = delete;
  InstrumentClient& operator=(const InstrumentClient&) = delete;

  bool Connected() const { return connected_; }

  Clock::time_point Send(const Bytes& message) {
    const Clock::time_point at = Clock::now();
    if (out_)
      while (!out_->Put(message.data(), message.size()) && !out_->Lost())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return at;
  }

  std::vector<Arrival> Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  size_t Count() {
    std::lock_guard lock(mutex_);
    return received_.size();
  }
  // The first message from index `from` on that `match` accepts, waiting at most `limit`.
  std::optional<Arrival> WaitFor(const std::function<bool(const Bytes&)>& match, std::chrono::milliseconds limit,
                                 size_t from = 0) {
    std::unique_lock lock(mutex_);
    const Clock::time_point end = Clock::now() + limit;
    size_t next = from;
    do {
      for (; next < received_.size(); ++next)
        if (match(received_[next].bytes)) return received_[next];
    } while (arrived_.wait_until(lock, end) == std::cv_status::no_timeout || next < received_.size());
    return std::nullopt;
  }

 private:
  // The messages as the port's reader is woken for them, with the time it took them.
  void Read() {
    while (!stopping_) {
      while (std::optional<std::vector<uint8_t>> message = in_->Take()) {
        {
          std::lock_guard lock(mutex_);
          received_.push_back({*message, Clock::now()});
        }
        arrived_.notify_all();
      }
      in_->WaitForArrival(Clock::now() + std::chrono::milliseconds(100));
    }
  }

  // The program's own JACK link: one client, ports that close without RtMidi's teardown.
  std::unique_ptr<JackSession> session_;
  std::unique_ptr<JackSession::Port> in_, out_;
  bool connected_ = false;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Arrival> received_;
  std::atomic<bool> stopping_{false};
  std::thread reader_;
};

// The stand-in's edit buffer, as its answer to a dump request from a client of its own.
inline std::optional<ProgramRecord> EditBufferOf(const std::string& clientName, const std::string& standIn) {
  InstrumentClient client(clientName, standIn);
  if (!client.Connected()) return std::nullopt;
  client.Send(BuildProgramDumpRequest(kFirstChannel));
  const auto dump =
      client.WaitFor([](const auto& b) { return b.size() == kProgramDumpLength; }, std::chrono::seconds(20));
  if (!dump) return std::nullopt;
  return ParseProgramDump(dump->bytes.data(), dump->bytes.size(), kFirstChannel);
}

}  // namespace vexmora::test
