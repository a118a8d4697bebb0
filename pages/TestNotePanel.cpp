/*
 * Lets the user set up a test note and plays it on the MIDI output, either at once or when the
 * output queue has drained. Play requests end in StartNote, which sends the note and starts the
 * timer whose end brings EndNote. A request that has to wait is held in the single flag
 * playPending_, and OutputStatus starts the note when it is told that nothing is waiting any more.
 * The fields are filled from the program settings and write their changes back there.
 */
#include "TestNotePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolTip>

#include "ProgramSettings.h"
#include "QtText.h"
#include "RunGuarded.h"

namespace vexmora {

namespace {

// What the test note is, kept between runs.
constexpr const char* kNotesKey = "testNote/notes";
constexpr const char* kVelocityKey = "testNote/velocity";
constexpr const char* kLengthKey = "testNote/lengthMs";
constexpr const char* kPlayAfterKey = "testNote/playAfterCommand";
constexpr int kShortestMs = 50;
constexpr int kLongestMs = 5000;
const char* const kNotesTip = "The note or chord to play: names such as C4 E4 G4 (C4 is middle C) or numbers 0 to 127";

// The kept notes; a damaged setting gives middle C.
std::vector<int> SavedNotes() {
  // The kept text goes through the same parser as a typed one, so a setting changed by hand cannot
  // bring in notes that the field would refuse.
  try {
    return ParseNotes(FromQString(ProgramSettings().value(QString::fromLatin1(kNotesKey)).toString()));
  } catch (const NotesError&) {
    return TestNote{}.notes;
  }
}

}  // namespace

TestNotePanel::TestNotePanel(ProgramModel& model, MidiOutputPort& out, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), model_(model), out_(out), dialogs_(dialogs) {
  // Comes before the field is built, because the field's first text is written from these notes.
  note_.notes = SavedNotes();
  auto* label = new QLabel(QStringLiteral("Test note"), this);
  NotesEdit = new QLineEdit(ToQString(NotesText(note_.notes)), this);
  NotesEdit->setObjectName(QStringLiteral("NotesEdit"));
  NotesEdit->setToolTip(QString::fromLatin1(kNotesTip));
  NotesEdit->setMinimumWidth(NotesEdit->fontMetrics().horizontalAdvance(QStringLiteral("C#4 E4 G#4 B4")) + 12);
  label->setBuddy(NotesEdit);

  auto* velocityLabel = new QLabel(QStringLiteral("Velocity"), this);
  VelocitySpin = new QSpinBox(this);
  VelocitySpin->setObjectName(QStringLiteral("VelocitySpin"));
  VelocitySpin->setRange(1, 127);
  // Set before the signals are connected below, so loading the kept value does not write it back
  // to the settings.
  VelocitySpin->setValue(ReadIntSetting(kVelocityKey, TestNote{}.velocity, 1, 127));
  VelocitySpin->setToolTip(QStringLiteral("How hard the test note is struck, 1 to 127"));
  velocityLabel->setBuddy(VelocitySpin);

  auto* lengthLabel = new QLabel(QStringLiteral("Length"), this);
  LengthSpin = new QSpinBox(this);
  LengthSpin->setObjectName(QStringLiteral("LengthSpin"));
  LengthSpin->setRange(kShortestMs, kLongestMs);
  LengthSpin->setSingleStep(50);
  LengthSpin->setSuffix(QStringLiteral(" ms"));
  LengthSpin->setValue(ReadIntSetting(kLengthKey, TestNote{}.lengthMs, kShortestMs, kLongestMs));
  LengthSpin->setToolTip(QStringLiteral("How long the test note sounds before its Note Off"));
  lengthLabel->setBuddy(LengthSpin);

  PlayCmd = new QPushButton(QStringLiteral("Play"), this);
  PlayCmd->setObjectName(QStringLiteral("PlayCmd"));
  PlayCmd->setToolTip(QStringLiteral("Play the test note on the global channel (Ctrl+P, from every page)"));
  PlayCmd->setEnabled(false);

  PlayAfterChk = new QCheckBox(QStringLiteral("Play after each command"), this);
  PlayAfterChk->setObjectName(QStringLiteral("PlayAfterChk"));
  PlayAfterChk->setToolTip(
      QStringLiteral("Play the test note once a command's last message has left and been answered: the RND "
                     "commands, CleanUp, Undo, a load, Get Sound, Back and Forward"));
  PlayAfterChk->setChecked(ReadBoolSetting(kPlayAfterKey, false));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(label);
  row->addWidget(NotesEdit);
  row->addSpacing(6);
  row->addWidget(velocityLabel);
  row->addWidget(VelocitySpin);
  row->addSpacing(6);
  row->addWidget(lengthLabel);
  row->addWidget(LengthSpin);
  row->addSpacing(6);
  row->addWidget(PlayCmd);
  row->addSpacing(12);
  row->addWidget(PlayAfterChk);
  row->addStretch(1);

  // One timeout for each start; starting the timer while it runs begins the wait again.
  noteOffTimer_.setSingleShot(true);
  connect(&noteOffTimer_, &QTimer::timeout, this, [this] { RunGuarded(dialogs_, [&] { EndNote(); }); });
  ConnectGuarded(PlayCmd, this, &TestNotePanel::PlayClick, dialogs_);
  connect(NotesEdit, &QLineEdit::editingFinished, this, [this] { TakeNotes(); });
  connect(VelocitySpin, &QSpinBox::valueChanged, this,
          [](int v) { ProgramSettings().setValue(QString::fromLatin1(kVelocityKey), v); });
  connect(LengthSpin, &QSpinBox::valueChanged, this,
          [](int v) { ProgramSettings().setValue(QString::fromLatin1(kLengthKey), v); });
  connect(PlayAfterChk, &QCheckBox::toggled, this, [this](bool on) {
    ProgramSettings().setValue(QString::fromLatin1(kPlayAfterKey), on);
    // Drops a waiting note whichever way it was asked for, since the Play button sets the same
    // flag.
    if (!on) playPending_ = false;
  });
}

// Takes the field's text as the new notes and keeps them for the next run. When ParseNotes throws,
// the assignment has not happened, so note_.notes still holds the last good notes and the field is
// rewritten from them. Returns false in that case.
bool TestNotePanel::TakeNotes() {
  try {
    note_.notes = ParseNotes(FromQString(NotesEdit->text()));
  } catch (const NotesError& e) {
    NotesEdit->setText(ToQString(NotesText(note_.notes)));
    // The reason stays above the usual hint until a text is accepted, which puts the plain hint
    // back.
    NotesEdit->setToolTip(ToQString(std::string(e.what())) + QStringLiteral("\n") + QString::fromLatin1(kNotesTip));
    QToolTip::showText(NotesEdit->mapToGlobal(QPoint(0, NotesEdit->height())), ToQString(std::string(e.what())), NotesEdit);
    return false;
  }
  NotesEdit->setToolTip(QString::fromLatin1(kNotesTip));
  // Stores the text made from the parsed notes, not the text as typed.
  ProgramSettings().setValue(QString::fromLatin1(kNotesKey), ToQString(NotesText(note_.notes)));
  return true;
}

void TestNotePanel::PlayClick() {
  if (!out_.IsOpen()) return;
  // A text being typed is taken first; one that is no notes leaves the notes before.
  if (NotesEdit->isModified()) {
    TakeNotes();
    // An accepted text leaves the modified flag set, so it is cleared here; otherwise the next
    // Play would parse the same text again.
    NotesEdit->setModified(false);
  }
  // Behind messages still waiting the Note On would leave late while its length ran from now:
  // the note starts once they have left, and sounds its whole length.
  if (out_.Stats().waiting > 0) {
    playPending_ = true;
    return;
  }
  StartNote();
}

// Velocity and length are read at this moment, so a note that had to wait uses what the boxes show
// when it starts, not when it was asked for.
void TestNotePanel::StartNote() {
  note_.velocity = VelocitySpin->value();
  note_.lengthMs = LengthSpin->value();
  // Cleared before sending, so an OutputStatus call during the send cannot start the same note
  // again.
  playPending_ = false;
  Send(sounding_.Start(note_, model_.Channel));
  // A second start replaces the running wait: with a length of 500 ms, playing again after 200 ms
  // brings EndNote 700 ms after the first start.
  noteOffTimer_.start(note_.lengthMs);
}

void TestNotePanel::PlayAfterCommand() {
  if (PlayAfterChk->isChecked()) PlayWhenSent();
}

void TestNotePanel::PlayWhenSent() {
  if (!out_.IsOpen()) return;
  playPending_ = true;
  // Checks the queue right away, as an idle one may have no change left to report. With 0 messages
  // waiting the note starts in this call; with 3 it stays pending until a later status shows 0.
  OutputStatus(out_.Stats());
}

// A closed port drops the waiting note, so it does not sound when the port is opened again.
// Several requests made while the queue is busy give one note, because they share one flag.
void TestNotePanel::OutputStatus(const OutputStats& stats) {
  if (!out_.IsOpen()) playPending_ = false;
  if (playPending_ && stats.waiting == 0 && out_.IsOpen()) StartNote();
}

// Hands the closing messages to the caller instead of sending them. The timer is stopped first, so
// EndNote does not follow later for the same note.
Messages TestNotePanel::LastWords() {
  noteOffTimer_.stop();
  playPending_ = false;
  return sounding_.LastWords(model_.Channel);
}

void TestNotePanel::EndNote() {
  // Stop is called even with the port closed; only the sending depends on the port.
  const Messages offs = sounding_.Stop();
  if (out_.IsOpen()) Send(offs);
}

void TestNotePanel::Send(const Messages& messages) {
  for (const std::vector<uint8_t>& m : messages) out_.SendSysEx(m.data(), m.size());
}

}  // namespace vexmora
