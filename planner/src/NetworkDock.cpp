// SPDX-License-Identifier: MIT
#include "NetworkDock.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

#include "NetworkEditor.h"
#include "NetworkResults.h"

namespace nvr::planner {

NetworkDock::NetworkDock(PlanDocument& document, QMainWindow& window)
    : QDockWidget(tr("Network and Bill"), &window) {
    // QMainWindow's saveState() and restoreState() tell dock widgets apart by their object names.
    setObjectName(QStringLiteral("Network and Bill"));
    auto* scroll = new QScrollArea(this);
    // The page is sized to the pane, and scroll bars appear only where the page's minimum size
    // does not fit.
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(tr("Network and bill"));
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(scroll);
    auto* layout = new QVBoxLayout(page);
    m_editor = new NetworkEditor(document, page);
    m_results = new NetworkResults(document, page);
    layout->addWidget(m_editor);
    layout->addWidget(m_results);
    layout->addStretch(1);
    scroll->setWidget(page);
    setWidget(scroll);
    window.addDockWidget(Qt::RightDockWidgetArea, this);
    // Docked, but hidden until the action below shows it.
    hide();

    // The dock's toggle action is checked while the pane shows, so both the menu entry and the
    // shortcut show and hide it.
    QAction* show = toggleViewAction();
    show->setText(tr("&Network and Bill"));
    show->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // At the end of the Edit menu: the window's menus stay File, Edit and Help.
    for (QAction* menu : window.menuBar()->actions()) {
        // Menus are matched by their text without the '&' against the translated word, so the
        // entry goes into every menu titled Edit, and into none if there is none.
        if (menu->menu() != nullptr && QString(menu->text()).remove('&') == tr("Edit")) {
            menu->menu()->addSeparator();
            menu->menu()->addAction(show);
        }
    }
    // Shown, its first field takes the focus, so the keyboard starts there.
    connect(show, &QAction::triggered, this, [this](bool shown) {
        if (shown) {
            m_editor->FocusFirstField();
        }
    });
}

} // namespace nvr::planner
