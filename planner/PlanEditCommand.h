// SPDX-License-Identifier: MIT
#pragma once

#include <QUndoCommand>

#include "plan/Plan.h"

namespace nvr::planner {

class PlanDocument;

// One edit of the plan as the undo history keeps it: the whole plan before and after. Plans are a
// few KB, and a snapshot cannot undo wrongly the way a hand-written inverse can.
class PlanEditCommand : public QUndoCommand {
public:
    PlanEditCommand(PlanDocument& document, const QString& text, plan::Plan before,
                    plan::Plan after);

    void undo() override;
    void redo() override;

private:
    PlanDocument& m_document;
    plan::Plan m_before;
    plan::Plan m_after;
};

} // namespace nvr::planner
