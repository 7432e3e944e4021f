// SPDX-License-Identifier: MIT
#include "tests/ui/GridModel.h"

#include "tests/ui/ListTexts.h"

namespace {

// Mirrors the grid's rules so that a test can predict, action by action, the GridView that
// ReadGrid should find. Rows store positions into the ListTexts lists plus frame-rate texts, and
// View turns them back into shown texts and flags. ClickChannelButton sets which rows are in use
// and resets them, the Pick methods change one row or, from the ALL row, every row in use, and
// SetResults fills texts that the next channel click clears. kAudioOn is the position of "ON" in
// ListTexts::Audio.
constexpr int kAudioOn = 1;

// An out-of-range position reads as an empty choice, so a row left at audio -1 shows no selected
// entry.
QString Entry(const QStringList& entries, int position) {
    return position >= 0 && position < entries.size() ? entries[position] : QString();
}

} // namespace

const QStringList& GridModel::AllFrameRates() {
    return ListTexts::FullFrameRates;
}

const QStringList& GridModel::FrameRatesFor(int resolution) {
    // 1280x720, 640x480 and 704x480 cannot record at 3 or 2 frames per second.
    const bool limited = resolution == 1 || resolution == 3 || resolution == 4;
    return limited ? ListTexts::ShortFrameRates : ListTexts::FullFrameRates;
}

// m_channelCount starts at 8, so the click below resets rows 0 to 7 and the ALL row, while rows 8
// to 15 keep audio -1, an empty frame-rate list and no frame rate.
GridModel::GridModel() {
    // Start-up puts 8 rows in use; rows 8 to 15 have only had their lists filled.
    for (std::size_t row = 8; row < 16; ++row) {
        m_rows[row].audio = -1;
    }
    ClickChannelButton(1);
}

void GridModel::Refill(Row& row) const {
    row.frameRates = FrameRatesFor(row.resolution);
    row.frameRate = row.frameRates.front();
}

void GridModel::ClickChannelButton(int button) {
    static constexpr std::array<int, 3> kCounts = {4, 8, 16};
    m_button = button;
    // button indexes kCounts directly and must be 0, 1 or 2; for example, 0 leaves 4 rows in use.
    m_channelCount = kCounts[static_cast<std::size_t>(button)];
    for (int row = 0; row <= kAll; ++row) {
        Row& r = m_rows[Index(row)];
        if (InUse(row)) {
            r.on = true;
            r.resolution = 0;
            r.quality = 0;
            r.audio = kAudioOn;
            Refill(r);
        }
        if (row != kAll) {
            r.perHour.clear();
            r.perDay.clear();
        }
    }
    for (QString& report : m_reports) {
        report.clear();
    }
}

void GridModel::ClickEnableBox(int row) {
    Row& r = m_rows[Index(row)];
    r.on = !r.on;
}

void GridModel::PickResolution(int row, int position) {
    m_rows[Index(row)].resolution = position;
    Refill(m_rows[Index(row)]);
    if (row != kAll) {
        return;
    }
    // Copying from ALL refills every row in use, switched off or not, so each one also drops back
    // to its first frame rate.
    for (int i = 0; i < m_channelCount; ++i) {
        m_rows[Index(i)].resolution = position;
        Refill(m_rows[Index(i)]);
    }
}

void GridModel::PickQuality(int row, int position) {
    Pick(&Row::quality, row, position);
}

void GridModel::PickFrameRate(int row, int position) {
    const QString rate = m_rows[Index(row)].frameRates[position];
    m_rows[Index(row)].frameRate = rate;
    if (row != kAll) {
        return;
    }
    // Copied by its text; a row whose resolution does not offer it gets its first rate.
    for (int i = 0; i < m_channelCount; ++i) {
        Row& r = m_rows[Index(i)];
        // Example: ALL at 1920x1080 picks "3"; a row at 1280x720 holds the short list, has no "3"
        // and falls back to "30".
        r.frameRate =
            r.frameRates.contains(rate, Qt::CaseInsensitive) ? rate : r.frameRates.front();
    }
}

void GridModel::PickAudio(int row, int position) {
    Pick(&Row::audio, row, position);
}

void GridModel::Pick(int Row::*column, int row, int position) {
    m_rows[Index(row)].*column = position;
    if (row == kAll) {
        for (int i = 0; i < m_channelCount; ++i) {
            m_rows[Index(i)].*column = position;
        }
    }
}

void GridModel::SetResults(const QString& text) {
    for (int row = 0; row < kAll; ++row) {
        // These are the same texts FillResultFields writes: text "t" gives row 3 "t h3" and "t
        // d3", and the reports "t r0" to "t r4".
        m_rows[Index(row)].perHour = text + " h" + QString::number(row);
        m_rows[Index(row)].perDay = text + " d" + QString::number(row);
    }
    for (std::size_t i = 0; i < m_reports.size(); ++i) {
        m_reports[i] = text + " r" + QString::number(i);
    }
}

GridView GridModel::View() const {
    GridView view;
    view.channelButtons[static_cast<std::size_t>(m_button)] = true;
    view.reports = m_reports;
    for (int row = 0; row <= kAll; ++row) {
        const Row& r = m_rows[Index(row)];
        GridRowView& out = view.rows[Index(row)];
        const bool inUse = InUse(row);
        out.labelShown = inUse;
        out.listShown.fill(inUse);
        // A switched-off row's lists stay disabled while it is hidden.
        out.listEnabled.fill(row == kAll || r.on);
        out.choice = {Entry(ListTexts::Resolutions, r.resolution),
                      Entry(ListTexts::Qualities, r.quality), r.frameRate,
                      Entry(ListTexts::Audio, r.audio)};
        out.frameRates = r.frameRates;
        if (row == kAll) {
            continue;
        }
        out.boxShown = inUse;
        // A channel row's box is expected to be enabled even when the row is out of use and its
        // box is hidden.
        out.boxEnabled = true;
        out.boxChecked = r.on;
        out.perHourShown = inUse && r.on;
        out.perDayShown = inUse && r.on;
        out.perHour = r.perHour;
        out.perDay = r.perDay;
    }
    return view;
}
