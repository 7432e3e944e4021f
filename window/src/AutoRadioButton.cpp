// SPDX-License-Identifier: MIT
#include "AutoRadioButton.h"

#include <algorithm>

#include <QKeyEvent>

namespace nvr::window {

AutoRadioButton::AutoRadioButton(const QString& text, QWidget* parent) : QRadioButton(parent) {
    // Given here, not to the base: a text set while the base is being built already asks for the
    // button's accessible interface, and would get Qt's rather than the layer's for good.
    setText(text);
    // Exclusion is done by nextCheckState over m_group, so Qt's exclusion across all buttons of
    // one parent is turned off.
    setAutoExclusive(false);
    // Each check or uncheck moves the group's Tab stop again.
    connect(this, &QAbstractButton::toggled, this, [this] { MoveTabStop(); });
}

// Replacing the group places its Tab stop at once, before any toggle.
void AutoRadioButton::SetGroup(std::vector<QPointer<AutoRadioButton>> group) {
    m_group = std::move(group);
    MoveTabStop();
}

// The first loop takes the first live button until a checked one replaces it and ends the search:
// in A, B, C with B checked, B gets the stop; with none checked, A. The second loop gives
// StrongFocus to that one and ClickFocus to every other live button.
void AutoRadioButton::MoveTabStop() {
    AutoRadioButton* stop = nullptr;
    for (AutoRadioButton* button : m_group) {
        if (button != nullptr && (stop == nullptr || button->isChecked())) {
            stop = button;
        }
        if (button != nullptr && button->isChecked()) {
            break;
        }
    }
    for (AutoRadioButton* button : m_group) {
        if (button != nullptr) {
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
}

// Clears every other live button of the group, then checks this one, so clicking a checked button
// leaves it checked.
void AutoRadioButton::nextCheckState() {
    for (const QPointer<AutoRadioButton>& other : m_group) {
        if (other && other != this) {
            other->setChecked(false);
        }
    }
    setChecked(true);
}

void AutoRadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const auto self = std::find(m_group.begin(), m_group.end(), this);
    // Keys other than the four arrows, or a button missing from its own group, go to QRadioButton.
    if ((!back && !forward) || self == m_group.end()) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(m_group.size());
    std::ptrdiff_t index = self - m_group.begin();
    // At most count-1 steps; going back adds count-1 modulo count, so with 3 buttons, back from
    // index 0 reaches 2. Destroyed, hidden or disabled buttons are skipped; the first suitable one
    // is focused and clicked. If none suits, nothing moves, yet the key is still accepted.
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        index = (index + (back ? count - 1 : 1)) % count;
        AutoRadioButton* next = m_group[static_cast<std::size_t>(index)];
        if (next != nullptr && next->isVisibleTo(parentWidget()) && next->isEnabled()) {
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
    }
    event->accept();
}

} // namespace nvr::window
