#include "window/DataExchange.h"

#include <QAbstractButton>

#include "window/ModalDialog.h"
#include "window/WindowCtl.h"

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
    const std::vector<QWidget*> group = m_dialog.RadioGroup(firstId);
    if (m_saveAndValidate) {
        value = -1;
    }
    for (int position = 0; position < static_cast<int>(group.size()); ++position) {
        auto* button = static_cast<QAbstractButton*>(group[static_cast<std::size_t>(position)]);
        if (m_saveAndValidate) {
            if (button->isChecked()) {
                value = position;
            }
        } else {
            button->setChecked(position == value);
        }
    }
}
