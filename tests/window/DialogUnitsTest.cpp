// SPDX-License-Identifier: MIT
#include "window/DialogUnits.h"

#include <ostream>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

using namespace nvr::window;

namespace {

// One scaling case: the font's base units across and down, a length in dialog units, and the
// pixels it must give on each axis.
struct UnitCase {
    int baseX;
    int baseY;
    int units;
    int pixelsX;
    int pixelsY;
};

// px = units * base / 4 across and units * base / 8 down, rounded to the nearest pixel.
const UnitCase kUnitCases[] = {
    {6, 13, 0, 0, 0},    {6, 13, 1, 2, 2},       {6, 13, 4, 6, 7},       {6, 13, 8, 12, 13},
    {6, 13, 13, 20, 21}, {6, 13, 360, 540, 585}, {6, 13, 445, 668, 723}, {7, 16, 3, 5, 6},
    {6, 12, 13, 20, 20}, {6, 12, 5, 8, 8},
};

// Found by googletest through argument-dependent lookup, so a failing case is named by its units
// and base rather than by raw bytes.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.units << " units at base " << c.baseX << " x " << c.baseY;
}

class DialogUnitsScale : public testing::TestWithParam<UnitCase> {};

// Exact halves round up: 13 units at base 6 give 13 * 6 / 4 = 19.5, shown as 20, and 445 give
// 667.5, shown as 668.
TEST_P(DialogUnitsScale, ByTheFontsBaseUnitsRoundedToNearest) {
    const UnitCase& c = GetParam();
    const DialogUnits units(c.baseX, c.baseY);
    EXPECT_EQ(units.ToPixelsX(c.units), c.pixelsX) << c.baseX << " x " << c.units;
    EXPECT_EQ(units.ToPixelsY(c.units), c.pixelsY) << c.baseY << " y " << c.units;
}

// Runs the test once for each entry of kUnitCases.
INSTANTIATE_TEST_SUITE_P(Cases, DialogUnitsScale, testing::ValuesIn(kUnitCases));

TEST(DialogUnits, RectangleConvertsEachEdgeOnItsOwnAxis) {
    const DialogUnits units(6, 13);
    // Width and height scale as lengths on their own axes: 57 * 6 / 4 = 85.5 gives 86, and 12 * 13
    // / 8 = 19.5 gives 20.
    EXPECT_EQ(units.ToPixels(57, 85, 52, 12), QRect(86, 138, 78, 20));
}

TEST(DialogUnits, BaseUnitsComeFromTheLettersAverageWidthAndTheFontHeight) {
    QFont font = DialogFont("Liberation Sans", 8);
    const DialogUnits units = DialogUnits::FromFont(font);
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters, upper and lower case, averaged as a fractional width.
    const double average = metrics.horizontalAdvance(letters) / 52.0;
    // Base X may differ from the average by at most half a pixel, the most that rounding to a
    // whole pixel allows.
    EXPECT_LE(std::abs(units.BaseX() - average), 0.5 + 1e-9);
    EXPECT_EQ(units.BaseY(), metrics.height());
    // A wider font gives wider units.
    font.setPixelSize(font.pixelSize() * 2);
    EXPECT_GT(DialogUnits::FromFont(font).BaseX(), units.BaseX());
}

TEST(DialogFont, FallsBackToAMetricCompatibleSansWhenTheFaceIsMissing) {
    const bool installed =
        QFontDatabase::families().contains(QStringLiteral("Microsoft Sans Serif"));
    const QFont font = DialogFont("Microsoft Sans Serif", 8);
    // The expected family depends on the fonts this machine has installed.
    EXPECT_EQ(font.family(), installed ? QStringLiteral("Microsoft Sans Serif")
                                       : QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 11); // 8 points at 96 dots per inch, rounded
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(font.weight(), QFont::Normal);
}

TEST(DialogFont, KeepsAnInstalledFace) {
    EXPECT_EQ(DialogFont("Liberation Serif", 8).family(), QStringLiteral("Liberation Serif"));
}

} // namespace
