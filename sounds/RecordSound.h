#pragma once
// A sound and a program record, one from the other, through the record layout: the values a
// dump carries become a sound's lines, and a sound's lines become a record.

#include <string>
#include <vector>

#include "ProgramDump.h"
#include "ProgramModel.h"
#include "RecordLayout.h"

namespace vexmora {

struct RecordSound {
  // A sound file's lines: the mark, one value per row carrying a value, category, description.
  std::vector<std::string> lines;
  // The rows carrying a value that the record does not hold: their lines keep the edit
  // table's "Input", and the dump did not set them.
  std::vector<int> notRead;
};

// The record's value for every row the layout places, the edit table's "Input" for the rest;
// the category line is `category` and the description the program name. Where the edit
// table's value does not fit its row (the values before any sound was loaded) the line of
// `fallback` (a sound's lines, the init sound's) is taken, when it has one.
RecordSound SoundFromRecord(const ProgramRecord& record, const ProgramModel& model, const RecordLayout& layout,
                            const std::string& category, const std::vector<std::string>& fallback = {});

// Says how many rows a sound read from a dump kept: "Read from the instrument: 136 parameters
// the dump does not carry kept their values." (or that it carried them all).
std::string NotReadText(size_t notRead);

// `base` with the value of every line whose row the layout places written into its field,
// and the description (the last line) as the program name. The lines are checked first, as a
// load checks them (CheckSoundLines throws SoundLineError).
ProgramRecord RecordFromSound(const std::vector<std::string>& lines, const ProgramModel& model,
                              const RecordLayout& layout, const ProgramRecord& base = {});

// Sends a sound as the instrument's edit buffer takes it whole: one program dump of the sound
// (RecordFromSound over `base`), then one parameter change for each row the record does not
// hold. Returns those rows. Nothing is sent when the lines do not fit (SoundLineError).
std::vector<int> SendSoundAsDump(const std::vector<std::string>& lines, ProgramModel& model,
                                 const ProgramRecord& base = {});

// The layout of the model's data folder (model.LayoutFile()), read on first use and kept.
// Throws as LoadRecordLayout does.
const RecordLayout& LayoutOf(ProgramModel& model);

}  // namespace vexmora
