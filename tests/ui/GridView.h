// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <ostream>

#include <QString>
#include <QStringList>

class CRPCDlg;
class QWidget;

// What a user can see of the channel grid, read from the window's widgets (never from the
// dialog's members), so that a test can compare a whole window against what it expects.

// The four lists of a grid row, in the order the row shows them.
enum GridColumn { Resolution, Quality, FrameRate, Audio, GridColumnCount };

struct GridRowView {
    bool labelShown = false;
    bool boxShown = false;
    bool boxEnabled = false;
    bool boxChecked = false;
    std::array<bool, GridColumnCount> listShown{};
    std::array<bool, GridColumnCount> listEnabled{};
    std::array<QString, GridColumnCount> choice{}; // selected entry, empty for none
    QStringList frameRates;                        // entries of the frame-rate list
    bool perHourShown = false;
    bool perDayShown = false;
    QString perHour;
    QString perDay;

    bool operator==(const GridRowView&) const = default;
};

// Rows 0 to 15 are the channel rows, row 16 the ALL row (it has no box and no result fields).
struct GridView {
    std::array<bool, 3> channelButtons{}; // "4CH", "8CH", "16CH" checked
    std::array<GridRowView, 17> rows{};
    std::array<QString, 5> reports{}; // totals per hour and day, disk size, hours, days

    bool operator==(const GridView&) const = default;
};

GridView ReadGrid(const CRPCDlg& dialog);

// Puts a text of its own into every result field, as a Calculate command would, so that a test
// sees which fields an action empties: "<tag> h<row>", "<tag> d<row>" and "<tag> r0" to "r4".
void FillResultFields(CRPCDlg& dialog, const QString& tag);

// One line per row, so that a failed comparison points at the rows that differ.
std::ostream& operator<<(std::ostream& out, const GridRowView& row);
std::ostream& operator<<(std::ostream& out, const GridView& view);
