#include "AlsaAnnounceWatch.h"

#include "MidiErrors.h"

#if VEXMORA_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace vexmora {

struct AlsaAnnounceWatch::Sequencer {
  snd_seq_t* seq = nullptr;
  int stopFd = -1;

  ~Sequencer() {
    if (seq) snd_seq_close(seq);
    if (stopFd >= 0) close(stopFd);
  }
};

namespace {

bool IsPortNews(const snd_seq_event_t& event) {
  return event.type == SND_SEQ_EVENT_PORT_START || event.type == SND_SEQ_EVENT_PORT_EXIT ||
         event.type == SND_SEQ_EVENT_PORT_CHANGE;
}

}  // namespace

AlsaAnnounceWatch::AlsaAnnounceWatch(const std::string& name, std::function<void()> changed, std::string ownClient)
    : changed_(std::move(changed)), ownClient_(std::move(ownClient)), seq_(std::make_unique<Sequencer>()) {
  if (snd_seq_open(&seq_->seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
    seq_->seq = nullptr;
    throw MidiSystemError("There is no ALSA sequencer.");
  }
  snd_seq_set_client_name(seq_->seq, name.c_str());
  // Writable for the announcements only: without SUBS_WRITE and with NO_EXPORT no device
  // list shows it and no one else connects to it.
  const int port = snd_seq_create_simple_port(
      seq_->seq, "announcements", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT, SND_SEQ_PORT_TYPE_APPLICATION);
  if (port < 0 || snd_seq_connect_from(seq_->seq, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0)
    throw MidiSystemError("The ALSA sequencer's announcements cannot be heard.");
  seq_->stopFd = eventfd(0, EFD_CLOEXEC);
  if (seq_->stopFd < 0) throw MidiSystemError("The ALSA sequencer's announcements cannot be heard.");
  thread_ = std::thread([this] { Run(); });
}

AlsaAnnounceWatch::~AlsaAnnounceWatch() {
  // An eventfd takes a write of eight bytes unless its counter is full, which one write is not.
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(seq_->stopFd, &one, sizeof one);
  thread_.join();
}

bool AlsaAnnounceWatch::IsOwnClient(int client) const {
  // A client that is already gone has no name to read: its going is news.
  snd_seq_client_info_t* info = nullptr;
  if (snd_seq_client_info_malloc(&info) < 0) return false;
  bool own = false;
  if (snd_seq_get_any_client_info(seq_->seq, client, info) >= 0) {
    const char* name = snd_seq_client_info_get_name(info);
    own = name && std::string(name).rfind(ownClient_, 0) == 0;
  }
  snd_seq_client_info_free(info);
  return own;
}

void AlsaAnnounceWatch::Run() {
  const int count = snd_seq_poll_descriptors_count(seq_->seq, POLLIN);
  if (count <= 0) return;
  std::vector<pollfd> fds(static_cast<size_t>(count) + 1);
  snd_seq_poll_descriptors(seq_->seq, fds.data(), static_cast<unsigned>(count), POLLIN);
  pollfd& stop = fds.back();
  stop = {seq_->stopFd, POLLIN, 0};
  for (;;) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (stop.revents != 0) return;
    bool news = false;
    for (;;) {
      snd_seq_event_t* event = nullptr;
      const int got = snd_seq_event_input(seq_->seq, &event);
      if (got == -EAGAIN) break;
      // The client's buffer overran: some news is lost, so the list is looked at anyway.
      if (got == -ENOSPC) {
        news = true;
        continue;
      }
      // Anything else means the sequencer went wrong; the watch ends rather than spin.
      if (got < 0) {
        if (news) changed_();
        return;
      }
      if (event && IsPortNews(*event) && !IsOwnClient(event->data.addr.client)) news = true;
    }
    if (news) changed_();
  }
}

}  // namespace vexmora

#else

// Built without ALSA's library: no sequencer to watch.
namespace vexmora {

struct AlsaAnnounceWatch::Sequencer {};

AlsaAnnounceWatch::AlsaAnnounceWatch(const std::string&, std::function<void()>, std::string) {
  throw MidiSystemError("ALSA is not available.");
}
AlsaAnnounceWatch::~AlsaAnnounceWatch() = default;
void AlsaAnnounceWatch::Run() {}
bool AlsaAnnounceWatch::IsOwnClient(int) const { return false; }

}  // namespace vexmora

#endif
