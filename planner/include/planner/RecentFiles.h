// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace nvr::planner {

// The plan files opened or saved last, newest first, kept in the user's settings.
class RecentFiles {
public:
    static constexpr int kMax = 8;

    QStringList Files() const;
    void Add(const QString& path);
    void Remove(const QString& path);
};

} // namespace nvr::planner
