// SPDX-License-Identifier: MIT
#pragma once

#include <QDockWidget>

class QMainWindow;

namespace nvr::planner {

class NetworkEditor;
class NetworkResults;
class PlanDocument;

// The plan's network, prices and project beside the recorders, with what they come to, in a pane
// of the main window that Edit > Network and Bill (Ctrl+Shift+N) shows and hides. Its page
// scrolls as one, so that it fits small screens. Its fields are reached with Tab from the first,
// which the shortcut gives the focus: the window's Alt letters are all taken.
class NetworkDock : public QDockWidget {
    Q_OBJECT

public:
    // Docks itself on the right of `window`, hidden, and adds its action to the window's Edit
    // menu.
    NetworkDock(PlanDocument& document, QMainWindow& window);

    NetworkEditor& Editor() { return *m_editor; }
    NetworkResults& Results() { return *m_results; }

private:
    NetworkEditor* m_editor = nullptr;
    NetworkResults* m_results = nullptr;
};

} // namespace nvr::planner
