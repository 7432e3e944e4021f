// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>
#include <QString>

namespace nvr::planner {

// Shows `text` in a list: as its entry where the list has one, so that the arrows step on from
// there; otherwise, in a list that takes typed text, as typed; otherwise as no entry.
inline void ShowInList(QComboBox* list, const QString& text) {
    const int entry = list->findText(text);
    if (entry >= 0 || !list->isEditable()) {
        list->setCurrentIndex(entry);
    } else if (list->currentText() != text) {
        list->setEditText(text);
    }
}

} // namespace nvr::planner
