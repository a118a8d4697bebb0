#pragma once
// The program's error kinds. Each carries the exact text that the error box shows.

#include <stdexcept>
#include <string>

namespace vexmora {

class Table;

// A text as a message quotes it: whole in single quotes, or, beyond 64 characters, its
// first 64 and its length, so that a huge cell cannot swamp the error box.
inline std::string QuotedText(const std::string& text, char quote = '\'') {
  constexpr size_t kShown = 64;
  if (text.size() <= kShown) return quote + text + quote;
  return quote + text.substr(0, kShown) + "..." + quote + " (" + std::to_string(text.size()) + " characters)";
}

// Base of every error the program raises on purpose; what() is the message as shown.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that was read as a number and is not one.
class ConversionError : public Error {
 public:
  explicit ConversionError(const std::string& text)
      : Error(QuotedText(text) + " is not a valid integer value"), text_(text) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// An error that names a file. The path, and so the message, is file-system text (PathText),
// not Windows-1252: a name outside the code page reaches the error box as it is spelled.
class FileError : public Error {
 public:
  using Error::Error;
};

// A conversion error in a cell of a table, which says where the cell is.
class CellConversionError : public ConversionError {
 public:
  CellConversionError(const std::string& text, const Table& table, int col, int row)
      : ConversionError(text), table_(&table), col_(col), row_(row) {}
  const Table& table() const { return *table_; }
  int col() const { return col_; }
  int row() const { return row_; }

 private:
  const Table* table_;
  int col_, row_;
};

// An error in a file read at start-up, with the file, its line (counted from 1) and, where
// the file has a header, the column; the path makes it file-system text.
class DataFileError : public FileError {
 public:
  DataFileError(const std::string& file, long long line, const std::string& column, const std::string& message)
      : FileError(file + " line " + std::to_string(line) + (column.empty() ? "" : " column " + column) + ": " +
                  message),
        line_(line),
        column_(column),
        message_(message) {}
  long long line() const { return line_; }
  const std::string& column() const { return column_; }
  // What is wrong there, without the place.
  const std::string& message() const { return message_; }

 private:
  long long line_;
  std::string column_, message_;
};

// A file that cannot be read, and why: "Cannot open file <path>: it does not exist" (the reason
// as FileReadProblem in FileIo.h words it).
class FileOpenError : public FileError {
 public:
  FileOpenError(const std::string& path, const std::string& why)
      : FileError("Cannot open file " + path + (why.empty() ? "" : ": " + why)) {}
};

class FileCreateError : public FileError {
 public:
  explicit FileCreateError(const std::string& path) : FileError("Cannot create file " + path) {}
};

class StreamWriteError : public Error {
 public:
  StreamWriteError() : Error("Stream write error") {}
};

// An index into a list of lines or items that has no element.
class ListIndexError : public Error {
 public:
  explicit ListIndexError(long long index)
      : Error("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {}
  long long index() const { return index_; }

 private:
  long long index_;
};

}  // namespace vexmora
