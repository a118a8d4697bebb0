#pragma once
// A sound's values as one string: each value escaped as the history file writes it and closed
// by TAB, so that an entry costs a few bytes a value instead of a string each, and its line
// in the file is this text as it stands.

#include <string>
#include <string_view>
#include <vector>

#include "SoundValueTexts.h"

namespace vexmora {

using HistoryValues = SoundValueTexts;  // the "Input" text of each value row, in row order

// Appends `text` to `out` with "\" written "\\", TAB "\t", CR "\r", LF "\n" and NUL "\0",
// then the closing TAB.
void AppendEscapedField(std::string& out, std::string_view text);

class PackedValues {
 public:
  PackedValues() = default;
  PackedValues(const HistoryValues& values);  // NOLINT: implicit, a sound is packed where it is kept

  HistoryValues Unpack() const;
  size_t size() const { return count_; }
  // The escaped fields, each closed by TAB: the entry's line in the history file.
  const std::string& Text() const { return text_; }

  friend bool operator==(const PackedValues& a, const PackedValues& b) { return a.text_ == b.text_; }
  friend bool operator==(const PackedValues& a, const HistoryValues& b) { return a == PackedValues(b); }

 private:
  std::string text_;
  size_t count_ = 0;
};

}  // namespace vexmora
