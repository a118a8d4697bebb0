#pragma once
// One envelope plot: fixed axes (level -99 to 99 up the side, time 0 to 500 along the
// bottom), a dark plotting field, a white line and, on the amp and filter plots, a red one.
// A legend above the field and the plot's tool tip name each line by the envelope it shows.

#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <vector>

#include "Colour.h"
#include "EnvelopePoints.h"

namespace vexmora {

class EnvelopePlot : public QChartView {
  Q_OBJECT
 public:
  // `points` per line; a red line for the plots with two lines, named `redName`.
  EnvelopePlot(int points, const QString& whiteName, const QString& redName, WinColour gridColour,
               QWidget* parent = nullptr);

  QLineSeries* whiteLine() const { return white_; }
  QLineSeries* redLine() const { return red_; }
  QValueAxis* levelAxis() const { return level_; }
  QValueAxis* timeAxis() const { return time_; }

  // Moves existing points only; an index the line has no point for is ignored.
  void SetLines(const EnvelopeLines& lines);

  // Room for the legend and every axis label (a lower plot elides the level labels); the plot
  // takes what the page has beyond.
  QSize minimumSizeHint() const override { return {260, 215}; }
  QSize sizeHint() const override { return {367, 201}; }

 private:
  QLineSeries* white_;
  QLineSeries* red_ = nullptr;
  QValueAxis* level_;
  QValueAxis* time_;
};

}  // namespace vexmora
