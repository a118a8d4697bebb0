// The history file over any text: the first byte gives the values a sound holds (0 to 3),
// the rest is the file. It is read whole or refused with DataFileError; what was read, kept
// in a history and saved, reads back as the same entries and saves as the same bytes. Loaded
// from a file, a refused one is set aside and the history is empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Errors.h"
#include "FuzzFiles.h"
#include "HistoryFile.h"
#include "SoundHistory.h"

namespace {

using namespace vexmora;

bool SameEntries(const std::vector<HistoryEntry>& a, const std::vector<HistoryEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].time != b[i].time || a[i].values != b[i].values ||
        a[i].starred != b[i].starred)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t valueCount = data[0] % 4;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  bool read = false;
  try {
    const StoredHistory stored = ReadHistoryText(text, valueCount, "History.vxh");
    read = true;
    SoundHistory history(8);
    history.Restore(stored.oldestFirst, stored.position);
    const std::string bytes = HistoryFileBytes(history);
    const StoredHistory back = ReadHistoryText(bytes, valueCount, "History.vxh");
    if (!SameEntries(back.oldestFirst, history.OldestFirst()) || back.position != history.StoredPosition())
      std::abort();
    SoundHistory again(8);
    again.Restore(back.oldestFirst, back.position);
    if (HistoryFileBytes(again) != bytes) std::abort();
  } catch (const DataFileError& e) {
    if (read || std::string(e.what()).find("History.vxh") == std::string::npos) std::abort();
  }

  const std::filesystem::path file = fuzz::ScratchFile("History.vxh", text);
  SoundHistory loaded;
  loaded.Add("before", HistoryValues(valueCount, "0"));
  try {
    LoadSoundHistory(loaded, file, valueCount);
    if (!read) std::abort();
  } catch (const HistoryFileError& e) {
    if (read || loaded.Count() != 0 || e.setAside().empty() || std::filesystem::exists(file)) std::abort();
    std::filesystem::remove(e.setAside());
  }
  return 0;
}
