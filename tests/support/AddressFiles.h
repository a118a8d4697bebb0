#pragma once
// For the tests of address files: a data folder where two rows were learnt (High and Low Level
// with each other's addresses and record places, which passes the data check, applied as a
// capture and marked learnt), and every file of a folder with its bytes, to show that nothing
// was written.

#include <filesystem>
#include <map>
#include <string>

#include "CaptureApply.h"
#include "DataCopy.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "RowStatus.h"
#include "StartupFiles.h"

namespace vexmora::test {

// Rows 21 and 26: High and Low Level, both 0..127 in a byte of their own.
inline constexpr int kHighLevel = 21, kLowLevel = 26;
inline constexpr const char* kLearntSince = "2026-01-02 030405";

// Learns the two rows swapped into `data`: what a Learn of them against another instrument leaves.
inline void LearnSwapped(const std::filesystem::path& data) {
  const DataFiles files = DataFilesIn(data);
  Table Datagrid = NewDefinitionTable();
  LoadDefinitionTable(Datagrid, data / "Data2.dat");
  const RecordLayout layout = LoadRecordLayout(data / "Record.dat", Datagrid);
  Table SyxGrid = NewCaptureTable();
  for (auto [row, from] : {std::pair{kHighLevel, kLowLevel}, std::pair{kLowLevel, kHighLevel}}) {
    const int c = SyxGrid.RowCount();
    SyxGrid.SetRowCount(c + 1);
    for (int col = 0; col < DefCol::Count; ++col) SyxGrid.SetCell(col, c, Datagrid.Cell(col, row));
    for (int col : {DefCol::Address1, DefCol::Address2}) SyxGrid.SetCell(col, c, Datagrid.Cell(col, from));
    const RecordField& field = *layout.ForRow(from);
    SyxGrid.SetCell(CaptureCol::Byte, c, std::to_string(field.byte));
    SyxGrid.SetCell(CaptureCol::Bit, c, std::to_string(field.bit));
    SyxGrid.SetCell(CaptureCol::Bits, c, std::to_string(field.bits));
  }
  const CaptureApplied applied = ApplyCapture(files, SyxGrid, "learn");
  if (!applied.problems.empty() || applied.rows.size() != 2) throw std::runtime_error("the learnt rows did not apply");
  RowStatuses statuses = ReadRowStatuses(files);
  MarkRows(statuses, Datagrid, {kHighLevel, kLowLevel}, RowStatusKind::Learnt, kLearntSince);
  WriteRowStatuses(files, statuses);
}

// Every file below `folder` by its path there, with its bytes.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
  return files;
}

}  // namespace vexmora::test
