// SPDX-License-Identifier: MIT
#include "PlanEditCommand.h"

#include <utility>

#include "planner/PlanDocument.h"

namespace nvr::planner {

namespace {

// The one kind of command there is; whether two merge is up to their fields.
constexpr int kFieldEdit = 1;

} // namespace

PlanEditCommand::PlanEditCommand(PlanDocument& document, const QString& text, plan::Plan before,
                                 plan::Plan after, QString field)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)),
      m_after(std::move(after)), m_field(std::move(field)) {}

int PlanEditCommand::id() const {
    return m_field.isEmpty() ? -1 : kFieldEdit;
}

bool PlanEditCommand::mergeWith(const QUndoCommand* other) {
    // Only commands of this class carry kFieldEdit.
    const auto* next = static_cast<const PlanEditCommand*>(other);
    if (next->m_field != m_field) {
        return false;
    }
    m_after = next->m_after;
    setObsolete(m_after == m_before);
    return true;
}

void PlanEditCommand::undo() {
    m_document.SetPlan(m_before);
}

void PlanEditCommand::redo() {
    m_document.SetPlan(m_after);
}

} // namespace nvr::planner
