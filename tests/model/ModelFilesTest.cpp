// The files the model reads beside its tables follow its data folder as it reads now: the user's
// copy where it is read in place of the shipped one, the shipped one where there is none or the
// copies are not read.
#include <gtest/gtest.h>

#include "ProgramModel.h"
#include "TempDir.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

TEST(ModelFiles, AnInstalledProgramReadsTheUsersCopiesInPlaceOfTheShippedOnes) {
  test::TempDir dir;
  const fs::path program = dir / "opt", user = dir / "share";
  for (const char* name : {"Record.dat", "Moved.dat", "init.vxf"}) test::WriteBytes(program / "Data" / name, "shipped");
  test::WriteBytes(user / "Data" / "Record.dat", "mine");
  test::WriteBytes(user / "Data" / "init.vxf", "mine");
  ProgramModel model(DiscardingOutput());
  model.Data = DataFilesOf({program, user});
  EXPECT_EQ(model.LayoutFile(), user / "Data" / "Record.dat");
  EXPECT_EQ(model.InitSoundFile(), user / "Data" / "init.vxf");
  EXPECT_EQ(model.MovedFile(), program / "Data" / "Moved.dat");

  // The user's copies failed the data check: the shipped set is read whole.
  model.Data.readChanged = false;
  EXPECT_EQ(model.LayoutFile(), program / "Data" / "Record.dat");
  EXPECT_EQ(model.InitSoundFile(), program / "Data" / "init.vxf");
  EXPECT_EQ(model.MovedFile(), program / "Data" / "Moved.dat");
}

}  // namespace
}  // namespace vexmora
