// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QDialog>

#include "plan/Plan.h"

class QDoubleSpinBox;

namespace nvr::planner {

class PlanDocument;

// The bit-rate estimate's factors for the whole plan, each with its default and the range the
// plan's rules allow, so that a user can calibrate the estimate to what their cameras send.
// Accepted, the factors go into the plan as one step to undo; all at their defaults, the plan
// keeps no model of its own and no report says it was changed.
class ModelEditor : public QDialog {
    Q_OBJECT

public:
    explicit ModelEditor(PlanDocument& document, QWidget* parent = nullptr);

    // The model the fields show.
    plan::BitRateModel Model() const;

private:
    void Show(const plan::BitRateModel& model);
    void Apply();

    PlanDocument& m_document;
    std::vector<QDoubleSpinBox*> m_factors; // in plan::ModelFactors()'s order
};

} // namespace nvr::planner
