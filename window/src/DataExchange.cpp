// SPDX-License-Identifier: MIT
#include "window/DataExchange.h"

#include "AutoRadioButton.h"
#include "window/ModalDialog.h"
#include "window/WindowCtl.h"

namespace nvr::window {

void DataExchange::Control(int id, WindowCtl& control) {
    if (control.IsAttached()) {
        return;
    }
    if (QWidget* widget = m_dialog.ControlWidget(id)) {
        control.Attach(widget, id);
        m_dialog.Attached(control);
    }
}

void DataExchange::Radio(int firstId, int& value) {
    // The groups were formed when the controls were made; the group's first button leads to it.
    const auto* first = dynamic_cast<const AutoRadioButton*>(m_dialog.ControlWidget(firstId));
    if (m_saveAndValidate) {
        value = -1;
    }
    if (first == nullptr) {
        return;
    }
    int position = 0;
    for (const QPointer<AutoRadioButton>& button : first->Group()) {
        if (m_saveAndValidate) {
            if (button->isChecked()) {
                value = position;
            }
        } else {
            button->setChecked(position == value);
        }
        ++position;
    }
}

} // namespace nvr::window
