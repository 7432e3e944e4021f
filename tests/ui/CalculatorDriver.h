// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include <QString>

#include "ui/CRPCDlg.h"

class QWidget;

// Drives the calculator window the way a user does, with mouse clicks, list choices and typing on
// its real widgets, and reads back what the window shows.
class CalculatorDriver {
public:
    enum class Press { Mouse, Space };

    // The result texts of the window, read from the widgets.
    struct Results {
        std::array<QString, nvr::res::kChannelRowCount> perHour;
        std::array<QString, nvr::res::kChannelRowCount> perDay;
        std::array<bool, nvr::res::kChannelRowCount>
            rowShown{}; // both result fields of the row shown
        QString totalPerHour;
        QString totalPerDay;
        QString diskSize;
        QString hours;
        QString days;

        bool operator==(const Results&) const = default;
    };

    CalculatorDriver(); // the window as it opens, shown
    ~CalculatorDriver();

    CRPCDlg& Dialog() { return m_dialog; }
    QWidget* Control(int id) const;

    void Click(int id);
    // Opens the drop-down list `id` and clicks its entry `entry`.
    void Choose(int id, const QString& entry);
    // Replaces the custom-size field's text, typed key by key, or committed by the input method
    // where the keyboard has no key for it (non-Latin text, emoji).
    void TypeCustomSize(const QString& text);
    void PressCalculate(Press how);

    Results Read() const;
    // Every control of the window but the result fields, as a user sees it: shown, enabled,
    // checked, text, list entries and selection.
    std::vector<std::string> OtherControls() const;

private:
    CRPCDlg m_dialog;
};

std::ostream& operator<<(std::ostream& out, const CalculatorDriver::Results& results);
std::ostream& operator<<(std::ostream& out, CalculatorDriver::Press how);
