/*
 * Converts between a program dump file and a sound file, one direction per command. Both commands
 * take their two paths from the same argument check, read and convert the input through the
 * model's record layout, and write the output last, so an exception on the way leaves the output
 * path untouched. The model is shared state: the dump direction first fills its edit table, then
 * converts.
 */
#include "SyxCommands.h"

#include <iostream>

#include "FileIo.h"
#include "ProgramPaths.h"
#include "RecordSound.h"
#include "SoundFile.h"
#include "SoundFileShapes.h"
#include "SyxFile.h"

namespace vexmora::cli {

const char* const kSyxToSoundHelp =
    "usage: vexmora-cli syx2vxf IN.syx OUT.vxf [--data DIR]\n"
    "  Writes the first current program dump of IN.syx as a sound file: the values of\n"
    "  the record layout's fields, the category empty and the program name as the\n"
    "  description. Parameters the record does not hold take the init sound's values.\n"
    "  What else IN.syx held is named in one line. A file without a program dump is\n"
    "  an error (exit status 1) and OUT.vxf is not written.\n";

const char* const kSoundToSyxHelp =
    "usage: vexmora-cli vxf2syx IN.vxf OUT.syx [--data DIR] [--channel C]\n"
    "  Writes the sound as one current program dump on the global channel C (1 to 16,\n"
    "  1 by default): each value in its field of the record layout, the description as\n"
    "  the program name, every other byte 0. A sound whose values do not fit the rows\n"
    "  is an error (exit status 1) and OUT.syx is not written.\n";

namespace {

struct TwoFiles {
  std::filesystem::path in, out;
};

// Wants exactly two positional arguments, input first. The UsageError ends in main as exit status
// 2 with the usage text.
TwoFiles FileArguments(const Args& args) {
  if (args.positional.size() != 2) throw UsageError(args.command + " wants an input and an output file");
  return {Args::PathOf(args.positional[0]), Args::PathOf(args.positional[1])};
}

}  // namespace

int SyxToSound(const Args& args, ProgramModel& model) {
  const TwoFiles files = FileArguments(args);
  // The rows a dump does not carry keep the edit table's values: those of the init sound.
  SoundTarget target{model, [](const std::string&) {}, [](const std::string&) {}, [](const std::string&) {}};
  ShowSoundLines(ReadSoundLines(model.InitSoundFile()), target);
  const SyxDump dump = ReadSyxFile(files.in);
  const RecordSound sound = NamingFile(files.in, [&] { return SoundFromRecord(dump.record, model, LayoutOf(model), ""); });
  WriteFileReplacing(files.out, SoundFileBytes(sound.lines));
  // Said after the write, so a failed write does not leave a report of a conversion that produced
  // no file.
  if (!dump.report.empty()) std::cout << dump.report << '\n';
  return 0;
}

int SoundToSyx(const Args& args, ProgramModel& model) {
  const TwoFiles files = FileArguments(args);
  const ProgramRecord record =
      NamingFile(files.in, [&] { return RecordFromSound(ReadSoundFile(files.in, model), model, LayoutOf(model)); });
  // The channel goes to the write alone; the model's own Channel is not set for this command.
  WriteSyxFile(files.out, record, args.Channel());
  return 0;
}

}  // namespace vexmora::cli
