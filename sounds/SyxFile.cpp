#include "SyxFile.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "FileIo.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// What a scan of the file found, besides the dump it takes.
struct SyxContents {
  std::optional<SyxDump> dump;
  int laterDumps = 0;
  std::vector<size_t> wrongLengths;  // of messages that start as a program dump
  int damagedDumps = 0;              // of the right length, with a status byte inside
  int otherMessages = 0;
  int unfinishedMessages = 0;
  size_t bytesOutside = 0;
};

// F0 42 3g 50 40 00: what starts a current program dump on any channel.
bool StartsAsProgramDump(const uint8_t* message, size_t length) {
  return length >= 6 && message[1] == kKorgId && ChannelOfFormatByte(message[2]) && message[3] == kTritonId &&
         message[4] == kCurrentProgramDump && message[5] == kPcmProgram;
}

void Take(const uint8_t* message, size_t length, SyxContents& found) {
  if (!StartsAsProgramDump(message, length)) {
    ++found.otherMessages;
    return;
  }
  if (length != kProgramDumpLength) {
    found.wrongLengths.push_back(length);
    return;
  }
  const int channel = *ChannelOfFormatByte(message[2]);
  const std::optional<ProgramRecord> record = ParseProgramDump(message, length, channel);
  if (!record)
    ++found.damagedDumps;
  else if (found.dump)
    ++found.laterDumps;
  else
    found.dump = SyxDump{*record, channel, ""};
}

SyxContents Scan(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  SyxContents found;
  size_t i = 0;
  while (i < size) {
    if (bytes[i] != kSysExStart) {
      ++found.bytesOutside;
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < size && bytes[end] != kSysExEnd && bytes[end] != kSysExStart) ++end;
    if (end == size || bytes[end] == kSysExStart) {
      ++found.unfinishedMessages;
      i = end;
      continue;
    }
    Take(bytes + i, end - i + 1, found);
    i = end + 1;
  }
  return found;
}

std::string Counted(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The messages that were not taken, in words: "a second program dump, 1 other message".
std::vector<std::string> IgnoredMessages(const SyxContents& found) {
  std::vector<std::string> items;
  if (found.laterDumps == 1) items.push_back("a second program dump");
  if (found.laterDumps > 1) items.push_back(std::to_string(found.laterDumps) + " more program dumps");
  for (size_t length : found.wrongLengths)
    items.push_back("a program dump of " + std::to_string(length) + " bytes, not " +
                    std::to_string(kProgramDumpLength));
  if (found.damagedDumps > 0)
    items.push_back(Counted(found.damagedDumps, "program dump", "program dumps") + " with a status byte inside");
  if (found.unfinishedMessages > 0)
    items.push_back(Counted(found.unfinishedMessages, "unfinished message", "unfinished messages"));
  if (found.otherMessages > 0) items.push_back(Counted(found.otherMessages, "other message", "other messages"));
  return items;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

std::string Report(const SyxContents& found) {
  const size_t ignored = found.laterDumps + found.wrongLengths.size() + found.damagedDumps + found.unfinishedMessages +
                         found.otherMessages;
  std::string report;
  if (ignored > 0)
    report = Counted(ignored, "more message", "more messages") + " ignored: " + Joined(IgnoredMessages(found));
  if (found.bytesOutside > 0)
    report += (report.empty() ? "" : "; ") + Counted(found.bytesOutside, "byte", "bytes") + " outside messages";
  return report;
}

}  // namespace

SyxDump ReadSyxFile(const std::filesystem::path& path) {
  const SyxContents found = Scan(ReadWholeFile(path));
  if (!found.dump) {
    std::string message = PathText(path) + ": holds no current program dump (F0 42 3g 50 40 00 ... F7, " +
                          std::to_string(kProgramDumpLength) + " bytes)";
    SyxContents dumpsOnly;
    dumpsOnly.wrongLengths = found.wrongLengths;
    dumpsOnly.damagedDumps = found.damagedDumps;
    if (!dumpsOnly.wrongLengths.empty() || dumpsOnly.damagedDumps > 0)
      message += ", only " + Joined(IgnoredMessages(dumpsOnly));
    throw FileError(message);
  }
  SyxDump dump = *found.dump;
  dump.report = Report(found);
  return dump;
}

void WriteSyxFile(const std::filesystem::path& path, const ProgramRecord& record, int channel) {
  const std::vector<uint8_t> dump = BuildProgramDump(record, channel);
  WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(dump.data()), dump.size()));
}

}  // namespace vexmora
