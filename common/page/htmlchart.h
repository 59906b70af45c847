#pragma once
// A line chart as inline SVG for an HTML page: axes labelled with the points'
// names and the values, a grid, one line per series with a marker at each point,
// colours and markers apart, and a legend beside it.

#include <string>
#include <vector>

namespace krokit {

// One line of a chart: a name from a file and a value at each point of the x axis
// (fewer values than points: the line ends early).
struct ChartSeries {
  std::string name;
  std::vector<double> values;
  std::vector<std::string> valueTexts;  // each value as the report writes it, for its marker
};

struct LineChart {
  std::string title;
  std::string xTitle;
  std::string yTitle;
  std::vector<std::string> xLabels;  // one per point, from a file (board texts)
  std::vector<ChartSeries> series;
};

// The SVG of the chart (axes with their labels and titles, grid, one polyline
// of class "series" per line, a marker at each point) and its legend.
std::string ChartHtml(const LineChart& chart);

}  // namespace krokit
