#pragma once
// Where the program keeps what it remembers between runs: the MIDI page's choices, the
// Random page's chance, ... Every boolean and number is read through the strict readers
// below, so a damaged or hand-edited settings file gives the defaults, never a guess.

#include <QSettings>
#include <string>

namespace vexmora {

// The program's settings, in QSettings' default format (the system's own unless a test chose
// another with QSettings::setDefaultFormat).
QSettings ProgramSettings();

// The setting as "true"/"false"/"1"/"0"; `otherwise` when it is missing or anything else.
bool ReadBoolSetting(const char* key, bool otherwise);

// The setting as a decimal whole number from `low` to `high`; `otherwise` when it is missing
// or anything else.
int ReadIntSetting(const char* key, int otherwise, int low, int high);

// What stands in the way of the settings file, in a message that names it ("The settings in
// <file> cannot be read: it is a folder..."), or empty. Qt reads around such a file in silence,
// with the defaults, and cannot keep what changes.
std::string SettingsFileProblem();

}  // namespace vexmora
