#include "JackWatch.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "MidiErrors.h"
#include "RtMidiApis.h"

#if VEXMORA_HAVE_JACK
#include <jack/jack.h>

namespace vexmora {

struct JackWatch::State {
  jack_client_t* client = nullptr;
  std::string portName;
  std::atomic<bool> gone{false};
  std::atomic<bool> portsChanged{true};
  bool portThere = false;
  std::mutex changedMutex;  // set and cleared on the owner's thread, called on JACK's
  std::function<void()> changed;
  std::string ownClient;  // ports of names that start with it are the program's own

  void Changed() {
    std::lock_guard lock(changedMutex);
    if (changed) changed();
  }
  void StopCalling() {
    std::lock_guard lock(changedMutex);
    changed = nullptr;
  }
};

namespace {

void OnShutdown(void* arg) {
  auto* state = static_cast<JackWatch::State*>(arg);
  // Every RtMidi object of this server must be left alone from now on, before anyone who
  // sees the server gone opens a client again.
  JackServerGone();
  state->gone = true;
  state->Changed();
}

void OnPortRegistration(jack_port_id_t id, int, void* arg) {
  auto* state = static_cast<JackWatch::State*>(arg);
  state->portsChanged = true;
  // A port that is going may have no name left to read: that counts as news.
  if (!state->ownClient.empty()) {
    const jack_port_t* port = jack_port_by_id(state->client, id);
    const char* name = port ? jack_port_name(port) : nullptr;
    if (name && std::string_view(name).substr(0, state->ownClient.size()) == state->ownClient) return;
  }
  state->Changed();
}

// libjack reports errors through one function for the whole program; this one prints as
// libjack's own does, except on a thread that is looking for a server quietly.
thread_local bool tQuiet = false;

void PrintJackError(const char* text) {
  if (tQuiet) return;
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
}

}  // namespace

JackWatch::JackWatch(const std::string& name, std::string portName) : state_(std::make_shared<State>()) {
  state_->portName = std::move(portName);
  Open(name, false);
}

JackWatch::JackWatch(const std::string& name, std::function<void()> changed, std::string ownClient)
    : state_(std::make_shared<State>()) {
  state_->changed = std::move(changed);
  state_->ownClient = std::move(ownClient);
  Open(name, true);
}

void JackWatch::Open(const std::string& name, bool quiet) {
  if (quiet) {
    static std::once_flag printer;
    std::call_once(printer, [] { jack_set_error_function(&PrintJackError); });
  }
  jack_status_t status{};
  tQuiet = quiet;
  state_->client = jack_client_open(name.c_str(), JackNoStartServer, &status);
  tQuiet = false;
  if (!state_->client) throw MidiSystemError("The JACK server does not answer.");
  jack_on_shutdown(state_->client, &OnShutdown, state_.get());
  jack_set_port_registration_callback(state_->client, &OnPortRegistration, state_.get());
  if (jack_activate(state_->client) != 0) {
    jack_client_close(state_->client);
    throw MidiSystemError("The JACK server does not answer.");
  }
}

JackWatch::~JackWatch() {
  StopCalling();
  if (state_->gone) {
    KeepAbandoned(state_);
    return;
  }
  jack_client_close(state_->client);
}

void JackWatch::StopCalling() { state_->StopCalling(); }

bool JackWatch::ServerGone() const { return state_->gone; }

bool JackWatch::PortThere() {
  if (state_->gone) return false;
  if (state_->portsChanged.exchange(false))
    state_->portThere = jack_port_by_name(state_->client, state_->portName.c_str()) != nullptr;
  return state_->portThere;
}

}  // namespace vexmora

#else

// Built without JACK's own library: RtMidi reaches no JACK server here either.
namespace vexmora {

struct JackWatch::State {};

JackWatch::JackWatch(const std::string&, std::string) { throw MidiSystemError("JACK is not available."); }
JackWatch::JackWatch(const std::string&, std::function<void()>, std::string) {
  throw MidiSystemError("JACK is not available.");
}
JackWatch::~JackWatch() = default;
void JackWatch::StopCalling() {}
void JackWatch::Open(const std::string&, bool) {}
bool JackWatch::ServerGone() const { return false; }
bool JackWatch::PortThere() { return true; }

}  // namespace vexmora

#endif
