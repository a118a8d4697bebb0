#pragma once
// The questions the program asks the user: which file to open or save, whether to go on,
// and the error box. The window uses the Qt dialogs; tests answer from a script.

#include <filesystem>
#include <optional>
#include <string>

namespace vexmora {

struct FileDialogSpec {
  std::string title;             // "LoadFile" or "SaveFile"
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
  // A Yes/No question; true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
  // The error box with the message (Windows-1252 text, as the errors carry it).
  virtual void ShowError(const std::string& message) = 0;
};

}  // namespace vexmora
