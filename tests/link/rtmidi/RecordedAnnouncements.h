#pragma once
// Announcements as the ALSA sequencer delivers them to a port subscribed to the system's
// announce port: the system client clears the event, marks it fixed-length and sends it from
// its announce port (0:1); delivery puts the subscriber's port into `dest`.

#include <alsa/asoundlib.h>

#include "AlsaAnnounceNews.h"

namespace vexmora::test {

// The watch's own port, where the announcements arrive.
inline constexpr snd_seq_addr_t kWatchPort{128, 0};

inline snd_seq_addr_t SeqAddress(AlsaAddress address) {
  return {static_cast<unsigned char>(address.client), static_cast<unsigned char>(address.port)};
}

// A port's or client's news: the sequencer fills in port 0 for a client.
inline snd_seq_event_t Announced(snd_seq_event_type_t type, AlsaAddress about) {
  snd_seq_event_t event{};
  event.type = type;
  event.flags = SND_SEQ_EVENT_LENGTH_FIXED;
  event.source = {SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE};
  event.dest = kWatchPort;
  event.data.addr = SeqAddress({about.client, about.port < 0 ? 0 : about.port});
  return event;
}

// A subscription's news, made or ended by a client such as aconnect.
inline snd_seq_event_t AnnouncedSubscription(snd_seq_event_type_t type, AlsaAddress sender, AlsaAddress receiver) {
  snd_seq_event_t event = Announced(type, {0, 0});
  event.data.connect = {SeqAddress(sender), SeqAddress(receiver)};
  return event;
}

}  // namespace vexmora::test
