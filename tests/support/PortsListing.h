#pragma once
// The device list as `vexmora-cli ports` prints it: "N: NAME    in: PORT    out: PORT".

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vexmora::test {

struct ListedDevice {
  int number = -1;
  std::string name, in, out;  // "-" where the device has no port
};

inline std::vector<ListedDevice> ParsePortsListing(const std::string& listing) {
  std::vector<ListedDevice> devices;
  std::istringstream lines(listing);
  const std::regex line("([0-9]+): (.*)    in: (.*)    out: (.*)");
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) devices.push_back({std::stoi(m[1]), m[2], m[3], m[4]});
  }
  return devices;
}

// The number of the entry of a client (JACK may add "-2" to a name in use), or -1.
inline int EntryOfClient(const std::string& listing, const std::string& client) {
  const std::regex name(std::regex_replace(client, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "(-[0-9]+)?");
  for (const ListedDevice& d : ParsePortsListing(listing))
    if (std::regex_match(d.name, name)) return d.number;
  return -1;
}

}  // namespace vexmora::test
