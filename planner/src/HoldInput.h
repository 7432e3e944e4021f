// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

namespace nvr::planner {

// While it lives, the keys, clicks, wheel turns and drops meant for one window and its children go
// nowhere, and the window looks as it did: for the moment a plan is being opened into it, which
// an edit, or another open, must not come between. Other windows, the progress dialog among them,
// get theirs.
class HoldInput : public QObject {
    Q_OBJECT

public:
    explicit HoldInput(QWidget& window);
    ~HoldInput() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
};

} // namespace nvr::planner
