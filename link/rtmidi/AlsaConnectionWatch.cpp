/*
 * Decides what happened to one watched subscription from lookups and announcements its caller
 * brings; it asks ALSA nothing itself. Check and Hear move one shared state, so whichever sees the
 * break first reports it and the other then stays silent about it. Check should come first, since
 * it alone records the device names by which Hear knows a returning device.
 */
#include "AlsaConnectionWatch.h"

#include <regex>

namespace vexmora {

std::optional<AlsaAddress> AddressInPortName(const std::string& rtmidiName) {
  // The pair must end the name after a space: "Triton:MIDI In 128:0" gives client 128, port 0.
  // Three digits at most keep stoi from overflowing; "300:0" still matches and is refused by the
  // range check.
  static const std::regex address(R"(.* ([0-9]{1,3}):([0-9]{1,3})$)");
  std::smatch m;
  if (!std::regex_match(rtmidiName, m, address)) return std::nullopt;
  const int client = std::stoi(m[1]), port = std::stoi(m[2]);
  if (client > 255 || port > 255) return std::nullopt;
  return AlsaAddress{client, port};
}

std::optional<AlsaAddress> ChooseOwnEnd(const std::vector<AlsaSubscriber>& subscribers, const AlsaOwnPort& own,
                                        int pid) {
  std::optional<AlsaAddress> chosen;
  for (const AlsaSubscriber& s : subscribers)
    if (s.pid == pid && s.names == AlsaPortNames{own.client, own.port} && (!chosen || s.address.client > chosen->client))
      chosen = s.address;
  return chosen;
}

AlsaConnectionWatch::Verdict AlsaConnectionWatch::Check(const ConnectionLookup& now) {
  switch (state_) {
    case State::Unchecked:
      // Kept even when the subscription is missing, so a watch that breaks right here can still
      // report the device's return. Without names, Back never comes.
      deviceNames_ = now.deviceNames;
      if (now.deviceNames && now.subscribed) {
        state_ = State::Connected;
        return Verdict::Nothing;
      }
      break;
    case State::Connected:
      // Other names at the address: the device went and another port took its numbers.
      if (now.deviceNames == deviceNames_ && now.subscribed) return Verdict::Nothing;
      break;
    case State::Broken:
    case State::Done:
      return Verdict::Nothing;
  }
  state_ = State::Broken;
  return Verdict::Broke;
}

AlsaConnectionWatch::Verdict AlsaConnectionWatch::Hear(const AnnounceNews& news,
                                                       const std::optional<AlsaPortNames>& startedNames) {
  switch (state_) {
    case State::Unchecked:
    case State::Connected:
      if (!BreaksConnection(news, watched_)) return Verdict::Nothing;
      state_ = State::Broken;
      return Verdict::Broke;
    case State::Broken:
      // A started port whose names could not be read arrives as nullopt, which never equals the
      // recorded names.
      if (news.kind != AnnounceNews::Kind::PortStarted || !deviceNames_ || startedNames != deviceNames_)
        return Verdict::Nothing;
      state_ = State::Done;
      returned_ = news.where;
      return Verdict::Back;
    case State::Done:
      return Verdict::Nothing;
  }
  return Verdict::Nothing;
}

}  // namespace vexmora
