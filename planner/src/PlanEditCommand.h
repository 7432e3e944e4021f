// SPDX-License-Identifier: MIT
#pragma once

#include <QUndoCommand>

#include "plan/Plan.h"

namespace nvr::planner {

class PlanDocument;

// One edit of the plan as the undo history keeps it: the whole plan before and after. Plans are a
// few KB, and a snapshot cannot undo wrongly the way a hand-written inverse can. Consecutive edits
// of one field (the same non-empty `field`) are one step, as typing "248" into a number is; a
// step that ends where it began is dropped.
class PlanEditCommand : public QUndoCommand {
public:
    PlanEditCommand(PlanDocument& document, const QString& text, plan::Plan before,
                    plan::Plan after, QString field = {});

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    PlanDocument& m_document;
    plan::Plan m_before;
    plan::Plan m_after;
    QString m_field;
};

} // namespace nvr::planner
