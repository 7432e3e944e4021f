// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small helpers shared by the planner's tests.
namespace nvr::planner::test {

// Figures of one camera worked out by hand from the bit-rate tables: MB per hour is
// (kbit/s x 450 + 28800 with audio) / 1024, GB per day that x 24 / 1024.
// 1920x1080 Highest 30 fps with audio, up to 8 channels: 9600 kbit/s.
inline const QString kFullHdHighestMBPerHour = QStringLiteral("4246.88");
inline const QString kFullHdHighestGBPerDay = QStringLiteral("99.54");
// 1920x1080 Lowest 30 fps with audio: 4000 kbit/s.
inline const QString kFullHdLowestMBPerHour = QStringLiteral("1785.94");
// 1280x720 at 30 fps with audio, any quality: 4500 kbit/s.
inline const QString kHdMBPerHour = QStringLiteral("2005.66");

inline bool WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

inline QByteArray ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace nvr::planner::test
