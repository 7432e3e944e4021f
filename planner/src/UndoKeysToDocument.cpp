// SPDX-License-Identifier: MIT
#include "UndoKeysToDocument.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace nvr::planner {

bool UndoKeysToDocument::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* keys = static_cast<QKeyEvent*>(event);
        // Left unaccepted, the keys go on to the window's Undo and Redo commands.
        if (keys->matches(QKeySequence::Undo) || keys->matches(QKeySequence::Redo) ||
            keys->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nvr::planner
