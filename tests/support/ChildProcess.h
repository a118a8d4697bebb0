#pragma once
// A program run as a child process for end-to-end tests: its standard input a pipe the
// test writes to, its standard output read line by line as it comes, its standard error
// kept whole. The child is ended (SIGTERM, then SIGKILL) if the test leaves it running.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexmora::test {

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ChildProcess(const std::vector<std::string>& argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a child that ended makes writing fail, not the test
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      execv(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    stdin_ = in[1];
    out_ = std::thread([this, fd = out[0]] { Read(fd, false); });
    err_ = std::thread([this, fd = err[0]] { Read(fd, true); });
  }
  ~ChildProcess() {
    CloseInput();
    if (Running()) {
      kill(pid_, SIGTERM);
      if (!Wait(std::chrono::seconds(5))) kill(pid_, SIGKILL);
    }
    Wait(std::chrono::seconds(5));
    if (out_.joinable()) out_.join();
    if (err_.joinable()) err_.join();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }

  void Write(const std::string& text) {
    if (stdin_ >= 0 && write(stdin_, text.data(), text.size()) < 0) CloseInput();
  }
  void CloseInput() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
  }
  void Signal(int signal) {
    if (Running()) kill(pid_, signal);
  }

  // The lines of standard output so far.
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::string Errors() {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  // The first line from `from` on that `match` accepts, waiting for it at most `limit`;
  // its index in Lines(), or nothing.
  std::optional<size_t> WaitForLine(const std::function<bool(const std::string&)>& match,
                                    std::chrono::milliseconds limit, size_t from = 0) {
    std::unique_lock lock(mutex_);
    const Clock::time_point end = Clock::now() + limit;
    size_t next = from;
    for (;;) {
      for (; next < lines_.size(); ++next)
        if (match(lines_[next])) return next;
      if (outClosed_ || cv_.wait_until(lock, end) == std::cv_status::timeout) {
        for (; next < lines_.size(); ++next)
          if (match(lines_[next])) return next;
        return std::nullopt;
      }
    }
  }
  std::optional<size_t> WaitForLineStarting(const std::string& start, std::chrono::milliseconds limit,
                                            size_t from = 0) {
    return WaitForLine([&](const std::string& line) { return line.rfind(start, 0) == 0; }, limit, from);
  }

  bool Running() {
    std::lock_guard lock(waitMutex_);
    return Reap(WNOHANG);
  }
  // Waits for the child to end and its output to be read to the end; false if it still
  // runs after `limit`.
  bool Wait(std::chrono::milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (Running()) {
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::unique_lock lock(mutex_);
    cv_.wait_until(lock, end, [this] { return outClosed_ && errClosed_; });
    return true;
  }
  // The exit status once ended normally, -1 otherwise.
  int ExitStatus() {
    std::lock_guard lock(waitMutex_);
    Reap(WNOHANG);
    return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  // Whether the child still runs; collects its status once it ended.
  bool Reap(int options) {
    if (pid_ <= 0 || exited_) return false;
    const pid_t got = waitpid(pid_, &status_, options);
    if (got == pid_ || got < 0) exited_ = true;
    return !exited_;
  }

  void Read(int fd, bool isError) {
    char buffer[4096];
    std::string partial;
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::lock_guard lock(mutex_);
      if (isError) {
        errors_.append(buffer, static_cast<size_t>(n));
        continue;
      }
      partial.append(buffer, static_cast<size_t>(n));
      for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
        lines_.push_back(partial.substr(0, end));
      cv_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    if (isError) {
      errClosed_ = true;
    } else {
      if (!partial.empty()) lines_.push_back(partial);
      outClosed_ = true;
    }
    cv_.notify_all();
  }

  pid_t pid_ = -1;
  int stdin_ = -1;
  std::mutex waitMutex_;
  int status_ = 0;
  bool exited_ = false;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::string> lines_;
  std::string errors_;
  bool outClosed_ = false;
  bool errClosed_ = false;
  std::thread out_, err_;
};

}  // namespace vexmora::test
