// What the instrument sends, read into the editor's tables without sending anything back: a
// program dump as a sound, a front-panel parameter change as one row's value.
#include <gtest/gtest.h>

#include "InstrumentSound.h"
#include "IntegerText.h"
#include "ParameterTables.h"
#include "RecordingSender.h"
#include "SoundFile.h"
#include "SysExBytes.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

// `out` is declared before `model` because the model is built on it: members are constructed in
// the order they are declared. Whatever the model sends is kept in `out`, so a test can assert
// that nothing went out.
struct Shipped {
  test::RecordingSender out;
  ProgramModel model{out};
  explicit Shipped(int channel = 1) {
    LoadProgramTables(model, std::string(VEXMORA_DATA_DIR) + "/Data");
    // The model's channel decides which messages count as its own, so a test passes the same
    // number here and to ChangeOf or BuildProgramDump.
    model.Channel = channel;
  }
  // The first row of a type whose range holds `value`.
  int RowTaking(bool option, int32_t value) const {
    // Returns 0 when no row matches, which is no parameter row, as the scan starts at 1. The type
    // is tested first, so the Low and High cells are read as integers on rows of the wanted type
    // only.
    const Table& d = model.Datagrid;
    for (int r = 1; r <= ParameterCount(d); ++r)
      if ((option ? IsOptionRow(d, r) : IsScalarRow(d, r)) && ReadIntegerCell(d, DefCol::Low, r) <= value &&
          value <= ReadIntegerCell(d, DefCol::High, r))
        return r;
    return 0;
  }
  // The parameter change a send of `value` on row r builds.
  std::vector<uint8_t> ChangeOf(int r, int32_t value, int channel) const {
    // The address cells hold hex text, and so does the encoded value, so all three are read into
    // numbers before the message is built. The value is not checked against the row's range here;
    // the out-of-range test depends on that.
    const uint32_t a = static_cast<uint32_t>(ReadHexCell(model.Datagrid.Cell(DefCol::Address1, r)));
    const uint32_t b = static_cast<uint32_t>(ReadHexCell(model.Datagrid.Cell(DefCol::Address2, r)));
    const std::string code = IsOptionRow(model.Datagrid, r) ? EncodeOption(value) : EncodeScalar(value);
    const ParamChangeBytes bytes = BuildParamChange(a, b, static_cast<uint32_t>(ReadHexCell(code)), channel);
    return {bytes.begin(), bytes.end()};
  }
};

std::vector<std::string> InitSound() { return ReadSoundLines(std::string(VEXMORA_DATA_DIR) + "/Data/init.vxf"); }

TEST(InstrumentSound, ADumpOnTheChannelIsTheSoundOfItsRecordWithTheCurrentCategory) {
  // Channel 5 for both the model and the dump, so that a reader fixed on channel 1 would fail.
  Shipped s(5);
  std::vector<std::string> lines = InitSound();
  // The last line of a sound is stored as the program's name in the record, so it has to come back
  // from the dump.
  lines.back() = "From The Panel";
  const ProgramRecord record = RecordFromSound(lines, s.model, LayoutOf(s.model));
  const std::vector<uint8_t> dump = BuildProgramDump(record, 5);
  const RecordSound sound = SoundFromDump(dump.data(), dump.size(), s.model, "Strings");
  // The same record read without the trip through a dump gives the expected lines, so any
  // difference comes from packing or unpacking the message.
  const RecordSound expected = SoundFromRecord(record, s.model, LayoutOf(s.model), "Strings");
  EXPECT_EQ(sound.lines, expected.lines);
  EXPECT_EQ(sound.notRead, expected.notRead);
  EXPECT_EQ(sound.lines.back(), "From The Panel");
  // The line before the last is the category, which comes from the caller's argument.
  EXPECT_EQ(sound.lines[sound.lines.size() - 2], "Strings");
}

TEST(InstrumentSound, ADumpThatCannotBeReadSaysWhatCame) {
  Shipped s;
  const std::vector<uint8_t> dump = BuildProgramDump(ProgramRecord{}, 1);
  // Keeps the first `length` bytes and puts the end byte on the last of them, so the length is the
  // only thing wrong. `length` must be at least 1.
  auto cut = [&](size_t length) {
    std::vector<uint8_t> b(dump.begin(), dump.begin() + static_cast<long>(length));
    b.back() = kSysExEnd;
    return b;
  };
  auto with = [&](size_t at, uint8_t byte) {
    std::vector<uint8_t> b = dump;
    b[at] = byte;
    return b;
  };
  std::vector<uint8_t> longer = dump;
  // Inserted before the last byte, so the message still ends with F7 and only its length, 626, is
  // wrong.
  longer.insert(longer.end() - 1, 0x00);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* error;
  };
  // Each case spoils one property of a good dump. For instance, F8 at index 100 has its high bit
  // set, which data bytes inside a system exclusive message may not have, and 31 at index 2 is
  // channel 2, since the low four bits hold the channel less one.
  const Case cases[] = {
      {cut(300), "The instrument's program dump has 300 bytes, not 625."},
      {longer, "The instrument's program dump has 626 bytes, not 625."},
      {with(dump.size() - 1, 0x00), "The instrument's program dump has 625 bytes but does not end with F7."},
      {with(100, 0xF8), "The instrument's program dump carries a status byte inside."},
      {with(5, 0x01), "The instrument's program dump is not of a PCM program."},
      {with(2, 0x31), "The message is no program dump of the instrument on channel 1."},
  };
  for (const Case& c : cases) {
    try {
      SoundFromDump(c.bytes.data(), c.bytes.size(), s.model, "");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.error;
    } catch (const ProgramDumpError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST(InstrumentSound, AParameterChangeNamesTheRowAtItsAddressAndDecodesAsTheRowEncodes) {
  Shipped s(2);
  struct Case {
    bool option;
    int32_t value;
  };
  // Options count up from 0; the scalars cover zero, a positive value and two negative ones, whose
  // sign must survive the encoding.
  const Case cases[] = {{true, 0}, {true, 2}, {false, 0}, {false, 99}, {false, -1}, {false, -12}};
  for (const Case& c : cases) {
    const int r = s.RowTaking(c.option, c.value);
    // 0 means that no shipped row takes the value; stopping here keeps row 0 from being used as a
    // parameter.
    ASSERT_GT(r, 0) << c.value;
    const std::vector<uint8_t> change = s.ChangeOf(r, c.value, 2);
    const std::optional<RowValue> read = ValueOfParamChange(change.data(), change.size(), s.model);
    ASSERT_TRUE(read) << c.value;
    // Rows may share an address; the first one with it is the one the value lands in.
    EXPECT_TRUE(read->row <= r) << read->row << " " << r;
    // Building the change again from the row found must give the same bytes, which proves that
    // this row has the same address and encodes the value alike, even when it is not row r.
    EXPECT_EQ(s.ChangeOf(read->row, c.value, 2), change);
    EXPECT_EQ(read->value, c.value);
  }
}

TEST(InstrumentSound, MessagesThatNameNoRowAreLeftAlone) {
  Shipped s;
  const int r = s.RowTaking(false, 1);
  // Built for channel 2 while the model is on channel 1, so only the channel keeps it from naming
  // row r.
  std::vector<uint8_t> otherChannel = s.ChangeOf(r, 1, 2);
  // An address that no row has: well formed and on the right channel, yet it names nothing. The
  // result is empty, not an error, unlike a value outside its row's range.
  const ParamChangeBytes nowhere = BuildParamChange(0x7F7F, 0x7F7F, 0, 1);
  const std::vector<uint8_t> answer = BuildAnswer(InstrumentAnswer::Completed, 1);
  for (const std::vector<uint8_t>& b : {otherChannel, std::vector<uint8_t>(nowhere.begin(), nowhere.end()), answer})
    EXPECT_FALSE(ValueOfParamChange(b.data(), b.size(), s.model));
}

TEST(InstrumentSound, AValueOutsideItsRowIsAnError) {
  Shipped s;
  const int r = s.RowTaking(true, 0);
  const int32_t high = ReadIntegerCell(s.model.Datagrid, DefCol::High, r);
  // One above the row's High cell: on a row of 0...2 this would send 3. The address is still
  // found, so the range check is what has to refuse it.
  const std::vector<uint8_t> change = s.ChangeOf(r, high + 1, 1);
  try {
    ValueOfParamChange(change.data(), change.size(), s.model);
    ADD_FAILURE() << "no error";
  } catch (const ReceivedValueError& e) {
    EXPECT_EQ(std::string(e.what()), "The instrument set " + s.model.Datagrid.Cell(DefCol::Name, r) + " (row " +
                                         std::to_string(r) + ") to " + std::to_string(high + 1) + ", outside " +
                                         s.model.Datagrid.Cell(DefCol::Low, r) + "..." + std::to_string(high) + ".");
  }
}

TEST(InstrumentSound, AParameterChangeShowsInTheEditTableAndTheRandomListAndSendsNothing) {
  Shipped s;
  // One row of each kind, because the Selected column is filled differently for them: the option's
  // name for an option, the number itself for a scalar.
  const int option = s.RowTaking(true, 1), scalar = s.RowTaking(false, -3);
  for (const auto& [r, v] : {std::pair{option, 1}, std::pair{scalar, -3}}) {
    const std::vector<uint8_t> change = s.ChangeOf(r, v, 1);
    EXPECT_EQ(ShowParamChange(change.data(), change.size(), s.model), r);
    EXPECT_EQ(s.model.InputGrid.Cell(EditCol::Input, r), std::to_string(v));
    EXPECT_EQ(s.model.RndGrid.Cell(RndCol::Inp, r), std::to_string(v));
  }
  EXPECT_EQ(s.model.InputGrid.Cell(EditCol::Selected, option),
            OptionName(s.model.Datagrid, s.model.OptGrid, option, 1));
  EXPECT_EQ(s.model.InputGrid.Cell(EditCol::Selected, scalar), "-3");
  // Checked after both changes: a value that came from the instrument must not be echoed back to
  // it.
  EXPECT_TRUE(s.out.messages.empty());
}

}  // namespace
}  // namespace vexmora
