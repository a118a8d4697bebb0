/*
 * Lists the sub-folders and matching files of one folder, or the volumes when directory_ is
 * kDrives, and moves between them. SetDirectory, GoUp and DeleteClicked end in Rescan, which
 * rebuilds entries_ from the disk. Click only remembers a path, which DeleteClicked acts on later.
 * A shown folder's path ends with a separator, and GoUp relies on that.
 */
#include "SoundBrowser.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "TextCodec.h"

namespace vexmora {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, so each char goes through unsigned char
           // first.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool LessIgnoringCase(const BrowserEntry& a, const BrowserEntry& b) {
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Hidden entries start with a dot here; read-only ones have no write permission for anyone.
bool LeftOut(const fs::directory_entry& entry) {
  const std::string name = PathText(entry.path().filename());
  if (name.empty() || name.front() == '.') return true;
  std::error_code ec;
  // status follows links, so a link is judged by the permissions of its target.
  const fs::perms perms = entry.status(ec).permissions();
  if (ec) return true;
  return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

}  // namespace

fs::path FolderPath(const fs::path& folder) {
  // Brings different spellings to one form: "/a/./b" and "/a/b/" both become "/a/b/". The last
  // character is never stripped, so the root "/" survives.
  fs::path::string_type text = folder.lexically_normal().native();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  if (text.empty() || (text.back() != '/' && text.back() != '\\')) text += fs::path::preferred_separator;
  return fs::path(std::move(text));
}

SoundBrowser::SoundBrowser(VolumeLister volumes, std::string mask)
    : volumes_(std::move(volumes)), mask_(std::move(mask)) {
#ifdef _WIN32
  directory_ = "C:\\";
#else
  directory_ = "/";
#endif
  Rescan();
}

void SoundBrowser::SetDirectory(const fs::path& folder) {
  std::error_code ec;
  // A path that is no folder, or cannot be looked at, leaves the list as it is.
  if (!fs::is_directory(folder, ec)) return;
  fs::path shown = FolderPath(folder);
  // Naming the folder already shown does not read it again; Rescan does that.
  if (SameIgnoringCase(PathText(shown), PathText(directory_))) return;
  directory_ = std::move(shown);
  Rescan();
}

// A file or folder: the shown folder followed by the entry's name; a volume: its root folder.
void SoundBrowser::Click(const BrowserEntry& entry) {
  clickedPath_ = entry.kind == BrowserEntry::Volume ? FolderPath(entry.path) : directory_ / entry.path.filename();
}

bool SoundBrowser::Matches(const std::string& name) const {
  // The mask is "*" followed by an extension; names compare without regard to case.
  const std::string tail = mask_.substr(mask_.find('*') + 1);
  // The length is tested first, as the subtraction would wrap around for a name shorter than the
  // ending.
  return name.size() >= tail.size() && SameIgnoringCase(name.substr(name.size() - tail.size()), tail);
}

void SoundBrowser::Rescan() {
  entries_.clear();
  if (directory_ == kDrives) {
    for (const fs::path& root : volumes_()) entries_.push_back({BrowserEntry::Volume, PathText(root), root});
    return;
  }
  std::error_code ec;
  // Changes the working directory of the whole process, so relative paths resolve against the
  // shown folder from here on. A failure does not stop the listing, because the iterator below
  // sets ec anew.
  fs::current_path(directory_, ec);
  std::vector<BrowserEntry> folders, files;
  // An error while reading ends the loop and keeps the entries found so far.
  for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
    if (LeftOut(*it)) continue;
    const std::string name = PathText(it->path().filename());
    // Kept apart from ec, so that one entry whose type cannot be read does not end the listing.
    std::error_code typeError;
    if (it->is_directory(typeError))
      folders.push_back({BrowserEntry::Folder, name, it->path()});
    else if (it->is_regular_file(typeError) && Matches(name))
      files.push_back({BrowserEntry::File, name, it->path()});
  }
  std::sort(folders.begin(), folders.end(), LessIgnoringCase);
  std::sort(files.begin(), files.end(), LessIgnoringCase);
  // Folders come before files, each group sorted by name.
  entries_ = std::move(folders);
  entries_.insert(entries_.end(), files.begin(), files.end());
}

void SoundBrowser::GoUp() {
  if (directory_ == kDrives) return;
  const fs::path& folder = directory_;
  // The first parent_path only drops the closing separator and the second goes up: "/a/b/" gives
  // "/a/b", then "/a".
  const fs::path parent = folder.parent_path().parent_path();
  // The root folder, whose parent is itself, goes to the volume list.
  if (folder.parent_path() == folder.root_path() || parent.empty()) {
    directory_ = kDrives;
    Rescan();
    return;
  }
  SetDirectory(parent);
}

void SoundBrowser::DeleteClicked() {
  if (ClickedIsDirectory()) return;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link is not removed, nor is anything else that
  // is no regular file. A failed removal raises nothing; the rescan then still shows the file.
  if (!clickedPath_.empty() && fs::is_regular_file(fs::symlink_status(clickedPath_, ec))) fs::remove(clickedPath_, ec);
  Rescan();
}

void SoundBrowser::Open(const BrowserEntry& entry) {
  // Files are not opened here; folders and volumes both go through SetDirectory, which ignores one
  // that cannot be reached.
  if (entry.kind == BrowserEntry::File) return;
  SetDirectory(entry.path);
}

}  // namespace vexmora
