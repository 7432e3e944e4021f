// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace nvr::window {

// The accessible side of a dialog control that shows one read-only text: it offers that text
// through the text interface, as the control's value, and says what the control is through its
// accessible name (never the shown text). Derived interfaces give the role and the text.
class AccessibleText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleText(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface: the shown text, read-only, without a caret or a selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    virtual QString ShownText() const = 0;
};

// Tells assistive technology that the text `widget` shows has changed from `before` to `after`.
void AnnounceTextChange(QWidget* widget, const QString& before, const QString& after);

} // namespace nvr::window
