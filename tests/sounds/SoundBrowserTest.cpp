#include <gtest/gtest.h>

#include "SoundBrowser.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

struct Tree {
  test::TempDir dir;
  Tree() {
    test::WriteBytes(dir / "sounds" / "b.vxf", "x");
    test::WriteBytes(dir / "sounds" / "A.VXF", "x");
    test::WriteBytes(dir / "sounds" / "notes.txt", "x");
    test::WriteBytes(dir / "sounds" / ".hidden.vxf", "x");
    test::WriteBytes(dir / "sounds" / "locked.vxf", "x");
    fs::permissions(dir / "sounds" / "locked.vxf", fs::perms::owner_read | fs::perms::group_read);
    test::WriteBytes(dir / "sounds" / "bass" / "c.vxf", "x");
  }
  static std::vector<fs::path> Volumes() { return {"/", "/mnt/usb"}; }
};

std::vector<std::string> Names(const SoundBrowser& b) {
  std::vector<std::string> names;
  for (const BrowserEntry& e : b.Entries()) names.push_back(e.name);
  return names;
}

TEST(SoundBrowser, ListsSubFoldersThenSoundFilesLeavingOutHiddenAndReadOnly) {
  Tree t;
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory(t.dir / "sounds");
  EXPECT_EQ(b.Directory(), (t.dir / "sounds").string() + "/");
  EXPECT_EQ(Names(b), (std::vector<std::string>{"bass", "A.VXF", "b.vxf"}));
}

TEST(SoundBrowser, ClickedPathStaysWhileTheFolderChanges) {
  Tree t;
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory(t.dir / "sounds");
  EXPECT_EQ(b.ClickedPath(), "");
  b.Click(b.Entries()[2]);
  const std::string clicked = (t.dir / "sounds" / "b.vxf").string();
  EXPECT_EQ(b.ClickedPath(), clicked);
  b.Open(b.Entries()[0]);  // into "bass"
  EXPECT_EQ(Names(b), (std::vector<std::string>{"c.vxf"}));
  b.GoUp();
  EXPECT_EQ(b.Directory(), (t.dir / "sounds").string() + "/");
  EXPECT_EQ(b.ClickedPath(), clicked);
  b.SetDirectory(t.dir / "nowhere");  // ignored
  EXPECT_EQ(b.Directory(), (t.dir / "sounds").string() + "/");
}

TEST(SoundBrowser, DeletingRemovesOnlyTheClickedFile) {
  Tree t;
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory(t.dir / "sounds");
  b.Click(b.Entries()[0]);  // a folder: never deleted
  b.DeleteClicked();
  EXPECT_TRUE(fs::exists(t.dir / "sounds" / "bass"));
  b.Click(b.Entries()[2]);
  b.DeleteClicked();
  EXPECT_FALSE(fs::exists(t.dir / "sounds" / "b.vxf"));
  EXPECT_EQ(Names(b), (std::vector<std::string>{"bass", "A.VXF"}));
  b.DeleteClicked();  // gone already: nothing happens
  EXPECT_EQ(Names(b).size(), 2u);
}

TEST(SoundBrowser, TheRootGoesUpToTheVolumes) {
  SoundBrowser b(&Tree::Volumes);
  b.SetDirectory("/");
  b.GoUp();
  EXPECT_EQ(b.Directory(), SoundBrowser::kDrives);
  EXPECT_EQ(Names(b), (std::vector<std::string>{"/", "/mnt/usb"}));
  b.GoUp();
  EXPECT_EQ(b.Directory(), SoundBrowser::kDrives);
  b.Click(b.Entries()[0]);
  EXPECT_EQ(b.ClickedPath(), "/");
  b.Open(b.Entries()[0]);
  EXPECT_EQ(b.Directory(), "/");
}

}  // namespace
}  // namespace vexmora
