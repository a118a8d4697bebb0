#pragma once
// Where the program keeps what it remembers between runs: the MIDI page's choices, the
// Random page's chance, ...

#include <QSettings>

namespace vexmora {

QSettings ProgramSettings();

}  // namespace vexmora
