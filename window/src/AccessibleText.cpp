// SPDX-License-Identifier: MIT
#include "AccessibleText.h"

#include <algorithm>

#include <QWidget>

namespace nvr::window {

AccessibleText::AccessibleText(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

// Returning this object cast to QAccessibleTextInterface is how the text methods below are
// reached; every other interface type is left to the base.
void* AccessibleText::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// The accessible name wins and the shown text is only its fallback when that name is empty; the
// value is always the shown text.
QString AccessibleText::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? ShownText() : name;
    }
    case QAccessible::Value:
        return ShownText();
    default:
        return QAccessibleWidget::text(t);
    }
}

// There is never a selection: offsets 0 and 0, a count of 0, setters that do nothing and a caret
// fixed at 0.
void AccessibleText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleText::selectionCount() const {
    return 0;
}

void AccessibleText::addSelection(int, int) {}

void AccessibleText::removeSelection(int) {}

void AccessibleText::setSelection(int, int, int) {}

int AccessibleText::cursorPosition() const {
    return 0;
}

void AccessibleText::setCursorPosition(int) {}

// The start is clamped into the text and the end into start..size, or set to size when negative,
// so the length is never negative: with "12.5", start 1 and end 10 give "2.5", start 9 gives "".
QString AccessibleText::text(int startOffset, int endOffset) const {
    const QString shown = ShownText();
    const int start = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    const int end = endOffset < 0 ? static_cast<int>(shown.size())
                                  : std::clamp(endOffset, start, static_cast<int>(shown.size()));
    return shown.mid(start, end - start);
}

int AccessibleText::characterCount() const {
    return static_cast<int>(ShownText().size());
}

// Every character reports the control's whole rectangle, and no point maps to a character, hence
// the -1 below.
QRect AccessibleText::characterRect(int) const {
    return rect();
}

int AccessibleText::offsetAtPoint(const QPoint&) const {
    return -1;
}

void AccessibleText::scrollToSubstring(int, int) {}

// No attributes: an empty range at the offset asked for.
QString AccessibleText::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

// Nothing is sent without a widget, for unchanged text or while no assistive technology is active;
// otherwise one update replaces the old text with the new from offset 0.
void AnnounceTextChange(QWidget* widget, const QString& before, const QString& after) {
    if (widget == nullptr || before == after || !QAccessible::isActive()) {
        return;
    }
    QAccessibleTextUpdateEvent event(widget, 0, before, after);
    QAccessible::updateAccessibility(&event);
}

} // namespace nvr::window
