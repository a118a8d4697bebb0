/*
 * Follows a JACK server and one named port through callbacks on a client of its own. The callbacks
 * set atomic flags in a shared State, and PortThere turns them into an answer, asking JACK again
 * only after a registration change. Built without JACK, the constructor throws instead.
 */
#include "JackWatch.h"

#include <atomic>

#include "MidiErrors.h"
#include "RtMidiApis.h"

#if VEXMORA_HAVE_JACK
#include <jack/jack.h>

namespace vexmora {

struct JackWatch::State {
  jack_client_t* client = nullptr;
  std::string portName;
  std::atomic<bool> gone{false};
  // True at the start, so that the first PortThere looks the port up.
  std::atomic<bool> portsChanged{true};
  bool portThere = false;
};

namespace {

void OnShutdown(void* arg) {
  static_cast<JackWatch::State*>(arg)->gone = true;
  // Every RtMidi object of this server must be left alone from now on.
  JackServerGone();
}

void OnPortRegistration(jack_port_id_t, int, void* arg) { static_cast<JackWatch::State*>(arg)->portsChanged = true; }

}  // namespace

JackWatch::JackWatch(const std::string& clientName, std::string portName) : state_(std::make_shared<State>()) {
  state_->portName = std::move(portName);
  jack_status_t status{};
  state_->client = jack_client_open((clientName + " watch").c_str(), JackNoStartServer, &status);
  if (!state_->client) throw MidiSystemError("The JACK server does not answer.");
  // Both callbacks are set before jack_activate, as JACK requires.
  jack_on_shutdown(state_->client, &OnShutdown, state_.get());
  jack_set_port_registration_callback(state_->client, &OnPortRegistration, state_.get());
  if (jack_activate(state_->client) != 0) {
    // The destructor does not run when the constructor throws, so the client is closed here.
    jack_client_close(state_->client);
    throw MidiSystemError("The JACK server does not answer.");
  }
}

JackWatch::~JackWatch() {
  if (state_->gone) {
    KeepAbandoned(state_);
    return;
  }
  jack_client_close(state_->client);
}

bool JackWatch::ServerGone() const { return state_->gone; }

bool JackWatch::PortThere() {
  if (state_->gone) return false;
  // Cleared before the lookup: a registration that arrives meanwhile sets it again, and the next
  // call looks once more.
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
JackWatch::~JackWatch() = default;
// Not reached in this build, as no object can be constructed.
bool JackWatch::ServerGone() const { return false; }
bool JackWatch::PortThere() { return true; }

}  // namespace vexmora

#endif
