// SPDX-License-Identifier: MIT
#include "tests/support/ShownText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QString ShownText(const QWidget* widget) {
    // A list with no current entry (index -1) shows empty text, whatever currentText would give.
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        return list->currentIndex() < 0 ? QString() : list->currentText();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    // Buttons are checked last; any other widget, or a null pointer, gives an empty string.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return {};
}
