// SPDX-License-Identifier: MIT
// Long random runs of user actions on the channel grid, checked after every action against an
// independent model of the grid. The seeds are fixed, so a failure repeats.

#include <deque>
#include <random>
#include <sstream>
#include <string>

#include <QComboBox>

#include <gtest/gtest.h>

#include "core/BitRateTable.h"
#include "core/ChannelVolume.h"
#include "tests/ui/CalculatorDriver.h"
#include "tests/ui/GridKeys.h"
#include "tests/ui/GridModel.h"
#include "tests/ui/GridView.h"
#include "tests/ui/ListTexts.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

using namespace nvr::core;

// Each seed runs this many actions, so the eight seeds give 1200 checked steps.
constexpr int kActionsPerRun = 150;

// Indexed by GridColumn. A list's id is its base plus the row, and the row may be GridModel::kAll.
constexpr std::array<int, GridColumnCount> kListBase = {
    ControlId::ResolutionList, ControlId::QualityList, ControlId::FrameRateList,
    ControlId::AudioList};

// Applies each random action to the real window and to GridModel alike, then compares what the
// window shows with the model's view. The driver opens the window when the session is built.
class GridSession {
public:
    explicit GridSession(unsigned seed) : m_random(seed) {}

    // One random action, on the window and on the model alike; returns what it did.
    std::string Step(int step) {
        std::ostringstream did;
        // The draw of 0 to 99 selects the action: 0 to 7 is a channel button (8%), 8 to 21 an
        // enable box (14%), 22 to 29 result texts (8%), and the remaining 70% is a list choice.
        const int kind = Below(100);
        if (kind < 8) {
            const int button = Below(3);
            did << "click channel button " << button;
            m_window.Click(ControlId::FourChannels + button);
            m_model.ClickChannelButton(button);
        } else if (kind < 22) {
            // Only rows in use have a reachable enable box.
            const int row = Below(m_model.ChannelCount());
            const bool space = Below(2) == 0;
            did << (space ? "space on" : "click") << " enable box of row " << row;
            if (space) {
                PressSpace(*m_window.Control(ControlId::EnableBox + row));
            } else {
                m_window.Click(ControlId::EnableBox + row);
            }
            m_model.ClickEnableBox(row);
        } else if (kind < 30) {
            // The step number in the text shows which step's results a later failure still holds.
            const QString text = QString("run %1").arg(step);
            did << "results set to \"" << text.toStdString() << '"';
            FillResultFields(m_window.Dialog(), text);
            m_model.SetResults(text);
        } else {
            Pick(did);
        }
        return did.str();
    }

    void Check(const std::string& trail) {
        const GridView window = ReadGrid(m_window.Dialog());
        ASSERT_EQ(window, m_model.View()) << "after " << trail;
        ExpectOnlySupportedRates(window, trail);
    }

private:
    // Uniform in 0 to bound - 1, for example 0, 1 or 2 for Below(3). The bound has to be at least
    // 1.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // A choice in a list that the user can reach: the ALL row's, or a switched-on row's.
    void Pick(std::ostringstream& did) {
        int row = GridModel::kAll;
        // Two picks in three aim at a row in use. A switched-off row's lists are greyed, so the
        // pick falls back to the ALL row.
        if (Below(3) != 0) {
            row = Below(m_model.ChannelCount());
            if (!m_model.SwitchedOn(row)) {
                row = GridModel::kAll;
            }
        }
        const auto column = static_cast<std::size_t>(Below(GridColumnCount));
        const int id = kListBase[column] + row;
        auto* list = qobject_cast<QComboBox*>(m_window.Control(id));
        ASSERT_NE(list, nullptr);
        // Another entry than the selected one: keys move only to a different entry.
        int position = Below(list->count() - 1);
        if (position >= list->currentIndex()) {
            ++position;
        }
        // One choice in ten is made with the mouse, the rest with keys.
        const bool mouse = Below(10) == 0;
        did << (mouse ? "mouse" : "keys") << ": list " << id << " to position " << position;
        if (mouse) {
            m_window.Choose(id, list->itemText(position));
        } else {
            ChooseWithKeys(*list, position);
        }
        // The column order follows kListBase, and Audio is the last column.
        switch (column) {
        case Resolution:
            m_model.PickResolution(row, position);
            break;
        case Quality:
            m_model.PickQuality(row, position);
            break;
        case FrameRate:
            m_model.PickFrameRate(row, position);
            break;
        default:
            m_model.PickAudio(row, position);
            break;
        }
    }

    // Judged by the bit-rate tables, not by the model: a shown row offers no rate that its
    // resolution cannot record at its quality.
    void ExpectOnlySupportedRates(const GridView& window, const std::string& trail) {
        // Covers rows 0 up to kAll inclusive and skips rows whose frame-rate list is hidden.
        for (int row = 0; row <= GridModel::kAll; ++row) {
            const GridRowView& shown = window.rows[static_cast<std::size_t>(row)];
            if (!shown.listShown[FrameRate]) {
                continue;
            }
            const int resolution =
                static_cast<int>(ListTexts::Resolutions.indexOf(shown.choice[Resolution]));
            const int quality =
                static_cast<int>(ListTexts::Qualities.indexOf(shown.choice[Quality]));
            for (const QString& rate : shown.frameRates) {
                // A rate text the helper does not know maps to index -1, and that index must still
                // give a positive rate to pass.
                const FrameRateIndex index =
                    FrameRateIndexFromText(rate.toStdWString(), FrameRateIndex{-1});
                EXPECT_GT(BitRateKbps(m_model.ChannelCount(), QualityIndex{quality},
                                      ResolutionIndex{resolution}, index),
                          0.0)
                    << "row " << row << " offers " << rate.toStdString() << " at "
                    << shown.choice[Resolution].toStdString() << " after " << trail;
            }
        }
    }

    std::mt19937 m_random;
    CalculatorDriver m_window;
    GridModel m_model;
};

class ChannelGridSequence : public ::testing::TestWithParam<unsigned> {};

TEST_P(ChannelGridSequence, WindowFollowsTheModelAfterEveryAction) {
    GridSession session(GetParam());
    // Failures raised while the window was being built leave the session unusable.
    ASSERT_FALSE(HasFailure()) << "the window did not open";
    ASSERT_NO_FATAL_FAILURE(session.Check("start-up"));
    // The last few actions are enough to replay a failure by hand.
    std::deque<std::string> recent;
    for (int step = 0; step < kActionsPerRun; ++step) {
        const std::string did = "step " + std::to_string(step) + ": " + session.Step(step);
        ASSERT_FALSE(HasFailure()) << did;
        recent.push_back(did);
        if (recent.size() > 8) {
            recent.pop_front();
        }
        std::string trail;
        for (const std::string& action : recent) {
            trail += "\n  " + action;
        }
        ASSERT_NO_FATAL_FAILURE(session.Check(trail));
        // Non-fatal failures from the rate check also stop the run, so later steps do not pile up
        // errors from an earlier one.
        ASSERT_FALSE(HasFailure());
    }
}

// 4000000007 exceeds int but fits the unsigned 32-bit seed.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, ChannelGridSequence,
                         ::testing::Values(1u, 2u, 3u, 17u, 2024u, 65537u, 4000000007u, 90210u));

} // namespace
