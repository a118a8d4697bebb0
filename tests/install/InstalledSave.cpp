// The package's test starts this as a user who cannot write to the installed program's folder:
// the main window over that folder, with the folders the installed editor finds, connected to a
// device, saves the init sound as NAME through "Files" > "Save" into the folder it offers.
// Prints the saved file; any error box is printed and ends it with status 1.
// Usage: vexmora_installed_save PROGRAM_DIR NAME
#include <QApplication>
#include <QtTest>
#include <iostream>

#include "EditorWindow.h"
#include "MainWindow.h"
#include "ProgramFolders.h"
#include "TextCodec.h"

namespace vexmora {
namespace {

// Answers "Save" with NAME in the folder the window offers; records every error box.
class SavingDialogs : public Dialogs {
 public:
  explicit SavingDialogs(std::string name) : name_(std::move(name)) {}
  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& spec) override {
    saved = spec.folder / (name_ + "." + spec.defaultExtension);
    return saved;
  }
  bool Confirm(const std::string&) override { return true; }
  void ShowError(const std::string& message, MessageText) override { errors.push_back(message); }

  std::filesystem::path saved;
  std::vector<std::string> errors;

 private:
  std::string name_;
};

int Run(const std::filesystem::path& program, const std::string& name) {
  SavingDialogs dialogs(name);
  test::EditorWindow editor(
      test::WindowSetup{.folders = FoldersOfProgramIn(program), .dialogs = &dialogs, .activate = false});
  MainWindow& w = *editor.w;
  w.InitSoundClick();
  w.SaveSoundClick();
  w.close();
  for (const std::string& error : dialogs.errors) std::cerr << error << '\n';
  if (!dialogs.errors.empty() || dialogs.saved.empty()) return 1;
  std::cout << PathText(dialogs.saved) << '\n';
  return 0;
}

}  // namespace
}  // namespace vexmora

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: vexmora_installed_save PROGRAM_DIR NAME\n";
    return 2;
  }
  return vexmora::Run(argv[1], argv[2]);
}
