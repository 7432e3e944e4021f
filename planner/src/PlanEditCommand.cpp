// SPDX-License-Identifier: MIT
#include "planner/PlanEditCommand.h"

#include <utility>

namespace nvr::planner {

namespace {

// The one kind of command there is; whether two merge is up to their fields.
constexpr int kFieldEdit = 1;

} // namespace

PlanEditCommand::PlanEditCommand(PlanDocument& document, const QString& text, Step step,
                                 QString field)
    : QUndoCommand(text), m_document(document), m_step(std::move(step)), m_field(std::move(field)) {
}

int PlanEditCommand::id() const {
    return m_field.isEmpty() ? -1 : kFieldEdit;
}

bool PlanEditCommand::mergeWith(const QUndoCommand* other) {
    // Only commands of this class carry kFieldEdit.
    const auto* next = static_cast<const PlanEditCommand*>(other);
    const Step& later = next->m_step;
    // The same field of the same recorders, whose edits follow on from each other.
    if (next->m_field != m_field || later.first != m_step.first ||
        later.before.size() != m_step.after.size() ||
        later.settingsBefore.has_value() != m_step.settingsAfter.has_value()) {
        return false;
    }
    m_step.after = later.after;
    m_step.settingsAfter = later.settingsAfter;
    setObsolete(m_step.after == m_step.before && m_step.settingsAfter == m_step.settingsBefore);
    return true;
}

void PlanEditCommand::undo() {
    m_document.Replace(m_step.first, m_step.after.size(), m_step.before, m_step.settingsBefore,
                       m_step.camera, m_field);
}

void PlanEditCommand::redo() {
    m_document.Replace(m_step.first, m_step.before.size(), m_step.after, m_step.settingsAfter,
                       m_step.camera, m_field);
}

} // namespace nvr::planner
