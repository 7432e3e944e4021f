// SPDX-License-Identifier: MIT
#include "tests/ui/GridView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "res/ControlIds.h"
#include "tests/support/ShownText.h"
#include "ui/CRPCDlg.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

// Reads the grid back from the window's widgets, looked up by control id, into a GridView that
// tests compare with GridModel::View, and prints both views when they differ. Each row's controls
// sit at a base id plus the row number, so kListBase holds row 0's list ids in GridColumn order
// and kReportIds holds the five result fields in the order of GridView::reports. FillResultFields
// writes marked texts into the same result fields, so a test can see which of them an action
// empties.
constexpr std::array<int, GridColumnCount> kListBase = {
    ControlId::ResolutionList, ControlId::QualityList, ControlId::FrameRateList,
    ControlId::AudioList};

constexpr std::array<int, 5> kReportIds = {ControlId::TotalPerHour, ControlId::TotalPerDay,
                                           ControlId::DiskSizeText, ControlId::FullRecordHours,
                                           ControlId::FullRecordDays};

// A control the dialog does not have reads as hidden, disabled, unchecked and without entries,
// instead of failing.
struct Reader {
    const CRPCDlg& dialog;

    const QWidget* Control(int id) const { return dialog.ControlWidget(id); }
    bool Shown(int id) const {
        const QWidget* widget = Control(id);
        // isVisibleTo judges the widget against its ancestors up to the window, so the answer does
        // not depend on whether the window itself is on screen.
        return widget != nullptr && widget->isVisibleTo(dialog.Window());
    }
    bool Enabled(int id) const {
        const QWidget* widget = Control(id);
        return widget != nullptr && widget->isEnabled();
    }
    bool Checked(int id) const {
        const auto* button = qobject_cast<const QAbstractButton*>(Control(id));
        return button != nullptr && button->isChecked();
    }
    QString Text(int id) const { return ShownText(Control(id)); }
    QStringList Entries(int id) const {
        QStringList entries;
        // Only a combo box has entries; any other widget gives an empty list.
        if (const auto* list = qobject_cast<const QComboBox*>(Control(id))) {
            for (int i = 0; i < list->count(); ++i) {
                entries << list->itemText(i);
            }
        }
        return entries;
    }
};

const char* Flag(bool on, const char* yes, const char* no) {
    return on ? yes : no;
}

} // namespace

GridView ReadGrid(const CRPCDlg& dialog) {
    const Reader read{dialog};
    GridView view;
    for (int i = 0; i < 3; ++i) {
        view.channelButtons[static_cast<std::size_t>(i)] =
            read.Checked(ControlId::FourChannels + i);
    }
    for (int row = 0; row < kGridRowCount; ++row) {
        GridRowView& out = view.rows[static_cast<std::size_t>(row)];
        out.labelShown = read.Shown(ControlId::ChannelLabel + row);
        for (std::size_t column = 0; column < GridColumnCount; ++column) {
            // For example, the frame-rate list of row 3 has the id FrameRateList + 3.
            const int id = kListBase[column] + row;
            out.listShown[column] = read.Shown(id);
            out.listEnabled[column] = read.Enabled(id);
            out.choice[column] = read.Text(id);
        }
        out.frameRates = read.Entries(ControlId::FrameRateList + row);
        // The ALL row has no box or result fields; its flags and texts keep their defaults, as in
        // GridModel::View, so == still compares it.
        if (row == kAllRow) {
            continue;
        }
        out.boxShown = read.Shown(ControlId::EnableBox + row);
        out.boxEnabled = read.Enabled(ControlId::EnableBox + row);
        out.boxChecked = read.Checked(ControlId::EnableBox + row);
        out.perHourShown = read.Shown(ControlId::DataPerHour + row);
        out.perDayShown = read.Shown(ControlId::DataPerDay + row);
        out.perHour = read.Text(ControlId::DataPerHour + row);
        out.perDay = read.Text(ControlId::DataPerDay + row);
    }
    for (std::size_t i = 0; i < kReportIds.size(); ++i) {
        view.reports[i] = read.Text(kReportIds[i]);
    }
    return view;
}

void FillResultFields(CRPCDlg& dialog, const QString& tag) {
    for (int row = 0; row < kChannelRowCount; ++row) {
        // These formats match GridModel::SetResults, so a model given the same tag expects exactly
        // these texts.
        dialog.GetDlgItem(ControlId::DataPerHour + row)->SetText(tag + " h" + QString::number(row));
        dialog.GetDlgItem(ControlId::DataPerDay + row)->SetText(tag + " d" + QString::number(row));
    }
    for (std::size_t i = 0; i < kReportIds.size(); ++i) {
        dialog.GetDlgItem(kReportIds[i])->SetText(tag + " r" + QString::number(i));
    }
}

std::ostream& operator<<(std::ostream& out, const GridRowView& row) {
    out << Flag(row.labelShown, "label", "-") << " box:" << Flag(row.boxShown, "shown", "hidden")
        << '/' << Flag(row.boxEnabled, "enabled", "disabled") << '/'
        << Flag(row.boxChecked, "checked", "clear") << " lists:";
    for (std::size_t column = 0; column < GridColumnCount; ++column) {
        // Each list prints as S or h for shown or hidden, E or d for enabled or disabled, then its
        // choice in quotes, for example SE"1920x1080".
        out << ' ' << Flag(row.listShown[column], "S", "h")
            << Flag(row.listEnabled[column], "E", "d") << '"' << row.choice[column].toStdString()
            << '"';
    }
    out << " rates:[" << row.frameRates.join(',').toStdString()
        << "] hour:" << Flag(row.perHourShown, "shown", "hidden") << '"'
        << row.perHour.toStdString() << "\" day:" << Flag(row.perDayShown, "shown", "hidden") << '"'
        << row.perDay.toStdString() << '"';
    return out;
}

std::ostream& operator<<(std::ostream& out, const GridView& view) {
    // The three button flags print as digits, for example 010 when only 8CH is checked.
    out << "\n  channel buttons " << view.channelButtons[0] << view.channelButtons[1]
        << view.channelButtons[2] << " reports";
    for (const QString& report : view.reports) {
        out << " \"" << report.toStdString() << '"';
    }
    for (std::size_t row = 0; row < view.rows.size(); ++row) {
        out << "\n  row " << row << ": " << view.rows[row];
    }
    return out;
}
