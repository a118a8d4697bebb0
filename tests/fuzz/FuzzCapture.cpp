// Any incoming message is captured with its monitor text, or changes nothing, without a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Capture.h"
#include "SysExBytes.h"
#include "ListTables.h"
#include "ParameterTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string monitor = vexmora::MonitorText(data, size);
  if (monitor.rfind("Sysex (" + std::to_string(size) + "): ", 0) != 0) std::abort();
  vexmora::Table SyxGrid = vexmora::NewCaptureTable();
  SyxGrid.SetRowCount(4);
  const int row = size > 0 ? data[0] % 6 : 3;  // rows inside and outside the table
  vexmora::CaptureSysEx(data, size, vexmora::kFirstChannel, SyxGrid, row);
  if (SyxGrid.RowCount() != 4) std::abort();
  for (int col : {vexmora::DefCol::Address1, vexmora::DefCol::Address2, vexmora::DefCol::Captured})
    if (SyxGrid.Cell(col, row).size() > 4) std::abort();
  return 0;
}
