#pragma once
// A timer that ticks every millisecond while it lives and notes the longest time between
// two ticks: how long the window's event loop was kept from running.

#include <QElapsedTimer>
#include <QTimer>

namespace vexmora::test {

class EventLoopWatch {
 public:
  EventLoopWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, since_.restart()); });
    since_.start();
    timer_.start();
  }
  // Milliseconds.
  qint64 LongestStall() { return std::max(longest_, since_.elapsed()); }
  void Reset() {
    longest_ = 0;
    since_.restart();
  }

 private:
  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};

}  // namespace vexmora::test
