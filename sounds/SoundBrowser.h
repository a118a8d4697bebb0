#pragma once
// The sound browser's file list: the sub-folders and sound files of one folder, or the list
// of mounted volumes, which stands for the drive list.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vexmora {

// Names and paths are file-system text (UTF-8 here), never Windows-1252 like the cells.
struct BrowserEntry {
  enum Kind { Folder, File, Volume } kind = File;
  std::string name;            // as listed, in file-system text
  std::filesystem::path path;  // full path; a folder's and a volume's without trailing separator
};

class SoundBrowser {
 public:
  using VolumeLister = std::function<std::vector<std::filesystem::path>()>;

  // Starts on the file system's root, as a fresh list does.
  explicit SoundBrowser(VolumeLister volumes, std::string mask = "*.vxf");

  // The folder shown, always with a trailing separator, or "Drives" for the volume list.
  const std::filesystem::path& Directory() const { return directory_; }
  // Ignored for a folder that does not exist; otherwise shows it when it differs (ignoring case).
  void SetDirectory(const std::filesystem::path& folder);
  static constexpr const char* kDrives = "Drives";

  // The full path of the entry last clicked; empty until the first click.
  const std::filesystem::path& ClickedPath() const { return clickedPath_; }
  void Click(const BrowserEntry& entry);
  // "Load" and "Delete" do nothing while the clicked path, as text, is the shown folder.
  bool ClickedIsDirectory() const { return clickedPath_.native() == directory_.native(); }

  // Reads the folder again: sub-folders, then the files that match the mask; hidden and
  // read-only entries are left out.
  void Rescan();
  // From a root folder to the volume list; from any other folder to its parent.
  void GoUp();
  // Opens a folder or volume entry; a file entry does nothing.
  void Open(const BrowserEntry& entry);
  // Deletes the clicked file without asking (never a folder; failures are ignored), then rescans.
  void DeleteClicked();

  const std::vector<BrowserEntry>& Entries() const { return entries_; }
  const std::string& Mask() const { return mask_; }

 private:
  bool Matches(const std::string& name) const;

  VolumeLister volumes_;
  std::string mask_;
  std::filesystem::path directory_;
  std::filesystem::path clickedPath_;
  std::vector<BrowserEntry> entries_;
};

// A folder with one trailing separator.
std::filesystem::path FolderPath(const std::filesystem::path& folder);

}  // namespace vexmora
