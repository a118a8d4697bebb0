// A flood of incoming System Exclusive while the user edits: 100 000 messages of random
// lengths up to 4096 bytes arrive at the input port as RtMidi hands them over, on a thread of
// their own. The queue stays at 1024 events, memory stays bounded, the window keeps answering.
#include <QtTest>
#include <atomic>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "JackEditor.h"
#include "ParameterTables.h"
#include "StandInPeer.h"

using namespace vexmora;

namespace {

// AddressSanitizer keeps freed memory in quarantine (256 MB) and adds its shadow, so the bound
// it allows is wider; bounded is what counts.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kGrowthLimitKiB = 1024 * 1024;
#else
constexpr long kGrowthLimitKiB = 200 * 1024;
#endif

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

class InputFloodTest : public QObject {
  Q_OBJECT
 private slots:
  void aFloodWhileEditing() {
    test::StandInPeer peer("Triton Peer");
    test::RtMidiEditor e;
    e.Connect(0);
    MainWindow& w = *e.w;
    RtMidiLink& link = e.link;
    const test::ScriptedDialogs& dialogs = e.dialogs;
    QVERIFY(link.input.IsOpen());
    for (int i = 0; i < 4; ++i) QTest::mouseClick(w.midiPage()->AddCmd, Qt::LeftButton);

    const long before = ResidentKiB();
    std::atomic<size_t> maxWaiting{0};
    std::atomic<bool> done{false};
    std::thread flood([&] {
      std::mt19937 random(7);
      std::uniform_int_distribution<size_t> length(1, 4096);
      std::vector<unsigned char> message;
      for (int i = 0; i < 100000; ++i) {
        message.assign(length(random), static_cast<unsigned char>(i & 0x7F));
        message.front() = 0xF0;
        message.back() = 0xF7;
        RtMidiInput::Received(0.0001, &message, &link.input);
        // Bursts larger than the queue, spread over a few seconds so that the window drains and
        // the user edits in between.
        if (i % 2000 == 1999) std::this_thread::sleep_for(std::chrono::milliseconds(60));
        size_t waiting = link.input.WaitingCount();
        size_t seen = maxWaiting.load();
        while (waiting > seen && !maxWaiting.compare_exchange_weak(seen, waiting)) {
        }
      }
      done = true;
    });

    // The user edits meanwhile, and a timer measures how late the window answers.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, worst = 0;
    int edits = 0;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      worst = std::max(worst, now - last);
      last = now;
      if (++edits % 5 == 0) {
        w.model().InputGrid.SetCell(EditCol::Input, 21, std::to_string(edits % 128));
        w.editSoundPage()->editor()->InputGridKeyUp();
      }
    });
    tick.start();
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 120000);
    QTRY_COMPARE(link.input.WaitingCount(), size_t(0));
    tick.stop();
    flood.join();

    QVERIFY(maxWaiting.load() <= RtMidiInput::kCapacity);
    QVERIFY(link.input.Overflowed() > 0);
    // A window that the flood held would be seconds late; two loaded cores make it some 200 ms.
    QVERIFY2(worst < 1000, qPrintable(QString("the window was %1 ms late").arg(worst)));
    QVERIFY2(ResidentKiB() - before < kGrowthLimitKiB, "memory stays bounded");
    QVERIFY(w.isVisible());
    QVERIFY(dialogs.errors.empty());
  }

  // RtMidi hands a long message over whole: it is queued whole up to the limit, and past it
  // dropped and counted with its size, not queued in pieces.
  void aLongMessageIsOneEventAndOnePastTheLimitIsCounted() {
    test::StandInPeer peer("Triton Peer");
    test::RtMidiEditor e;
    e.Connect(0);
    RtMidiLink& link = e.link;
    QVERIFY(link.input.IsOpen());
    link.input.SetNotify({});  // the test drains the queue itself
    std::vector<unsigned char> message(5000, 0x11);
    message.front() = 0xF0;
    message.back() = 0xF7;
    RtMidiInput::Received(0.0, &message, &link.input);
    QCOMPARE(link.input.WaitingCount(), size_t(1));
    QCOMPARE(link.input.TakeEvent().bytes.size(), size_t(5000));
    for (size_t length : {kLongestSysEx, kLongestSysEx + 1, size_t(1) << 20}) {
      message.assign(length, 0x11);
      message.front() = 0xF0;
      message.back() = 0xF7;
      RtMidiInput::Received(0.0, &message, &link.input);
    }
    QCOMPARE(link.input.WaitingCount(), size_t(1));
    QCOMPARE(link.input.TakeEvent().bytes.size(), kLongestSysEx);
    const InputLosses lost = link.input.Losses();
    QCOMPARE(lost.tooLong, uint64_t(2));
    QCOMPARE(lost.lastTooLong, uint64_t(1) << 20);
  }
};

QTEST_MAIN(InputFloodTest)
#include "InputFloodTest.moc"
