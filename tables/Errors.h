#pragma once
// The program's error kinds. Each carries the exact text that the error box shows.

#include <stdexcept>
#include <string>

namespace vexmora {

// Base of every error the program raises on purpose; what() is the message as shown.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that was read as a number and is not one.
class ConversionError : public Error {
 public:
  explicit ConversionError(const std::string& text)
      : Error("'" + text + "' is not a valid integer value"), text_(text) {}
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

class FileOpenError : public FileError {
 public:
  explicit FileOpenError(const std::string& path) : FileError("Cannot open file " + path) {}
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
