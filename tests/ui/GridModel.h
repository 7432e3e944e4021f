// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "tests/ui/GridView.h"

// An independent model of the channel grid, written from the grid's rules rather than from the
// window's code: which rows are in use, each row switched on or off, each row's resolution,
// quality, frame-rate text and audio, the ALL row, and the result texts. It starts in the state
// the window first shows.
class GridModel {
public:
    static constexpr int kAll = 16;

    GridModel();

    // The user's actions. Rows are 0 to 15, or kAll for the ALL row's lists.
    void ClickChannelButton(int button); // 0 "4CH", 1 "8CH", 2 "16CH"
    void ClickEnableBox(int row);
    void PickResolution(int row, int position);
    void PickQuality(int row, int position);
    void PickFrameRate(int row, int position);
    void PickAudio(int row, int position);
    // What the Calculate command leaves in the result fields, as far as the grid is concerned.
    void SetResults(const QString& text);

    int ChannelCount() const { return m_channelCount; }
    bool InUse(int row) const { return row == kAll || row < m_channelCount; }
    bool SwitchedOn(int row) const { return m_rows[Index(row)].on; }
    const QStringList& FrameRates(int row) const { return m_rows[Index(row)].frameRates; }

    GridView View() const;

    static const QStringList& AllFrameRates();
    static const QStringList& FrameRatesFor(int resolution);

private:
    struct Row {
        bool on = true;
        int resolution = 0;
        int quality = 0;
        int audio = -1;
        QStringList frameRates; // what the frame-rate list holds
        QString frameRate;      // its selected entry, empty for none
        QString perHour;
        QString perDay;
    };

    static std::size_t Index(int row) { return static_cast<std::size_t>(row); }
    void Refill(Row& row) const;
    // A choice copied by position: in the ALL row it reaches every row in use.
    void Pick(int Row::*column, int row, int position);

    int m_channelCount = 8;
    int m_button = 1;
    std::array<Row, 17> m_rows{};
    std::array<QString, 5> m_reports{};
};
