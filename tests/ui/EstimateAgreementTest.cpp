// SPDX-License-Identifier: MIT
// The window and nvr-estimate agree: random settings are made in the calculator window with
// clicks and list choices, CALCULATE is pressed, and the same settings, read back from what the
// window shows, are given to nvr-estimate as options. Every text the window shows for a counted
// row, the totals, the disk size and the time until full must be the text nvr-estimate reports.
// The seeds are fixed, so a failure repeats.

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "estimate/EstimateCommand.h"
#include "tests/ui/CalculatorDriver.h"
#include "tests/ui/ListTexts.h"

using namespace nvr::res;

namespace {

// Each round builds a fresh window and seeds the generator with its round number, 1 through 40, so
// every seed's clicks and choices come out the same on each run.
constexpr int kRounds = 40;

// Draws every setting from one std::mt19937 generator and applies it through the borrowed driver,
// so the driver must outlive this object.
class RandomSettings {
public:
    RandomSettings(CalculatorDriver& window, unsigned seed) : m_window(window), m_random(seed) {}

    // Channel count, the ALL row now and then, each row's lists and enable box, the disk size.
    void Make() {
        const int countButton =
            Pick({ControlId::FourChannels, ControlId::EightChannels, ControlId::SixteenChannels});
        m_window.Click(countButton);
        // The row count is read back from whichever channel button the window shows as checked,
        // rather than taken from countButton.
        const int rows = RowsInUse();
        if (Chance(0.5)) {
            // The ALL row is set before the per-row loop, so any row choice made below comes after
            // it.
            m_window.Choose(ControlId::ResolutionList + kAllRow, PickText(ListTexts::Resolutions));
        }
        if (Chance(0.5)) {
            m_window.Choose(ControlId::QualityList + kAllRow, PickText(ListTexts::Qualities));
        }
        if (Chance(0.3)) {
            m_window.Choose(ControlId::AudioList + kAllRow, PickText(ListTexts::Audio));
        }
        for (int row = 0; row < rows; ++row) {
            if (Chance(0.35)) {
                m_window.Choose(ControlId::ResolutionList + row, PickText(ListTexts::Resolutions));
            }
            if (Chance(0.35)) {
                m_window.Choose(ControlId::QualityList + row, PickText(ListTexts::Qualities));
            }
            if (Chance(0.5)) {
                // Frame rates are picked from the texts this row's list holds at this moment,
                // after its resolution and quality choices, not from a fixed list.
                m_window.Choose(ControlId::FrameRateList + row, PickText(OfferedAt(row)));
            }
            if (Chance(0.3)) {
                m_window.Choose(ControlId::AudioList + row, PickText(ListTexts::Audio));
            }
            if (Chance(0.15)) {
                // A click toggles the enable box, so about 15% of rows end up with their box
                // flipped from how the window opened.
                m_window.Click(ControlId::EnableBox + row);
            }
        }
        if (Chance(0.5)) {
            m_window.Click(ControlId::DiskFromList);
            m_window.Choose(ControlId::DiskSizeList, PickText(ListTexts::DiskSizes));
        } else {
            m_window.Click(ControlId::DiskCustom);
            // Sizes run from 1 to 99999 GB; with the optional prefix, 500 may be typed as "0500".
            std::uniform_int_distribution<int> gigabytes(1, 99999);
            // Leading zeros now and then: the window shows the text as typed.
            m_window.TypeCustomSize((Chance(0.2) ? "0" : "") +
                                    QString::number(gigabytes(m_random)));
        }
    }

private:
    // Returns 4, 8 or 16 for the first checked button; if none is checked it records a non-fatal
    // failure and returns 0, so the row loop does nothing.
    int RowsInUse() const {
        for (const auto& [button, rows] :
             {std::pair{ControlId::FourChannels, 4}, std::pair{ControlId::EightChannels, 8},
              std::pair{ControlId::SixteenChannels, 16}}) {
            if (qobject_cast<QAbstractButton*>(m_window.Control(button))->isChecked()) {
                return rows;
            }
        }
        ADD_FAILURE() << "no channel count checked";
        return 0;
    }

    QStringList OfferedAt(int row) const {
        auto* list = qobject_cast<QComboBox*>(m_window.Control(ControlId::FrameRateList + row));
        QStringList offered;
        for (int entry = 0; entry < list->count(); ++entry) {
            offered.push_back(list->itemText(entry));
        }
        return offered;
    }

    // Every helper below draws from m_random, so the order of calls in Make fixes a seed's
    // sequence: one added call shifts every later choice.
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    int Pick(std::initializer_list<int> values) {
        std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
        return *(values.begin() + index(m_random));
    }
    // Uniform over indices 0 to size - 1; the list must not be empty.
    QString PickText(const QStringList& texts) {
        std::uniform_int_distribution<qsizetype> index(0, texts.size() - 1);
        return texts[index(m_random)];
    }

    CalculatorDriver& m_window;
    std::mt19937 m_random;
};

// A combo box gives its current text; any other control is treated as a line edit.
QString TextOf(CalculatorDriver& window, int id) {
    if (auto* list = qobject_cast<QComboBox*>(window.Control(id))) {
        return list->currentText();
    }
    return qobject_cast<QLineEdit*>(window.Control(id))->text();
}

bool Checked(CalculatorDriver& window, int id) {
    return qobject_cast<QAbstractButton*>(window.Control(id))->isChecked();
}

// nvr-estimate's options for the settings the window shows.
std::vector<std::string> OptionsOf(CalculatorDriver& window, int rows) {
    // The window's own count of a disk's capacity, so that its texts come out alike.
    std::vector<std::string> options = {"--format", "json",       "--capacity-rule",
                                        "window",   "--channels", std::to_string(rows)};
    for (int row = 0; row < rows; ++row) {
        // Camera numbers in the options are 1-based: row 0 becomes "1:", as in "1:1920x1080".
        const std::string camera = std::to_string(row + 1) + ":";
        const auto add = [&](const char* option, int list) {
            options.push_back(option);
            options.push_back(camera + TextOf(window, list + row).toStdString());
        };
        add("--resolution", ControlId::ResolutionList);
        add("--quality", ControlId::QualityList);
        add("--frame-rate", ControlId::FrameRateList);
        options.push_back("--audio");
        // Only the exact text "ON" maps to "on"; every other audio text gives "off".
        options.push_back(camera +
                          (TextOf(window, ControlId::AudioList + row) == "ON" ? "on" : "off"));
        // A disabled row adds its 1-based number, so row 2 gives "--off" "3".
        if (!Checked(window, ControlId::EnableBox + row)) {
            options.push_back("--off");
            options.push_back(std::to_string(row + 1));
        }
    }
    options.push_back("--disk");
    // The custom size is passed exactly as the field shows it, leading zeros included.
    options.push_back(Checked(window, ControlId::DiskFromList)
                          ? TextOf(window, ControlId::DiskSizeList).toStdString()
                          : TextOf(window, ControlId::CustomSize).toStdString());
    return options;
}

// Quotes each option and puts a space before it, so {"--disk", "2 TB"} gives " '--disk' '2 TB'"
// for the failure trace.
std::string Joined(const std::vector<std::string>& options) {
    std::string text;
    for (const std::string& option : options) {
        text += " '" + option + "'";
    }
    return text;
}

TEST(EstimateAgreement, RandomWindowSettingsGiveTheSameTexts) {
    for (unsigned seed = 1; seed <= kRounds; ++seed) {
        CalculatorDriver window;
        RandomSettings(window, seed).Make();
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << "seed " << seed;
        window.PressCalculate(CalculatorDriver::Press::Mouse);
        const CalculatorDriver::Results shown = window.Read();

        // Each checked button overwrites rows, so the last checked of 4, 8 and 16 wins, and rows
        // stays 0 if none is checked.
        int rows = 0;
        for (const int count : {4, 8, 16}) {
            const int button = count == 4   ? ControlId::FourChannels
                               : count == 8 ? ControlId::EightChannels
                                            : ControlId::SixteenChannels;
            rows = Checked(window, button) ? count : rows;
        }
        const std::vector<std::string> options = OptionsOf(window, rows);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": nvr-estimate" + Joined(options));
        // nvr-estimate gets empty input; its output and errors are captured as strings.
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        // A non-zero exit ends the test with nvr-estimate's error text, since no report could be
        // parsed.
        ASSERT_EQ(nvr::estimate::RunEstimate(options, in, out, err), 0) << err.str();
        const nlohmann::json report = nlohmann::json::parse(out.str());
        // Only the first recorder of the report is compared with the window.
        const nlohmann::json& recorder = report.at("recorders").at(0);

        int counted = 0;
        for (int row = 0; row < rows; ++row) {
            const auto i = static_cast<std::size_t>(row);
            const nlohmann::json& camera = recorder.at("cameras").at(i);
            // For a disabled row only the enabled flag is checked; its texts are not compared and
            // it is not counted.
            if (!Checked(window, ControlId::EnableBox + row)) {
                EXPECT_FALSE(camera.at("enabled").get<bool>()) << "row " << row;
                continue;
            }
            ++counted;
            // The texts are compared as exact strings, so spacing and decimals must match the
            // window's.
            EXPECT_EQ(camera.at("texts").at("mb-per-hour"), shown.perHour[i].toStdString())
                << "row " << row;
            EXPECT_EQ(camera.at("texts").at("gb-per-day"), shown.perDay[i].toStdString())
                << "row " << row;
        }
        EXPECT_EQ(recorder.at("total").at("texts").at("mb-per-hour"),
                  shown.totalPerHour.toStdString());
        EXPECT_EQ(recorder.at("total").at("texts").at("gb-per-day"),
                  shown.totalPerDay.toStdString());
        EXPECT_EQ(recorder.at("storage").at("disk"), shown.diskSize.toStdString());
        EXPECT_EQ(recorder.at("until-full").at("texts").at("hours"), shown.hours.toStdString());
        EXPECT_EQ(recorder.at("until-full").at("texts").at("days"), shown.days.toStdString());
        // The number of enabled rows compared is stored per seed as a test property.
        RecordProperty("counted_rows_seed_" + std::to_string(seed), counted);
    }
}

} // namespace
