#include "FrontPanelInput.h"

#include <thread>
#include <utility>

#include "WindowsApi.h"
#ifdef _WIN32
#include <condition_variable>
#include <mutex>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace vexmora::cli {

namespace {

// What one look at standard input found: bytes, or that it has ended.
struct Chunk {
  std::string bytes;
  bool ended = false;
};

}  // namespace

#ifdef _WIN32

// Windows has no poll on a console or a pipe alike: a thread of its own blocks in ReadFile
// and hands over what it read. It is never joined, since a read does not end until input
// comes; ReadFile takes no lock of the C runtime, so the program's end is not held up.
struct FrontPanelInput::Source {
  std::mutex mutex;
  std::condition_variable arrived;
  Chunk chunk;

  static void Run(std::shared_ptr<Source> self) {
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    char buffer[4096];
    for (;;) {
      DWORD n = 0;
      const bool read = in && in != INVALID_HANDLE_VALUE && ::ReadFile(in, buffer, sizeof buffer, &n, nullptr);
      std::lock_guard lock(self->mutex);
      if (!read || n == 0)
        self->chunk.ended = true;
      else
        self->chunk.bytes.append(buffer, n);
      self->arrived.notify_one();
      if (self->chunk.ended) return;
    }
  }

  Chunk Read(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, wait, [this] { return !chunk.bytes.empty() || chunk.ended; });
    return {std::exchange(chunk.bytes, std::string()), chunk.ended};
  }
};

FrontPanelInput::FrontPanelInput() : source_(std::make_shared<Source>()) {
  std::thread(&Source::Run, source_).detach();
}

#else

struct FrontPanelInput::Source {
  Chunk Read(std::chrono::milliseconds wait) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, static_cast<int>(wait.count())) <= 0) return {};
    char buffer[4096];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return {{}, true};
    return {std::string(buffer, static_cast<size_t>(n)), false};
  }
};

FrontPanelInput::FrontPanelInput() : source_(std::make_shared<Source>()) {}

#endif

FrontPanelInput::~FrontPanelInput() = default;

std::optional<std::string> FrontPanelInput::Next(std::chrono::milliseconds wait) {
  if (auto line = TakeLine()) return line;
  if (closed_) {
    std::this_thread::sleep_for(wait);
    return std::nullopt;
  }
  Chunk chunk = source_->Read(wait);
  pending_ += chunk.bytes;
  if (auto line = TakeLine()) return line;
  if (chunk.ended) {
    closed_ = true;
    if (!pending_.empty()) return std::exchange(pending_, std::string());
  }
  return std::nullopt;
}

std::optional<std::string> FrontPanelInput::TakeLine() {
  const size_t end = pending_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace vexmora::cli
