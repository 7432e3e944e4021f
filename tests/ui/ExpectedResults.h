// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "tests/ui/CalculatorDriver.h"

// Builders for the result texts a test expects the window to show.
namespace expected {

using Results = CalculatorDriver::Results;

// Rows 0 to count - 1 shown with these texts; the rest hidden and empty; no report.
inline Results Rows(int count, const QString& perHour, const QString& perDay) {
    Results results;
    for (int row = 0; row < count; ++row) {
        const auto i = static_cast<std::size_t>(row);
        results.perHour[i] = perHour;
        results.perDay[i] = perDay;
        results.rowShown[i] = true;
    }
    return results;
}

inline Results WithReport(Results results, const QString& totalPerHour, const QString& totalPerDay,
                          const QString& diskSize, const QString& hours, const QString& days) {
    results.totalPerHour = totalPerHour;
    results.totalPerDay = totalPerDay;
    results.diskSize = diskSize;
    results.hours = hours;
    results.days = days;
    return results;
}

inline Results WithRow(Results results, int row, const QString& perHour, const QString& perDay,
                       bool shown = true) {
    const auto i = static_cast<std::size_t>(row);
    results.perHour[i] = perHour;
    results.perDay[i] = perDay;
    results.rowShown[i] = shown;
    return results;
}

// The eight rows the window opens with, at "1920x1080", "Highest", "30", "ON".
inline Results StartUpRows() {
    return Rows(8, "4246.88", "99.54");
}

// Their totals (33975 MB per hour) with the disk size the window opens with, "2 TB".
inline Results StartUpResults() {
    return WithReport(StartUpRows(), "33975.00", "796.29", "2 TB", "60.28 Hour", " 2.51 Day");
}

} // namespace expected
