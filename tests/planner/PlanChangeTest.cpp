// SPDX-License-Identifier: MIT
// What each edit of the document changes, says and keeps: the recorders it computes again, the
// notice the views redraw from, the undo step it leaves, and the recorder shown, on a plan large
// enough that work growing with the plan would show in the counts.

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "planner/PlanDocument.h"
#include "planner/PlanEditCommand.h"

namespace {

using nvr::planner::PlanChange;
using nvr::planner::PlanDocument;
using nvr::planner::PlanEditCommand;
namespace plan = nvr::plan;

constexpr std::size_t kRecorders = 50;

plan::Plan PlanOf(std::size_t recorders) {
    plan::Plan plan;
    for (std::size_t i = 0; i < recorders; ++i) {
        plan.recorders.push_back(PlanDocument::NewRecorder(8));
        // Every fifth one keeps its recorders for a week and one in seven is named, so that the
        // plan's recorders differ; the others go by their positions.
        if (i % 5 == 0) {
            plan.recorders.back().retentionDays = 7;
        }
        if (i % 7 == 0) {
            plan.recorders.back().name = "Shop " + std::to_string(i);
        }
    }
    return plan;
}

// The document's evaluation, kept up to date edit by edit, is the one a whole evaluation of its
// plan gives.
void ExpectEvaluatedAsAWhole(const PlanDocument& document, const char* what) {
    const nvr::planner::PlanEvaluation whole = nvr::planner::Evaluate(document.Plan());
    const nvr::planner::PlanEvaluation& kept = document.Evaluation();
    EXPECT_EQ(nvr::planner::AllErrors(kept), nvr::planner::AllErrors(whole)) << what;
    ASSERT_EQ(kept.recorders.size(), whole.recorders.size()) << what;
    for (std::size_t i = 0; i < whole.recorders.size(); ++i) {
        ASSERT_EQ(kept.recorders[i].has_value(), whole.recorders[i].has_value()) << what << i;
        if (whole.recorders[i]) {
            EXPECT_EQ(kept.recorders[i]->name, whole.recorders[i]->name) << what << i;
            EXPECT_EQ(kept.recorders[i]->position, whole.recorders[i]->position) << what << i;
            EXPECT_EQ(kept.recorders[i]->daysText, whole.recorders[i]->daysText) << what << i;
            EXPECT_EQ(kept.recorders[i]->totals.mbPerHourText,
                      whole.recorders[i]->totals.mbPerHourText)
                << what << i;
        }
    }
}

struct EditCase {
    const char* name;
    std::function<void(PlanDocument&)> edit;
    // Worked out from which recorders the edit changes and which of them move.
    std::size_t computed;       // recorders computed by the edit
    std::size_t computedUndone; // and by its undo
    PlanChange change;          // the notice of the edit
    std::size_t held;           // recorders its undo step keeps, before and after
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class EditOfALargePlan : public testing::TestWithParam<EditCase> {};

TEST_P(EditOfALargePlan, ComputesNotifiesAndKeepsOnlyWhatChanged) {
    const EditCase& c = GetParam();
    PlanDocument document;
    document.Reset(PlanOf(kRecorders), {});
    const plan::Plan before = document.Plan();
    std::vector<PlanChange> notices;
    QObject::connect(&document, &PlanDocument::Changed,
                     [&notices](const PlanChange& change) { notices.push_back(change); });

    const std::size_t computedBefore = document.RecordersComputed();
    c.edit(document);
    EXPECT_EQ(document.RecordersComputed() - computedBefore, c.computed);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, c.change.first);
    EXPECT_EQ(notices[0].removed, c.change.removed);
    EXPECT_EQ(notices[0].inserted, c.change.inserted);
    EXPECT_EQ(notices[0].settings, c.change.settings);
    EXPECT_EQ(notices[0].camera, c.change.camera);
    ASSERT_EQ(document.UndoStack().count(), 1);
    const auto* step = dynamic_cast<const PlanEditCommand*>(document.UndoStack().command(0));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->RecordersHeld(), c.held);
    ExpectEvaluatedAsAWhole(document, "edited, recorder ");
    const plan::Plan after = document.Plan();

    const std::size_t computedEdited = document.RecordersComputed();
    document.UndoStack().undo();
    EXPECT_EQ(document.RecordersComputed() - computedEdited, c.computedUndone);
    EXPECT_EQ(document.Plan(), before);
    ExpectEvaluatedAsAWhole(document, "undone, recorder ");
    document.UndoStack().redo();
    EXPECT_EQ(document.Plan(), after);
    ExpectEvaluatedAsAWhole(document, "redone, recorder ");
}

INSTANTIATE_TEST_SUITE_P(
    PlanChanges, EditOfALargePlan,
    testing::Values(
        EditCase{"OneCamerasFrameRate",
                 [](PlanDocument& document) {
                     document.EditRecorder(
                         7, "rate", [](plan::Recorder& r) { r.cameras[2].frameRate = 15; }, {}, 2);
                 },
                 1, 1, PlanChange{7, 1, 1, false, 2, {}}, 2},
        EditCase{"ARecorderRenamedByAWholePlanEdit",
                 [](PlanDocument& document) {
                     document.Edit("name", [](plan::Plan& p) { p.recorders[30].name = "Depot"; });
                 },
                 1, 1, PlanChange{30, 1, 1, false, std::nullopt, {}}, 2},
        // 2 disks in RAID 5 are a fault: the recorder is checked, and has no figures to compute.
        EditCase{"ARecorderGivenAFault",
                 [](PlanDocument& document) {
                     document.EditRecorder(4, "array", [](plan::Recorder& r) {
                         r.storage.disks = 2;
                         r.storage.layout = plan::ArrayLayout::Raid5;
                     });
                 },
                 0, 1, PlanChange{4, 1, 1, false, std::nullopt, {}}, 2},
        EditCase{"ARecorderAddedLast",
                 [](PlanDocument& document) {
                     document.InsertRecorder("add", kRecorders, PlanDocument::NewRecorder(8));
                 },
                 1, 0, PlanChange{kRecorders, 0, 1, false, std::nullopt, {}}, 1},
        // The 40 recorders from the tenth on take new positions, and the unnamed among them new
        // names; the undo puts the tenth back and moves 41 again.
        EditCase{"TheTenthRecorderRemoved",
                 [](PlanDocument& document) { document.RemoveRecorder("remove", 9); }, 40, 41,
                 PlanChange{9, 1, 0, false, std::nullopt, {}}, 1},
        EditCase{"ARecorderAddedFirst",
                 [](PlanDocument& document) {
                     document.InsertRecorder("add", 0, PlanDocument::NewRecorder(4));
                 },
                 kRecorders + 1, kRecorders, PlanChange{0, 0, 1, false, std::nullopt, {}}, 1},
        // The capacity rule counts every recorder's disks anew; the step keeps no recorder.
        EditCase{"TheCapacityRule",
                 [](PlanDocument& document) {
                     document.Edit("rule", [](plan::Plan& p) {
                         p.capacityRule = plan::CapacityRule::Window;
                     });
                 },
                 kRecorders, kRecorders, PlanChange{kRecorders, 0, 0, true, std::nullopt, {}}, 0}),
    [](const testing::TestParamInfo<EditCase>& row) { return std::string(row.param.name); });

TEST(PlanChanges, AnEditThatChangesNothingComputesNothingAndLeavesNoStep) {
    PlanDocument document;
    document.Reset(PlanOf(kRecorders), {});
    QSignalSpy changed(&document, &PlanDocument::Changed);
    const std::size_t computed = document.RecordersComputed();
    document.EditRecorder(3, "same", [](plan::Recorder& r) { r.channels = 8; });
    document.Edit("same", [](plan::Plan& p) { p.recorders[3].cameras[0].audio = true; });
    EXPECT_EQ(document.RecordersComputed(), computed);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(document.UndoStack().count(), 0);
}

// Typing into one field is one step, which keeps the recorder before the first key and after the
// last, not a copy for each key.
TEST(PlanChanges, StepsOfOneFieldMergeIntoOneStepOfOneRecorder) {
    PlanDocument document;
    document.Reset(PlanOf(kRecorders), {});
    for (int disks : {2, 24, 248}) {
        document.EditRecorder(
            12, "disks", [disks](plan::Recorder& r) { r.storage.disks = disks; }, "disks:12");
    }
    ASSERT_EQ(document.UndoStack().count(), 1);
    const auto* step = dynamic_cast<const PlanEditCommand*>(document.UndoStack().command(0));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->RecordersHeld(), 2u);
    document.UndoStack().undo();
    EXPECT_EQ(document.Plan().recorders[12].storage.disks, 1);
}

// The recorder shown is kept in the document alone; it stays within the plan as recorders go.
TEST(PlanChanges, TheCurrentRecorderStaysWithinThePlan) {
    PlanDocument document;
    document.Reset(PlanOf(3), {});
    QSignalSpy current(&document, &PlanDocument::CurrentRecorderChanged);
    document.SetCurrentRecorder(2);
    document.SetCurrentRecorder(3); // no such recorder: nothing changes
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(document.CurrentRecorder(), 2u);
    document.RemoveRecorder("remove", 2);
    EXPECT_EQ(document.CurrentRecorder(), 1u);
    ASSERT_EQ(current.count(), 2);
    EXPECT_EQ(current.back().front().value<std::size_t>(), 1u);
    document.UndoStack().undo();
    EXPECT_EQ(document.CurrentRecorder(), 1u);
    document.Reset(PlanOf(2), {});
    EXPECT_EQ(document.CurrentRecorder(), 0u);
}

// Which recorders a notice says may show anything else.
TEST(PlanChanges, ANoticeTouchesTheRecordersItReplacedAndThoseItMoved) {
    struct Case {
        const char* what;
        PlanChange change;
        std::vector<bool> touched; // of recorders 0 to 5
    };
    const Case cases[] = {
        {"recorder 2 edited", {2, 1, 1, false, {}, {}}, {false, false, true, false, false, false}},
        {"recorder 2 removed", {2, 1, 0, false, {}, {}}, {false, false, true, true, true, true}},
        {"a recorder added at 4",
         {4, 0, 1, false, {}, {}},
         {false, false, false, false, true, true}},
        {"the plan's settings", {6, 0, 0, true, {}, {}}, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.touched.size(); ++i) {
            EXPECT_EQ(c.change.Touches(i), c.touched[i]) << c.what << ", recorder " << i;
        }
    }
}

} // namespace
