#pragma once
// What a page asks of the window it sits in: the dialogs, the status line, the name of the
// sound in the title, and the steps that span pages.

#include <string>

#include "Dialogs.h"

namespace vexmora {

class PageHost {
 public:
  virtual ~PageHost() = default;

  virtual Dialogs& dialogs() = 0;
  // A command's progress or closing text on the status line; a closing text waits until the
  // output's queue is empty.
  virtual void SetStatus(const std::string& text) = 0;
  // The edit table holds the sound of this name now (a file's name, say), as it was loaded or
  // saved: the title names it, and edits from here on mark it as changed.
  virtual void NameSound(const std::string& /*name*/) {}
  // Records the one-level undo snapshot of the named kind and makes "Undo" available.
  virtual void TakeUndoSnapshot(const std::string& name) = 0;
  // Applies the model's sound lines: the edit table, the random list, the "Sound Spec" page,
  // the status line, and one message for every value.
  virtual void ApplySoundLines() = 0;
  // The edit table's current row, the "Edit Sound" page's: the row the other pages' commands
  // on "the parameter selected on Edit Sound" take.
  virtual int CurParamRow() const = 0;
  // A command changed many values: the edit page shows its current row as the table holds it.
  virtual void ManyValuesChanged() = 0;
  // Around a command that changes many values: the history of sounds keeps the sound before
  // it, when single edits made it another, and the sound it made under the command's name.
  virtual void BeforeManyValues() {}
  virtual void CommandDone(const std::string& /*name*/) {}
  // A sound was put on the instrument to be heard: the test note plays once its messages have left.
  virtual void PlayWhenSent() {}
};

}  // namespace vexmora
