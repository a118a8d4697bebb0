// The test note on the MIDI page, in the window on fake ports: "Play" and its key, the Note
// Offs after the length and before the port closes, "Play after each command", and what is
// kept between runs.
#include <QtTest>

#include "EditorWindow.h"
#include "NoteMessages.h"

namespace vexmora {
namespace {

using Messages = std::vector<std::vector<uint8_t>>;

// Masking off the low four bits ignores the channel, so 0x92 and 0x90 both match 0x90. The length
// is tested first, so an empty message is never indexed.
bool IsNote(const std::vector<uint8_t>& m, uint8_t kind) { return m.size() == 3 && (m[0] & 0xF0) == kind; }

// Counts over everything in `sent`, so tests compare with a count taken earlier or with a known
// total.
size_t Count(const Messages& sent, uint8_t kind) {
  return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [&](const auto& m) { return IsNote(m, kind); }));
}

// The last `n` messages sent.
Messages Last(const Messages& sent, size_t n) { return Messages(sent.end() - std::min(n, sent.size()), sent.end()); }

struct Editor : test::EditorWindow {
  TestNotePanel& note() { return *w->midiPage()->TestNote; }
  // QLineEdit::setText clears the modified flag and emits no editingFinished, so both are supplied
  // here to make the text pass for a typed entry.
  void SetNotes(const QString& text) {
    note().NotesEdit->setText(text);
    note().NotesEdit->setModified(true);
    emit note().NotesEdit->editingFinished();
  }
  void Play() { QTest::mouseClick(note().PlayCmd, Qt::LeftButton); }
};

}  // namespace

// Each test builds its own Editor, so no sent messages or sounding note carry over from one to the
// next.
class TestNotePageTest : public QObject {
  Q_OBJECT
 private slots:
  void playSendsTheChordOnTheGlobalChannelAndItsNoteOffsAfterTheLength() {
    Editor e;
    // Channels count from 1 here and from 0 on the wire: channel 3 gives the status bytes 0x92 and
    // 0x82 below.
    e.w->midiPage()->ChannelSpin->setValue(3);
    e.SetNotes("C4 E4 G4");
    e.note().VelocitySpin->setValue(90);
    e.note().LengthSpin->setValue(50);
    e.Play();
    QCOMPARE(Last(e.midOut.sent, 3), (Messages{{0x92, 60, 90}, {0x92, 64, 90}, {0x92, 67, 90}}));
    QVERIFY(e.note().Sounding());
    QTRY_VERIFY(!e.note().Sounding());
    QCOMPARE(Last(e.midOut.sent, 3), (Messages{{0x82, 60, 0x40}, {0x82, 64, 0x40}, {0x82, 67, 0x40}}));
  }

  void playBehindWaitingMessagesStartsOnceTheyHaveLeft() {
    Editor e;
    e.note().LengthSpin->setValue(50);
    // The port has to hold before Init Sound is triggered, so that the sound's messages are still
    // waiting when Play is clicked.
    e.midOut.hold = true;
    e.w->initSoundItem()->trigger();
    const size_t before = e.midOut.sent.size();
    e.Play();
    // Five times the note's 50 ms: a length counted from the click would have run out by now.
    QTest::qWait(250);
    QCOMPARE(Count(e.midOut.sent, kNoteOn), size_t(0));  // the length did not run out unheard
    QCOMPARE(e.midOut.sent.size(), before);
    e.midOut.hold = false;
    e.midOut.held = 0;
    QTRY_COMPARE(Count(e.midOut.sent, kNoteOn), size_t(1));
    QVERIFY(e.note().Sounding());
    QTRY_COMPARE(Count(e.midOut.sent, kNoteOff), size_t(1));
  }

  void playingAgainEndsTheNoteThatSounds() {
    Editor e;
    // Five seconds keep the length timer out of it: the Note Off expected below can only come from
    // the second Play.
    e.note().LengthSpin->setValue(5000);
    e.Play();
    e.SetNotes("A4");
    e.Play();
    QCOMPARE(Last(e.midOut.sent, 3), (Messages{{0x90, 60, 100}, {0x80, 60, 0x40}, {0x90, 69, 100}}));
  }

  void theKeyPlaysFromEveryPageWhileConnected() {
    Editor e;
    QCOMPARE(e.w->playItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QWidget* page : {static_cast<QWidget*>(e.w->editSoundPage()), static_cast<QWidget*>(e.w->historyPage()),
                          static_cast<QWidget*>(e.w->midiPage())}) {
      e.w->pages()->setCurrentWidget(page);
      // Earlier rounds leave their Note Ons in the log, so each page is checked by the increase.
      const size_t before = Count(e.midOut.sent, kNoteOn);
      QTest::keyClick(e.w.get(), Qt::Key_P, Qt::ControlModifier);
      QCOMPARE(Count(e.midOut.sent, kNoteOn), before + 1);
    }
    e.ClickConnect();
    QVERIFY(e.w->playItem()->shortcut().isEmpty());
    QVERIFY(!e.note().PlayCmd->isEnabled());
  }

  void aNoteThatSoundsEndsBeforeThePortCloses_data() {
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("disconnected") << false;
    QTest::newRow("window closed") << true;
  }
  void aNoteThatSoundsEndsBeforeThePortCloses() {
    QFETCH(bool, closeWindow);
    Editor e;
    e.w->midiPage()->ChannelSpin->setValue(2);
    e.SetNotes("C3 G3");
    e.note().LengthSpin->setValue(5000);
    e.Play();
    if (closeWindow)
      e.w->close();
    else
      e.ClickConnect();
    QVERIFY(!e.midOut.IsOpen());
    // Order matters: the Note Offs on channel 2 go first, then controller 123 (All Notes Off), and
    // nothing after it.
    QCOMPARE(Last(e.midOut.sent, 3), (Messages{{0x81, 48, 0x40}, {0x81, 55, 0x40}, {0xB1, 123, 0}}));
    // The note's timer is over: nothing follows the close.
    const size_t sent = e.midOut.sent.size();
    QTest::qWait(100);
    QCOMPARE(e.midOut.sent.size(), sent);
  }

  void everyCloseSendsAllNotesOffAndNothingElseWhenNoNoteSounds() {
    Editor e;
    e.ClickConnect();
    QCOMPARE(Last(e.midOut.sent, 1), (Messages{{0xB0, 123, 0}}));
    QCOMPARE(Count(e.midOut.sent, kNoteOff), size_t(0));
  }

  void afterEachCommandTheNoteFollowsItsLastMessage() {
    Editor e;
    QVERIFY(!e.note().PlayAfterChk->isChecked());  // off by default
    e.w->initSoundItem()->trigger();
    QCOMPARE(Count(e.midOut.sent, kNoteOn), size_t(0));

    QTest::mouseClick(e.note().PlayAfterChk, Qt::LeftButton);
    // While the sound's messages wait, the note does too; once they have left, it goes after them.
    e.midOut.hold = true;
    e.w->initSoundItem()->trigger();
    // Makes sure messages really are waiting; without that, the zero count below would prove
    // nothing about the note's waiting.
    QVERIFY(e.midOut.held > 0);
    QTest::qWait(250);
    QCOMPARE(Count(e.midOut.sent, kNoteOn), size_t(0));
    e.midOut.hold = false;
    e.midOut.held = 0;
    QTRY_COMPARE(Count(e.midOut.sent, kNoteOn), size_t(1));
    QVERIFY(IsNote(e.midOut.sent.back(), kNoteOn));

    // The other commands, each once.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"RND List", [&] { QTest::mouseClick(e.w->randomPage()->RandomizeListButton, Qt::LeftButton); }},
        {"CleanUp", [&] { QTest::mouseClick(e.w->cleanUpPage()->CleanUpButton, Qt::LeftButton); }},
        {"Undo", [&] { e.w->undoItem()->trigger(); }},
        {"Back", [&] { e.w->historyBackItem()->trigger(); }},
        {"Forward", [&] { e.w->historyForwardItem()->trigger(); }},
    };
    // Starts at 1 for the note that followed Init Sound above.
    size_t played = 1;
    for (const auto& [name, command] : commands) {
      command();
      ++played;
      QTRY_COMPARE(Count(e.midOut.sent, kNoteOn), played);
      // The note must be the last message, behind whatever the command itself sent; a failure here
      // names the command.
      QVERIFY2(IsNote(e.midOut.sent.back(), kNoteOn), name);
    }
  }

  void notesThatAreNoNotesAreRefusedWithATip() {
    Editor e;
    // A valid entry first, so that the refused one has something to fall back to. The bad text is
    // dropped whole: E4 stays, and Play sends 60 and 64.
    e.SetNotes("C4 E4");
    e.SetNotes("C4 H4");
    QCOMPARE(e.note().NotesEdit->text(), QString("C4 E4"));
    QVERIFY(e.note().NotesEdit->toolTip().startsWith("'H4' is not a note"));
    e.Play();
    QCOMPARE(Last(e.midOut.sent, 2), (Messages{{0x90, 60, 100}, {0x90, 64, 100}}));
  }

  void theNoteIsKeptBetweenRuns() {
    Editor e;
    // Lower case and a comma on purpose: the text comes back as "D3 F#3 A3".
    e.SetNotes("d3, f#3 a3");
    e.note().VelocitySpin->setValue(64);
    e.note().LengthSpin->setValue(1200);
    QTest::mouseClick(e.note().PlayAfterChk, Qt::LeftButton);
    // The old window is destroyed before the new one opens, so the values checked below cannot
    // come from live widgets.
    e.w.reset();
    e.Open();
    QCOMPARE(e.note().NotesEdit->text(), QString("D3 F#3 A3"));
    QCOMPARE(e.note().VelocitySpin->value(), 64);
    QCOMPARE(e.note().LengthSpin->value(), 1200);
    QVERIFY(e.note().PlayAfterChk->isChecked());
  }
};

}  // namespace vexmora

// The macro defines main, which must stand outside the namespace, hence the qualified class name.
QTEST_MAIN(vexmora::TestNotePageTest)
#include "TestNotePageTest.moc"
