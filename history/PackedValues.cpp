/*
 * Packs a sound's values into one escaped string and splits it again. A raw TAB occurs only as the
 * closer of a field, so Unpack can cut at each one, and two packed sounds are equal exactly when
 * their texts are.
 */
#include "PackedValues.h"

namespace vexmora {

void AppendEscapedField(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
  out += '\t';
}

PackedValues::PackedValues(const HistoryValues& values) : count_(values.size()) {
  size_t length = 0;
  // Room for each value and its TAB; escapes may need more, and shrink_to_fit gives back what is
  // left over.
  for (const std::string& v : values) length += v.size() + 1;
  text_.reserve(length);
  for (const std::string& v : values) AppendEscapedField(text_, v);
  text_.shrink_to_fit();
}

HistoryValues PackedValues::Unpack() const {
  HistoryValues values;
  values.reserve(count_);
  std::string field;
  for (size_t k = 0; k < text_.size(); ++k) {
    const char c = text_[k];
    if (c == '\t') {
      values.push_back(std::move(field));
      field.clear();
    } else if (c != '\\' || k + 1 == text_.size()) {
      field += c;
    } else {
      switch (text_[++k]) {
        case 't': field += '\t'; break;
        case 'r': field += '\r'; break;
        case 'n': field += '\n'; break;
        case '0': field += '\0'; break;
        // Covers the doubled backslash, which stands for one.
        default: field += text_[k];
      }
    }
  }
  return values;
}

}  // namespace vexmora
