/*
 * Asks the user for files, confirmations and attention to errors through modal Qt dialogs. Each
 * call blocks in the dialog's own event loop and returns the answer as a plain value. Both file
 * dialogs share one helper, while the question that can change while open builds its own box.
 */
#include "QtDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "QtText.h"

namespace vexmora {

namespace {

std::optional<std::filesystem::path> RunFileDialog(QWidget* parent, const FileDialogSpec& spec,
                                                   QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, ToQString(spec.title), ToQString(spec.folder), ToQString(spec.filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ToQString(spec.defaultExtension));
  // The program asks its own overwrite question after the dialog.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // Cancelling gives no path, which callers must tell apart from a chosen file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToPath(dialog.selectedFiles().front());
}

}  // namespace

std::optional<std::filesystem::path> QtDialogs::OpenFile(const FileDialogSpec& spec) {
  return RunFileDialog(parent_, spec, QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> QtDialogs::SaveFile(const FileDialogSpec& spec) {
  return RunFileDialog(parent_, spec, QFileDialog::AcceptSave);
}

namespace {

// The boxes stay on top: at start-up the sponsor window, itself on top, would hide them.
int RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return box.exec();
}

}  // namespace

bool QtDialogs::Confirm(const std::string& question) {
  return RunMessageBox(parent_, QMessageBox::Question, FileSystemToQString(question),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::ConfirmLive(const std::function<std::optional<std::string>()>& question) {
  std::optional<std::string> text = question();
  // No text means there is nothing left to ask, which counts as a yes without showing a box.
  if (!text) return true;
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), FileSystemToQString(*text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  QTimer follow;
  // The question is asked again ten times a second while the box is open, so `question` must be
  // quick and bear repeated calls.
  follow.setInterval(100);
  QObject::connect(&follow, &QTimer::timeout, &box, [&] {
    text = question();
    // Ends `exec` with Yes, as if the user had pressed the button, once the reason for asking has
    // gone.
    if (!text) return box.done(QMessageBox::Yes);
    box.setText(FileSystemToQString(*text));
  });
  follow.start();
  return box.exec() == QMessageBox::Yes;
}

void QtDialogs::ShowError(const std::string& message, MessageText text) {
  // `text` says how the message's bytes are encoded; the wrong kind would garble accented letters,
  // in a file's name for instance.
  RunMessageBox(parent_, QMessageBox::Critical,
                text == MessageText::FileSystem ? FileSystemToQString(message) : ToQString(message), QMessageBox::Ok);
}

}  // namespace vexmora
