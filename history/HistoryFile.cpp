/*
 * Turns the sound history into file text and back, and decides at each save whether to append or
 * rewrite. SaveSoundHistory writes either the whole text of HistoryFileBytes or just the lines of
 * HistoryJournalBytes, then tells the history how long the file's journal now is. Loading runs the
 * other way: ReadSoundHistory gets the text, ReadHistoryText checks it through HistoryReader and
 * replays the journal, and TakeStoredHistory hands over the result. Writers and reader must change
 * together, as a line the reader does not know makes it refuse the whole file.
 */
#include "HistoryFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "FileIo.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormatVersion = "2";
constexpr const char* kFormatWithoutJournal = "1";
// The furthest time from 1970, either way, that the history's clock can hold.
constexpr int64_t kLatestMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(HistoryClock::duration::max()).count();

void AppendField(std::string& out, std::string_view text) { AppendEscapedField(out, text); }

// Anything finer than a millisecond is cut off here, so a time read back is a whole number of
// milliseconds.
long long Milliseconds(HistoryClock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

void AppendEntry(std::string& out, const HistoryEntry& e) {
  AppendField(out, std::to_string(Milliseconds(e.time)));
  AppendField(out, e.starred ? "1" : "0");
  AppendField(out, e.name);
  out += "\r\n";
  // Text() is already escaped and closed by TABs; sending it through AppendField would escape it a
  // second time.
  out += e.values.Text();
  out += "\r\n";
}

}  // namespace

std::string HistoryFileBytes(const SoundHistory& history) {
  const std::vector<HistoryEntry>& entries = history.OldestFirst();
  // One value count stands for all entries, taken from the oldest. An empty history writes 0,
  // which the reader does not compare with the edit table.
  const size_t valueCount = entries.empty() ? 0 : entries.front().values.size();
  std::string out = std::string(kHistoryFileMark) + "\r\n";
  AppendField(out, kFormatVersion);
  AppendField(out, std::to_string(entries.size()));
  AppendField(out, std::to_string(valueCount));
  // The reader takes only position 0 for a file without entries.
  AppendField(out, std::to_string(entries.empty() ? 0 : history.StoredPosition()));
  out += "\r\n";
  size_t length = out.size();
  // Only an estimate to save reallocations: 32 covers an entry's time, star, TABs and line ends,
  // while escapes in a name may still add to it.
  for (const HistoryEntry& e : entries) length += e.values.Text().size() + e.name.size() + 32;
  out.reserve(length + 16);
  for (const HistoryEntry& e : entries) AppendEntry(out, e);
  out += std::string(kHistoryFileEnd) + "\r\n";
  return out;
}

std::string HistoryJournalBytes(const std::vector<HistoryChange>& changes) {
  std::string out;
  for (const HistoryChange& c : changes) {
    switch (c.kind) {
      case HistoryChange::Kind::Add:
        AppendField(out, "+");
        AppendEntry(out, c.entry);
        // This continues the loop over the changes, not the switch, so an added entry skips the
        // number and line end written below.
        continue;
      case HistoryChange::Kind::Drop: AppendField(out, "-"); break;
      case HistoryChange::Kind::Position: AppendField(out, "@"); break;
      case HistoryChange::Kind::Star: AppendField(out, "*"); break;
      case HistoryChange::Kind::Rename: AppendField(out, "="); break;
    }
    // The number is a count for "-" and a place counted from the oldest entry for the other kinds.
    AppendField(out, std::to_string(c.number));
    if (c.kind == HistoryChange::Kind::Star) AppendField(out, c.entry.starred ? "1" : "0");
    if (c.kind == HistoryChange::Kind::Rename) AppendField(out, c.entry.name);
    out += "\r\n";
  }
  return out;
}

namespace {

// The checks of one file's text, each failure naming its line.
class HistoryReader {
 public:
  // The reader keeps views and a reference, not copies: the text and the file name must outlive
  // it.
  HistoryReader(std::string_view text, const std::string& file) : lines_(SplitTextLines(text)), file_(file) {}

  // Lines are counted from 0 inside the reader and from 1 in the message, hence the + 1.
  [[noreturn]] void Fail(size_t line, const std::string& problem) const {
    throw DataFileError(file_, static_cast<long long>(line + 1), "", problem);
  }

  size_t LineCount() const { return lines_.size(); }

  std::string_view Line(size_t i) const {
    if (i >= lines_.size()) Fail(lines_.size(), "the file ends early");
    return lines_[i];
  }

  // The fields of line i, each closed by its TAB and unescaped; exactly `count` of them.
  std::vector<std::string> Fields(size_t i, size_t count) const {
    const std::string_view line = Line(i);
    // With this check the loop below need not look for an unclosed field at the end. An empty line
    // passes and gives no fields.
    if (!line.empty() && line.back() != '\t') Fail(i, "the last field has no closing TAB");
    std::vector<std::string> fields;
    fields.reserve(count);
    std::string field;
    for (size_t k = 0; k < line.size(); ++k) {
      const char c = line[k];
      if (c == '\t') {
        if (fields.size() == count) Fail(i, "more than " + std::to_string(count) + " fields");
        fields.push_back(std::move(field));
        // A moved-from string has no set content, so it is cleared before the next field is
        // gathered.
        field.clear();
      } else if (c != '\\') {
        field += c;
      } else {
        // A backslash takes the next character with it. Before a raw TAB, or with nothing after
        // it, it fails, since TAB itself is no escape letter.
        field += Unescaped(i, k + 1 < line.size() ? line[++k] : '\t');
      }
    }
    if (fields.size() != count)
      Fail(i, std::to_string(fields.size()) + " fields where " + std::to_string(count) + " belong");
    return fields;
  }

  template <typename T>
  T Number(size_t line, const std::string& text, const char* what) const {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and fails. A minus is read only where T
    // is signed, so "-1" can be a time but not a place or a count.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
      Fail(line, std::string(what) + " " + QuotedText(text) + " is not a number");
    return value;
  }

 private:
  char Unescaped(size_t line, char c) const {
    switch (c) {
      case '\\': return '\\';
      case 't': return '\t';
      case 'r': return '\r';
      case 'n': return '\n';
      case '0': return '\0';
      default: Fail(line, std::string("a \\ that escapes nothing"));
    }
  }

  std::vector<std::string_view> lines_;
  const std::string& file_;
};

}  // namespace

namespace {

// An entry's two lines from `line` on: its time, star and name (after `skip` fields), then its values.
HistoryEntry ReadEntry(const HistoryReader& in, size_t line, size_t skip, size_t valueCount) {
  // A journal entry has "+" ahead of its time. Asking for skip + 3 fields and erasing the first
  // ones lets both kinds of entry use the same indices below.
  std::vector<std::string> fields = in.Fields(line, skip + 3);
  fields.erase(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(skip));
  HistoryEntry entry;
  const int64_t ms = in.Number<int64_t>(line, fields[0], "the time");
  // The clock counts finer than milliseconds: a time beyond its years would overflow it.
  if (ms > kLatestMs || ms < -kLatestMs)
    in.Fail(line, "the time " + QuotedText(fields[0]) + " lies beyond the years the clock holds");
  entry.time = HistoryClock::time_point(std::chrono::milliseconds(ms));
  if (fields[1] != "0" && fields[1] != "1") in.Fail(line, "the star " + QuotedText(fields[1]) + " is neither 0 nor 1");
  entry.starred = fields[1] == "1";
  entry.name = std::move(fields[2]);
  // The values are unescaped and then packed again, which checks their number and every escape on
  // the way.
  entry.values = PackedValues(in.Fields(line + 1, valueCount));
  return entry;
}

// The journal's changes from line `from` on, applied to `stored` as the history made them.
void ReadJournal(const HistoryReader& in, size_t from, size_t valueCount, StoredHistory& stored) {
  std::vector<HistoryEntry>& entries = stored.oldestFirst;
  const auto place = [&](size_t line, const std::string& text) {
    const size_t p = in.Number<size_t>(line, text, "the place");
    if (p >= entries.size()) in.Fail(line, "the place " + text + " lies beyond the entries");
    return p;
  };
  // The journal length counts changes, not lines: an added entry takes two lines but adds one.
  for (size_t line = from; line < in.LineCount(); ++line, ++stored.journal) {
    const std::string_view head = in.Line(line);
    // Without a TAB, find gives npos and the whole line becomes the kind. A blank line therefore
    // matches nothing and fails in the last branch.
    const std::string kind(head.substr(0, head.find('\t')));
    if (kind == "+") {
      entries.push_back(ReadEntry(in, line, 1, valueCount));
      // An added entry becomes the position at once; no "@" line is needed for it.
      stored.position = entries.size() - 1;
      ++line;
    } else if (kind == "-") {
      const std::vector<std::string> f = in.Fields(line, 2);
      const size_t count = in.Number<size_t>(line, f[1], "the count");
      // Dropping fewer than the line asks for means the journal does not belong to these entries,
      // and every later place would be off.
      if (DropOldestUnstarred(entries, stored.position, count) != count)
        in.Fail(line, "fewer than " + f[1] + " entries to drop");
    } else if (kind == "@") {
      stored.position = place(line, in.Fields(line, 2)[1]);
    } else if (kind == "*") {
      const std::vector<std::string> f = in.Fields(line, 3);
      if (f[2] != "0" && f[2] != "1") in.Fail(line, "the star " + QuotedText(f[2]) + " is neither 0 nor 1");
      entries[place(line, f[1])].starred = f[2] == "1";
    } else if (kind == "=") {
      std::vector<std::string> f = in.Fields(line, 3);
      entries[place(line, f[1])].name = std::move(f[2]);
    } else {
      in.Fail(line, "text after the end of the history");
    }
  }
}

}  // namespace

StoredHistory ReadHistoryText(std::string_view text, size_t valueCount, const std::string& file) {
  const HistoryReader in(text, file);
  if (in.Line(0) != kHistoryFileMark) in.Fail(0, "not a history file");
  const std::vector<std::string> head = in.Fields(1, 4);
  if (head[0] != kFormatVersion && head[0] != kFormatWithoutJournal)
    in.Fail(1, "format " + QuotedText(head[0]) + " is not known");
  const size_t count = in.Number<size_t>(1, head[1], "the entry count");
  const size_t values = in.Number<size_t>(1, head[2], "the value count");
  const size_t position = in.Number<size_t>(1, head[3], "the position");
  if (count > 0 && values != valueCount)
    in.Fail(1, "its sounds hold " + std::to_string(values) + " values, the edit table " + std::to_string(valueCount));
  if (count > 0 ? position >= count : position != 0) in.Fail(1, "the position lies beyond the entries");
  // Two lines an entry and the end line, nothing more: a count that the lines do not bear
  // out is found before anything is read or reserved.
  if (count > (in.LineCount() - 2) / 2)
    in.Fail(in.LineCount(), "the file ends before its " + std::to_string(count) + " entries");
  // The mark and the head take two lines and each entry two more: with 3 entries the end mark is
  // at index 2 + 2 * 3 = 8.
  const size_t end = 2 + 2 * count;
  if (in.Line(end) != kHistoryFileEnd) in.Fail(end, "not the end of the history");
  if (head[0] == kFormatWithoutJournal && in.LineCount() != end + 1)
    in.Fail(end + 1, "text after the end of the history");

  StoredHistory stored;
  stored.withoutJournal = head[0] == kFormatWithoutJournal;
  stored.position = position;
  stored.oldestFirst.reserve(count);
  for (size_t e = 0; e < count; ++e) stored.oldestFirst.push_back(ReadEntry(in, 2 + 2 * e, 0, valueCount));
  // For format 1 nothing follows the end mark, as checked above, so this loop does not run.
  ReadJournal(in, end + 1, valueCount, stored);
  return stored;
}

namespace {

#ifdef _WIN32
// Binary mode, because the text carries its own CR LF and text mode on Windows would write each LF
// as CR LF again.
std::FILE* OpenForAppend(const fs::path& path) { return ::_wfopen(path.c_str(), L"ab"); }
#else
std::FILE* OpenForAppend(const fs::path& path) { return std::fopen(path.c_str(), "ab"); }
#endif

// Appends `bytes` to the file and flushes them to the disk; a failed append is cut off again,
// so that the file holds whole changes only.
void AppendToFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  // The size is needed to cut a failed append off. It also stops a missing file here, which the
  // "ab" mode would otherwise create with journal lines and no head.
  const uintmax_t before = fs::file_size(path, ec);
  if (ec) throw FileCreateError(PathText(path));
  std::FILE* f = OpenForAppend(path);
  if (!f) throw FileCreateError(PathText(path));
  bool ok = WriteAndSync(f, bytes);
  // fclose stands first so that the file is closed even after a failed write. Its own result
  // counts too, as buffered bytes may fail only then.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    fs::resize_file(path, before, ec);
    throw StreamWriteError();
  }
}

}  // namespace

void SaveSoundHistory(SoundHistory& history, const fs::path& path) {
  const std::vector<HistoryChange>& changes = history.Unsaved();
  std::error_code ec;
  const size_t journal = history.Journal() + changes.size();
  // A journal may reach the number of entries, but at least 64, so that a small history is not
  // rewritten at every save. With 10 entries, 60 journal changes and 4 new ones are appended; a
  // fifth new one makes 65 and the file is written whole.
  if (history.NeedsRewrite() || !fs::is_regular_file(path, ec) || journal > std::max<size_t>(history.Count(), 64)) {
    WriteFileReplacing(path, HistoryFileBytes(history));
    // A file written whole has no journal, so its count starts again at 0.
    history.MarkSaved(0);
    return;
  }
  // This comes after the rewrite test, so a file that is gone is written again even when nothing
  // changed.
  if (changes.empty()) return;
  try {
    AppendToFile(path, HistoryJournalBytes(changes));
  } catch (...) {
    // After a failed append the history no longer relies on the file's content, and the next save
    // replaces it whole.
    history.MarkUnsaved();
    throw;
  }
  // The length counts the changes already in the file and those just appended, which the next save
  // measures against the entries.
  history.MarkSaved(journal);
}

namespace {

std::string SetAsideText(const std::string& problem, const fs::path& setAside, const fs::path& path) {
  const std::string where = setAside.empty() ? "It could not be set aside and stays as " + PathText(path)
                                             : "It was set aside as " + PathText(setAside);
  return "The history of sounds was not loaded: " + problem + "\n" + where + "; the history starts empty.";
}

// Moves a file that could not be loaded out of the way of the next save; empty when it stays.
fs::path SetAside(const fs::path& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path target = path;
    target += n == 1 ? ".bad" : ".bad" + std::to_string(n);
    // symlink_status looks at the link itself, so a link that leads nowhere still counts as a
    // taken name.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    fs::rename(path, target, ec);
    // A failed rename ends the search at once; the empty path makes the message say that the file
    // stays where it is.
    return ec ? fs::path() : target;
  }
  return {};
}

}  // namespace

namespace {

// A line per sound: a file of many more lines is no history, refused before its lines are split.
void CheckHistoryLineCount(std::string_view text, const std::string& file) {
  constexpr size_t kMostLines = 1000000;
  // CR LF ends most lines, CR or LF alone the rest: a line has one or two breaks.
  const size_t breaks = static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }));
  if (breaks > 2 * kMostLines)
    throw DataFileError(file, static_cast<long long>(kMostLines) + 1, "",
                        "more lines than a history of sounds has (over " + std::to_string(kMostLines) + ")");
}

}  // namespace

HistoryFileError::HistoryFileError(const std::string& problem, const fs::path& setAside)
    : FileError(problem), setAside_(setAside) {}

StoredHistory ReadSoundHistory(const fs::path& path, size_t valueCount) {
  std::error_code ec;
  // Only a path with nothing at it counts as no history. A link that leads nowhere goes on to the
  // read below.
  if (!fs::exists(fs::symlink_status(path, ec))) return {};
  std::string problem;
  // Only a FileError leads to setting the file aside. Another exception, such as running out of
  // memory, passes through and leaves the file in place.
  try {
    const std::string text = ReadWholeFile(path, kHistorySizeCap);
    CheckHistoryLineCount(text, PathText(path));
    return ReadHistoryText(text, valueCount, PathText(path));
  } catch (const FileError& e) {
    problem = e.what();
  }
  const fs::path aside = SetAside(path);
  throw HistoryFileError(SetAsideText(problem, aside, path), aside);
}

void TakeStoredHistory(SoundHistory& history, StoredHistory stored) {
  // Counted before the entries are moved away, to be compared with what Restore kept.
  const size_t held = stored.oldestFirst.size();
  const bool appendable = held > 0 && !stored.withoutJournal;
  history.Restore(std::move(stored.oldestFirst), stored.position);
  // Journal lines name entries by place, so appending is right only while file and history hold
  // the same entries. If the file has 100 and the bound keeps 50, the history is not marked saved;
  // nor is it for format 1, whose files may have no journal.
  if (appendable && history.Count() == held) history.MarkSaved(stored.journal);
}

void LoadSoundHistory(SoundHistory& history, const fs::path& path, size_t valueCount) {
  // Emptied first, so that the history is already empty when ReadSoundHistory throws.
  history.Clear();
  TakeStoredHistory(history, ReadSoundHistory(path, valueCount));
}

}  // namespace vexmora
