#include "ProgramSettings.h"

namespace vexmora {

QSettings ProgramSettings() { return QSettings(QStringLiteral("Vexmora"), QStringLiteral("Vexmora Editor")); }

}  // namespace vexmora
