#include "SyxFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "FileIo.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// What a scan of the file found, besides the dump it takes. Only counts and the first few
// lengths are kept, so that a file of a million short messages costs no more than one.
struct SyxContents {
  std::optional<SyxDump> dump;
  size_t laterDumps = 0;
  size_t wrongLengthCount = 0;       // messages that start as a program dump, of another length
  std::vector<size_t> wrongLengths;  // their first kNamedLengths lengths, each once
  bool moreLengths = false;          // and there were others
  size_t damagedDumps = 0;             // of the right length, with a status byte inside
  size_t otherMessages = 0;
  size_t unfinishedMessages = 0;
  size_t bytesOutside = 0;
};

constexpr size_t kNamedLengths = 3;

// F0 42 3g 50 40 00: what starts a current program dump on any channel.
bool StartsAsProgramDump(const uint8_t* message, size_t length) {
  return length >= 6 && message[1] == kKorgId && ChannelOfFormatByte(message[2]) && message[3] == kTritonId &&
         message[4] == kCurrentProgramDump && message[5] == kPcmProgram;
}

// `kept` holds the message's first bytes (all of them up to a dump's length), `length` its whole length.
void Take(const uint8_t* kept, size_t length, SyxContents& found) {
  if (!StartsAsProgramDump(kept, length)) {
    ++found.otherMessages;
    return;
  }
  if (length != kProgramDumpLength) {
    if (std::find(found.wrongLengths.begin(), found.wrongLengths.end(), length) == found.wrongLengths.end()) {
      if (found.wrongLengths.size() < kNamedLengths)
        found.wrongLengths.push_back(length);
      else
        found.moreLengths = true;
    }
    ++found.wrongLengthCount;
    return;
  }
  const int channel = *ChannelOfFormatByte(kept[2]);
  const std::optional<ProgramRecord> record = ParseProgramDump(kept, length, channel);
  if (!record)
    ++found.damagedDumps;
  else if (found.dump)
    ++found.laterDumps;
  else
    found.dump = SyxDump{*record, channel, ""};
}

// Scans the file block by block: a message is kept only up to a program dump's length, so the
// scan holds one message whatever the file.
class Scanner {
 public:
  void Take(std::string_view block) {
    for (const char c : block) Byte(static_cast<uint8_t>(c));
  }
  SyxContents Finish() {
    if (inMessage_) ++found_.unfinishedMessages;
    inMessage_ = false;
    return std::move(found_);
  }

 private:
  void Byte(uint8_t b) {
    if (b == kSysExStart) {
      if (inMessage_) ++found_.unfinishedMessages;
      inMessage_ = true;
      message_.assign(1, b);
      length_ = 1;
      return;
    }
    if (!inMessage_) {
      ++found_.bytesOutside;
      return;
    }
    ++length_;
    if (message_.size() < kProgramDumpLength) message_.push_back(b);
    if (b == kSysExEnd) {
      inMessage_ = false;
      vexmora::Take(message_.data(), length_, found_);
    }
  }

  SyxContents found_;
  std::vector<uint8_t> message_;
  size_t length_ = 0;
  bool inMessage_ = false;
};

std::string Counted(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The messages that were not taken, in words: "a second program dump, 1 other message".
std::vector<std::string> IgnoredMessages(const SyxContents& found) {
  std::vector<std::string> items;
  if (found.laterDumps == 1) items.push_back("a second program dump");
  if (found.laterDumps > 1) items.push_back(std::to_string(found.laterDumps) + " more program dumps");
  if (found.wrongLengthCount == 1) {
    items.push_back("a program dump of " + std::to_string(found.wrongLengths.front()) + " bytes, not " +
                    std::to_string(kProgramDumpLength));
  } else if (found.wrongLengthCount > 1) {
    std::string lengths;
    for (size_t length : found.wrongLengths) lengths += (lengths.empty() ? "" : ", ") + std::to_string(length);
    items.push_back(std::to_string(found.wrongLengthCount) + " program dumps of " + lengths +
                    (found.moreLengths ? " and other" : "") + " bytes, not " + std::to_string(kProgramDumpLength));
  }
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
  const size_t ignored = found.laterDumps + found.wrongLengthCount + found.damagedDumps + found.unfinishedMessages +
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
  Scanner scanner;
  ReadFileInBlocks(path, std::numeric_limits<size_t>::max(), [&](std::string_view block) {
    scanner.Take(block);
    return true;
  });
  const SyxContents found = scanner.Finish();
  if (!found.dump) {
    std::string message = PathText(path) + ": holds no current program dump (F0 42 3g 50 40 00 ... F7, " +
                          std::to_string(kProgramDumpLength) + " bytes)";
    SyxContents dumpsOnly;
    dumpsOnly.wrongLengths = found.wrongLengths;
    dumpsOnly.wrongLengthCount = found.wrongLengthCount;
    dumpsOnly.moreLengths = found.moreLengths;
    dumpsOnly.damagedDumps = found.damagedDumps;
    if (dumpsOnly.wrongLengthCount > 0 || dumpsOnly.damagedDumps > 0)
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
