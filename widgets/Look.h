#pragma once
// The program's look in one place: the window font and the dark lists with silver text.

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <initializer_list>

namespace vexmora {

// "MS Sans Serif" where it exists, else the nearest sans-serif face.
QFont WindowFont(int pointSize = 8);
QFont ListFont(int pixelSize, bool bold = false);

// Dark grey background, silver text, the selected item in the selected-node colour.
void ApplyListLook(QWidget* widget);

// A command button with its object name (what the tests find it by) and its tip, for a layout.
QPushButton* CommandButton(const char* text, const char* name, const char* tip, QWidget* parent);
// A button in a layout is never narrower than the widest of its texts with the style's margin on
// either side; the button for a layout keeps the room for its own text.
void KeepRoomForTexts(QPushButton* button, std::initializer_list<QString> texts);
// An empty line of text that a page writes its state into, named, for a layout.
QLabel* StatusLine(const char* name, QWidget* parent);
// The mark of a row the instrument refused: the style's warning sign.
QIcon RefusalIcon();

}  // namespace vexmora
