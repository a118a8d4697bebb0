#pragma once
// The test note on the MIDI page: the note or chord, its velocity and length, "Play", and
// "Play after each command". The notes leave on the paced output behind what is queued; a
// timer sends the Note Offs after the length, and the page asks for the last words (the Note
// Offs of what sounds and All Notes Off) before its port closes.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include "Dialogs.h"
#include "MidiPorts.h"
#include "ProgramModel.h"
#include "TestNote.h"

namespace vexmora {

class TestNotePanel : public QWidget {
  Q_OBJECT
 public:
  TestNotePanel(ProgramModel& model, MidiOutputPort& out, Dialogs& dialogs, QWidget* parent = nullptr);

  // Plays the test note on the global channel, while connected: now, or once the messages still
  // waiting have left; what sounds ends first.
  void PlayClick();
  // A command's messages are all queued: with "Play after each command" checked, the note
  // follows once the last of them has left (its answer awaited by the output before the note).
  void PlayAfterCommand();
  // A sound was put on the instrument to be heard (a compare, a variation): the note follows
  // once the last of its messages has left, whether or not "Play after each command" is checked.
  void PlayWhenSent();
  // The page's look at the output: a note waiting for the queue to run empty goes now.
  void OutputStatus(const OutputStats& stats);
  // The port is about to close: what must still leave, and nothing sounds from then on.
  Messages LastWords();
  // Takes the notes as typed; a text that is no notes is refused with a tip that says why and
  // the notes before come back. Returns whether the text was taken.
  bool TakeNotes();
  // The notes that "Play" plays.
  const std::vector<int>& Notes() const { return note_.notes; }
  bool Sounding() const { return sounding_.Sounding(); }

  QLineEdit* NotesEdit;
  QSpinBox* VelocitySpin;
  QSpinBox* LengthSpin;
  QPushButton* PlayCmd;
  QCheckBox* PlayAfterChk;

 private:
  void Send(const Messages& messages);
  // The note goes now: the Note Offs of what sounds, its Note Ons, and its length from here.
  void StartNote();
  void EndNote();

  ProgramModel& model_;
  MidiOutputPort& out_;
  Dialogs& dialogs_;
  TestNote note_;
  SoundingNotes sounding_;
  QTimer noteOffTimer_;  // single-shot: the note's length
  bool playPending_ = false;
};

}  // namespace vexmora
