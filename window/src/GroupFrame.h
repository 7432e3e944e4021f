// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

namespace nvr::window {

// A group box drawn the classic way: an etched frame whose top line runs through the title, with
// the title at the left. Only a frame: it takes no clicks and holds no controls.
class GroupFrame : public QGroupBox {
public:
    GroupFrame(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nvr::window
