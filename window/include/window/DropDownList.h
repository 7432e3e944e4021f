// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

namespace nvr::window {

class Announcer;

// A drop-down list that makes its popup only when it first drops down. QComboBox answers a
// change of style by making its popup at once, only to restyle it; every dialog list gets the
// dialog style as it is created, and making all of their popups then more than doubled a
// window's start-up. A popup made later takes the list's style by itself. Space on the closed
// list does nothing: a dialog's list reads it as the start of an entry to find, and no entry
// starts with a blank. An entry stepped to with the keys while the list is closed is said by
// screen readers, which do not follow the list's text there.
class DropDownList : public QComboBox {
public:
    explicit DropDownList(QWidget* parent);

    // Drops the list down. The popup goes without its window's icon: it has no title bar or task
    // switcher entry to show one in, yet as a child of the window it would take the window's
    // icon and hand every size of it to the X server when it is made and shown, which cost more
    // than the rest of the first opening.
    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_announced; // the entry assistive technology was last told of
    // Says an entry stepped to on the closed list; made at the first such step.
    Announcer* m_stepSpoken = nullptr;
};

} // namespace nvr::window
