/*
 * Checks what the sound browser lists for a folder, and how clicking, opening, going up and
 * deleting change what it shows. The tests work on small folder trees made in a temporary
 * directory, with a fixed list of volumes in place of the machine's own. The clicked path and the
 * current folder are separate state: moving between folders leaves the clicked path alone, and
 * deleting acts on the clicked path. Entries are picked by their place in the list, sub-folders
 * first, so a change of the listing order also changes which entry a test clicks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "SoundBrowser.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// Each file stands for one listing rule: an extension in capitals still counts, while another
// extension, a leading dot or a missing write permission keeps a file out.
struct Tree {
  test::TempDir dir;
  Tree() {
    test::WriteBytes(dir / "sounds" / "b.vxf", "x");
    test::WriteBytes(dir / "sounds" / "A.VXF", "x");
    test::WriteBytes(dir / "sounds" / "notes.txt", "x");
    test::WriteBytes(dir / "sounds" / ".hidden.vxf", "x");
    test::WriteBytes(dir / "sounds" / "locked.vxf", "x");
    // Leaves read permission only, which makes the file read-only to the browser although its
    // extension fits.
    fs::permissions(dir / "sounds" / "locked.vxf", fs::perms::owner_read | fs::perms::group_read);
    test::WriteBytes(dir / "sounds" / "bass" / "c.vxf", "x");
  }
  // Static, so that its address can be given to the browser as a plain function.
  static std::vector<fs::path> Volumes() { return {"/", "/mnt/usb"}; }
};

// The folder as the browser shows it: with a trailing separator, the system's own.
fs::path Shown(const fs::path& folder) { return (folder / "").make_preferred(); }

// In C++20 a u8 literal is made of char8_t and does not convert to std::string, so the bytes are
// copied one by one.
std::string Text(std::u8string_view utf8) { return std::string(utf8.begin(), utf8.end()); }

std::vector<std::string> Names(const SoundBrowser& b) {
  std::vector<std::string> names;
  for (const BrowserEntry& e : b.Entries()) names.push_back(e.name);
  return names;
}

TEST(SoundBrowser, ListsSubFoldersThenSoundFilesLeavingOutHiddenAndReadOnly) {
  Tree t;
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory(t.dir / "sounds");
  EXPECT_EQ(b.Directory(), Shown(t.dir / "sounds"));
  EXPECT_EQ(Names(b), (std::vector<std::string>{"bass", "A.VXF", "b.vxf"}));
}

TEST(SoundBrowser, ClickedPathStaysWhileTheFolderChanges) {
  Tree t;
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory(t.dir / "sounds");
  EXPECT_EQ(b.ClickedPath(), fs::path());
  // The list is "bass", "A.VXF", "b.vxf", so index 2 is the file "b.vxf".
  b.Click(b.Entries()[2]);
  const fs::path clicked = t.dir / "sounds" / "b.vxf";
  EXPECT_EQ(b.ClickedPath(), clicked);
  // Opening replaces the entries, so an index taken before this call means something else after
  // it.
  b.Open(b.Entries()[0]);  // into "bass"
  EXPECT_EQ(Names(b), (std::vector<std::string>{"c.vxf"}));
  b.GoUp();
  EXPECT_EQ(b.Directory(), Shown(t.dir / "sounds"));
  EXPECT_EQ(b.ClickedPath(), clicked);
  b.SetDirectory(t.dir / "nowhere");  // ignored
  EXPECT_EQ(b.Directory(), Shown(t.dir / "sounds"));
}

TEST(SoundBrowser, DeletingRemovesOnlyTheClickedFile) {
  Tree t;
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory(t.dir / "sounds");
  // The folder does become the clicked entry, so it is the delete itself that has to refuse it.
  b.Click(b.Entries()[0]);  // a folder: never deleted
  b.DeleteClicked();
  EXPECT_TRUE(fs::exists(t.dir / "sounds" / "bass"));
  b.Click(b.Entries()[2]);
  b.DeleteClicked();
  EXPECT_FALSE(fs::exists(t.dir / "sounds" / "b.vxf"));
  // The list must be up to date after the delete without another call to SetDirectory.
  EXPECT_EQ(Names(b), (std::vector<std::string>{"bass", "A.VXF"}));
  b.DeleteClicked();  // gone already: nothing happens
  EXPECT_EQ(Names(b).size(), 2u);
}

// Names and folders are file-system text (UTF-8): listed, clicked and deleted as spelled.
TEST(SoundBrowser, NamesOutsideAsciiAreListedClickedAndDeleted) {
  // Non-ASCII text is in the folder's name as well as in the files' names, so both parts of a path
  // are tested.
  test::TempDir dir;
  const fs::path folder = dir.path() / fs::path(u8"Müller") / "mySounds";
  for (const std::u8string_view name : {u8"Звук.vxf", u8"Café é.vxf", u8"plain.vxf"})
    test::WriteBytes(folder / fs::path(name), "x");
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory(folder);
  EXPECT_EQ(b.Directory(), Shown(folder));
  // The order agrees with the UTF-8 bytes: C is 43, p is 70, and the first Cyrillic letter starts
  // with D0.
  ASSERT_EQ(Names(b), (std::vector<std::string>{Text(u8"Café é.vxf"), "plain.vxf", Text(u8"Звук.vxf")}));
  for (const std::u8string_view name : {u8"Звук.vxf", u8"Café é.vxf"}) {
    SCOPED_TRACE(Text(name));
    // Looked up by name in each round, because the delete in the round before has shifted the
    // entries.
    auto entry = std::find_if(b.Entries().begin(), b.Entries().end(),
                              [&](const BrowserEntry& e) { return e.name == Text(name); });
    ASSERT_NE(entry, b.Entries().end());
    b.Click(*entry);
    EXPECT_EQ(b.ClickedPath(), folder / fs::path(name));
    b.DeleteClicked();
    EXPECT_FALSE(fs::exists(folder / fs::path(name)));
  }
  EXPECT_EQ(Names(b), (std::vector<std::string>{"plain.vxf"}));
}

TEST(SoundBrowser, TheRootGoesUpToTheVolumes) {
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory("/");
  // The root has no parent folder, so going up leads to the list of volumes, which has a name of
  // its own, kDrives, as the directory.
  b.GoUp();
  EXPECT_EQ(b.Directory(), fs::path(SoundBrowser::kDrives));
  EXPECT_EQ(Names(b), (std::vector<std::string>{"/", "/mnt/usb"}));
  // The list of volumes is the top: going up from it stays there.
  b.GoUp();
  EXPECT_EQ(b.Directory(), fs::path(SoundBrowser::kDrives));
  b.Click(b.Entries()[0]);
  EXPECT_EQ(b.ClickedPath(), fs::path("/"));
  // Opening a volume leaves the list again and makes the volume's path the current folder.
  b.Open(b.Entries()[0]);
  EXPECT_EQ(b.Directory(), fs::path("/"));
}

}  // namespace
}  // namespace vexmora
