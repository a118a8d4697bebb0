// A sound from a program record and back, on the shipped tables and layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "ParameterTables.h"
#include "RecordSound.h"
#include "RecordValues.h"
#include "SoundFile.h"
#include "StartupFiles.h"

namespace vexmora {
namespace {

// These tests look at tables and records only, so what the model sends is dropped. The tests about
// sending build their own model on a sender that counts or keeps messages.
struct Shipped {
  ProgramModel model{DiscardingOutput()};
  Shipped() { LoadProgramTables(model, std::string(VEXMORA_DATA_DIR) + "/Data"); }
  const RecordLayout& Layout() { return LayoutOf(model); }
};

// The shipped init sound's lines.
std::vector<std::string> InitSound() { return ReadSoundLines(std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf"); }

TEST(RecordSound, ASoundThroughARecordComesBackWhereTheLayoutPlacesItsRows) {
  Shipped s;
  std::vector<std::string> lines = InitSound();
  lines[lines.size() - 1] = "Warm Pad";
  const ProgramRecord record = RecordFromSound(lines, s.model, s.Layout());
  EXPECT_EQ(ProgramName(record), "Warm Pad");

  // The category is passed in, and the checks below expect it on the line before the last, while
  // the name is read back from the record.
  const RecordSound back = SoundFromRecord(record, s.model, s.Layout(), "Pads");
  ASSERT_EQ(back.lines.size(), lines.size());
  EXPECT_EQ(back.lines.front(), kSoundFileMark);
  EXPECT_EQ(back.lines[back.lines.size() - 2], "Pads");
  EXPECT_EQ(back.lines.back(), "Warm Pad");
  // Every value the record holds comes back; the others come from the edit table.
  EXPECT_FALSE(back.notRead.empty());
  size_t i = 0;
  for (int r = 1; r <= s.model.InputGrid.RowCount() - 2; ++r) {
    // A row without a value has no line in the file, so the line index must not move for it.
    if (!CarriesValue(s.model.InputGrid, r)) continue;
    ++i;
    const bool notRead = std::find(back.notRead.begin(), back.notRead.end(), r) != back.notRead.end();
    EXPECT_EQ(back.lines[i], notRead ? s.model.InputGrid.Cell(EditCol::Input, r) : lines[i]) << "row " << r;
  }
}

TEST(RecordSound, RowsOutsideTheRecordKeepTheEditTableValueAndAreNamed) {
  Shipped s;
  const RecordLayout& layout = s.Layout();
  // The first field the layout lists but does not place in the record, so no record can supply its
  // value.
  const int row =
      std::find_if(layout.fields.begin(), layout.fields.end(), [](const RecordField& f) { return !f.InRecord(); })->row;
  // Set before the conversion, because a row outside the record takes its line from the edit table
  // as it stands at that moment.
  s.model.InputGrid.SetCell(EditCol::Input, row, "1");
  const RecordSound sound = SoundFromRecord(ProgramRecord{}, s.model, layout, "");
  EXPECT_NE(std::find(sound.notRead.begin(), sound.notRead.end(), row), sound.notRead.end());
  // Line k + 1 belongs to the k-th row carrying a value.
  int line = 0;
  // The comparison adds 1 or 0. If `row` is the third row carrying a value, `line` ends as 3,
  // which is already its index, since the mark takes index 0.
  for (int r = 1; r <= row; ++r) line += CarriesValue(s.model.InputGrid, r);
  EXPECT_EQ(sound.lines[static_cast<size_t>(line)], "1");
}

TEST(RecordSound, ASoundThatDoesNotFitMakesNoRecord) {
  Shipped s;
  std::vector<std::string> lines = InitSound();
  lines[1] = "999999";
  EXPECT_THROW(RecordFromSound(lines, s.model, s.Layout()), SoundLineError);
}

TEST(RecordSound, ShowingASoundSendsNothing) {
  // Declared before the model, which sends through it, so it also outlives the model.
  struct Counting : SysExSender {
    void SendSysEx(const uint8_t*, size_t) override { ++sent; }
    int sent = 0;
  } out;
  ProgramModel model(out);
  LoadProgramTables(model, std::string(VEXMORA_DATA_DIR) + "/Data");
  std::string caption, category, description;
  SoundTarget target{model, [&](const std::string& c) { caption = c; }, [&](const std::string& c) { category = c; },
                     [&](const std::string& d) { description = d; }};
  std::vector<std::string> lines = InitSound();
  // Changes the first value to one that differs from the init sound's, so that the cells checked
  // below can only match if the lines were really shown.
  lines[1] = lines[1] == "0" ? "1" : "0";
  ShowSoundLines(lines, target);
  EXPECT_EQ(out.sent, 0);
  int first = 1;
  while (!CarriesValue(model.InputGrid, first)) ++first;
  EXPECT_EQ(model.InputGrid.Cell(EditCol::Input, first), lines[1]);
  EXPECT_EQ(model.RndGrid.Cell(RndCol::Inp, first), lines[1]);
  // The same lines applied do send. This proves that the counter is connected and that the 0 above
  // means something.
  ApplySoundLines(lines, target);
  EXPECT_GT(out.sent, 0);
}

TEST(RecordSound, ASoundSentAsOneDumpIsOneRecordAndAChangePerRowOutsideIt) {
  struct Keeping : SysExSender {
    // Copies the bytes of each message, so that they can be examined after the call has returned.
    void SendSysEx(const uint8_t* bytes, size_t length) override { sent.emplace_back(bytes, bytes + length); }
    std::vector<std::vector<uint8_t>> sent;
  } out;
  ProgramModel model(out);
  LoadProgramTables(model, std::string(VEXMORA_DATA_DIR) + "/Data");
  // Chooses the single dump over a message per row; it has to be set before the sound is applied.
  model.SendAsOneDump = true;
  model.Channel = 5;
  SoundTarget target{model, [](const std::string&) {}, [](const std::string&) {}, [](const std::string&) {}};
  std::vector<std::string> lines = InitSound();
  lines.back() = "One Dump";
  ApplySoundLines(lines, target);

  ASSERT_FALSE(out.sent.empty());
  // The dump must come first and carry the model's channel, 5; parsed for another channel it would
  // give no record.
  const std::optional<ProgramRecord> record = ParseProgramDump(out.sent[0].data(), out.sent[0].size(), 5);
  ASSERT_TRUE(record);
  EXPECT_EQ(ProgramName(*record), "One Dump");
  EXPECT_EQ(*record, RecordFromSound(lines, model, LayoutOf(model)));
  // The rest are parameter changes, one for each row outside the record.
  size_t outside = 0;
  for (int r = 1; r <= model.InputGrid.RowCount() - 2; ++r) {
    // A row the layout does not list gives a null field, and it counts as outside the record just
    // like a listed field that is not in it.
    const RecordField* field = LayoutOf(model).ForRow(r);
    outside += CarriesValue(model.InputGrid, r) && (IsOptionRow(model.Datagrid, r) || IsScalarRow(model.Datagrid, r)) &&
               !(field && field->InRecord());
  }
  EXPECT_EQ(out.sent.size(), 1 + outside);
  // A parameter change is 13 bytes long with its start and end bytes, so a second dump among the
  // rest would be noticed.
  for (size_t i = 1; i < out.sent.size(); ++i) EXPECT_EQ(out.sent[i].size(), 13u);
}

}  // namespace
}  // namespace vexmora
