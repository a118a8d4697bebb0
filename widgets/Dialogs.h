#pragma once
// The questions the program asks the user: which file to open or save, whether to go on,
// and the error box. The window uses the Qt dialogs; tests answer from a script.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vexmora {

// How the 8-bit text of a message reads: Windows-1252, as cells and most errors hold it, or
// file-system text (PathText), as the errors that name a file spell it.
enum class MessageText { Cp1252, FileSystem };

struct FileDialogSpec {
  std::string title;             // what the dialog does: "Load Sound", "Save Random List", ...
  std::string filter;            // e.g. "Sound files (*.vxf)"
  std::string defaultExtension;  // without the dot, added to a name that has none
  std::filesystem::path folder;  // where the dialog starts
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen file, or nothing when the user cancels.
  virtual std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& spec) = 0;
  virtual std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& spec) = 0;
  // A Yes/No question; true for Yes. The program's questions name files, so they are
  // file-system text.
  virtual bool Confirm(const std::string& question) = 0;
  // A Yes/No question that `question` words anew while it is up, as a count it names goes
  // down; when it gives nothing the question has nothing left to ask and ends as Yes. Here it
  // is asked once, as Confirm.
  virtual bool ConfirmLive(const std::function<std::optional<std::string>()>& question) {
    const std::optional<std::string> text = question();
    return !text || Confirm(*text);
  }
  // The error box with the message, read as `text` says.
  virtual void ShowError(const std::string& message, MessageText text = MessageText::Cp1252) = 0;
};

}  // namespace vexmora
