// SPDX-License-Identifier: MIT
// The days chart as painted: each recorder's three bars as high as their days on the scale, in the
// palette's colours, with names under them, and their figures in words.

#include "planner/DaysChart.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include "planner/Contrast.h"

namespace {

using nvr::planner::DaysBar;
using nvr::planner::DaysChartColours;

// Three recorders whose most days are B's target of 10: the scale goes to 11, so that each bar's
// top is at days / 11 of the plot's height.
const std::vector<DaysBar> kBars = {
    {0, "A", 5.5, std::nullopt, std::nullopt},
    {1, "B", 1.1, 10.0, std::nullopt},
    {2, "C", 2.2, 5.0, 5.5},
};

QPalette LightPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    return palette;
}

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Highlight, QColor(0x1d, 0x54, 0x8f));
    return palette;
}

const QSize kSize(600, 400);

QImage Painted(const std::vector<DaysBar>& bars, std::size_t first, std::size_t count,
               const DaysChartColours& colours) {
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    nvr::planner::PaintDaysChart(painter, QRectF(QPointF(0, 0), kSize), bars, first, count,
                                 nvr::planner::HighestDays(bars), colours);
    return image;
}

QRectF PlotOf(const QImage& image, double highest) {
    QPainter painter(const_cast<QImage*>(&image));
    const QFontMetricsF metrics(painter.font(), painter.device());
    return nvr::planner::LayOutDaysChart(metrics, QRectF(QPointF(0, 0), kSize), highest).plot;
}

// One bar of one recorder, and the fraction of the plot's height its top is at.
struct BarCase {
    const char* name;
    std::size_t recorder;
    std::size_t which; // 0 days held, 1 target, 2 target with margin
    double top;        // worked out by hand: days / 11
};

void PrintTo(const BarCase& c, std::ostream* out) {
    *out << c.name;
}

class PaintedBar : public testing::TestWithParam<BarCase> {};

// The bar's colour up to its top, the background (or a line of the scale) above it: sampled a
// twentieth of the plot below and above the top, in the middle of the bar's column. Bars of no
// days are not there at all.
TEST_P(PaintedBar, ReachesItsDaysOnTheScale) {
    const BarCase& c = GetParam();
    const DaysChartColours colours = nvr::planner::DaysChartColoursOf(LightPalette());
    const QImage image = Painted(kBars, 0, kBars.size(), colours);
    const QRectF plot = PlotOf(image, 10.0);
    const double group = plot.width() / 3.0;
    const double x = plot.left() + group * static_cast<double>(c.recorder) + group * 0.1 +
                     group * 0.8 / 3.0 * (static_cast<double>(c.which) + 0.5);
    const QColor fill = c.which == 0   ? colours.held
                        : c.which == 1 ? colours.target
                                       : colours.margin;
    const auto at = [&](double fraction) {
        return image.pixelColor(static_cast<int>(x),
                                static_cast<int>(plot.bottom() - fraction * plot.height()));
    };
    if (c.top > 0.0) {
        EXPECT_EQ(at(c.top - 0.05).name().toStdString(), fill.name().toStdString());
    }
    EXPECT_NE(at(c.top + 0.05).name().toStdString(), fill.name().toStdString());
    EXPECT_NE(at(std::max(0.02, c.top + 0.05)).name().toStdString(), "#ff00ff")
        << "the chart's background is painted";
}

INSTANTIATE_TEST_SUITE_P(
    ThreeRecorders, PaintedBar,
    testing::Values(BarCase{"HeldOfA", 0, 0, 0.5}, BarCase{"NoTargetOfA", 0, 1, 0.0},
                    BarCase{"NoMarginOfA", 0, 2, 0.0}, BarCase{"HeldOfB", 1, 0, 0.1},
                    BarCase{"TargetOfB", 1, 1, 10.0 / 11.0}, BarCase{"NoMarginOfB", 1, 2, 0.0},
                    BarCase{"HeldOfC", 2, 0, 0.2}, BarCase{"TargetOfC", 2, 1, 5.0 / 11.0},
                    BarCase{"MarginOfC", 2, 2, 0.5}),
    [](const testing::TestParamInfo<BarCase>& row) { return row.param.name; });

// Painted from the second recorder on, one recorder to the plot: B's target fills the middle of
// the plot at 10 / 11 of its height, on the same scale as the whole chart.
TEST(DaysChart, PaintsOnlyTheRecordersAskedForOnTheWholeChartsScale) {
    const DaysChartColours colours = nvr::planner::DaysChartColoursOf(LightPalette());
    const QImage image = Painted(kBars, 1, 1, colours);
    const QRectF plot = PlotOf(image, 10.0);
    const double x = plot.left() + plot.width() * (0.1 + 0.8 / 3.0 * 1.5);
    EXPECT_EQ(image.pixelColor(static_cast<int>(x),
                               static_cast<int>(plot.bottom() - 0.85 * plot.height())),
              colours.target);
    EXPECT_NE(image.pixelColor(static_cast<int>(x),
                               static_cast<int>(plot.bottom() - 0.95 * plot.height())),
              colours.target);
}

// Where the pointer is over a recorder's bars, that recorder; nothing left of the plot.
TEST(DaysChart, FindsTheRecorderUnderThePointer) {
    QImage image(kSize, QImage::Format_RGB32);
    const QRectF plot = PlotOf(image, 10.0);
    QPainter painter(&image);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF area(QPointF(0, 0), kSize);
    const double group = plot.width() / 4.0;
    EXPECT_EQ(nvr::planner::DaysBarAt(metrics, area, 10.0, 20, 4, plot.left() + 0.5 * group), 20u);
    EXPECT_EQ(nvr::planner::DaysBarAt(metrics, area, 10.0, 20, 4, plot.left() + 3.5 * group), 23u);
    EXPECT_EQ(nvr::planner::DaysBarAt(metrics, area, 10.0, 20, 4, plot.left() - 1.0), std::nullopt);
    EXPECT_EQ(nvr::planner::DaysBarAt(metrics, area, 10.0, 20, 4, plot.right() + 1.0),
              std::nullopt);
}

// Words readable on the background at 4.5:1, bars and their swatches at 3:1, in light and dark
// palettes; and the three bars told apart.
class DaysColours : public testing::TestWithParam<bool> {};

TEST_P(DaysColours, AreReadableOnTheBackground) {
    const DaysChartColours colours =
        nvr::planner::DaysChartColoursOf(GetParam() ? DarkPalette() : LightPalette());
    using nvr::planner::ContrastRatio;
    EXPECT_GE(ContrastRatio(colours.text, colours.background), 4.5);
    for (const QColor& bar : {colours.held, colours.target, colours.margin}) {
        EXPECT_GE(ContrastRatio(bar, colours.background), 3.0) << bar.name().toStdString();
    }
    EXPECT_NE(colours.held, colours.target);
    EXPECT_NE(colours.target, colours.margin);
    EXPECT_NE(colours.held, colours.margin);
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, DaysColours, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) {
                             return row.param ? "Dark" : "Light";
                         });

// A name broken into the lines it is written on under its bars: between words where it can be,
// inside a word too long for a line, and never cut: joined, the lines are the name.
struct LinesCase {
    const char* name;
    QString text;
    QString widthOf; // the lines are as wide as this text, and half a pixel more
    QStringList lines;
};

void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << c.name;
}

class NameLines : public testing::TestWithParam<LinesCase> {};

TEST_P(NameLines, BreakTheNameWithoutLosingALetter) {
    const LinesCase& c = GetParam();
    QImage image(kSize, QImage::Format_RGB32);
    const QFont font = QPainter(&image).font();
    const QFontMetricsF metrics(font, &image);
    const double width = metrics.horizontalAdvance(c.widthOf) + 0.5;
    const QStringList lines = nvr::planner::NameLines(font, &image, c.text, width);
    EXPECT_EQ(lines.join(""), c.text);
    QStringList trimmed;
    for (const QString& line : lines) {
        trimmed << line.trimmed();
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), width) << line.toStdString();
    }
    EXPECT_EQ(trimmed.join(" | ").toStdString(), c.lines.join(" | ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameLines,
    testing::Values(
        LinesCase{"ShortOnOneLine", "Gate", "Gate", {"Gate"}},
        LinesCase{"BrokenBetweenWords", "Loading bay one", "Loading bay", {"Loading bay", "one"}},
        LinesCase{"EachWordOnItsLine", "Loading bay one", "Loading", {"Loading", "bay", "one"}},
        LinesCase{"ALongWordBrokenInside", "Warehousegate", "Warehouse", {"Warehouse", "gate"}},
        LinesCase{"BetweenWordsFirstThenInside",
                  "Dock Warehousegate",
                  "Warehouse",
                  {"Dock", "Warehouse", "gate"}}),
    [](const testing::TestParamInfo<LinesCase>& row) { return row.param.name; });

// Long names stay under their own bars: painted on their lines, no word crosses from one
// recorder's room into the next one's, and all of them are under the bars, above the legend.
TEST(DaysChart, NamesStayUnderTheirOwnBars) {
    std::vector<DaysBar> bars;
    for (std::size_t i = 0; i < 40; ++i) {
        bars.push_back({i, QStringLiteral("Warehouse and offices, north gate %1").arg(i), 2.0,
                        std::nullopt, std::nullopt});
    }
    const DaysChartColours colours = nvr::planner::DaysChartColoursOf(LightPalette());
    const QImage image = Painted(bars, 0, 6, colours);
    QPainter painter(const_cast<QImage*>(&image));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const nvr::planner::DaysChartLayout layout = nvr::planner::LayOutDaysChart(
        painter.font(), painter.device(), QRectF(QPointF(0, 0), kSize), 2.0, bars, 0, 6);
    painter.end();
    const QRectF& plot = layout.plot;
    // Each name is wider than its sixth of the plot: on more lines than one.
    ASSERT_GT(layout.names.height(), 2.0 * metrics.height());
    const double group = plot.width() / 6.0;
    int written = 0;
    for (int y = static_cast<int>(plot.bottom()) + 2; y < static_cast<int>(layout.legend.top());
         ++y) {
        for (int boundary = 1; boundary < 6; ++boundary) {
            const int x = static_cast<int>(plot.left() + group * boundary);
            EXPECT_LT(nvr::planner::ContrastRatio(image.pixelColor(x, y), colours.background), 1.5)
                << "at " << x << ", " << y;
        }
        for (int x = static_cast<int>(plot.left()); x < static_cast<int>(plot.right()); ++x) {
            written +=
                nvr::planner::ContrastRatio(image.pixelColor(x, y), colours.background) > 2.0;
        }
    }
    EXPECT_GT(written, 0) << "names are written under the bars";
}

// A recorder's name longer than the whole chart holds, shown alone: it is written on the lines its
// room under the bars holds and no further, so nothing of it covers the legend or strays below the
// chart (onto what a page has under it). Against the same chart with a short name, the legend's
// pixels are the same and the band under the chart is untouched.
TEST(DaysChart, ANameLongerThanTheChartStaysInItsRoom) {
    const DaysChartColours colours = nvr::planner::DaysChartColoursOf(LightPalette());
    const QRectF area(QPointF(0, 0), kSize);
    const auto painted = [&](const QString& name) {
        QImage image(kSize.width(), kSize.height() + 100, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        const std::vector<DaysBar> bars = {{0, name, 2.0, std::nullopt, std::nullopt}};
        nvr::planner::PaintDaysChart(painter, area, bars, 0, 1, 2.0, colours);
        return image;
    };
    const QImage longName = painted(QStringLiteral("Warehouse and offices ").repeated(150));
    const QImage shortName = painted(QStringLiteral("A"));
    QImage probe(kSize, QImage::Format_RGB32);
    QPainter painter(&probe);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF legend = nvr::planner::LayOutDaysChart(metrics, area, 2.0).legend;
    const QRectF plot = nvr::planner::LayOutDaysChart(metrics, area, 2.0).plot;
    painter.end();
    int differing = 0;
    for (int y = static_cast<int>(legend.top()) + 1; y < static_cast<int>(legend.bottom()); ++y) {
        for (int x = 0; x < kSize.width(); ++x) {
            differing += longName.pixel(x, y) != shortName.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of the legend's band painted over";
    int strayed = 0;
    for (int y = kSize.height(); y < longName.height(); ++y) {
        for (int x = 0; x < kSize.width(); ++x) {
            strayed += longName.pixelColor(x, y) != QColor(Qt::magenta);
        }
    }
    EXPECT_EQ(strayed, 0) << "pixels painted below the chart";
    int written = 0;
    for (int y = static_cast<int>(plot.bottom()) + 2; y < static_cast<int>(legend.top()); ++y) {
        for (int x = static_cast<int>(plot.left()); x < static_cast<int>(plot.right()); ++x) {
            written +=
                nvr::planner::ContrastRatio(longName.pixelColor(x, y), colours.background) > 2.0;
        }
    }
    EXPECT_GT(written, 0) << "the name is written under the bar";
}

// The figures in words as the table shows them: days to two decimals, targets as the user wrote
// them, "none set" where there is none.
struct RowCase {
    const char* name;
    DaysBar bar;
    QStringList row;
};

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class DaysRowOf : public testing::TestWithParam<RowCase> {};

TEST_P(DaysRowOf, SaysTheBarsFigures) {
    EXPECT_EQ(nvr::planner::DaysRow(GetParam().bar).join(" | ").toStdString(),
              GetParam().row.join(" | ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DaysRowOf,
    testing::Values(RowCase{"NoTarget",
                            {0, "Recorder 1", 2.3333, std::nullopt, std::nullopt},
                            {"Recorder 1", "2.33 days", "none set", "none set"}},
                    RowCase{"TargetAndMargin",
                            {1, "B", 4.6649, 7.0, 7.7},
                            {"B", "4.66 days", "7 days", "7.7 days"}},
                    RowCase{"DecimalTarget",
                            {2, "Yard", 19.666, 14.5, 15.95},
                            {"Yard", "19.67 days", "14.5 days", "15.95 days"}}),
    [](const testing::TestParamInfo<RowCase>& row) { return row.param.name; });

} // namespace
