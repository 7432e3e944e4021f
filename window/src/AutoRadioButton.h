// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QPointer>
#include <QRadioButton>

namespace nvr::window {

// An automatic radio button: a click checks it and clears the other buttons of its group (the
// radio buttons from a group-starting control up to the next one), never all radio buttons that
// share a parent as Qt's auto-exclusive buttons do. A group is one Tab stop, on its checked
// button, or on its first while none is checked.
class AutoRadioButton : public QRadioButton {
public:
    AutoRadioButton(const QString& text, QWidget* parent);

    void SetGroup(std::vector<QPointer<AutoRadioButton>> group);
    // The radio buttons of its group in template order, this one included.
    const std::vector<QPointer<AutoRadioButton>>& Group() const { return m_group; }

protected:
    void nextCheckState() override;
    // The arrow keys move to the previous or next button of the group, cyclically, and click it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Gives the Tab stop to the group's checked button (its first while none is checked) and
    // takes it from the others.
    void MoveTabStop();

    std::vector<QPointer<AutoRadioButton>> m_group; // includes this button
};

} // namespace nvr::window
