// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

#include "FormRows.h"

class QComboBox;
class QLineEdit;

namespace nvr::planner {

class PlanDocument;

// The name and channel count of the document's current recorder, each put into the plan as one
// step when the user has entered it; a fault of the count in words beside it.
class RecorderFields : public QGroupBox {
    Q_OBJECT

public:
    explicit RecorderFields(PlanDocument& document, QWidget* parent = nullptr);

    // Shows the current recorder, which the plan must have.
    void Refresh();

private:
    void RestoreName();
    void CommitName();
    void CommitChannels();

    PlanDocument& m_document;
    QLineEdit* m_name = nullptr;
    FaultedField<QComboBox> m_channels;
};

} // namespace nvr::planner
