#pragma once
// The JACK clients that a piece of the program costs, as JACK sees them through a client of
// the bench's own: those whose ports are there now (by the prefix of the port names), and
// every client opened while it counts, from JACK's registration news.

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace vexmora::bench {

class JackClients {
 public:
  explicit JackClients(std::string name = "Bench Clients") : name_(std::move(name)) {
    client_ = jack_client_open(name_.c_str(), JackNoStartServer, nullptr);
    if (!client_) return;
    name_ = jack_get_client_name(client_);
    jack_set_client_registration_callback(client_, &JackClients::Registered, this);
    if (jack_activate(client_) != 0) {
      jack_client_close(client_);
      client_ = nullptr;
    }
  }
  ~JackClients() {
    if (client_) jack_client_close(client_);
  }
  JackClients(const JackClients&) = delete;
  JackClients& operator=(const JackClients&) = delete;

  // Whether a JACK server answered.
  bool Running() const { return client_ != nullptr; }

  // The clients with a port now, this one left out; with `prefix`, those whose names start so.
  size_t WithPorts(const std::string& prefix = {}) const {
    std::set<std::string> clients;
    if (const char** ports = client_ ? jack_get_ports(client_, nullptr, nullptr, 0) : nullptr) {
      for (const char** p = ports; *p; ++p) {
        const std::string port = *p;
        const std::string client = port.substr(0, port.find(':'));
        if (client != name_ && client.rfind(prefix, 0) == 0) clients.insert(client);
      }
      jack_free(ports);
    }
    return clients.size();
  }

  // Counts the clients opened from now on.
  void StartCounting() {
    std::lock_guard lock(mutex_);
    opened_ = 0;
  }
  // The clients opened since StartCounting. JACK tells of them on a thread of its own: a
  // client opened and closed here marks the end, since its news comes after all before it.
  size_t Opened() {
    if (!client_) return 0;
    const std::string fence = "Bench Fence " + std::to_string(++fences_);
    std::unique_lock lock(mutex_);
    fenceSeen_ = false;
    fenceName_ = fence;
    lock.unlock();
    if (jack_client_t* marker = jack_client_open(fence.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackUseExactName), nullptr))
      jack_client_close(marker);
    lock.lock();
    fenceHeard_.wait_for(lock, std::chrono::seconds(5), [&] { return fenceSeen_; });
    return opened_;
  }

 private:
  // On JACK's notification thread.
  static void Registered(const char* name, int registered, void* self) {
    auto* clients = static_cast<JackClients*>(self);
    std::lock_guard lock(clients->mutex_);
    if (!registered) return;
    if (name == clients->fenceName_) {
      clients->fenceSeen_ = true;
      clients->fenceHeard_.notify_all();
    } else {
      ++clients->opened_;
    }
  }

  std::string name_;
  jack_client_t* client_ = nullptr;
  std::mutex mutex_;
  std::condition_variable fenceHeard_;
  size_t opened_ = 0;
  std::string fenceName_;
  bool fenceSeen_ = false;
  int fences_ = 0;
};

}  // namespace vexmora::bench
