// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace nvr::planner {

// Installed on a field that puts each step into the plan at once (a spin box): Ctrl+Z and Ctrl+Y
// there undo and redo the plan, as everywhere else in the window, instead of being taken by the
// field's own line of text, whose undo has nothing left to undo.
class UndoKeysToDocument : public QObject {
    Q_OBJECT

public:
    explicit UndoKeysToDocument(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace nvr::planner
