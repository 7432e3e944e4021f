// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QUndoCommand>

#include "plan/Plan.h"
#include "planner/PlanDocument.h"

namespace nvr::planner {

// One edit of the plan as the undo history keeps it: the recorders it replaced and those it put in
// their place, and the plan's settings before and after if it changed them. A step holds what
// changed, never the whole plan, and restores it as it was rather than by a hand-written inverse.
// Consecutive edits of one field (the same non-empty `field`) are one step, as typing "248" into a
// number is; a step that ends where it began is dropped.
class PlanEditCommand : public QUndoCommand {
public:
    struct Step {
        std::size_t first = 0;
        std::vector<plan::Recorder> before;
        std::vector<plan::Recorder> after;
        std::optional<PlanSettings> settingsBefore;
        std::optional<PlanSettings> settingsAfter;
        std::optional<std::size_t> camera;
    };

    PlanEditCommand(PlanDocument& document, const QString& text, Step step, QString field = {});

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    // The recorders this step keeps, before and after.
    std::size_t RecordersHeld() const { return m_step.before.size() + m_step.after.size(); }

private:
    PlanDocument& m_document;
    Step m_step;
    QString m_field;
};

} // namespace nvr::planner
