#pragma once
// The program's data, built before any window and handed down: the tables the pages show,
// the output every value goes to, and the state the commands share.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ListTables.h"
#include "ProgramFolders.h"
#include "ParameterTables.h"
#include "RecordLayout.h"
#include "RefusalMarks.h"
#include "RowStatus.h"
#include "SysExSender.h"
#include "Table.h"

namespace vexmora {

struct ProgramModel {
  explicit ProgramModel(SysExSender& output) : out(output) {}
  ProgramModel(const ProgramModel&) = delete;
  ProgramModel& operator=(const ProgramModel&) = delete;

  // The tables (the README's "Where things live" says what each holds).
  Table Datagrid = NewDefinitionTable();
  Table OptGrid = NewOptionLists();
  Table InputGrid = NewEditTable();
  Table RndGrid = NewRandomList();
  Table cleangrid = NewCleanUpList();
  Table SyxGrid = NewCaptureTable();

  // Where every parameter change goes.
  SysExSender& out;

  // Whether a whole sound goes out as one program dump instead of a parameter change per row.
  bool SendAsOneDump = false;
  // The instrument's global MIDI channel, 1 to 16: every message it sends and every answer
  // it recognises is on it.
  int Channel = 1;
  // The folder of the program and the folder of the user's files (the same one for a portable
  // program), and the data folder's tables as they are read: the user's changed copies in place
  // of the shipped ones.
  ProgramFolders Folders;
  DataFiles Data;
  // Where each parameter lies in a program dump: Record.dat of the data folder, read when a
  // dump is first read or written.
  std::filesystem::path LayoutFile() const { return Data.File("Record.dat"); }
  std::optional<RecordLayout> Layout;
  // What is known of each row's address (a guess, learnt, confirmed): AddressStatus.dat beside
  // the user's tables, read with them.
  RowStatuses AddressStatus;
  // The rows moved since the definition table's previous shape (Moved.dat of the data folder,
  // read on first use) and the init sound, whose values the rows new since then take when a
  // sound file of that shape is loaded. The files are those the data folder reads now: the
  // user's copies once they pass the data check.
  std::filesystem::path MovedFile() const { return Data.File("Moved.dat"); }
  std::optional<Table> Moved;
  std::filesystem::path InitSoundFile() const { return Data.File("init.vxf"); }
  // The parameters the instrument refused in this connection: the MIDI page takes the
  // refusals, the pages mark their rows.
  RefusalMarks Refusals;
  // The value code most recently produced for a send.
  std::string LastValueCode;
  // The lines through which sound files are saved and loaded.
  std::vector<std::string> SoundLines;
  // The one-level undo: the values recorded, and what kind of command recorded them.
  std::vector<std::string> UndoValues;
  std::string UndoKind;
};

// The one way a value goes from a parameter row to the port: encoded as the row's type asks
// ("opt": EncodeOption, "scl": EncodeScalar), kept as LastValueCode, and sent. A row of
// another type sends nothing and leaves LastValueCode alone. Returns whether it sent.
bool SendValue(ProgramModel& model, int row, int32_t value);

// The tables of a data folder as the editor holds them after start-up, for the tools that
// work without the window: Datagrid, InputGrid with its initial values, OptGrid and RndGrid.
// `data` gives Data2.dat, Data1.dat and All.rnd, and becomes the model's; the first failing
// step throws.
void LoadProgramTables(ProgramModel& model, const DataFiles& data);
inline void LoadProgramTables(ProgramModel& model, const std::filesystem::path& dataFolder) {
  LoadProgramTables(model, DataFilesIn(dataFolder));
}
// Reads the model's definition table and record layout anew after their addresses or places
// changed on disk; names, types and ranges are the same, so the edit table stays as it is.
// The rows' statuses are read again last: a list that does not read leaves every row a guess
// and throws RowStatusFileError, the tables read.
void ReloadAddressTables(ProgramModel& model);

// The moved-rows table of the model's data folder (model.MovedFile()), read on first use and
// kept; the header alone where the folder has none. Throws as LoadMovedRows does.
const Table& MovedRowsOf(ProgramModel& model);

// An output that takes every message and sends it nowhere, for tools that only read.
SysExSender& DiscardingOutput();

}  // namespace vexmora
