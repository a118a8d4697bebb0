// The table file reader: any bytes load as some table, and a saved table loads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmora::Table table(3, 2);
  vexmora::ReadTableFileText(table, std::string_view(reinterpret_cast<const char*>(data), size));
  if (table.RowCount() < 2 || table.ColCount() < 3) std::abort();  // tables only grow
  const std::string bytes = vexmora::TableFileBytes(table);
  vexmora::Table back(table.ColCount(), table.RowCount());
  vexmora::ReadTableFileText(back, bytes);
  if (vexmora::TableFileBytes(back) != bytes) std::abort();
  return 0;
}
