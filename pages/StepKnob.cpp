#include "StepKnob.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexmora {

namespace {

// A dial that does not wrap spreads its range over five sixths of a turn.
constexpr double kRangeAngle = 2 * std::numbers::pi * 5 / 6;

}  // namespace

double StepKnob::AngleAt(QPointF pos) const {
  return std::atan2(height() / 2.0 - pos.y(), pos.x() - width() / 2.0);
}

void StepKnob::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  wheelEighths_ += delta.y() != 0 ? delta.y() : delta.x();
  // Whole notches only; a fine-grained wheel adds up to one.
  const int notches = wheelEighths_ / QWheelEvent::DefaultDeltasPerStep;
  wheelEighths_ -= notches * QWheelEvent::DefaultDeltasPerStep;
  if (notches != 0) setValue(value() + notches * singleStep());
  event->accept();
}

void StepKnob::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  dragging_ = true;
  lastAngle_ = AngleAt(event->position());
  dragSteps_ = 0;
  setSliderDown(true);
}

void StepKnob::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
    event->ignore();
    return;
  }
  event->accept();
  const double angle = AngleAt(event->position());
  // Clockwise turns up, as on the dial's scale; the shorter way round between two moves.
  double turned = lastAngle_ - angle;
  if (turned > std::numbers::pi) turned -= 2 * std::numbers::pi;
  if (turned < -std::numbers::pi) turned += 2 * std::numbers::pi;
  lastAngle_ = angle;
  dragSteps_ += turned * (maximum() - minimum()) / kRangeAngle;
  const int steps = static_cast<int>(std::trunc(dragSteps_));
  if (steps == 0) return;
  dragSteps_ -= steps;
  setSliderPosition(std::clamp(sliderPosition() + steps, minimum(), maximum()));
}

void StepKnob::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    event->ignore();
    return;
  }
  event->accept();
  dragging_ = false;
  setSliderDown(false);
}

}  // namespace vexmora
