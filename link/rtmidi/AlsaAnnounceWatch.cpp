#include "AlsaAnnounceWatch.h"

#include "AlsaQuiet.h"
#include "MidiErrors.h"

#if VEXMORA_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "AlsaAnnounceNews.h"
#include "AlsaConnectionWatch.h"

namespace vexmora {

struct AlsaAnnounceWatch::Sequencer {
  snd_seq_t* seq = nullptr;
  int wakeFd = -1;

  ~Sequencer() {
    if (seq) snd_seq_close(seq);
    if (wakeFd >= 0) close(wakeFd);
  }
};

struct AlsaAnnounceWatch::Connections {
  struct Watch {
    int number;
    AlsaConnectionWatch state;  // on the own port's address once it is found
    std::optional<AlsaOwnPort> ownToFind;
    std::function<void()> broke;
    std::function<void(int, int)> back;

    void Deliver(AlsaConnectionWatch::Verdict verdict) const {
      if (verdict == AlsaConnectionWatch::Verdict::Broke && broke) broke();
      if (verdict == AlsaConnectionWatch::Verdict::Back && back) back(state.Returned().client, state.Returned().port);
    }
  };
  std::mutex mutex;
  std::vector<Watch> watches;
  int lastNumber = 0;
};

namespace {

// Wakes the thread: an eventfd takes a write of eight bytes unless its counter is full, which
// it never is, since the thread reads it back to zero each time it wakes.
void Wake(int fd) {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
}

std::optional<AlsaPortNames> PortNames(snd_seq_t* seq, AlsaAddress at) {
  snd_seq_client_info_t* client = nullptr;
  snd_seq_port_info_t* port = nullptr;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  if (snd_seq_get_any_client_info(seq, at.client, client) < 0 ||
      snd_seq_get_any_port_info(seq, at.client, at.port, port) < 0)
    return std::nullopt;
  return AlsaPortNames{snd_seq_client_info_get_name(client), snd_seq_port_info_get_name(port)};
}

bool Subscribed(snd_seq_t* seq, AlsaAddress from, AlsaAddress to) {
  snd_seq_port_subscribe_t* subscription = nullptr;
  snd_seq_port_subscribe_alloca(&subscription);
  const snd_seq_addr_t sender{static_cast<unsigned char>(from.client), static_cast<unsigned char>(from.port)};
  const snd_seq_addr_t dest{static_cast<unsigned char>(to.client), static_cast<unsigned char>(to.port)};
  snd_seq_port_subscribe_set_sender(subscription, &sender);
  snd_seq_port_subscribe_set_dest(subscription, &dest);
  return snd_seq_get_port_subscription(seq, subscription) == 0;
}

// The ports subscribed to the device's port: those it sends to, or those that send to it.
std::vector<AlsaSubscriber> Subscribers(snd_seq_t* seq, AlsaAddress device, bool deviceSends) {
  std::vector<AlsaSubscriber> subscribers;
  snd_seq_query_subscribe_t* query = nullptr;
  snd_seq_client_info_t* client = nullptr;
  snd_seq_query_subscribe_alloca(&query);
  snd_seq_client_info_alloca(&client);
  const snd_seq_addr_t root{static_cast<unsigned char>(device.client), static_cast<unsigned char>(device.port)};
  snd_seq_query_subscribe_set_root(query, &root);
  snd_seq_query_subscribe_set_type(query, deviceSends ? SND_SEQ_QUERY_SUBS_READ : SND_SEQ_QUERY_SUBS_WRITE);
  for (int index = 0;; ++index) {
    snd_seq_query_subscribe_set_index(query, index);
    if (snd_seq_query_port_subscribers(seq, query) < 0) break;
    const snd_seq_addr_t* at = snd_seq_query_subscribe_get_addr(query);
    const AlsaAddress address{at->client, at->port};
    const std::optional<AlsaPortNames> names = PortNames(seq, address);
    if (!names || snd_seq_get_any_client_info(seq, at->client, client) < 0) continue;
    subscribers.push_back({address, *names, snd_seq_client_info_get_pid(client)});
  }
  return subscribers;
}

ConnectionLookup LookUp(snd_seq_t* seq, const WatchedConnection& watched) {
  return {PortNames(seq, watched.device),
          Subscribed(seq, watched.device, watched.own) || Subscribed(seq, watched.own, watched.device)};
}

}  // namespace

AlsaAnnounceWatch::AlsaAnnounceWatch(const std::string& name, std::function<void()> changed, std::string ownClient)
    : changed_(std::move(changed)),
      ownClient_(std::move(ownClient)),
      seq_(std::make_unique<Sequencer>()),
      connections_(std::make_unique<Connections>()) {
  QuietAlsaErrors();
  if (snd_seq_open(&seq_->seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
    seq_->seq = nullptr;
    throw MidiSystemError("There is no ALSA sequencer.");
  }
  snd_seq_set_client_name(seq_->seq, name.c_str());
  // Only the announcements read reach the client; a filter that cannot be set lets all through.
  for (const snd_seq_event_type_t type : kAnnouncementsRead) snd_seq_set_client_event_filter(seq_->seq, type);
  // Writable for the announcements only: without SUBS_WRITE and with NO_EXPORT no device
  // list shows it and no one else connects to it.
  const int port = snd_seq_create_simple_port(
      seq_->seq, "announcements", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT, SND_SEQ_PORT_TYPE_APPLICATION);
  if (port < 0 || snd_seq_connect_from(seq_->seq, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0)
    throw MidiSystemError("The ALSA sequencer's announcements cannot be heard.");
  seq_->wakeFd = eventfd(0, EFD_CLOEXEC);
  if (seq_->wakeFd < 0) throw MidiSystemError("The ALSA sequencer's announcements cannot be heard.");
  thread_ = std::thread([this] { Run(); });
}

AlsaAnnounceWatch::~AlsaAnnounceWatch() {
  stopping_ = true;
  Wake(seq_->wakeFd);
  thread_.join();
}

int AlsaAnnounceWatch::WatchConnection(const std::string& devicePortName, AlsaOwnPort own,
                                       std::function<void()> broke, std::function<void(int client, int port)> back) {
  const std::optional<AlsaAddress> device = AddressInPortName(devicePortName);
  if (!device) return 0;
  int number = 0;
  {
    std::lock_guard lock(connections_->mutex);
    number = ++connections_->lastNumber;
    // The own port's address is found on the thread: all the sequencer's calls stay there.
    const WatchedConnection watched{*device, {}};
    connections_->watches.push_back(
        {number, AlsaConnectionWatch(watched), std::move(own), std::move(broke), std::move(back)});
  }
  Wake(seq_->wakeFd);
  return number;
}

void AlsaAnnounceWatch::StopWatching(int watch) {
  std::lock_guard lock(connections_->mutex);
  std::erase_if(connections_->watches, [watch](const Connections::Watch& w) { return w.number == watch; });
}

void AlsaAnnounceWatch::CheckConnections(bool all) {
  for (Connections::Watch& watch : connections_->watches) {
    if (watch.ownToFind) {
      // Not found, the subscription is not there: the check says it broke.
      const AlsaAddress device = watch.state.Watched().device;
      const std::optional<AlsaAddress> own = ChooseOwnEnd(
          Subscribers(seq_->seq, device, watch.ownToFind->deviceSends), *watch.ownToFind, static_cast<int>(getpid()));
      watch.state = AlsaConnectionWatch({device, own.value_or(AlsaAddress{})});
      watch.ownToFind.reset();
    }
    if (all || !watch.state.Checked()) watch.Deliver(watch.state.Check(LookUp(seq_->seq, watch.state.Watched())));
  }
}

void AlsaAnnounceWatch::TellConnections(const AnnounceNews& news) {
  std::lock_guard lock(connections_->mutex);
  // A watch that started since the thread last woke is asked about first: the news may be older.
  CheckConnections(false);
  std::optional<AlsaPortNames> started;
  bool lookedUp = false;
  for (Connections::Watch& watch : connections_->watches) {
    if (news.kind == AnnounceNews::Kind::PortStarted && watch.state.WaitsForDevice() && !lookedUp) {
      started = PortNames(seq_->seq, news.where);
      lookedUp = true;
    }
    watch.Deliver(watch.state.Hear(news, started));
  }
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
  pollfd& wake = fds.back();
  wake = {seq_->wakeFd, POLLIN, 0};
  for (;;) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (wake.revents != 0) {
      uint64_t wakes = 0;
      [[maybe_unused]] const ssize_t drained = read(seq_->wakeFd, &wakes, sizeof wakes);
      if (stopping_) return;
      std::lock_guard lock(connections_->mutex);
      CheckConnections(false);
    }
    bool news = false;
    bool lost = false;
    for (;;) {
      snd_seq_event_t* event = nullptr;
      const int got = snd_seq_event_input(seq_->seq, &event);
      if (got == -EAGAIN) break;
      // The client's buffer overran: some news is lost, so the list is looked at anyway and
      // the sequencer is asked about every watched connection.
      if (got == -ENOSPC) {
        news = true;
        lost = true;
        continue;
      }
      // Anything else means the sequencer went wrong; the watch ends rather than spin.
      if (got < 0) {
        if (news) changed_();
        return;
      }
      if (!event) continue;
      const AnnounceNews told = ReadAnnouncement(*event);
      if (IsPortNews(told) && !IsOwnClient(told.where.client)) news = true;
      TellConnections(told);
    }
    if (lost) {
      std::lock_guard lock(connections_->mutex);
      CheckConnections(true);
    }
    if (news) changed_();
  }
}

}  // namespace vexmora

#else

// Built without ALSA's library: no sequencer to watch.
namespace vexmora {

struct AlsaAnnounceWatch::Sequencer {};
struct AlsaAnnounceWatch::Connections {};

AlsaAnnounceWatch::AlsaAnnounceWatch(const std::string&, std::function<void()>, std::string) {
  throw MidiSystemError("ALSA is not available.");
}
AlsaAnnounceWatch::~AlsaAnnounceWatch() = default;
int AlsaAnnounceWatch::WatchConnection(const std::string&, AlsaOwnPort, std::function<void()>,
                                       std::function<void(int, int)>) {
  return 0;
}
void AlsaAnnounceWatch::StopWatching(int) {}
void AlsaAnnounceWatch::Run() {}
bool AlsaAnnounceWatch::IsOwnClient(int) const { return false; }
void AlsaAnnounceWatch::CheckConnections(bool) {}
void AlsaAnnounceWatch::TellConnections(const AnnounceNews&) {}

}  // namespace vexmora

#endif
