#pragma once
// The release of a key as the lists handle it: once, when the key comes up. Qt reports a
// release for every auto-repeat of a held key as well; those are not releases to the lists,
// so holding an arrow key acts once, on the row where it stops.

#include <QEvent>
#include <QKeyEvent>

namespace vexmora {

inline bool IsKeyRelease(const QEvent* event) {
  return event->type() == QEvent::KeyRelease && !static_cast<const QKeyEvent*>(event)->isAutoRepeat();
}

}  // namespace vexmora
