#pragma once
// The knob of the "Edit Sound" page: a dial that a wheel notch moves by one step and a drag
// turns from the value it had, by the angle the pointer travels round its centre. A press
// alone leaves the value where it is (a plain dial jumps to the pointer).

#include <QDial>

namespace vexmora {

class StepKnob : public QDial {
  Q_OBJECT
 public:
  using QDial::QDial;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The pointer's angle round the centre, in radians, counter-clockwise from the right.
  double AngleAt(QPointF pos) const;

  int wheelEighths_ = 0;    // wheel travel not yet a whole notch (120 eighths of a degree each)
  double lastAngle_ = 0;    // the pointer's angle at the last press or move of a drag
  double dragSteps_ = 0;    // drag travel not yet a whole step
  bool dragging_ = false;
};

}  // namespace vexmora
