/*
 * Turns one raw sequencer event into an AnnounceNews value and then judges that value alone.
 * ReadAnnouncement comes first; IsPortNews and BreaksConnection work on its result and never see
 * the event. Nothing is kept between calls.
 */
#include "AlsaAnnounceNews.h"

namespace vexmora {

namespace {

AlsaAddress Address(const snd_seq_addr_t& addr) { return {addr.client, addr.port}; }

bool FromAnnouncePort(const snd_seq_event_t& event) {
  return event.source.client == SND_SEQ_CLIENT_SYSTEM && event.source.port == SND_SEQ_PORT_SYSTEM_ANNOUNCE;
}

}  // namespace

AnnounceNews ReadAnnouncement(const snd_seq_event_t& event) {
  using Kind = AnnounceNews::Kind;
  if (!FromAnnouncePort(event)) return {};
  // The type tells which member of the event's data union is filled: addr for ports and clients,
  // connect for subscriptions. Each case must read its own.
  switch (event.type) {
    case SND_SEQ_EVENT_PORT_START:
      return AnnounceNews::Of(Kind::PortStarted, Address(event.data.addr));
    case SND_SEQ_EVENT_PORT_CHANGE:
      return AnnounceNews::Of(Kind::PortChanged, Address(event.data.addr));
    case SND_SEQ_EVENT_PORT_EXIT:
      return AnnounceNews::Of(Kind::PortExited, Address(event.data.addr));
    case SND_SEQ_EVENT_CLIENT_EXIT:
      // The sequencer fills in port 0, which means nothing here.
      return AnnounceNews::Of(Kind::ClientExited, {event.data.addr.client, AlsaAddress::kNoPort});
    case SND_SEQ_EVENT_PORT_UNSUBSCRIBED:
      return AnnounceNews::Unsubscription(Address(event.data.connect.sender), Address(event.data.connect.dest));
    default:
      return {};
  }
}

bool IsPortNews(const AnnounceNews& news) {
  using Kind = AnnounceNews::Kind;
  return news.kind == Kind::PortStarted || news.kind == Kind::PortChanged || news.kind == Kind::PortExited;
}

bool BreaksConnection(const AnnounceNews& news, const WatchedConnection& watched) {
  using Kind = AnnounceNews::Kind;
  switch (news.kind) {
    case Kind::PortExited:
      return news.where == watched.device || news.where == watched.own;
    case Kind::ClientExited:
      // Only client numbers are compared, since where.port is kNoPort here: when client 128 exits,
      // a watched port 128:0 matches, though the whole addresses differ.
      return news.where.client == watched.device.client || news.where.client == watched.own.client;
    case Kind::Unsubscribed:
      return (news.sender == watched.device && news.receiver == watched.own) ||
             (news.sender == watched.own && news.receiver == watched.device);
    // Ports starting or changing, and Other, leave the connection standing.
    default:
      return false;
  }
}

}  // namespace vexmora
