// The learn table (Learn.sdt) over any text, against the first rows of the definition table:
// it is taken or refused with LearnTableError as IsLearnTable says, a table taken saves and
// loads back the same, the rows to learn are value rows not yet done, and the learning walks
// them to the end.
#include <cstdint>
#include <cstdlib>
#include <set>

#include "AddressLearn.h"
#include "CheckTable.h"
#include "FuzzFiles.h"
#include "LearnTable.h"
#include "ListTables.h"
#include "SmallTables.h"
#include "TableFile.h"

namespace {

using namespace vexmora;

Table LoadedLearnTable(std::string_view text) {
  Table loaded = NewCaptureTable();
  ReadTableFileText(loaded, text);
  AddCaptureColumns(loaded);
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ShippedTables shipped;
  static const fuzz::SmallTables small(shipped);
  Table loaded = LoadedLearnTable(fuzz::Text(data, size));
  const bool fits = IsLearnTable(small.Datagrid, loaded);
  try {
    CheckLearnTable(small.Datagrid, loaded);
    if (!fits) std::abort();
  } catch (const LearnTableError&) {
    if (fits) std::abort();
    return 0;
  }
  const std::string bytes = TableFileBytes(loaded);
  if (TableFileBytes(LoadedLearnTable(bytes)) != bytes) std::abort();

  const std::vector<int> rows = ResumeRows(small.Datagrid, loaded);
  std::set<int> seen;
  for (int r : rows) {
    if (r < 1 || r > fuzz::kSmallRows || IsRowDone(loaded, r) || !seen.insert(r).second) std::abort();
    if (!IsOptionRow(small.Datagrid, r) && !IsScalarRow(small.Datagrid, r)) std::abort();
  }
  ColourCaptureRows(loaded);
  for (int r = 1; r <= loaded.LastRow(); ++r) LearntFields(loaded, r);

  AddressLearn learn(small.Datagrid, small.Layout, rows, loaded);
  for (size_t step = 0; learn.Current(); ++step) {
    if (step > rows.size() + 2) std::abort();  // each Skip moves on
    learn.Prompt();
    learn.Request();
    learn.Skip();
  }
  if (loaded.RowCount() != small.Datagrid.RowCount() || TableFileBytes(loaded).empty()) std::abort();
  return 0;
}
