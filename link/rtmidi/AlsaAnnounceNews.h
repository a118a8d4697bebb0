#pragma once
// What one of the ALSA sequencer's announcements says, read from the event as the system's
// announce port (client 0, port 1) delivers it, and whether it ends a watched connection.
// Plain functions: no sequencer is needed to decide, only to hear.

#include <alsa/asoundlib.h>

#include <array>

namespace vexmora {

// A sequencer port, or with port kNoPort a whole client. ALSA hands out these numbers afresh
// each time a client or port starts, so they name a port only while it lives.
struct AlsaAddress {
  static constexpr int kNoPort = -1;
  int client = -1;
  int port = kNoPort;
  friend bool operator==(const AlsaAddress&, const AlsaAddress&) = default;
};

struct AnnounceNews {
  enum class Kind { PortStarted, PortChanged, PortExited, ClientExited, Unsubscribed, Other };
  Kind kind = Kind::Other;
  // The port that started, changed or exited; the client that exited, with port kNoPort.
  AlsaAddress where;
  // The subscription that ended: from `sender` to `receiver`.
  AlsaAddress sender;
  AlsaAddress receiver;
  friend bool operator==(const AnnounceNews&, const AnnounceNews&) = default;

  // News of the port or client `where`.
  static AnnounceNews Of(Kind kind, AlsaAddress where) {
    AnnounceNews news;
    news.kind = kind;
    news.where = where;
    return news;
  }
  static AnnounceNews Unsubscription(AlsaAddress sender, AlsaAddress receiver) {
    AnnounceNews news;
    news.kind = Kind::Unsubscribed;
    news.sender = sender;
    news.receiver = receiver;
    return news;
  }
};

// The announcements that the watch reads; it asks the sequencer for these alone.
inline constexpr std::array<snd_seq_event_type_t, 5> kAnnouncementsRead = {
    SND_SEQ_EVENT_PORT_START,  SND_SEQ_EVENT_PORT_CHANGE,       SND_SEQ_EVENT_PORT_EXIT,
    SND_SEQ_EVENT_CLIENT_EXIT, SND_SEQ_EVENT_PORT_UNSUBSCRIBED,
};

// The news an event carries. Only the system's announce port speaks for the sequencer: an
// event from anywhere else is Other, whatever its type says.
AnnounceNews ReadAnnouncement(const snd_seq_event_t& event);

// Whether a port starting, changing or exiting changes the device list.
bool IsPortNews(const AnnounceNews& news);

// A subscription between a device's port and one of the program's own, in either direction:
// the device sending to `own` (an input) or `own` sending to the device (an output).
struct WatchedConnection {
  AlsaAddress device;
  AlsaAddress own;
  friend bool operator==(const WatchedConnection&, const WatchedConnection&) = default;
};

// Whether the news ends the connection: either port or either client exited, or the
// subscription between the two ended.
bool BreaksConnection(const AnnounceNews& news, const WatchedConnection& watched);

}  // namespace vexmora
