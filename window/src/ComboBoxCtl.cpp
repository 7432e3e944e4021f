// SPDX-License-Identifier: MIT
#include "window/ComboBoxCtl.h"

#include <QComboBox>

namespace nvr::window {

namespace {

// Null when the widget is not a QComboBox; each method below then gives an empty, -1 or 0 result.
QComboBox* Box(QWidget* widget) {
    return qobject_cast<QComboBox*>(widget);
}

} // namespace

// Appends at the end and returns that position, count-1, or -1 without a box.
int ComboBoxCtl::AddEntry(const QString& text) {
    QComboBox* box = Box(Widget());
    if (box == nullptr) {
        return -1;
    }
    // Read before adding so that a list with no selection keeps none.
    const int selected = box->currentIndex();
    box->addItem(text);
    // QComboBox selects the first entry added to an empty list; a list control does not.
    if (selected < 0) {
        box->setCurrentIndex(-1);
    }
    return box->count() - 1;
}

int ComboBoxCtl::AddEntry(std::wstring_view text) {
    // The length is passed explicitly, so the view need not end with a null character.
    return AddEntry(QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
}

int ComboBoxCtl::EntryCount() const {
    const QComboBox* box = Box(Widget());
    return box ? box->count() : 0;
}

QString ComboBoxCtl::EntryText(int position) const {
    const QComboBox* box = Box(Widget());
    // Out of range or without a box: an empty string.
    if (box == nullptr || position < 0 || position >= box->count()) {
        return {};
    }
    return box->itemText(position);
}

void ComboBoxCtl::RemoveAll() {
    if (QComboBox* box = Box(Widget())) {
        box->clear();
    }
}

void ComboBoxCtl::SetSelection(int position) {
    QComboBox* box = Box(Widget());
    if (box == nullptr) {
        return;
    }
    // Any position outside 0..count-1, such as -1 or count, clears the selection.
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

int ComboBoxCtl::Selection() const {
    const QComboBox* box = Box(Widget());
    return box ? box->currentIndex() : -1;
}

// The search starts just after `after`, or at 0 when it is negative, and compares whole texts
// ignoring case: in "Auto", "auto" with after 0 it finds 1. -1 when nothing matches.
int ComboBoxCtl::FindExact(const QString& text, int after) const {
    const QComboBox* box = Box(Widget());
    if (box == nullptr) {
        return -1;
    }
    for (int position = after < 0 ? 0 : after + 1; position < box->count(); ++position) {
        if (box->itemText(position).compare(text, Qt::CaseInsensitive) == 0) {
            return position;
        }
    }
    return -1;
}

} // namespace nvr::window
