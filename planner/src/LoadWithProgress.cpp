// SPDX-License-Identifier: MIT
#include "LoadWithProgress.h"

#include <memory>
#include <utility>

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "HoldInput.h"

namespace nvr::planner {

std::optional<LoadedPlan> LoadWithProgress(QWidget& window, const QString& path,
                                           std::chrono::milliseconds progressAfter) {
    // Shared with the load, which may outlive this call when it is cancelled.
    auto progress = std::make_shared<LoadProgress>();
    QFutureWatcher<std::optional<LoadedPlan>> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([path, progress] { return LoadPlan(path, *progress); }));

    QProgressDialog dialog(QObject::tr("Opening %1...").arg(QFileInfo(path).fileName()),
                           QObject::tr("Cancel"), 0, 0, &window);
    dialog.setWindowTitle(QObject::tr("Opening the plan"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(static_cast<int>(progressAfter.count()));
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&loop, &progress] {
        progress->cancelled = true;
        loop.quit();
    });
    // The bar follows the recorders evaluated; it is busy while the file is read.
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&dialog, &progress] {
        if (const std::size_t recorders = progress->recorders; recorders > 0) {
            dialog.setMaximum(static_cast<int>(recorders));
            dialog.setValue(static_cast<int>(progress->evaluated.load()));
        }
    });
    // The window goes on painting; what the user does in it waits for the plan.
    const HoldInput hold(window);
    // Starts the dialog's count to its showing.
    dialog.setValue(0);
    tick.start();
    if (!watcher.isFinished()) {
        loop.exec();
    }
    // Cancelled, or left for the program's end: the load is told to stop, and not waited for.
    if (progress->cancelled || !watcher.isFinished()) {
        progress->cancelled = true;
        return std::nullopt;
    }
    return watcher.future().takeResult();
}

} // namespace nvr::planner
