#include "common/page/htmlchart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/page/htmltext.h"
#include "common/base/numbers.h"

namespace krokit {

namespace {

// A coordinate or a value of the drawing as printf writes it (exact binary halves
// to even): no report holds these, so they need not round as RealStr does.
std::string SvgNumber(double value, int decimals) {
  char bytes[64];
  std::snprintf(bytes, sizeof bytes, "%.*f", decimals, std::isfinite(value) ? value : 0.0);
  return bytes;
}

// Line colours apart for the colour-blind (the orange and the sky blue darkened),
// each at least 3:1 against the white page, then dashes, and a marker shape each.
constexpr const char* kColours[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7", "#b07400",
                                    "#2b83c6", "#000000", "#a08a00", "#8c564b", "#7f7f7f"};
constexpr std::size_t kColourCount = sizeof kColours / sizeof kColours[0];
constexpr const char* kDashes[] = {"", "7 4", "2 3"};
constexpr std::size_t kMarkerShapes = 7;  // coprime to the colours: 70 distinct pairs

struct Style {
  const char* colour;
  const char* dash;
  std::size_t marker;
};

Style StyleOf(std::size_t index) {
  return {kColours[index % kColourCount], kDashes[(index / kColourCount) % 3],
          index % kMarkerShapes};
}

// A marker's outline around its centre, in units of its radius; none for the circle.
struct Corner {
  double dx;
  double dy;
};
const std::vector<std::vector<Corner>>& Outlines() {
  static const std::vector<std::vector<Corner>> outlines = {
      // circle, square, triangle, diamond, triangle pointing down
      {},
      {{-0.85, -0.85}, {0.85, -0.85}, {0.85, 0.85}, {-0.85, 0.85}},
      {{0, -1.1}, {1, 0.8}, {-1, 0.8}},
      {{0, -1.2}, {1, 0}, {0, 1.2}, {-1, 0}},
      {{0, 1.1}, {1, -0.8}, {-1, -0.8}},
      // plus
      {{-1, -0.33}, {-0.33, -0.33}, {-0.33, -1}, {0.33, -1}, {0.33, -0.33}, {1, -0.33}, {1, 0.33},
       {0.33, 0.33}, {0.33, 1}, {-0.33, 1}, {-0.33, 0.33}, {-1, 0.33}},
      // cross
      {{-1, -0.56}, {-0.56, -1}, {0, -0.44}, {0.56, -1}, {1, -0.56}, {0.44, 0}, {1, 0.56},
       {0.56, 1}, {0, 0.44}, {-0.56, 1}, {-1, 0.56}, {-0.44, 0}},
  };
  return outlines;
}

// The path of marker `shape` centred on (x, y).
std::string MarkerPath(std::size_t shape, double x, double y) {
  constexpr double r = 4.5;
  const std::vector<Corner>& outline = Outlines()[shape % Outlines().size()];
  if (outline.empty()) {
    return "M" + SvgNumber(x - r, 1) + ' ' + SvgNumber(y, 1) +
           "a4.5 4.5 0 1 0 9 0a4.5 4.5 0 1 0 -9 0Z";
  }
  std::string path;
  for (const Corner& corner : outline)
    path += (path.empty() ? "M" : "L") + SvgNumber(x + r * corner.dx, 1) + ' ' +
            SvgNumber(y + r * corner.dy, 1);
  return path + "Z";
}

// Ticks at 1, 2, 2.5 or 5 times a power of ten, about five of them.
struct Axis {
  double low = 0;
  double high = 1;
  double step = 1;
  int decimals = 0;
};

Axis ValueAxis(double low, double high) {
  if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  const double rough = (high - low) / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  Axis axis;
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    axis.step = factor * magnitude;
    if (axis.step >= rough) break;
  }
  axis.low = std::floor(low / axis.step) * axis.step;
  axis.high = std::ceil(high / axis.step) * axis.step;
  // As many decimals as the step has: 2.5 takes one, 0.25 two.
  while (axis.decimals < 6) {
    const double scaled = axis.step * std::pow(10.0, axis.decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) break;
    ++axis.decimals;
  }
  return axis;
}

// The geometry of the plot in the chart's own units; the SVG scales to its box.
constexpr double kWidth = 720;
constexpr double kHeight = 380;
constexpr double kRight = 20;
constexpr double kTop = 16;
constexpr double kBottom = 64;
// The left margin holds the value labels right of the rotated axis title; it
// widens for wider labels ("-10.0") so that they never reach the title.
constexpr double kLeastLeft = 64;
constexpr double kTitleRight = 22;  // the y title's glyphs end here (font 21 at x 16)
constexpr double kLabelGap = 6;     // from a value label to the axis
// The largest label font of the page's style sheet (a narrow screen's), in chart
// units, and a glyph's width at most as the common sans fonts draw them, in em.
constexpr double kLabelFont = 20;
constexpr double kDigitEm = 0.64;
constexpr double kNarrowEm = 0.40;  // ".", "-", ","
constexpr double kOtherEm = 0.75;

// The width a label takes at the largest font, at most.
double LabelWidth(std::string_view label) {
  double em = 0;
  for (const char c : label)
    em += c >= '0' && c <= '9' ? kDigitEm : (c == '.' || c == '-' || c == ',') ? kNarrowEm : kOtherEm;
  return em * kLabelFont;
}

std::string LegendHtml(const LineChart& chart) {
  std::string out = "<ul class=\"legend\">\n";
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const Style style = StyleOf(i);
    out +=
        "<li><svg class=\"key\" width=\"36\" height=\"14\" viewBox=\"0 0 36 14\" "
        "aria-hidden=\"true\"><path d=\"M1 7H35\" stroke-width=\"2.5\" stroke=\"";
    out += style.colour;
    if (*style.dash) out += "\" stroke-dasharray=\"" + std::string(style.dash);
    out += "\"/><path d=\"" + MarkerPath(style.marker, 18, 7) + "\" fill=\"" + style.colour +
           "\"/></svg>" + HtmlText(TrimBlanks(chart.series[i].name)) + "</li>\n";
  }
  out += "</ul>\n";
  return out;
}

// Where values and points fall in the plot: the value axis from the lowest to the
// highest value shown, the points spread evenly from left to right.
struct Plot {
  std::size_t points = 0;
  Axis axis;
  double left = kLeastLeft;
  double width = kWidth - kLeastLeft - kRight;
  double height = kHeight - kTop - kBottom;
  double XAt(std::size_t i) const {
    return points <= 1
               ? left + width / 2
               : left + width * static_cast<double>(i) / static_cast<double>(points - 1);
  }
  double YAt(double v) const {
    if (!std::isfinite(v)) v = 0;
    return kTop + height * (axis.high - v) / (axis.high - axis.low);
  }
};

Plot PlotOf(const LineChart& chart) {
  Plot plot;
  plot.points = chart.xLabels.size();
  double low = 0;
  double high = 0;
  bool any = false;
  for (const ChartSeries& s : chart.series) {
    for (std::size_t i = 0; i < s.values.size() && i < plot.points; ++i) {
      const double v = std::isfinite(s.values[i]) ? s.values[i] : 0;
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  }
  plot.axis = ValueAxis(low, high);
  double widest = 0;
  const long long steps = std::llround((plot.axis.high - plot.axis.low) / plot.axis.step);
  for (long long k = 0; k <= steps; ++k)
    widest = std::max(widest, LabelWidth(RealStr(plot.axis.low + static_cast<double>(k) * plot.axis.step,
                                                 0, plot.axis.decimals)));
  plot.left = std::max(kLeastLeft, std::ceil(kTitleRight + kLabelGap + widest + kLabelGap));
  plot.width = kWidth - plot.left - kRight;
  return plot;
}

// The grid, the axes, the zero line, the labels of values and points and the
// two axis titles.
std::string AxesSvg(const LineChart& chart, const Plot& plot) {
  const Axis& axis = plot.axis;
  std::string grid;
  std::string labels;
  const long long steps = std::llround((axis.high - axis.low) / axis.step);
  for (long long k = 0; k <= steps; ++k) {
    const double v = axis.low + static_cast<double>(k) * axis.step;
    const double y = plot.YAt(v);
    grid += "M" + SvgNumber(plot.left, 1) + ' ' + SvgNumber(y, 1) + "H" +
            SvgNumber(kWidth - kRight, 1);
    labels += "<text x=\"" + SvgNumber(plot.left - kLabelGap, 1) + "\" y=\"" + SvgNumber(y + 4, 1) +
              "\" text-anchor=\"end\">" + RealStr(v, 0, axis.decimals) + "</text>\n";
  }
  const std::size_t points = plot.points;
  // Every label or every so many, evenly from the first, and the last one, so that
  // at the largest font the labels shown keep a gap between them.
  double widest = 0;
  for (const std::string& label : chart.xLabels) widest = std::max(widest, LabelWidth(label));
  const double spacing = points > 1 ? plot.width / static_cast<double>(points - 1) : plot.width;
  const std::size_t every =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + 2 * kLabelGap) / spacing)));
  for (std::size_t i = 0; i < points; ++i) {
    const double x = plot.XAt(i);
    grid += "M" + SvgNumber(x, 1) + ' ' + SvgNumber(kTop, 1) + "V" +
            SvgNumber(kTop + plot.height, 1);
    if (i + 1 == points || (i % every == 0 && points - 1 - i >= every))
      labels += "<text x=\"" + SvgNumber(x, 1) + "\" y=\"" +
                SvgNumber(kTop + plot.height + 20, 1) + "\" text-anchor=\"middle\">" +
                HtmlText(chart.xLabels[i]) + "</text>\n";
  }
  std::string out = "<path class=\"grid\" d=\"" + grid + "\"/>\n";
  out += "<path class=\"axis\" d=\"M" + SvgNumber(plot.left, 1) + ' ' + SvgNumber(kTop, 1) + "V" +
         SvgNumber(kTop + plot.height, 1) + "H" + SvgNumber(kWidth - kRight, 1) + "\"/>\n";
  if (axis.low < 0 && axis.high > 0)
    out += "<path class=\"zero\" d=\"M" + SvgNumber(plot.left, 1) + ' ' + SvgNumber(plot.YAt(0), 1) +
           "H" + SvgNumber(kWidth - kRight, 1) + "\"/>\n";
  out += "<g class=\"labels\">\n" + labels + "</g>\n";
  out += "<text class=\"title\" x=\"" + SvgNumber(plot.left + plot.width / 2, 1) + "\" y=\"" +
         SvgNumber(kHeight - 8, 1) + "\" text-anchor=\"middle\">" + HtmlText(chart.xTitle) +
         "</text>\n";
  out += "<text class=\"title\" transform=\"translate(16 " +
         SvgNumber(kTop + plot.height / 2, 1) + ") rotate(-90)\" text-anchor=\"middle\">" +
         HtmlText(chart.yTitle) + "</text>\n";
  return out;
}

// One series: its line, and a marker at each point whose title names the player,
// the point and the value as the report writes it.
std::string SeriesSvg(const LineChart& chart, const Plot& plot, std::size_t s) {
  const ChartSeries& series = chart.series[s];
  const Style style = StyleOf(s);
  const std::string name = HtmlText(TrimBlanks(series.name));
  const std::size_t count = std::min(series.values.size(), plot.points);
  std::string line;
  std::string markers;
  for (std::size_t i = 0; i < count; ++i) {
    const double x = plot.XAt(i);
    const double y = plot.YAt(series.values[i]);
    if (i > 0) line += ' ';
    line += SvgNumber(x, 1) + ',' + SvgNumber(y, 1);
    markers += "<path d=\"" + MarkerPath(style.marker, x, y) + "\"><title>" + name + ", " +
               HtmlText(chart.xLabels[i]) + ": " +
               (i < series.valueTexts.size() ? HtmlText(series.valueTexts[i])
                                             : SvgNumber(series.values[i], 1)) +
               "</title></path>\n";
  }
  std::string out = "<g class=\"player\" fill=\"" + std::string(style.colour) + "\">\n";
  out += "<polyline class=\"series\" points=\"" + line + "\" stroke=\"" + style.colour + '"';
  if (*style.dash) out += " stroke-dasharray=\"" + std::string(style.dash) + '"';
  out += "><title>" + name + "</title></polyline>\n" + markers + "</g>\n";
  return out;
}

}  // namespace

std::string ChartHtml(const LineChart& chart) {
  const Plot plot = PlotOf(chart);
  std::string out = "<figure class=\"chart\">\n<figcaption>" + HtmlText(chart.title) +
                    "</figcaption>\n<div class=\"scroll\">\n";
  out += "<svg class=\"plot\" viewBox=\"0 0 " + SvgNumber(kWidth, 0) + ' ' +
         SvgNumber(kHeight, 0) + "\" role=\"img\" aria-label=\"" + HtmlText(chart.title) +
         "\" data-series=\"" + std::to_string(chart.series.size()) + "\">\n";
  out += AxesSvg(chart, plot);
  for (std::size_t s = 0; s < chart.series.size(); ++s) out += SeriesSvg(chart, plot, s);
  out += "</svg>\n</div>\n" + LegendHtml(chart) + "</figure>\n";
  return out;
}

}  // namespace krokit
