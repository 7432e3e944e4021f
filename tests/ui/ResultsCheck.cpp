// SPDX-License-Identifier: MIT
#include "tests/ui/ResultsCheck.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/ChannelVolume.h"
#include "tests/ui/ListTexts.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

using namespace nvr::core;

using Results = CalculatorDriver::Results;

// A hundred times a double needs at most 58 significant bits, so in long double it is exact, and
// so is the rounding of its hundredths, exact halves included.
static_assert(std::numeric_limits<long double>::digits >= 60);

// The custom field is read into room for 511 characters, never ending in half a surrogate pair.
constexpr qsizetype kCustomSizeRoom = 511;
constexpr long long kKBPerMB = 1024;
constexpr double kKBPerGB = 1048576.0;

std::string Text(const QString& text) {
    return '"' + text.toStdString() + '"';
}

QString Selected(const CalculatorDriver& window, int id) {
    const auto* list = qobject_cast<const QComboBox*>(window.Control(id));
    return list != nullptr ? list->currentText() : QString();
}

bool Checked(const CalculatorDriver& window, int id) {
    const auto* button = qobject_cast<const QAbstractButton*>(window.Control(id));
    return button != nullptr && button->isChecked();
}

// The position of a row's visible choice in the list of texts it must be one of.
int IndexOf(const QStringList& texts, const QString& shown, const char* list, int row) {
    const auto index = static_cast<int>(texts.indexOf(shown));
    EXPECT_GE(index, 0) << "row " << row << " shows " << Text(shown) << " as its " << list;
    return index;
}

// The rows in use as the window shows them; the checked channel button must agree.
int ChannelCountShown(const CalculatorDriver& window) {
    const int shown = RowsInUse(window);
    const int button = shown == 4   ? ControlId::FourChannels
                       : shown == 8 ? ControlId::EightChannels
                                    : ControlId::SixteenChannels;
    EXPECT_TRUE(shown == 4 || shown == 8 || shown == 16) << shown << " rows in use";
    EXPECT_TRUE(Checked(window, button)) << shown << " rows in use, but not its channel button";
    return shown;
}

// Checks that `shown` is what "%5.2f" followed by `word` writes: blanks, an optional minus,
// digits, a point and two digits, at least five characters before the word; and that its
// hundredths are those of `value` with an exact half rounded up.
void ExpectNumberText(const QString& shown, double value, const QString& word,
                      const std::string& what) {
    static const QRegularExpression kForm(
        QStringLiteral("^ *(-?)([0-9]+)\\.([0-9]{2})( Hour| Day)?$"));
    const QRegularExpressionMatch match = kForm.match(shown);
    ASSERT_TRUE(match.hasMatch()) << what << " shows " << Text(shown);
    EXPECT_EQ(match.captured(4), word) << what << " shows " << Text(shown);
    EXPECT_GE(shown.size() - word.size(), 5) << what << " shows " << Text(shown);
    ASSERT_LE(match.captured(2).size(), 15) << what << " shows " << Text(shown);

    long long hundredths = match.captured(2).toLongLong() * 100 + match.captured(3).toLongLong();
    if (!match.captured(1).isEmpty()) {
        hundredths = -hundredths;
    }
    const auto expected = static_cast<long long>(std::floor(100.0L * value + 0.5L));
    EXPECT_EQ(hundredths, expected)
        << what << " shows " << Text(shown) << " for " << std::setprecision(17) << value;
}

// Whole gigabytes of a disk-size label: "750 GB", or "1.5 TB" with 1000 GB to the TB.
std::optional<long long> LabelGigabytes(const QString& label) {
    static const QRegularExpression kLabel(QStringLiteral("^([0-9]+(\\.[0-9]+)?) (GB|TB)$"));
    const QRegularExpressionMatch match = kLabel.match(label);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const double perUnit = match.captured(3) == QStringLiteral("TB") ? 1000.0 : 1.0;
    return std::llround(match.captured(1).toDouble() * perUnit);
}

// Gigabytes of a typed size: the whole number at its start as wcstol reads it in the C locale
// (white space, a sign, decimal digits), clamped to 32 bits; a negative size counts as none.
long long TypedGigabytes(const QString& typed) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    qsizetype at = 0;
    while (at < typed.size() && (typed[at] == u' ' || (typed[at] >= u'\t' && typed[at] <= u'\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < typed.size() && (typed[at] == u'+' || typed[at] == u'-')) {
        negative = typed[at] == u'-';
        ++at;
    }
    long long number = 0;
    for (; at < typed.size() && typed[at] >= u'0' && typed[at] <= u'9'; ++at) {
        number = std::min(number * 10 + (typed[at].unicode() - u'0'), kMax + 1);
    }
    return negative ? 0 : std::min(number, kMax);
}

// What the disk-size text shows for a typed size: the gigabytes read from its first 511
// characters (one fewer where the 511th and the 512th are the two halves of one character), the
// size the time is computed for, and " GB".
QString TypedDiskText(const QString& typed) {
    qsizetype kept = std::min(typed.size(), kCustomSizeRoom);
    if (kept < typed.size() && typed[kept - 1].isHighSurrogate() && typed[kept].isLowSurrogate()) {
        --kept;
    }
    return QString::number(TypedGigabytes(typed.left(kept))) + QStringLiteral(" GB");
}

// The disk size in whole MB that the disk-size text names, by the source the buttons choose.
std::optional<long long> DiskMegabytes(const QString& diskText, bool fromList) {
    if (fromList) {
        const std::optional<long long> gigabytes = LabelGigabytes(diskText);
        return gigabytes ? std::optional(*gigabytes * kKBPerMB) : std::nullopt;
    }
    if (!diskText.endsWith(QStringLiteral(" GB"))) {
        return std::nullopt;
    }
    return TypedGigabytes(diskText.chopped(3)) * kKBPerMB;
}

void ExpectRowKept(const Results& before, const Results& after, std::size_t row) {
    EXPECT_EQ(after.perHour[row], before.perHour[row]) << "row " << row << " is not counted";
    EXPECT_EQ(after.perDay[row], before.perDay[row]) << "row " << row << " is not counted";
}

} // namespace

int RowsInUse(const CalculatorDriver& window) {
    int rows = 0;
    while (rows < kChannelRowCount && !window.Control(ControlId::EnableBox + rows)->isHidden()) {
        ++rows;
    }
    return rows;
}

void ExpectResultsFollowFromWindow(const CalculatorDriver& window, const Results& before,
                                   const Results& after, const std::string& trail) {
    SCOPED_TRACE("after" + trail + "\nthe window shows:" + testing::PrintToString(after));
    const int channelCount = ChannelCountShown(window);

    double totalKBPerHour = 0.0;
    double totalKBPerDay = 0.0;
    for (int row = 0; row < kChannelRowCount; ++row) {
        const auto i = static_cast<std::size_t>(row);
        if (row >= channelCount || !Checked(window, ControlId::EnableBox + row)) {
            ExpectRowKept(before, after, i);
            continue;
        }
        const int resolution =
            IndexOf(ListTexts::Resolutions, Selected(window, ControlId::ResolutionList + row),
                    "resolution", row);
        const int quality = IndexOf(ListTexts::Qualities,
                                    Selected(window, ControlId::QualityList + row), "quality", row);
        const int frameRate =
            IndexOf(ListTexts::FullFrameRates, Selected(window, ControlId::FrameRateList + row),
                    "frame rate", row);
        const QString audio = Selected(window, ControlId::AudioList + row);
        EXPECT_TRUE(audio == QStringLiteral("ON") || audio == QStringLiteral("OFF"))
            << "row " << row << " shows " << Text(audio) << " as its audio";

        const ChannelVolume volume =
            EstimateChannel(channelCount, QualityIndex{quality}, ResolutionIndex{resolution},
                            FrameRateIndex{frameRate}, audio == QStringLiteral("ON"));
        totalKBPerHour += volume.KBPerHour;
        totalKBPerDay += volume.KBPerDay;

        const std::string what = "row " + std::to_string(row);
        EXPECT_TRUE(after.rowShown[i]) << what << " is counted but its results are hidden";
        if (volume.KBPerHour == 0.0) {
            EXPECT_EQ(after.perHour[i], QStringLiteral("Not support")) << what;
        } else {
            ExpectNumberText(after.perHour[i], volume.KBPerHour / kKBPerMB, {}, what + " per hour");
        }
        ExpectNumberText(after.perDay[i], volume.KBPerDay / kKBPerGB, {}, what + " per day");
    }
    ExpectNumberText(after.totalPerHour, totalKBPerHour / kKBPerMB, {}, "total per hour");
    ExpectNumberText(after.totalPerDay, totalKBPerDay / kKBPerGB, {}, "total per day");

    const bool fromList = Checked(window, ControlId::DiskFromList);
    const auto* custom = qobject_cast<const QLineEdit*>(window.Control(ControlId::CustomSize));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(after.diskSize,
              fromList ? Selected(window, ControlId::DiskSizeList) : TypedDiskText(custom->text()));

    const std::optional<long long> megabytes = DiskMegabytes(after.diskSize, fromList);
    ASSERT_TRUE(megabytes.has_value()) << "no disk size in " << Text(after.diskSize);
    // The time the whole disk lasts at the hourly total, in the order of the arithmetic: whole MB
    // over MB per hour, and the days from the hours.
    const double hours =
        totalKBPerHour == 0.0 ? 0.0 : static_cast<double>(*megabytes) / (totalKBPerHour / kKBPerMB);
    ExpectNumberText(after.hours, hours, QStringLiteral(" Hour"), "full-record hours");
    ExpectNumberText(after.days, hours / 24.0, QStringLiteral(" Day"), "full-record days");
}
