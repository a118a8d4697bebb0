#pragma once
// The program's look in one place: the window font and the dark lists with silver text.

#include <QFont>
#include <QWidget>

namespace vexmora {

// "MS Sans Serif" where it exists, else the nearest sans-serif face.
QFont WindowFont(int pointSize = 8);
QFont ListFont(int pixelSize, bool bold = false);

// Dark grey background, silver text, the selected item in the selected-node colour.
void ApplyListLook(QWidget* widget);

}  // namespace vexmora
