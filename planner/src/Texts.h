// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

// Conversions between the plan library's UTF-8 texts and Qt's, in one place.
namespace nvr::planner {

inline QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

inline QStringList ToQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        list << ToQString(text);
    }
    return list;
}

// Hours per day and other plain figures without trailing zeros: "24", "7.5".
inline QString FigureText(double value) {
    return QString::number(value, 'g', 6);
}

} // namespace nvr::planner
