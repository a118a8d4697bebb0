/*
 * Checks the tables of a data folder against one another and gathers the faults in a list instead
 * of stopping at the first. The definition and option tables are loaded first and the edit rows
 * built from them; the record layout, tree outlines, random list, init sound and moved rows are
 * then compared with those, so without the definitions these checks are skipped. Exceptions from
 * the loaders become entries of the same list. Around this, free functions find the folder, tell
 * which tables are the user's copies and turn problems into text.
 */
#include "DataCheck.h"

#include <map>
#include <set>

#include "CategoryBoxes.h"
#include "CategoryNumbering.h"
#include "EnvelopeRows.h"
#include "Errors.h"
#include "FileIo.h"
#include "FileStep.h"
#include "GroupNavigation.h"
#include "GroupOutline.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "MovedRows.h"
#include "MovedRowsCheck.h"
#include "ParameterTables.h"
#include "ProgramPaths.h"
#include "RecordLayout.h"
#include "SoundFile.h"
#include "StartupFiles.h"
#include "TextCodec.h"

namespace vexmora {

std::string DataProblem::Text() const {
  std::string text = file;
  // A negative row means that the problem belongs to no single row. Row 0 is printed, since it is
  // the first line of init.vxf. Row 12, column Low gives "Data2.dat row 12 column Low: is above
  // High".
  if (row >= 0) text += (file == "init.vxf" ? " line " : " row ") + std::to_string(row);
  if (!column.empty()) text += " column " + column;
  return text + ": " + message;
}

std::string TablesFailText(const DataFiles& data, const std::vector<DataProblem>& problems) {
  const bool changed = data.readChanged && !ChangedDataFiles(data).empty();
  return "The tables in " + PathText(changed ? data.changed : data.shipped) + " do not pass the data check (" +
         std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
         "):" + ProblemsText(problems, kProblemsSaid);
}

std::filesystem::path FindDataFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as present
  // and the folder is kept. Errors go into `ec` instead of being thrown. The "Data" folder
  // returned otherwise is not tested for existence.
  if (std::filesystem::exists(std::filesystem::symlink_status(ResolveDataPath(folder, "Data2.dat"), ec))) return folder;
  return ResolveDataPath(folder, "Data");
}

namespace {

// Made for one run: problems_ is only added to, so a second Run would list the faults twice.
class Checker {
 public:
  explicit Checker(const DataFiles& data) : data_(data) {}

  std::vector<DataProblem> Run() {
    const bool defsLoaded = Load("Data2.dat", LoadDefinitionTable, Datagrid_);
    // Tried even when the definitions failed, so that one pass reports a fault in either file.
    const bool optionsLoaded = Load("Data1.dat", LoadOptionLists, OptGrid_);
    if (defsLoaded) {
      BuildEditRows(Datagrid_, InputGrid_);
      // The initial values are written after the range texts and need the option lists, so they
      // are left out when either is missing. The checks below go on regardless, with the edit rows
      // as far as they were filled.
      if (Try("Data2.dat", "Add2", [&] { WriteRangeTextsAndColours(Datagrid_, InputGrid_); }) && optionsLoaded)
        Try("Data2.dat", "Add1", [&] { WriteInitialValues(Datagrid_, OptGrid_, InputGrid_); });
      CheckDefinitions(optionsLoaded);
      CheckLayout();
      CheckTrees();
      if (Load("All.rnd", LoadFullRandomList, RndGrid_)) CheckRandomList();
      CheckInitSound();
      CheckMoved();
    }
    return problems_;
  }

 private:
  void Problem(const std::string& file, int row, const std::string& column, const std::string& message) {
    problems_.push_back({file, row, column, message});
  }

  template <typename F>
  bool Try(const std::string& file, const std::string& column, F&& work) {
    try {
      work();
      return true;
    } catch (const DataFileError& e) {
      Problem(file, static_cast<int>(e.line() - 1), e.column(), e.message());
    } catch (const CellConversionError& e) {
      Problem(file, e.row(), column, e.what());
    } catch (const Error& e) {
      Problem(file, -1, column, e.what());
    }
    return false;
  }

  // As the editor loads it at start-up: a file it would refuse is one problem, and unread.
  bool Load(const char* name, void (*load)(Table&, const std::filesystem::path&), Table& table) {
    return Try(name, "", [&] { load(table, data_.File(name)); });
  }

  const std::string& Def(int col, int r) const { return Datagrid_.Cell(col, r); }
  int N() const { return ParameterCount(Datagrid_); }

  bool Integer(int r, int col, const char* name, int32_t& value) {
    if (TryReadInteger(Def(col, r), value)) return true;
    Problem("Data2.dat", r, name, QuotedText(Def(col, r)) + " is not a valid integer value");
    return false;
  }

  // One pass over the rows that carries the current heading and the addresses met so far. The
  // faults of a row are independent where possible, so one bad cell does not hide the next.
  void CheckDefinitions(bool optionsLoaded) {
    std::map<std::pair<int32_t, int32_t>, int> addresses;
    std::set<int> graphRows;
    for (const EnvelopeRows& b : Envelopes()) {
      // Collected beforehand, so the pass can tell a scalar row that may name a graph from one
      // that may not.
      graphRows.insert(b.levels.begin(), b.levels.end());
      graphRows.insert(b.times.begin(), b.times.end());
    }
    // A copy with the category column emptied and numbered afresh. Comparing it with the stored
    // column finds tags that no longer match the headings, without changing the table under check.
    Table numbered = Datagrid_;
    for (int r = 1; r <= N(); ++r) numbered.SetCell(DefCol::Add3, r, "");
    NumberCategories(Datagrid_, numbered);
    std::string heading;

    for (int r = 1; r <= N(); ++r) {
      if (Def(DefCol::Nr, r) != std::to_string(r)) Problem("Data2.dat", r, "Nr.", "must be " + std::to_string(r));
      int32_t colour = 0;
      // Called for the problem it reports; the number itself is not used.
      if (!Def(DefCol::Add2, r).empty()) Integer(r, DefCol::Add2, "Add2", colour);
      if (Def(DefCol::Add2, r) == kCategoryHeadingColour) heading = Def(DefCol::Name, r);
      const std::string& tag = Def(DefCol::Add3, r);
      if (tag != numbered.Cell(DefCol::Add3, r))
        Problem("Data2.dat", r, "Add3",
                "category numbering gives " + QuotedText(numbered.Cell(DefCol::Add3, r), '"') + ", not " +
                    QuotedText(tag, '"'));
      // Group rows hold no value, so what follows applies to value rows alone. The number, colour
      // and category tests above cover both kinds.
      if (IsGroupRow(Datagrid_, r)) continue;

      if (!IsOptionRow(Datagrid_, r) && !IsScalarRow(Datagrid_, r))
        Problem("Data2.dat", r, "Type", "a value row must be \"opt\" or \"scl\"");
      int32_t high = 0, low = 0;
      // Both are read, so that a fault in each is reported.
      const bool highRead = Integer(r, DefCol::High, "High", high);
      const bool lowRead = Integer(r, DefCol::Low, "Low", low);
      const bool range = highRead && lowRead;
      // Compared only when both were read; otherwise the 0 a failed cell may leave behind would
      // give a second, false fault.
      if (range && low > high) Problem("Data2.dat", r, "Low", "is above High");

      int32_t id = 0, sub = 0;
      const bool idRead = Address(r, DefCol::Address1, "1", id);
      const bool subRead = Address(r, DefCol::Address2, "2", sub);
      const bool ids = idRead && subRead;
      if (ids) {
        // emplace keeps the first row with an address. If rows 10, 20 and 30 share one, both 20
        // and 30 are reported against row 10.
        auto [it, fresh] = addresses.emplace(std::make_pair(id, sub), r);
        if (!fresh) Problem("Data2.dat", r, "1", "the same address as row " + std::to_string(it->second));
      }

      int32_t n = 0;
      // The range test comes first because the number is an index below: category 3 is entry 2 of
      // the boxes, whose caption must equal the heading above the row.
      if (!TryReadInteger(tag, n) || n < 1 || n > kCategoryCount)
        Problem("Data2.dat", r, "Add3", "a value row needs a category from 1 to 25");
      else if (heading != kCategoryBoxes[static_cast<size_t>(n - 1)].caption)
        Problem("Data2.dat", r, "Add3", "category " + tag + " under the heading " + QuotedText(heading, '"'));

      // Needs readable limits and loaded lists, or the row would be blamed for a fault already
      // reported elsewhere.
      if (IsOptionRow(Datagrid_, r) && optionsLoaded && range) CheckOptionRow(r, low, high);
      if (IsScalarRow(Datagrid_, r) && !GraphOf(Datagrid_, r).empty() && !graphRows.count(r))
        Problem("Data2.dat", r, "Add1", "only the envelope rows name a graph");
    }
    CheckEnvelopes();
  }

  // The cell is converted only after AddressCellProblem has found nothing. On false `word` keeps
  // its old value, so the caller must look at the result first.
  bool Address(int r, int col, const char* name, int32_t& word) {
    const std::string problem = AddressCellProblem(Def(col, r));
    if (!problem.empty()) {
      Problem("Data2.dat", r, name, problem);
      return false;
    }
    word = ReadHexCell(Def(col, r));
    return true;
  }

  void CheckOptionRow(int r, int32_t low, int32_t high) {
    int32_t k = 0;
    if (!Integer(r, DefCol::Add1, "Add1", k)) return;
    // Add1 of an option row is the column of its list, so it is bounded by the columns of the
    // option table.
    if (k < 0 || k >= OptGrid_.ColCount()) {
      Problem("Data2.dat", r, "Add1", "option list " + Def(DefCol::Add1, r) + " does not exist in Data1.dat");
      return;
    }
    const std::vector<std::string> names = OptionList(OptGrid_, k);
    // Guards the lookup below. A list of 5 names serves 0 to 4: High 4 passes, High 5 is reported
    // and no name is looked up.
    if (low < 0 || high >= static_cast<int32_t>(names.size()))
      Problem("Data2.dat", r, "High",
              "option list " + std::to_string(k) + " names values 0 to " + std::to_string(names.size() - 1));
    else
      for (int32_t v = low; v <= high; ++v)
        if (names[static_cast<size_t>(v)].empty())
          Problem("Data2.dat", r, "Add1",
                  "option list " + std::to_string(k) + " has no name for value " + std::to_string(v));
  }

  void CheckEnvelopes() {
    for (const EnvelopeRows& b : Envelopes()) {
      // Limits are compared as text, so "099" fails although it reads as 99. Levels start at the
      // envelope's own lower limit, times at 0.
      auto check = [&](int r, int low) {
        if (!IsScalarRow(Datagrid_, r) || GraphOf(Datagrid_, r) != std::to_string(b.graph) ||
            Def(DefCol::Low, r) != std::to_string(low) || Def(DefCol::High, r) != "99")
          Problem("Data2.dat", r, "Add1",
                  "an envelope row of graph " + std::to_string(b.graph) + " must be \"scl\" " + std::to_string(low) +
                      "..99 with Add1 " + std::to_string(b.graph));
      };
      for (int r : b.levels) check(r, b.levelLow);
      for (int r : b.times) check(r, 0);
      // The graph passes over this row, but it still has to be a value row with the category of
      // the envelope's first level.
      if (IsGroupRow(Datagrid_, b.unread) || Def(DefCol::Add3, b.unread) != Def(DefCol::Add3, b.levels.front()))
        Problem("Data2.dat", b.unread, "Add3",
                "the row the graph skips must be a parameter of the envelope's category");
    }
  }

  void CheckLayout() {
    Table LayoutGrid(LayoutCol::Count, 1);
    if (!Try("Record.dat", "",
             [&] { LoadHeadedTable(LayoutGrid, data_.File("Record.dat"), kRecordLayoutHeader); }))
      return;
    for (const LayoutProblem& p : CheckRecordLayout(LayoutGrid, Datagrid_))
      Problem("Record.dat", p.row, p.column, p.message);
  }

  void CheckTrees() {
    // Rows by name as the trees match them: spaces do not count.
    std::map<std::string, std::vector<int>> rowsByName;
    for (int r = 1; r <= N(); ++r) rowsByName[GroupKey(Def(DefCol::Name, r))].push_back(r);
    std::set<std::string> seen;
    for (const auto* outline : {&EditTreeOutline(), &RandomTreeOutline()}) {
      for (const OutlineNode& node : *outline) {
        // Both outlines may hold the same node; `seen` spans the two, so a faulty name is reported
        // once.
        if (IsOutlineSeparator(node.text) || !seen.insert(GroupKey(node.text)).second) continue;
        // A name no row has gets an empty list here, which the next test reports as missing.
        const std::vector<int>& rows = rowsByName[GroupKey(node.text)];
        if (rows.empty())
          Problem("Data2.dat", -1, "Name", "no group row for the tree node \"" + node.text + "\"");
        else if (rows.size() > 1)
          Problem("Data2.dat", rows.back(), "Name",
                  "\"" + node.text + "\" names more than one row; the tree reaches only the last");
        else if (!IsGroupRow(Datagrid_, rows.front()))
          Problem("Data2.dat", rows.front(), "Add1",
                  "the row of the tree node \"" + node.text + "\" must be a group row");
      }
    }
  }

  void CheckRandomList() {
    // The heading, N entries and a blank row: with N = 3 the count must be 5. A wrong count ends
    // the check, because the loops below read rows up to N + 1.
    if (RndGrid_.RowCount() != N() + 2) {
      Problem("All.rnd", -1, "",
              "must hold " + std::to_string(N()) + " entries and the blank row, not " +
                  std::to_string(RndGrid_.RowCount() - 1) + " rows");
      return;
    }
    for (int r = 1; r <= N(); ++r) {
      if (RndGrid_.Cell(RndCol::Number, r) != std::to_string(r))
        Problem("All.rnd", r, "Number", "must be " + std::to_string(r));
      // The expected texts come from the edit rows built out of Data2.dat, so a changed name or
      // range there shows up here until the random list follows.
      if (RndGrid_.Cell(RndCol::Function, r) != InputGrid_.Cell(EditCol::Function, r))
        Problem("All.rnd", r, "Function", "must be " + QuotedText(InputGrid_.Cell(EditCol::Function, r), '"'));
      if (RndGrid_.Cell(RndCol::Values, r) != InputGrid_.Cell(EditCol::Values, r))
        Problem("All.rnd", r, "Values", "must be " + QuotedText(InputGrid_.Cell(EditCol::Values, r), '"'));
    }
    for (int c = 0; c < RndCol::Count; ++c)
      if (!RndGrid_.Cell(c, N() + 1).empty())
        Problem("All.rnd", N() + 1, kRandomListHeader[c], "the last row must be blank");
  }

  void CheckInitSound() {
    std::vector<std::string> lines;
    if (!Try("init.vxf", "", [&] { lines = ReadSoundLines(data_.File("init.vxf")); })) return;
    int valueRows = 0;
    for (int r = 1; r <= N(); ++r) valueRows += CarriesValue(InputGrid_, r);
    // A mark, one line per value row, a category and a description. With 4 value rows that is 7
    // lines: 0 the mark, 1 to 4 the values, 5 the category, 6 the description. Another count would
    // shift values to wrong rows, so the check stops.
    if (static_cast<int>(lines.size()) != valueRows + 3) {
      Problem("init.vxf", -1, "",
              "must have " + std::to_string(valueRows + 3) + " lines (one per value row and three more), not " +
                  std::to_string(lines.size()));
      return;
    }
    if (lines[0] != kSoundFileMark)
      Problem("init.vxf", 0, "", std::string("the first line should read ") + kSoundFileMark);
    int line = 1;
    for (int r = 1; r <= N(); ++r) {
      if (!CarriesValue(InputGrid_, r)) continue;
      int32_t v = 0, low = 0, high = 0;
      if (!TryReadInteger(lines[static_cast<size_t>(line)], v))
        Problem("init.vxf", line, "", QuotedText(lines[static_cast<size_t>(line)]) + " is not a valid integer value");
      else if (TryReadInteger(Def(DefCol::Low, r), low) && TryReadInteger(Def(DefCol::High, r), high) &&
               (v < low || v > high))
        Problem("init.vxf", line, "",
                "the value of row " + std::to_string(r) + " lies outside " + Def(DefCol::Low, r) + "..." +
                    Def(DefCol::High, r));
      // Moves on only for rows that carry a value, which keeps lines and rows in step.
      ++line;
    }
    // After the loop `line` is at the category, so the description is one further. The length is
    // counted in bytes: 30 pass, 31 do not.
    if (lines[static_cast<size_t>(line + 1)].size() > 30)
      Problem("init.vxf", line + 1, "", "the description is longer than 30 characters");
  }

  // A folder without Moved.dat has had no other shape.
  void CheckMoved() {
    Table MovedGrid;
    if (!Try("Moved.dat", "", [&] { MovedGrid = LoadMovedRows(data_.File("Moved.dat")); })) return;
    for (DataProblem& p : CheckMovedRows(MovedGrid, Datagrid_, InputGrid_)) problems_.push_back(std::move(p));
  }

  // A copy, so the checker does not depend on the caller's object.
  DataFiles data_;
  Table Datagrid_ = NewDefinitionTable(), OptGrid_ = NewOptionLists(), InputGrid_ = NewEditTable(),
        RndGrid_{RndCol::Count, 1};
  std::vector<DataProblem> problems_;
};

}  // namespace

std::vector<DataProblem> CheckDataFolder(const DataFiles& data) {
  // This makes the check more than a reader: it can complete a stopped apply in the user's folder.
  FinishFileSteps(data.changed);  // the tables as the program will read them at its next start
  return Checker(data).Run();
}

std::vector<DataProblem> CheckDataFolder(const std::filesystem::path& folder) {
  return CheckDataFolder(DataFilesIn(folder));
}

std::vector<std::string> ChangedDataFiles(const DataFiles& data) {
  std::vector<std::string> changed;
  for (const char* name : kCheckedDataFiles)
    if (data.IsChanged(name)) changed.emplace_back(name);
  return changed;
}

// Each problem starts with a line break, so the text can follow a heading directly. With 12
// problems and `shown` 5 it ends in "(7 more)"; without problems it is empty.
std::string ProblemsText(const std::vector<DataProblem>& problems, size_t shown) {
  std::string text;
  for (size_t i = 0; i < problems.size() && i < shown; ++i) text += "\n" + problems[i].Text();
  if (problems.size() > shown) text += "\n(" + std::to_string(problems.size() - shown) + " more)";
  return text;
}

}  // namespace vexmora
