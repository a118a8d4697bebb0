// What the instrument sends while the editor follows it, taken as the window takes it: every
// message captured, a program dump shown as the sound, a front-panel parameter change shown
// in its row. Each message is the bytes up to and with the next F7. Nothing is ever sent; a
// dump or a value the editor refuses changes nothing; a value taken changes its row alone.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzMessages.h"
#include "Capture.h"
#include "Errors.h"
#include "InstrumentSound.h"
#include "IntegerText.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "ShippedTables.h"
#include "SoundFile.h"
#include "SysExBytes.h"
#include "TableFile.h"

namespace {

using namespace vexmora;

// The rows of a table written since the last Clear(), and whether anything else changed.
class Changes : public TableListener {
 public:
  void CellChanged(int, int row) override { rows.insert(row); }
  void RowsInserted(int, int) override { other = true; }
  void RowsRemoved(int, int) override { other = true; }
  void ColumnsInserted(int, int) override { other = true; }
  void ColumnsRemoved(int, int) override { other = true; }
  void RowColoursChanged(int) override { other = true; }
  void TableReset() override { other = true; }
  void Clear() {
    rows.clear();
    other = false;
  }
  bool None() const { return rows.empty() && !other; }
  std::set<int> rows;
  bool other = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ShippedTables shipped;
  fuzz::CheckingSender out;
  fuzz::InputModel t(shipped, out);
  Table SyxGrid = NewCaptureTable();
  SyxGrid.SetRowCount(3);
  std::string category = "Keyboard", description;
  SoundTarget target{t.model, [](const std::string&) {}, [&](const std::string& s) { category = s; },
                     [&](const std::string& s) { description = s; }};
  Changes inputChanges, rndChanges;
  t.InputGrid.AddListener(&inputChanges);
  t.RndGrid.AddListener(&rndChanges);
  size_t start = 0;
  int captureRow = 1;
  while (start < size) {
    const std::span<const uint8_t> next = fuzz::NextMessage(data, size, start);
    const uint8_t* message = next.data();
    const size_t length = next.size();
    CaptureSysEx(message, length, t.model.Channel, SyxGrid, captureRow);
    if (SyxGrid.RowCount() != 3) std::abort();
    captureRow = captureRow % 2 + 1;
    // Only a dump or a parameter change on the channel is taken; the rest is captured alone.
    const bool dump = IsProgramDumpHeader(message, length, t.model.Channel);
    if (!dump && !ParseParamChange(message, length, t.model.Channel)) continue;
    inputChanges.Clear();
    rndChanges.Clear();
    const std::string categoryBefore = category, descriptionBefore = description;
    bool refused = false;
    std::optional<int> row;
    try {
      if (dump) {
        t.model.SoundLines = SoundFromDump(message, length, t.model, category).lines;
        ShowSoundLines(t.model.SoundLines, target);
      } else {
        const std::optional<RowValue> value = ValueOfParamChange(message, length, t.model);
        row = ShowParamChange(message, length, t.model);
        if (row != (value ? std::optional<int>(value->row) : std::nullopt)) std::abort();
        if (row && t.InputGrid.Cell(EditCol::Input, *row) != IntegerText(value->value)) std::abort();
      }
    } catch (const ProgramDumpError&) {
      refused = true;
    } catch (const SoundLineError&) {
      refused = true;
    } catch (const ReceivedValueError&) {
      refused = true;
    }
    if (refused && (!inputChanges.None() || !rndChanges.None() || category != categoryBefore ||
                    description != descriptionBefore))
      std::abort();
    // A value taken writes its own row of the edit table and of the random list, nothing else
    // (and nothing where the row held the value already).
    const auto onlyRow = [&](const Changes& c) { return !c.other && (c.rows.empty() || c.rows == std::set<int>{*row}); };
    if (row && (!onlyRow(inputChanges) || !onlyRow(rndChanges))) std::abort();
    if (out.count != 0) std::abort();
  }
  t.InputGrid.RemoveListener(&inputChanges);
  t.RndGrid.RemoveListener(&rndChanges);
  return 0;
}
