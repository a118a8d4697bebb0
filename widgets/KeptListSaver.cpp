/*
 * Listens to a table and saves it through a callback once its changes pause, with one error
 * message for a run of failed timed saves.
 */
#include "KeptListSaver.h"

#include "Errors.h"

namespace vexmora {

KeptListSaver::KeptListSaver(Table& list, std::function<void()> save, Dialogs& dialogs, std::string what)
    : list_(list), save_(std::move(save)), dialogs_(dialogs), what_(std::move(what)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kSaveDelayMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    try {
      SaveNow();
      failed_ = false;
    } catch (const std::exception& e) {
      if (!failed_)
        dialogs_.ShowError(what_ + " could not be kept for the next start: " + e.what() +
                               "\nEach change tries again, and so does closing the editor.",
                           dynamic_cast<const FileError*>(&e) ? MessageText::FileSystem : MessageText::Cp1252);
      failed_ = true;
    }
  });
  list_.AddListener(this);
}

KeptListSaver::~KeptListSaver() {
  list_.RemoveListener(this);
  try {
    SaveNow();
  } catch (...) {
    // The file on disk stays whole: the save goes through a temporary file.
  }
}

void KeptListSaver::Changed() {
  unsaved_ = true;
  // Starting a running timer restarts it, so the save waits for a full interval without changes.
  timer_.start();
}

void KeptListSaver::SaveNow() {
  timer_.stop();
  if (!unsaved_) return;
  save_();
  // Reached only when `save_` did not throw: after a failure the change still counts as unsaved
  // and the next call tries again.
  unsaved_ = false;
}

}  // namespace vexmora
