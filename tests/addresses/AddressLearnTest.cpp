// Learning against an in-process stand-in whose addresses and record layout differ from the
// shipped ones: the learner walks a heading's rows, the test moves each prompted parameter on
// the stand-in's front panel and feeds back what the stand-in sends, and the learn table ends
// with the stand-in's own addresses and fields.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AddressCheck.h"
#include "AddressEdits.h"
#include "AddressLearn.h"
#include "DataCopy.h"
#include "IntegerText.h"
#include "RowHeadings.h"
#include "LearnTable.h"
#include "StandIn.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

fs::path ShippedData() { return fs::path(VEXMORA_DATA_DIR) / "Data"; }

// The field of a learn table row, as its cells give it.
struct Place {
  std::string byte, bit, bits;
  friend bool operator==(const Place&, const Place&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << "byte '" << p.byte << "' bit '" << p.bit << "' bits '" << p.bits << "'";
  }
};

Place PlaceOf(const RecordField& field) {
  if (!field.InRecord()) return {};
  return {IntegerText(field.byte), IntegerText(field.bit), IntegerText(field.bits)};
}

Place LearntPlace(const Table& SyxGrid, int r) {
  return {SyxGrid.Cell(CaptureCol::Byte, r), SyxGrid.Cell(CaptureCol::Bit, r), SyxGrid.Cell(CaptureCol::Bits, r)};
}

// The stand-in answers to other addresses than the shipped ones and keeps some fields elsewhere
// in its record; the editor's side has the shipped definition table and layout.
struct ShuffledInstrument {
  test::DataCopy copy;
  Table Datagrid = NewDefinitionTable();
  RecordLayout layout;
  StandInSetup setup;
  std::unique_ptr<StandIn> standIn;

  ShuffledInstrument() {
    LoadTableFile(Datagrid, ShippedData() / "Data2.dat");
    layout = LoadRecordLayout(ShippedData() / "Record.dat", Datagrid);

    Table addresses = Datagrid;
    test::SwapAddresses(addresses, 17, 18);  // High Multisample Bank and High Multisample
    test::SwapAddresses(addresses, 21, 26);  // High Level and Low Level, one of them outside the walk
    test::Readdress(addresses, 27, "0110", "0005");
    test::Readdress(addresses, 30, "0209", "0001");
    test::Readdress(addresses, 174, "0226", "0003");
    SaveTableFile(addresses, copy.dir / "addresses.dat");

    copy.EditLayout([](Table& t) {
      test::MoveOsc1Fields(t);
      test::PlaceField(t, 169, "212", "1", "6");  // Resonance AMS, which the shipped layout leaves outside the record
      test::PlaceField(t, 175, "213", "0", "8");  // Filter A Keyboard Track
    });
    Table moved(LayoutCol::Count, 1);
    LoadTableFile(moved, copy.data / "Record.dat");
    EXPECT_TRUE(CheckRecordLayout(moved, Datagrid).empty());

    setup = LoadStandInSetup(copy.data, copy.dir / "addresses.dat", std::nullopt);
    standIn = std::make_unique<StandIn>(setup, StandInOptions{});
  }

  // A value the row does not hold now.
  int32_t OtherValue(int row) const {
    const int32_t now = *standIn->Value(row);
    const int32_t high = ReadIntegerCell(Datagrid, DefCol::High, row);
    return now != high ? high : high - 1;
  }
};

// Carries messages between the learner and the stand-in as the window does.
struct Walk {
  StandIn& standIn;
  AddressLearn& learn;
  size_t dumps = 0;

  // Sends what the learner asks for and hands back the answers; the last step that was more
  // than Taken, or Taken.
  LearnStep Pump() {
    LearnStep last{LearnStep::Taken, ""};
    for (std::vector<uint8_t> request = learn.Request(); !request.empty(); request = learn.Request()) {
      ++dumps;
      for (const Outgoing& out : standIn.Receive(request.data(), request.size()).send)
        if (std::optional<ProgramRecord> record = ParseProgramDump(out.bytes.data(), out.bytes.size(), kFirstChannel)) {
          const LearnStep step = learn.TakeDump(*record);
          if (step.kind != LearnStep::Taken) last = step;
        }
    }
    return last;
  }

  LearnStep Feed(const std::vector<uint8_t>& message) {
    const LearnStep step = learn.TakeParamChange(message.data(), message.size());
    const LearnStep after = Pump();
    return step.kind != LearnStep::Taken ? step : after;
  }

  // The user moves row `row` on the instrument to `value`.
  LearnStep Move(int row, int32_t value) {
    const Reaction reaction = standIn.FrontPanel("set " + std::to_string(row) + " " + std::to_string(value));
    EXPECT_EQ(reaction.send.size(), 1u) << reaction.log.front();
    return Feed(reaction.send.front().bytes);
  }
};

void ExpectLearnt(const ShuffledInstrument& instrument, const Table& SyxGrid, const std::vector<int>& rows) {
  for (int r : rows) {
    SCOPED_TRACE("row " + std::to_string(r) + " " + instrument.Datagrid.Cell(DefCol::Name, r));
    const RecordField& field = *instrument.setup.layout.ForRow(r);
    EXPECT_EQ(SyxGrid.Cell(DefCol::Address1, r), instrument.setup.AddressGrid.Cell(DefCol::Address1, r));
    EXPECT_EQ(SyxGrid.Cell(DefCol::Address2, r), instrument.setup.AddressGrid.Cell(DefCol::Address2, r));
    EXPECT_EQ(LearntPlace(SyxGrid, r), PlaceOf(field));
    EXPECT_EQ(SyxGrid.Cell(CaptureCol::Check, r), field.InRecord() ? kCheckLearnt : kCheckLearntOutside);
  }
}

TEST(AddressLearn, AGroupWalkedOnTheInstrumentEndsWithItsAddressesAndFields) {
  ShuffledInstrument instrument;
  Table SyxGrid = StartLearnTable(instrument.Datagrid);
  const std::vector<int> rows = RowsUnder(instrument.Datagrid, 16);  // OSC1 Multisample
  ASSERT_EQ(rows.front(), 17);
  ASSERT_EQ(rows.back(), 31);
  AddressLearn learn(instrument.Datagrid, instrument.layout, rows, SyxGrid);
  Walk walk{*instrument.standIn, learn};
  walk.Pump();
  EXPECT_EQ(learn.Prompt(),
            "On the instrument: Edit - Basic, OSC - Basic, OSC1 Multisample: High Multisample Bank. Move it.");

  std::vector<int> prompted;
  while (const std::optional<int> row = learn.Current()) {
    prompted.push_back(*row);
    const LearnStep step = walk.Move(*row, instrument.OtherValue(*row));
    ASSERT_EQ(step.kind, LearnStep::MovedOn) << step.text;
  }
  EXPECT_EQ(prompted, rows);
  ExpectLearnt(instrument, SyxGrid, rows);
  // Each dump after a move is the dump before the next one.
  EXPECT_EQ(walk.dumps, rows.size() + 1);

  // The rest of the table is the definition table as it was, and the file holds all of it.
  const Table untouched = StartLearnTable(instrument.Datagrid);
  for (int r = 1; r <= untouched.LastRow(); ++r) {
    if (r >= rows.front() && r <= rows.back()) continue;
    for (int c = 0; c < CaptureCol::Count; ++c) ASSERT_EQ(SyxGrid.Cell(c, r), untouched.Cell(c, r)) << r;
  }
  const fs::path file = LearnTablePath(instrument.copy.dir.path());
  EXPECT_EQ(file, instrument.copy.dir / "SyxData" / "Learn.sdt");
  fs::create_directories(file.parent_path());
  SaveTableFile(SyxGrid, file);
  Table loaded = NewCaptureTable();
  LoadTableFile(loaded, file);
  EXPECT_NO_THROW(CheckLearnTable(instrument.Datagrid, loaded));
  ExpectLearnt(instrument, loaded, rows);
}

TEST(AddressLearn, WhatCannotBeTheParameterAskedForIsReportedAndNotTaken) {
  ShuffledInstrument instrument;
  Table SyxGrid = StartLearnTable(instrument.Datagrid);
  AddressLearn learn(instrument.Datagrid, instrument.layout, {21, 22}, SyxGrid);
  Walk walk{*instrument.standIn, learn};
  walk.Pump();
  ASSERT_EQ(walk.Move(21, 90).kind, LearnStep::MovedOn);
  const Table& addresses = instrument.setup.AddressGrid;
  const uint32_t id = ReadHexCell(addresses.Cell(DefCol::Address1, 22));
  const uint32_t sub = ReadHexCell(addresses.Cell(DefCol::Address2, 22));
  auto message = [&](int32_t value, int channel) {
    const ParamChangeBytes bytes = BuildParamChange(id, sub, ReadHexCell(EncodeOption(value)), channel);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
  const RecordField field22 = *instrument.setup.layout.ForRow(22);

  struct Case {
    const char* what;
    std::function<LearnStep()> act;
    std::string says;
  };
  const Case cases[] = {
      {"the row learnt before moved again", [&] { return walk.Move(21, 40); },
       "016D 0000 is the address of row 21 (High Level), learnt already: not taken for row 22 (Low Multisample Bank)."},
      {"a value beyond the row's range", [&] { return walk.Feed(message(12, kFirstChannel)); },
       "The value 12 at 016C 0000 does not fit row 22 (Low Multisample Bank), 0...9: not taken."},
      {"the row's parameter change on another channel", [&] { return walk.Feed(message(3, 2)); },
       "A parameter change on channel 2, not on the instrument's channel 1: not taken."},
      {"a move into a field learnt for another row",
       [&] {
         // An earlier session learnt row 40's field where the instrument keeps row 22's.
         WriteLearntRow(SyxGrid, 40, 0x7E7E, 0x7E7E, &field22);
         const LearnStep step = walk.Move(22, 4);
         SyxGrid.SetCell(CaptureCol::Check, 40, "");
         return step;
       },
       "The move changed the field of row 40 (Low Multisample Bank), learnt already, at byte 236: not taken for row 22 "
       "(Low Multisample Bank); move Low Multisample Bank alone."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LearnStep step = c.act();
    EXPECT_EQ(step.kind, LearnStep::Reported);
    EXPECT_EQ(step.text, c.says);
    EXPECT_EQ(learn.Current(), 22);
    EXPECT_EQ(SyxGrid.Cell(CaptureCol::Check, 22), "");
  }
  const LearnStep step = walk.Move(22, 5);
  EXPECT_EQ(step.kind, LearnStep::MovedOn);
  EXPECT_EQ(step.text, "Learnt row 22 (Low Multisample Bank): 016C 0000, byte 236 bit 0, 8 bits.");
  ExpectLearnt(instrument, SyxGrid, {21, 22});
}

TEST(AddressLearn, SkipLeavesARowToDoAndBackLearnsOneAgain) {
  ShuffledInstrument instrument;
  Table SyxGrid = StartLearnTable(instrument.Datagrid);
  AddressLearn learn(instrument.Datagrid, instrument.layout, {5, 6, 7}, SyxGrid);
  Walk walk{*instrument.standIn, learn};
  walk.Pump();
  learn.Skip();
  EXPECT_EQ(learn.Current(), 6);
  ASSERT_EQ(walk.Move(6, 1).kind, LearnStep::MovedOn);
  EXPECT_EQ(learn.Current(), 7);
  learn.Back();
  learn.Back();
  learn.Back();  // there is no row before the first
  EXPECT_EQ(learn.Current(), 5);
  ASSERT_EQ(walk.Move(5, 1).kind, LearnStep::MovedOn);
  EXPECT_EQ(learn.Current(), 6);
  learn.Skip();
  learn.Skip();
  EXPECT_EQ(learn.Current(), std::nullopt);
  EXPECT_EQ(learn.Prompt(), "Every row of the walk has had its turn.");
  ExpectLearnt(instrument, SyxGrid, {5, 6});
  EXPECT_EQ(RowsToLearn(SyxGrid, {5, 6, 7}), std::vector<int>{7});
  // Nothing moved between the rows: no dump was read twice.
  EXPECT_EQ(walk.dumps, 3u);
}

TEST(AddressLearn, AHalfDoneTableSavedInSyxDataGoesOnWhereItStopped) {
  ShuffledInstrument instrument;
  const fs::path file = LearnTablePath(instrument.copy.dir.path());
  fs::create_directories(file.parent_path());
  const std::vector<int> rows = RowsUnder(instrument.Datagrid, 165);  // Filter1
  ASSERT_EQ(rows, (std::vector<int>{166, 167, 168, 169, 170, 174, 175, 179, 180}));
  {
    Table SyxGrid = StartLearnTable(instrument.Datagrid);
    AddressLearn learn(instrument.Datagrid, instrument.layout, rows, SyxGrid);
    Walk walk{*instrument.standIn, learn};
    walk.Pump();
    for (int row : {166, 167, 168}) {
      ASSERT_EQ(walk.Move(row, instrument.OtherValue(row)).kind, LearnStep::MovedOn);
      SaveTableFile(SyxGrid, file);
    }
  }  // the editor closes

  Table SyxGrid = NewCaptureTable();
  LoadTableFile(SyxGrid, file);
  const std::vector<int> todo = ResumeRows(instrument.Datagrid, SyxGrid);
  EXPECT_EQ(todo.size(), ValueRows(instrument.Datagrid).size() - 3);
  EXPECT_EQ(RowsToLearn(SyxGrid, rows), (std::vector<int>{169, 170, 174, 175, 179, 180}));
  AddressLearn learn(instrument.Datagrid, instrument.layout, RowsToLearn(SyxGrid, rows), SyxGrid);
  Walk walk{*instrument.standIn, learn};
  walk.Pump();
  while (const std::optional<int> row = learn.Current()) {
    if (row == 174) {
      EXPECT_EQ(learn.Prompt(), "On the instrument: Edit - Filter, Filter1, FilterA f1: Filter A Cutoff. Move it.");
    }
    ASSERT_EQ(walk.Move(*row, instrument.OtherValue(*row)).kind, LearnStep::MovedOn);
  }
  // Resonance AMS lies outside the shipped layout's record: its width comes from its range.
  EXPECT_EQ(LearntPlace(SyxGrid, 169), (Place{"212", "1", "6"}));
  EXPECT_EQ(SyxGrid.Cell(CaptureCol::Check, 170), kCheckLearntOutside);
  ExpectLearnt(instrument, SyxGrid, rows);

  // A table of another definition table is not taken up.
  struct Case {
    int row;
    int col;
    std::string says;
  };
  const Case cases[] = {
      {170, DefCol::Name,
       "Row 170 of the learn table is \"170 Resonance\", not \"170 Resonance AMS Intensity\" as in Data2.dat: it was "
       "made from another definition table."},
      {3, DefCol::Nr,
       "Row 3 of the learn table is \"4 Oscillator Mode\", not \"3 Oscillator Mode\" as in Data2.dat: it was made "
       "from another definition table."},
  };
  for (const Case& c : cases) {
    Table other = SyxGrid;
    other.SetCell(c.col, c.row, c.col == DefCol::Name ? "Resonance" : "4");
    try {
      ResumeRows(instrument.Datagrid, other);
      ADD_FAILURE() << "row " << c.row << " was taken";
    } catch (const LearnTableError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
  }
  Table shorter = SyxGrid;
  shorter.SetRowCount(100);
  EXPECT_THROW(ResumeRows(instrument.Datagrid, shorter), LearnTableError);
}

TEST(AddressLearn, AMoveThatFitsSeveralPlacesIsAskedForOnceMore) {
  ShuffledInstrument instrument;
  // Scale Random, an 8-bit field whose neighbours hold 0, goes from 5 to 0: every 8-bit field of
  // zeros over the bits that changed could be it.
  instrument.standIn->FrontPanel("set 11 5");
  Table SyxGrid = StartLearnTable(instrument.Datagrid);
  AddressLearn learn(instrument.Datagrid, instrument.layout, {11, 12}, SyxGrid);
  Walk walk{*instrument.standIn, learn};
  walk.Pump();
  const LearnStep first = walk.Move(11, 0);
  ASSERT_EQ(first.kind, LearnStep::Again) << first.text;
  EXPECT_EQ(first.text, learn.Prompt());
  EXPECT_EQ(learn.Prompt().rfind("Move it once more: Edit - Basic, Program - Basic: Scale Random (", 0), 0u)
      << learn.Prompt();
  EXPECT_EQ(learn.Current(), 11);
  EXPECT_EQ(SyxGrid.Cell(CaptureCol::Check, 11), "");

  const LearnStep second = walk.Move(11, 3);
  EXPECT_EQ(second.kind, LearnStep::MovedOn) << second.text;
  EXPECT_EQ(learn.Current(), 12);
  ExpectLearnt(instrument, SyxGrid, {11});
}

TEST(AddressLearn, AKnobTurnedOnWhileTheDumpIsAskedForCountsWithItsLastStep) {
  ShuffledInstrument instrument;
  StandIn& standIn = *instrument.standIn;
  Table SyxGrid = StartLearnTable(instrument.Datagrid);
  AddressLearn learn(instrument.Datagrid, instrument.layout, {21}, SyxGrid);
  Walk walk{standIn, learn};
  walk.Pump();
  auto turn = [&](int32_t value) {
    const std::vector<uint8_t> change = standIn.FrontPanel("set 21 " + std::to_string(value)).send.front().bytes;
    return learn.TakeParamChange(change.data(), change.size()).kind;
  };
  EXPECT_EQ(turn(60), LearnStep::Taken);
  const std::vector<uint8_t> request = learn.Request();
  ASSERT_FALSE(request.empty());
  EXPECT_TRUE(learn.Request().empty());  // asked once
  // The instrument dumps its sound at 60, and the knob's next steps arrive before that dump.
  const std::vector<Outgoing> dump = standIn.Receive(request.data(), request.size()).send;
  EXPECT_EQ(turn(61), LearnStep::Taken);
  EXPECT_EQ(turn(62), LearnStep::Taken);
  EXPECT_EQ(learn.TakeDump(*ParseProgramDump(dump.front().bytes.data(), dump.front().bytes.size(), kFirstChannel)).kind,
            LearnStep::Taken);
  EXPECT_EQ(walk.Pump().kind, LearnStep::MovedOn);
  ExpectLearnt(instrument, SyxGrid, {21});
}

}  // namespace
}  // namespace vexmora
