#pragma once
// The stand-in's front panel: complete lines of standard input, read without blocking, so
// that the end of the stand-in and the signals are heard at once.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace vexmora::cli {

class FrontPanelInput {
 public:
  FrontPanelInput();
  ~FrontPanelInput();
  FrontPanelInput(const FrontPanelInput&) = delete;
  FrontPanelInput& operator=(const FrontPanelInput&) = delete;

  // The next whole line typed, if one came within `wait`. The end of input is not the end
  // of the stand-in: an unfinished last line is given, then nothing more.
  std::optional<std::string> Next(std::chrono::milliseconds wait);

 private:
  struct Source;  // where the bytes come from, the system's own way
  std::optional<std::string> TakeLine();

  std::shared_ptr<Source> source_;
  std::string pending_;
  bool closed_ = false;
};

}  // namespace vexmora::cli
