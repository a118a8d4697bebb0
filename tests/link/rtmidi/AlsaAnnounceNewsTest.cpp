// What the ALSA sequencer's announcements say, read from events as the sequencer delivers
// them, and which of them end the connection between a device's port and one of ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlsaAnnounceNews.h"
#include "RecordedAnnouncements.h"

namespace vexmora {
namespace {

using Kind = AnnounceNews::Kind;
using test::Announced;
using test::AnnouncedSubscription;

// A USB interface at 24:0, read by the program's input port at 129:0; 130:0 is another port
// of the program's (the device inquiry's), 20:0 a device of no concern.
constexpr AlsaAddress kDevice{24, 0};
constexpr AlsaAddress kOwn{129, 0};
// The device's end comes first, ours second, whichever way the MIDI data flows: the same pair
// serves the cases for an input and for an output below.
constexpr WatchedConnection kWatched{kDevice, kOwn};

// One announcement, the news it must be read as, and whether that news ends kWatched. The text in
// `what` names the case when a check fails.
struct Case {
  std::string what;
  snd_seq_event_t event;
  AnnounceNews news;
  bool breaks;
};

// Two separate steps are checked on each event: ReadAnnouncement turns it into news without
// knowing of a connection, then BreaksConnection compares that news with kWatched. An
// unsubscription counts with the two ends in either order, since the sender is the device for an
// input and our port for an output. A port that starts breaks nothing, even at the device's own
// numbers.
TEST(AlsaAnnounceNews, EachAnnouncementIsReadAndOnlyTheWatchedPortsGoingBreaksTheConnection) {
  // A client's exit concerns all its ports, so its news carries kNoPort in place of the event's
  // port: the exit of client 24 breaks the connection to 24:0 by the client number alone. A port's
  // exit must match in both numbers: 24:1 going leaves 24:0 connected.
  const std::vector<Case> cases = {
      {"the device's port exits", Announced(SND_SEQ_EVENT_PORT_EXIT, kDevice),
       AnnounceNews::Of(Kind::PortExited, kDevice), true},
      {"the device's client exits", Announced(SND_SEQ_EVENT_CLIENT_EXIT, {24, 0}),
       AnnounceNews::Of(Kind::ClientExited, {24, AlsaAddress::kNoPort}), true},
      {"our subscription to the device ends", AnnouncedSubscription(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, kDevice, kOwn),
       AnnounceNews::Unsubscription(kDevice, kOwn), true},
      {"the device's subscription to us ends (an output)",
       AnnouncedSubscription(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, kOwn, kDevice),
       AnnounceNews::Unsubscription(kOwn, kDevice), true},
      {"our own port exits", Announced(SND_SEQ_EVENT_PORT_EXIT, kOwn), AnnounceNews::Of(Kind::PortExited, kOwn), true},
      {"our own client exits", Announced(SND_SEQ_EVENT_CLIENT_EXIT, {129, 0}),
       AnnounceNews::Of(Kind::ClientExited, {129, AlsaAddress::kNoPort}), true},
      {"our own port changes", Announced(SND_SEQ_EVENT_PORT_CHANGE, kOwn), AnnounceNews::Of(Kind::PortChanged, kOwn),
       false},
      {"another port of the device exits", Announced(SND_SEQ_EVENT_PORT_EXIT, {24, 1}),
       AnnounceNews::Of(Kind::PortExited, {24, 1}), false},
      {"an unrelated port exits", Announced(SND_SEQ_EVENT_PORT_EXIT, {20, 0}),
       AnnounceNews::Of(Kind::PortExited, {20, 0}), false},
      {"an unrelated client exits", Announced(SND_SEQ_EVENT_CLIENT_EXIT, {20, 0}),
       AnnounceNews::Of(Kind::ClientExited, {20, AlsaAddress::kNoPort}), false},
      {"the device's subscription to another port of ours ends",
       AnnouncedSubscription(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, kDevice, {130, 0}),
       AnnounceNews::Unsubscription(kDevice, {130, 0}), false},
      {"a port starts at new numbers", Announced(SND_SEQ_EVENT_PORT_START, {28, 0}),
       AnnounceNews::Of(Kind::PortStarted, {28, 0}), false},
      {"a port starts at the device's numbers", Announced(SND_SEQ_EVENT_PORT_START, kDevice),
       AnnounceNews::Of(Kind::PortStarted, kDevice), false},
      {"the device's port changes", Announced(SND_SEQ_EVENT_PORT_CHANGE, kDevice),
       AnnounceNews::Of(Kind::PortChanged, kDevice), false},
      {"the subscription is made", AnnouncedSubscription(SND_SEQ_EVENT_PORT_SUBSCRIBED, kDevice, kOwn), AnnounceNews{},
       false},
      {"a client starts", Announced(SND_SEQ_EVENT_CLIENT_START, {24, 0}), AnnounceNews{}, false},
  };
  for (const Case& c : cases) {
    const AnnounceNews news = ReadAnnouncement(c.event);
    EXPECT_EQ(news, c.news) << c.what;
    // Judged on the news as it was read, not on c.news, so the two functions are tested together
    // as a chain.
    EXPECT_EQ(BreaksConnection(news, kWatched), c.breaks) << c.what;
  }
}

// Both events carry the port exit that breaks kWatched in the test above; only their source
// differs, so only the source can account for the other outcome.
TEST(AlsaAnnounceNews, NewsFromAnywhereButTheAnnouncePortIsNoNews) {
  // Our port takes events sent to it directly: another client may send one of any type.
  snd_seq_event_t fromDevice = Announced(SND_SEQ_EVENT_PORT_EXIT, kDevice);
  fromDevice.source = test::SeqAddress(kDevice);
  // The timer port belongs to the same system client as the announce port: a check of the source's
  // client number alone would let this event through.
  snd_seq_event_t fromSystemTimer = Announced(SND_SEQ_EVENT_PORT_EXIT, kDevice);
  fromSystemTimer.source = {SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_TIMER};
  for (const snd_seq_event_t& event : {fromDevice, fromSystemTimer}) {
    EXPECT_EQ(ReadAnnouncement(event), AnnounceNews{});
    EXPECT_FALSE(BreaksConnection(ReadAnnouncement(event), kWatched));
  }
}

TEST(AlsaAnnounceNews, TheAnnouncementsAskedForAreExactlyThoseThatAreRead) {
  // The watch's client filters on kAnnouncementsRead: a type read but not asked for never comes.
  for (int type = 0; type < 256; ++type) {
    // The counter is an int because the event type has eight bits: a counter of that type would
    // wrap from 255 to 0 and the loop would never end.
    const auto t = static_cast<snd_seq_event_type_t>(type);
    const bool asked = std::ranges::find(kAnnouncementsRead, t) != kAnnouncementsRead.end();
    // An event holds either one address or a subscription's two ends, in the same storage. Each
    // type is therefore tried in both forms, and counts as read if either gives news.
    const bool read = ReadAnnouncement(Announced(t, kDevice)).kind != Kind::Other ||
                      ReadAnnouncement(AnnouncedSubscription(t, kDevice, kOwn)).kind != Kind::Other;
    // Equality checks both directions: a type asked for but not read fails here too.
    EXPECT_EQ(asked, read) << "event type " << type;
  }
}

// News for the device list is a different question from a broken connection: a port's start
// changes the list but breaks nothing, while an unsubscription can break a connection and leaves
// the list as it was.
TEST(AlsaAnnounceNews, PortsThatStartChangeOrExitAreNewsForTheDeviceList) {
  const std::vector<std::pair<snd_seq_event_t, bool>> cases = {
      {Announced(SND_SEQ_EVENT_PORT_START, kDevice), true},
      {Announced(SND_SEQ_EVENT_PORT_CHANGE, kDevice), true},
      {Announced(SND_SEQ_EVENT_PORT_EXIT, kDevice), true},
      {Announced(SND_SEQ_EVENT_CLIENT_EXIT, kDevice), false},  // its ports' exits came before it
      {AnnouncedSubscription(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, kDevice, kOwn), false},
  };
  // The type is an unsigned char, which the stream would print as a character; the cast shows its
  // number.
  for (const auto& [event, news] : cases) EXPECT_EQ(IsPortNews(ReadAnnouncement(event)), news) << int(event.type);
}

}  // namespace
}  // namespace vexmora
