// SPDX-License-Identifier: MIT
#include "planner/PlanEditCommand.h"

#include <utility>

#include "planner/PlanDocument.h"

namespace nvr::planner {

// Holds whole-plan snapshots and restores one through PlanDocument::SetPlan: undo sets the plan
// before, redo the plan after; QUndoStack calls redo when a command is pushed.
PlanEditCommand::PlanEditCommand(PlanDocument& document, const QString& text, plan::Plan before,
                                 plan::Plan after)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)),
      m_after(std::move(after)) {}

void PlanEditCommand::undo() {
    m_document.SetPlan(m_before);
}

void PlanEditCommand::redo() {
    m_document.SetPlan(m_after);
}

} // namespace nvr::planner
