#pragma once
// Where the program keeps what it remembers between runs: the MIDI page's choices, the
// Random page's chance, ...

#include <QSettings>
#include <string>

namespace vexmora {

QSettings ProgramSettings();

// What stands in the way of the settings file, in a message that names it ("The settings in
// <file> cannot be read: it is a folder..."), or empty. Qt reads around such a file in silence,
// with the defaults, and cannot keep what changes.
std::string SettingsFileProblem();

}  // namespace vexmora
