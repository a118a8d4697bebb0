#include "EnvelopePlot.h"

#include <QPen>

#include "QtText.h"

namespace vexmora {

namespace {

QValueAxis* FrameAxis(QChart* chart, Qt::Alignment side) {
  auto* axis = new QValueAxis;
  axis->setRange(0, 10);
  axis->setLabelsVisible(false);
  axis->setGridLineVisible(false);
  axis->setTickCount(2);
  axis->setLinePen(QPen(Qt::black));
  chart->addAxis(axis, side);
  return axis;
}

QLineSeries* Line(QChart* chart, int points, const QString& name, QColor colour, QValueAxis* x, QValueAxis* y) {
  auto* line = new QLineSeries;
  line->setName(name);
  for (int i = 0; i < points; ++i) line->append(0, 0);
  line->setPen(QPen(colour, 1.5));
  line->setPointsVisible(false);
  chart->addSeries(line);
  line->attachAxis(x);
  line->attachAxis(y);
  return line;
}

void Move(QLineSeries* line, const std::vector<EnvPoint>& points) {
  if (!line) return;
  for (size_t i = 0; i < points.size(); ++i)
    if (static_cast<int>(i) < line->count()) line->replace(static_cast<int>(i), points[i].x, points[i].y);
}

}  // namespace

// The chart is handed to the view at construction: a view made without one makes its own,
// which it gives up, unfreed, when another is set.
EnvelopePlot::EnvelopePlot(int points, const QString& whiteName, const QString& redName, WinColour gridColour,
                           QWidget* parent)
    : QChartView(new QChart, parent) {
  QChart* chart = this->chart();
  chart->legend()->setAlignment(Qt::AlignTop);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  chart->setPlotAreaBackgroundVisible(true);
  chart->setPlotAreaBackgroundBrush(ToQColor(kListBackground));
  chart->setBackgroundBrush(palette().button());

  const QPen grid(ToQColor(gridColour));
  level_ = new QValueAxis;
  level_->setRange(-99, 99);
  level_->setTickCount(7);
  level_->setLabelFormat(QStringLiteral("%.4g"));
  level_->setGridLinePen(grid);
  level_->setLinePen(QPen(Qt::black));
  chart->addAxis(level_, Qt::AlignLeft);
  time_ = new QValueAxis;
  time_->setRange(0, 500);
  time_->setTickCount(6);
  time_->setLabelFormat(QStringLiteral("%.4g"));
  time_->setGridLinePen(grid);
  time_->setLinePen(QPen(Qt::black));
  chart->addAxis(time_, Qt::AlignBottom);
  // The right and top axes only close the frame.
  FrameAxis(chart, Qt::AlignRight);
  FrameAxis(chart, Qt::AlignTop);

  white_ = Line(chart, points, whiteName, Qt::white, time_, level_);
  if (!redName.isEmpty()) red_ = Line(chart, points, redName, Qt::red, time_, level_);
  // The legend's marker of the white line shows white on the plot's grey: the tip names both.
  setToolTip(redName.isEmpty() ? QStringLiteral("White: %1").arg(whiteName)
                               : QStringLiteral("White: %1, red: %2").arg(whiteName, redName));
  setFrameShape(QFrame::NoFrame);
  setRenderHint(QPainter::Antialiasing, false);
}

void EnvelopePlot::SetLines(const EnvelopeLines& lines) {
  Move(white_, lines.white);
  Move(red_, lines.red);
}

}  // namespace vexmora
