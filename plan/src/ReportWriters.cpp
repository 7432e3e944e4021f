// SPDX-License-Identifier: MIT
#include "plan/ReportWriters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <csv.h>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <vector>

#include "CameraSettingsJson.h"
#include "CoreCalls.h"
#include "JsonStream.h"
#include "plan/Capacity.h"
#include "plan/Layout.h"
#include "plan/ModelFactors.h"
#include "plan/PlanError.h"
#include "plan/RecordingTime.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"
#include "plan/TerminalColumns.h"

namespace nvr::plan {

namespace {

// The window's texts carry blanks on the left to fill five characters; a spreadsheet's cell or a
// table's column aligns them itself.
std::string_view Trimmed(std::string_view text) {
    // Only spaces count as blanks, not tabs. An empty or all-blank text gives an empty view, so "
    // 2.51" becomes "2.51" and "   " becomes "".
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The number part of "60.28 Hour" or " 2.51 Day".
std::string_view NumberPart(std::string_view text) {
    // Cuts at the first space after the first non-blank, then trims. For " 2.51 Day" the number
    // starts at 1 and the space after it is at 5, so substr(0, 5) is " 2.51" and the result is
    // "2.51". A text with no space after its number keeps all of it; an all-blank text gives "".
    return Trimmed(text.substr(0, text.find(' ', text.find_first_not_of(' '))));
}

// Shortest text that reads back as the same double: 24, 12.5.
std::string Shortest(double value) {
    // std::to_chars with no format gives the shortest round-trip form, such as "24" for 24.0 or
    // "12.5". 32 characters hold the longest such form of a double.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// A table rate has no codec of its own.
std::string_view CodecShown(const Camera& camera) {
    // Table rates come from the core's figures, so their cell and column show nothing rather than
    // the camera's codec setting.
    return camera.source == RateSource::Table ? std::string_view() : CodecName(camera.codec);
}

// "continuous", "motion 35%", "schedule 54%": the mode and, where it is not all of the camera's
// hours, the share of the week's hours it records; "+2nd" for a second stream.
std::string RecordingShown(const CameraResult& camera) {
    // The mode's name, then the rounded share of the week's hours for any mode other than
    // continuous. A recordedShare of 0.3452 gives 34.52, and lround makes it "35", so the text is
    // "motion 35%". A second stream adds " +2nd" whatever the mode.
    const Camera& settings = camera.settings;
    std::string text(RecordingName(settings.recording));
    if (settings.recording != Recording::Continuous) {
        text +=
            ' ' + std::to_string(static_cast<int>(std::lround(camera.recordedShare * 100.0))) + '%';
    }
    if (settings.secondStream) {
        text += " +2nd";
    }
    return text;
}

std::string_view YesNo(bool value) {
    return value ? "yes" : "no";
}

std::string_view OnOff(bool value) {
    return value ? "on" : "off";
}

// "none" stands for an absent label, both in the text table and in the CSV smallest_disk cell.
std::string LabelOrNone(const std::optional<std::string>& label) {
    return label ? *label : "none";
}

// "none" stands for an absent count, as in the disks_needed cell when no array within the bays
// holds the need.
std::string CountOrNone(const std::optional<int>& count) {
    return count ? std::to_string(*count) : "none";
}

// The broken limits' fields, "limits.cameras;limits.bays", empty when none is broken.
std::string BrokenLimits(const RecorderResult& recorder) {
    // A separator goes before each field but the first, and the fields keep the order of
    // recorder.limits. Two broken limits give "limits.cameras;limits.bays"; none gives "", which
    // leaves the limits_broken cell empty.
    std::string fields;
    for (const LimitCheck& limit : recorder.limits) {
        if (limit.broken) {
            fields += fields.empty() ? "" : ";";
            fields += limit.field;
        }
    }
    return fields;
}

// The shortest form of the number, a space, then the sign: 12.5 gives "12.5 %".
std::string Percent(double percent) {
    return Shortest(percent) + " %";
}

// The JSON report's numbers are in the units of its texts, converted by the one rule the core has.
double GB(PlanKB kb) {
    // Uses the same KB-to-GB conversion as the texts, so a JSON number and its text agree.
    return core_calls::GBFromKB(static_cast<double>(kb));
}

double GBOfBytes(std::uint64_t bytes) {
    // Whole KB first: integer division drops any part of a KB before the conversion to GB.
    return GB(bytes / kBytesPerKB);
}

// The CSV report's columns, named in its header.
constexpr std::array<std::string_view, 64> kCsvColumns = {"kind",
                                                          "recorder",
                                                          "recorder_name",
                                                          "camera",
                                                          "camera_name",
                                                          "enabled",
                                                          "resolution",
                                                          "quality",
                                                          "frame_rate",
                                                          "audio",
                                                          "hours_per_day",
                                                          "mb_per_hour",
                                                          "gb_per_day",
                                                          "mbit_per_second",
                                                          "disk",
                                                          "disks",
                                                          "layout",
                                                          "groups",
                                                          "hot_spares",
                                                          "bays",
                                                          "raw_gb",
                                                          "usable_gb",
                                                          "usable_tb",
                                                          "usable_tib",
                                                          "reserve_gb",
                                                          "recordable_gb",
                                                          "hours_until_full",
                                                          "days_until_full",
                                                          "retention_days",
                                                          "margin_percent",
                                                          "needed_gb",
                                                          "retention_met",
                                                          "smallest_disk",
                                                          "disks_needed",
                                                          "limits_broken",
                                                          "recorders_needed",
                                                          "capacity_rule",
                                                          "source",
                                                          "codec",
                                                          "recording",
                                                          "second_stream",
                                                          "average_mbit_per_second",
                                                          "busiest_day_gb",
                                                          "outgoing_mbit_per_second",
                                                          "disk_write_mb_per_second",
                                                          "link",
                                                          "behind",
                                                          "capacity_mbit_per_second",
                                                          "cameras_behind",
                                                          "recording_mbit_per_second",
                                                          "viewing_mbit_per_second",
                                                          "load_mbit_per_second",
                                                          "allowed_mbit_per_second",
                                                          "over_limit",
                                                          "poe_standard",
                                                          "poe_budget_w",
                                                          "poe_used_w",
                                                          "poe_port_faults",
                                                          "item",
                                                          "quantity",
                                                          "unit_price",
                                                          "line_price",
                                                          "currency",
                                                          "model_name"};

// The position of a column by its name; a name not in the header does not compile.
consteval std::size_t CsvColumn(std::string_view name) {
    // consteval makes every call a constant expression, so reaching the throw fails the build. A
    // misspelt column name is caught at compile time and never costs a run.
    const auto found = std::find(kCsvColumns.begin(), kCsvColumns.end(), name);
    if (found == kCsvColumns.end()) {
        throw "not a column of the CSV report";
    }
    return static_cast<std::size_t>(found - kCsvColumns.begin());
}

// The commas of a row's run of empty cells, copied at once instead of one by one.
constexpr auto kCommas = [] {
    // One comma for each column. SkipTo never needs more commas than there are columns, so one
    // std::copy_n from this array covers any run of empty cells.
    std::array<char, kCsvColumns.size()> commas{};
    commas.fill(',');
    return commas;
}();

// Rows of CSV, built cell by cell into one buffer, without a string for every cell.
class CsvRows {
public:
    // Writes the names as Plain cells in the order of kCsvColumns. After the last name m_column
    // equals the column count, so End adds only the line break.
    void Header() {
        for (const std::string_view name : kCsvColumns) {
            Plain(name);
        }
        End();
    }

    // A cell whose text is the program's own and never holds a comma, quote or line break.
    void Plain(std::string_view text) {
        // One more byte than the text, for the comma Separate may put before it.
        char* out = Separate(Room(text.size() + 1));
        out = std::copy(text.begin(), text.end(), out);
        Written(out);
    }
    // Row and camera positions, counts and quantities are written this way, with no leading zeros
    // and no separators.
    void Number(std::size_t value) {
        Chars([value](char* first, char* last) { return std::to_chars(first, last, value); });
    }
    // A bit rate in Mbit/s, as MbitText writes it.
    void Mbit(double mbitPerSecond) {
        // Uses the core's fixed-point writer with kMbitDecimals, so the cell matches the text
        // report's Mbit/s figures.
        Chars([mbitPerSecond](char* first, char* last) {
            return core_calls::FixedChars(first, last, mbitPerSecond, kMbitDecimals);
        });
    }
    // The shortest text that reads back as the same number, as Shortest writes it.
    void ShortestNumber(double value) {
        Chars([value](char* first, char* last) { return std::to_chars(first, last, value); });
    }
    // A text of the plan's author, quoted as RFC 4180 asks. A spreadsheet takes a cell that
    // begins with =, +, -, @, a tab or a carriage return for a formula, quoted or not; a single
    // quote before it keeps it text, as OWASP's advice on CSV injection has it.
    void Quoted(const std::string& text) {
        // Only the first character is checked, and an empty text never counts as a formula.
        // "=SUM(A1)" is written as the quoted cell "'=SUM(A1)", while "-" inside a name elsewhere
        // is left alone.
        const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) !=
                                                  std::string_view::npos;
        if (formula) {
            QuotedCell("'" + text);
        } else {
            QuotedCell(text);
        }
    }
    // Empty cells up to, not including, column `column`.
    void SkipTo(std::size_t column) {
        // m_column counts the cells already written in the row. At a row's start SkipTo(5) writes
        // 4 commas, giving empty cells 0 to 4, and the next cell's own comma puts it at 5. After
        // two cells, SkipTo(5) writes 3 commas. A row already at or past the column is left as it
        // is and is never rewound.
        if (m_column < column) {
            // A comma before each cell but the row's first.
            const std::size_t commas = column - m_column - (m_column == 0 ? 1 : 0);
            char* out = Room(commas);
            Written(std::copy_n(kCommas.begin(), commas, out));
            m_column = column;
        }
    }
    void End() {
        // Fills the rest of the row with empty cells so every row has exactly the header's column
        // count. An empty row gets one comma fewer than the column count.
        SkipTo(kCsvColumns.size());
        // CRLF ends each row, the line break RFC 4180 names for CSV.
        char* out = Room(2);
        *out++ = '\r';
        *out++ = '\n';
        Written(out);
        // The next cell starts a new row, so Separate writes no comma before it.
        m_column = 0;
    }

    // A view into m_buffer. It holds only until the next cell is written, since Room may resize
    // the buffer, so Flush writes it out before any more rows are built.
    std::string_view Text() const { return {m_buffer.data(), m_used}; }
    // The rows written so far are taken; the next begins a new text.
    void Clear() { m_used = 0; }

private:
    // Room for `size` more characters after the rows written; the buffer is kept, and only
    // grows, so the rows after the first few need no allocation.
    char* Room(std::size_t size) {
        // The vector's size serves as the buffer's room and m_used as its written length. Bytes
        // past m_used are scratch space that the next cell overwrites.
        if (m_buffer.size() - m_used < size) [[unlikely]] {
            Grow(size);
        }
        // Each caller writes into this pointer and then hands the end to Written, which makes the
        // bytes part of the rows.
        return m_buffer.data() + m_used;
    }
    // Kept out of Room, which every cell calls, so that Room stays small enough to inline.
    void Grow(std::size_t size) { m_buffer.resize(std::max(m_buffer.size() * 2, m_used + size)); }
    // The rows now end at `end`, in the room Room gave.
    void Written(const char* end) { m_used = static_cast<std::size_t>(end - m_buffer.data()); }

    // Every cell but the row's first gets a comma before it. The count grows here, so SkipTo and
    // End know how far the row has come.
    char* Separate(char* out) {
        if (m_column > 0) {
            *out++ = ',';
        }
        ++m_column;
        return out;
    }

    void QuotedCell(std::string_view text) {
        // Every byte doubled and the two quotes at most.
        const std::size_t most = text.size() * 2 + 2;
        char* out = Separate(Room(most + 1));
        // csv_write quotes the text into `out` and returns the length it needed. The min keeps the
        // written end inside the room asked for.
        const std::size_t length = csv_write(out, most, text.data(), text.size());
        Written(out + std::min(length, most));
    }

    // What `write` writes with std::to_chars after the cell's comma: none of the numbers
    // written here is longer than kRoom.
    template <typename Write> void Chars(const Write& write) {
        // 64 characters hold any size_t or double that to_chars writes here.
        constexpr std::size_t kRoom = 64;
        char* out = Separate(Room(kRoom + 1));
        const std::to_chars_result result = write(out, out + kRoom);
        // If to_chars fails, its characters are dropped but the comma stays, so the cell is left
        // empty and the columns still line up.
        Written(result.ec == std::errc() ? result.ptr : out);
    }

    // Reset by End, advanced by Separate and SkipTo; the CSV column the next cell goes into.
    std::size_t m_column = 0;
    // End of the rows written so far; Clear sets it to zero without giving up the buffer.
    std::size_t m_used = 0;
    std::vector<char> m_buffer;
};

// The columns the rows that leave some empty go on at.
constexpr std::size_t MBPerHourColumn = CsvColumn("mb_per_hour");
// Each constant is checked against the header at compile time, so renaming a column without
// updating these fails the build.
constexpr std::size_t UsableGBColumn = CsvColumn("usable_gb");
constexpr std::size_t RecordableGBColumn = CsvColumn("recordable_gb");
constexpr std::size_t NeededGBColumn = CsvColumn("needed_gb");
constexpr std::size_t SourceColumn = CsvColumn("source");
constexpr std::size_t AverageColumn = CsvColumn("average_mbit_per_second");
constexpr std::size_t LimitsBrokenColumn = CsvColumn("limits_broken");
constexpr std::size_t CapacityRuleColumn = CsvColumn("capacity_rule");
constexpr std::size_t OutgoingColumn = CsvColumn("outgoing_mbit_per_second");
constexpr std::size_t LinkColumn = CsvColumn("link");
constexpr std::size_t OverLimitColumn = CsvColumn("over_limit");
constexpr std::size_t ItemColumn = CsvColumn("item");
constexpr std::size_t LinePriceColumn = CsvColumn("line_price");

void CsvTotals(CsvRows& rows, const Totals& totals) {
    // mb_per_hour, gb_per_day and mbit_per_second stand next to each other in kCsvColumns, so only
    // the first needs a SkipTo.
    rows.SkipTo(MBPerHourColumn);
    rows.Plain(Trimmed(totals.mbPerHourText));
    rows.Plain(Trimmed(totals.gbPerDayText));
    rows.Mbit(totals.mbitPerSecond);
}

// The average rate and the busiest day, in the last columns.
void CsvAverageAndBusiest(CsvRows& rows, const Totals& totals) {
    // average_mbit_per_second is directly followed by busiest_day_gb. busiestDay is set only when
    // the days' volumes differ; otherwise its cell stays empty.
    rows.SkipTo(AverageColumn);
    rows.Mbit(totals.averageMbitPerSecond);
    if (totals.busiestDay) {
        rows.Plain(std::string(DayName(*totals.busiestDay)) + " " +
                   std::string(Trimmed(totals.busiestDayGBText)));
    }
}

// A camera row writes its cells in header order from kind through hours_per_day, then jumps to
// source. The recorder and camera positions are 1-based, as the window counts them.
void CsvCamera(CsvRows& rows, const RecorderResult& recorder, const CameraResult& camera) {
    const Camera& settings = camera.settings;
    rows.Plain("camera");
    rows.Number(recorder.position + 1);
    rows.Quoted(recorder.name);
    rows.Number(camera.position + 1);
    rows.Quoted(camera.name);
    rows.Plain(YesNo(settings.enabled));
    rows.Plain(settings.resolution);
    rows.Plain(settings.quality);
    rows.Number(static_cast<std::size_t>(settings.frameRate));
    rows.Plain(OnOff(settings.audio));
    rows.ShortestNumber(settings.hoursPerDay);
    // A camera that is switched off has no figures. Its three rate cells stay empty and SkipTo
    // below fills them.
    if (settings.enabled) {
        rows.Plain(Trimmed(camera.mbPerHourText));
        rows.Plain(Trimmed(camera.gbPerDayText));
        rows.Mbit(camera.mbitPerSecond);
    }
    // Jumps over the storage, retention, limit and capacity-rule columns that only recorder rows
    // fill.
    rows.SkipTo(SourceColumn);
    rows.Plain(SourceName(settings.source));
    rows.Plain(CodecShown(settings));
    rows.Plain(RecordingName(settings.recording));
    rows.Plain(YesNo(settings.secondStream.has_value()));
    // average_mbit_per_second comes straight after second_stream, so no SkipTo is needed; it stays
    // empty for a camera that is off.
    if (settings.enabled) {
        rows.Mbit(camera.averageMbitPerSecond);
    }
    // model_name is the last column. An empty model leaves it to End, and a given one skips every
    // network and bill column before it.
    if (!settings.modelName.empty()) {
        rows.SkipTo(CsvColumn("model_name"));
        rows.Quoted(settings.modelName);
    }
    rows.End();
}

// Declared ahead because CsvRecorder, defined first, calls it.
void CsvRecorderTraffic(CsvRows& rows, const RecorderTraffic& traffic);

// A recorder row follows its cameras' rows. Its cells run in header order from disk through
// days_until_full, then the six retention cells, which stay empty when the recorder has no
// retention target.
void CsvRecorder(CsvRows& rows, const RecorderResult& recorder, const RecorderTraffic& traffic) {
    const Storage& storage = recorder.storage;
    rows.Plain("recorder");
    rows.Number(recorder.position + 1);
    rows.Quoted(recorder.name);
    CsvTotals(rows, recorder.totals);
    rows.Plain(recorder.diskText);
    rows.Number(static_cast<std::size_t>(storage.disks));
    rows.Plain(LayoutName(storage.layout));
    rows.Number(static_cast<std::size_t>(storage.groups));
    rows.Number(static_cast<std::size_t>(storage.hotSpares));
    rows.Number(static_cast<std::size_t>(recorder.capacity.bays));
    rows.Plain(Trimmed(recorder.rawGBText));
    rows.Plain(Trimmed(recorder.usableGBText));
    rows.Plain(Trimmed(recorder.usableTBText));
    rows.Plain(Trimmed(recorder.usableTiBText));
    rows.Plain(Trimmed(recorder.reserveGBText));
    rows.Plain(Trimmed(recorder.recordableGBText));
    // Nothing recording never fills the disks: no time at all.
    rows.Plain(recorder.recording ? NumberPart(recorder.hoursText) : "");
    rows.Plain(recorder.recording ? NumberPart(recorder.daysText) : "");
    if (const auto& retention = recorder.retention) {
        rows.ShortestNumber(retention->days);
        rows.ShortestNumber(retention->marginPercent);
        rows.Plain(Trimmed(retention->neededGBText));
        rows.Plain(YesNo(retention->met));
        // Left empty for storage of more than one disk, where the smallest-disk search is not
        // done, rather than "none".
        rows.Plain(SingleDisk(recorder.storage) ? LabelOrNone(retention->smallestLabel) : "");
        rows.Plain(CountOrNone(retention->disksNeeded));
    }
    // Also fills the retention cells when there is no target.
    rows.SkipTo(LimitsBrokenColumn);
    rows.Plain(BrokenLimits(recorder));
    rows.Number(static_cast<std::size_t>(recorder.recordersNeeded));
    rows.Plain(CapacityRuleName(recorder.rule));
    // The source through second_stream cells are camera-only and stay empty here.
    CsvAverageAndBusiest(rows, recorder.totals);
    CsvRecorderTraffic(rows, traffic);
    rows.End();
}

// outgoing_mbit_per_second and disk_write_mb_per_second stand together after busiest_day_gb, so
// they close the recorder row's figures.
void CsvRecorderTraffic(CsvRows& rows, const RecorderTraffic& traffic) {
    rows.SkipTo(OutgoingColumn);
    rows.Mbit(traffic.outgoingMbps);
    rows.Mbit(traffic.diskWriteMBps);
}

// A "link" row for each link and a "poe" row for each switch. Both put their name in the link
// column; a poe row puts its over-budget flag in over_limit and then fills the poe_ columns.
void CsvNetwork(CsvRows& rows, const NetworkResult& network) {
    for (const LinkLoad& link : network.links) {
        rows.Plain("link");
        rows.SkipTo(LinkColumn);
        rows.Quoted(link.name);
        rows.Quoted(link.behind);
        rows.Mbit(link.capacityMbps);
        rows.Number(static_cast<std::size_t>(link.cameras));
        rows.Mbit(link.recordingMbps);
        rows.Mbit(link.viewingMbps);
        rows.Mbit(link.loadMbps);
        rows.Mbit(link.allowedMbps);
        rows.Plain(YesNo(link.over));
        rows.End();
    }
    for (const SwitchPower& power : network.switches) {
        rows.Plain("poe");
        rows.SkipTo(LinkColumn);
        rows.Quoted(power.name);
        rows.SkipTo(OverLimitColumn);
        rows.Plain(YesNo(power.overBudget));
        rows.Plain(PoeStandardName(power.standard));
        // A switch with no budget given leaves poe_budget_w empty.
        rows.Plain(power.budgetWatts ? WattsText(*power.budgetWatts) : "");
        rows.Plain(WattsText(power.switchWatts));
        // Only the count of port faults goes into the CSV; the text and JSON reports list each
        // fault.
        rows.Number(power.portFaults.size());
        rows.End();
    }
}

// One "item" row for each line, with its kind and item in one quoted cell and an empty price cell
// for an unknown price. A closing "bill" row puts the total in line_price, or leaves it empty when
// the bill is not priced.
void CsvBill(CsvRows& rows, const Bill& bill) {
    for (const BillLine& line : bill.lines) {
        rows.Plain("item");
        rows.SkipTo(ItemColumn);
        rows.Quoted(line.kind + ": " + line.item);
        rows.Number(static_cast<std::size_t>(line.quantity));
        rows.Plain(line.unitPrice ? MoneyText(*line.unitPrice) : "");
        rows.Plain(line.linePrice ? MoneyText(*line.linePrice) : "");
        rows.Quoted(bill.currency);
        rows.End();
    }
    rows.Plain("bill");
    rows.SkipTo(LinePriceColumn);
    rows.Plain(bill.priced ? MoneyText(bill.total) : "");
    rows.Quoted(bill.currency);
    rows.End();
}

// A table whose columns are as wide as their widest cell, counted in the columns a terminal gives
// each character, so that a name of wide East Asian letters or of letters of more than one byte
// lines up; numbers are set flush right.
class TextTable {
public:
    // The list's length sets the table's column count, and each flag says whether that column is
    // set flush right. Widths start at 0 and grow with each cell.
    explicit TextTable(std::initializer_list<bool> rightAligned)
        : m_right(rightAligned.begin(), rightAligned.end()), m_widths(m_right.size(), 0) {}

    // A row of cells, one for each column, each copied from what the caller has.
    template <typename... Cells> void Add(const Cells&... cells) {
        (Cell(std::string_view(cells)), ...);
    }

    void Write(std::ostream& out, std::string_view indent) const {
        // The whole table in one text, written at once. Each row is laid down as spaces in one
        // piece and its cells copied into place. A cell's bytes may outnumber its columns (a wide
        // letter, a NUL), so a row's length in bytes is its cells' bytes, which lie together in
        // m_cells, plus each cell's fill up to its column's width, plus the gaps.
        const std::size_t width = m_right.size();
        // Two spaces between each pair of columns: three columns have four spaces of gaps.
        const std::size_t gaps = 2 * (width - 1);
        std::size_t tableWidth = 0;
        for (const std::size_t columnWidth : m_widths) {
            tableWidth += columnWidth;
        }
        std::string text;
        // The cells of a row lie together in m_ends, `width` at a time, so each row starts at a
        // multiple of `width`.
        for (std::size_t first = 0; first < m_ends.size(); first += width) {
            const std::size_t start = text.size();
            // The row's first cell starts where the previous row's last cell ended, or at 0 for
            // the first row.
            std::size_t cellStart = first == 0 ? 0 : m_ends[first - 1];
            std::size_t rowColumns = 0;
            for (std::size_t column = 0; column < width; ++column) {
                rowColumns += m_columns[first + column];
            }
            // The row is laid down as spaces first. With indent 2, column widths 10 and 5, and
            // cells "ab" and "xyz", the length is 2 + 2 + 15 - 5 + 5 = 19. That is the indent,
            // "ab" and 8 spaces of fill, the gap, then "xyz" and 2 spaces.
            text.append(indent.size() + gaps + tableWidth - rowColumns +
                            (m_ends[first + width - 1] - cellStart),
                        ' ');
            char* place = std::copy(indent.begin(), indent.end(), text.data() + start);
            for (std::size_t column = 0; column < width; ++column) {
                const std::size_t cellEnd = m_ends[first + column];
                const std::size_t fill = m_widths[column] - m_columns[first + column];
                // The gap goes before every column but the first. A right-aligned column's fill
                // comes before its text, so its numbers end at the same place.
                place += (column > 0 ? 2 : 0) + (m_right[column] ? fill : 0);
                place = std::copy(m_cells.data() + cellStart, m_cells.data() + cellEnd, place);
                // A left-aligned column's fill comes after its text, where the spaces already laid
                // down stand.
                place += m_right[column] ? 0 : fill;
                cellStart = cellEnd;
            }
            // Drops the trailing blanks a left-aligned last column leaves. If no non-blank lies in
            // this row, the search finds one in an earlier row (end < start), and the whole row,
            // indent included, is erased to an empty line.
            const std::size_t end = text.find_last_not_of(' ');
            text.erase(end == std::string::npos || end < start ? start : end + 1);
            text += '\n';
        }
        // One write for the whole table, however many rows it has.
        out << text;
    }

private:
    void Cell(std::string_view cell) {
        // Cells take their column from their count. Each Add must pass exactly one cell per
        // column, or every later row shifts.
        const std::size_t column = m_ends.size() % m_right.size();
        m_cells += cell;
        m_ends.push_back(m_cells.size());
        // Display columns, not bytes, set the widths. A wide letter takes two columns in one of
        // its bytes' places, and a letter of several bytes takes one column.
        m_columns.push_back(TerminalColumns(cell));
        m_widths[column] = std::max(m_widths[column], m_columns.back());
    }

    // Whether each column's cells stand to the right: a byte each, as std::vector<bool>'s bits
    // would cost a shift and a mask for every cell written.
    std::vector<unsigned char> m_right;
    std::vector<std::size_t> m_widths;  // of each column's widest cell
    std::string m_cells;                // every cell's bytes one after another, row by row
    std::vector<std::size_t> m_ends;    // where each cell ends in m_cells
    std::vector<std::size_t> m_columns; // of each cell, as a terminal shows it
};

void TextRecorder(std::ostream& out, const RecorderResult& recorder) {
    out << Visible(recorder.name) << ": " << ChannelsText(recorder.channels) << ", "
        << ArrayText(recorder.storage) << '\n';
    // Flush right only for the number columns: fps, Hours/day, MB/hour, GB/day and Mbit/s.
    TextTable cameras(
        {false, false, false, false, false, true, false, true, false, true, true, true});
    cameras.Add("Camera", "Source", "Resolution", "Codec", "Quality", "fps", "Audio", "Hours/day",
                "Recording", "MB/hour", "GB/day", "Mbit/s");
    for (const CameraResult& camera : recorder.cameras) {
        const Camera& settings = camera.settings;
        // A camera that is off shows "off" under Source and eleven empty cells, keeping the row at
        // twelve cells.
        if (!settings.enabled) {
            cameras.Add(CameraShown(camera), "off", "", "", "", "", "", "", "", "", "", "");
            continue;
        }
        cameras.Add(CameraShown(camera), SourceName(settings.source), settings.resolution,
                    CodecShown(settings), settings.quality, std::to_string(settings.frameRate),
                    OnOff(settings.audio), Shortest(settings.hoursPerDay), RecordingShown(camera),
                    camera.mbPerHourText, camera.gbPerDayText, MbitText(camera.mbitPerSecond));
    }
    // The window's texts keep their leading blanks; in a right-aligned column they line up with
    // the camera rows.
    cameras.Add("Total", "", "", "", "", "", "", "", "", recorder.totals.mbPerHourText,
                recorder.totals.gbPerDayText, MbitText(recorder.totals.mbitPerSecond));
    cameras.Write(out, "  ");

    // Strips the window's padding and adds the unit: "  500.00" becomes "500.00 GB".
    const auto gb = [](const std::string& text) { return std::string(Trimmed(text)) + " GB"; };
    // The disks across all groups: 2 groups of 4 disks give 8, shown as "8 disks of" the disk
    // size.
    const int disks = recorder.storage.groups * recorder.storage.disks;
    TextTable storage({false, false});
    // Shown only when the week's days differ, since busiestDay is set only then.
    if (recorder.totals.busiestDay) {
        storage.Add("Busiest day:", std::string(DayName(*recorder.totals.busiestDay)) + ", " +
                                        std::string(Trimmed(recorder.totals.busiestDayGBText)) +
                                        " GB (GB/day is the week's average)");
    }
    storage.Add("Raw capacity:", gb(recorder.rawGBText) + " (" + std::to_string(disks) +
                                     (disks == 1 ? " disk of " : " disks of ") + recorder.diskText +
                                     ")");
    storage.Add("Usable capacity:",
                gb(recorder.usableGBText) + " = " + std::string(Trimmed(recorder.usableTBText)) +
                    " TB = " + std::string(Trimmed(recorder.usableTiBText)) + " TiB");
    storage.Add("Reserve:", gb(recorder.reserveGBText) + " (" + ReserveMadeOfText(recorder) + ")");
    storage.Add("Recordable:", gb(recorder.recordableGBText));
    // With nothing recording, hoursText and daysText would be meaningless, so the line says the
    // disks never fill.
    storage.Add("Until full:", recorder.recording ? recorder.hoursText + ", " + recorder.daysText
                                                  : std::string("never: no camera is recording"));
    if (const auto& retention = recorder.retention) {
        // For 30 days and a 10 % margin the line reads "30 days + 10 % margin, needing V GB + M GB
        // = N GB: met" or ": NOT met". Without a margin only V and the verdict follow.
        std::string target = Shortest(retention->days) + " days";
        if (retention->marginPercent > 0.0) {
            target += " + " + Percent(retention->marginPercent) + " margin";
        }
        if (!recorder.recording) {
            target += ": nothing to keep, no camera is recording";
        } else {
            target += ", needing " + gb(retention->volumeGBText);
            if (retention->marginPercent > 0.0) {
                target += " + " + gb(retention->marginGBText) + " = " + gb(retention->neededGBText);
            }
            target += retention->met ? ": met" : ": NOT met";
        }
        storage.Add("Retention target:", target);
        if (recorder.recording) {
            // The smallest-disk search is done only for single-disk storage, so only such storage
            // gets this row.
            if (SingleDisk(recorder.storage)) {
                storage.Add("Smallest single disk:", LabelOrNone(retention->smallestLabel));
            }
            storage.Add("Array needed:", NeededArrayText(*retention));
        }
    }
    for (const LimitCheck& limit : recorder.limits) {
        // Shows the field after its first dot: "limits.cameras" gives "Limit cameras:". A field
        // without a dot gets npos + 1, which is 0, and shows whole.
        storage.Add("Limit " + limit.field.substr(limit.field.find('.') + 1) + ":",
                    limit.text + (limit.broken ? ": BROKEN" : ""));
    }
    // One recorder is the least ever needed, so the row appears only when some broken limit asks
    // for more.
    if (recorder.recordersNeeded > 1) {
        storage.Add("Recorders needed:", RecordersNeededText(recorder));
    }
    storage.Write(out, "  ");
}

void TextProject(std::ostream& out, const Project& project) {
    // Only the project's given texts become rows. A project with none writes nothing, since an
    // empty table writes an empty text.
    TextTable table({false, false});
    if (!project.name.empty()) {
        table.Add("Project:", Visible(project.name));
    }
    if (!project.customer.empty()) {
        table.Add("Customer:", Visible(project.customer));
    }
    if (!project.installer.empty()) {
        table.Add("Installer:", Visible(project.installer));
    }
    table.Write(out, "");
}

void TextNetwork(std::ostream& out, const NetworkResult& network) {
    out << "Network: " << Shortest(network.overheadPercent)
        << " % protocol overhead on every link; a link may carry "
        << Shortest(network.utilisationPercent) << " % of its capacity\n";
    TextTable links({false, false, true, true, true, true, true, false});
    links.Add("Link", "Behind", "Cameras", "Recording", "Viewing", "Load", "Allowed", "");
    for (const LinkLoad& link : network.links) {
        // Non-switch links are marked as uplinks, and an empty "behind" stands for the core.
        links.Add(Visible(link.name) + (link.isSwitch ? "" : " (uplink)"),
                  link.behind.empty() ? std::string("core") : Visible(link.behind),
                  std::to_string(link.cameras), MbitText(link.recordingMbps),
                  MbitText(link.viewingMbps), MbitText(link.loadMbps), MbitText(link.allowedMbps),
                  link.over ? "OVER" : "ok");
    }
    links.Write(out, "  ");
    // The details of each link over its limit follow the table, one line each, in the links'
    // order.
    for (const LinkLoad& link : network.links) {
        if (link.over) {
            out << "  " << Visible(link.name) << ": " << link.text << ": OVER ITS LIMIT\n";
        }
    }
    out << "Recorders (Mbit/s; disk writes in MB of 1024 x 1024 bytes a second)\n";
    TextTable traffic({false, true, true, true});
    traffic.Add("Recorder", "In", "Out", "Disk MB/s");
    for (const RecorderTraffic& recorder : network.recorders) {
        traffic.Add(Visible(recorder.name), MbitText(recorder.incomingMbps),
                    MbitText(recorder.outgoingMbps), MbitText(recorder.diskWriteMBps));
    }
    traffic.Write(out, "  ");
    // With no switches the PoE heading and table are left out.
    if (network.switches.empty()) {
        return;
    }
    out << "Power over Ethernet (W at the switch)\n";
    TextTable power({false, false, true, true, true, false});
    power.Add("Switch", "Ports", "Cameras", "Used", "Budget", "");
    for (const SwitchPower& entry : network.switches) {
        // OVER if the switch is over its budget or any of its ports has a fault; the lines below
        // the table say which.
        const bool fault = entry.overBudget || !entry.portFaults.empty();
        power.Add(Visible(entry.name), std::string(PoeStandardName(entry.standard)),
                  std::to_string(entry.poweredCameras), WattsText(entry.switchWatts),
                  entry.budgetWatts ? Shortest(*entry.budgetWatts) : std::string("none"),
                  fault ? "OVER" : "ok");
    }
    power.Write(out, "  ");
    for (const SwitchPower& entry : network.switches) {
        if (entry.overBudget) {
            out << "  " << Visible(entry.name) << ": " << entry.text << ": OVER ITS BUDGET\n";
        }
        for (const std::string& port : entry.portFaults) {
            out << "  " << Visible(entry.name) << ": " << Visible(port) << '\n';
        }
    }
}

void TextBill(std::ostream& out, const Bill& bill) {
    // Appended, not `" " + Visible(...)`, which GCC 12 at -O3 takes for an overlapping copy.
    std::string currency;
    // The currency gets its separating space only when one is given, so the total reads "123.45
    // EUR" or just "123.45".
    if (!bill.currency.empty()) {
        currency = ' ';
        currency += Visible(bill.currency);
    }
    out << "Bill of materials\n";
    TextTable table({false, false, true, true, true});
    table.Add("Kind", "Item", "Quantity", "Unit price", "Price");
    for (const BillLine& line : bill.lines) {
        // Dashes stand for unknown prices so that the right-aligned columns still show a cell.
        table.Add(line.kind, Visible(line.item), std::to_string(line.quantity),
                  line.unitPrice ? MoneyText(*line.unitPrice) : "-",
                  line.linePrice ? MoneyText(*line.linePrice) : "-");
    }
    table.Write(out, "  ");
    // An unpriced bill says so instead of showing a total. The count of unpriced lines is added
    // only when there is a total for it to qualify.
    out << "  Total: " << (bill.priced ? MoneyText(bill.total) + currency : "no prices given");
    if (bill.priced && bill.unpricedLines > 0) {
        out << " (" << bill.unpricedLines
            << (bill.unpricedLines == 1 ? " line without a price)" : " lines without a price)");
    }
    out << '\n';
}

// The totals' members, into the object open: the plan's totals add theirs after them.
void JsonTotals(JsonStream& json, const Totals& totals) {
    // Numbers come from the same KB figures and conversions as the texts under "texts", so the two
    // always describe one value.
    json.Put("mb-per-hour", core_calls::MBFromKB(totals.kbPerHour));
    json.Put("gb-per-day", core_calls::GBFromKB(totals.kbPerDay));
    json.Put("mbit-per-second", totals.mbitPerSecond);
    json.Put("average-mbit-per-second", totals.averageMbitPerSecond);
    json.Object("texts", [&totals](JsonStream& texts) {
        texts.Put("mb-per-hour", totals.mbPerHourText);
        texts.Put("gb-per-day", totals.gbPerDayText);
    });
    // The day's GB is read from kbByDay at the busiest day's index and sits next to its text.
    if (totals.busiestDay) {
        json.Object("busiest-day", [&totals](JsonStream& busiest) {
            busiest.Put("day", DayName(*totals.busiestDay));
            busiest.Put("gb", core_calls::GBFromKB(
                                  totals.kbByDay[static_cast<std::size_t>(*totals.busiestDay)]));
            busiest.Put("text", totals.busiestDayGBText);
        });
    }
}

void JsonCamera(JsonStream& json, const CameraResult& camera) {
    const Camera& settings = camera.settings;
    // Positions are 1-based, as in the other reports.
    json.Put("camera", camera.position + 1);
    json.Put("name", camera.name);
    WriteCameraSettings(json, settings);
    // A camera that is switched off gets only its settings and no figures.
    if (settings.enabled) {
        json.Put("supported", camera.supported);
        json.Put("mb-per-hour", core_calls::MBFromKB(camera.kbPerHour));
        json.Put("gb-per-day", core_calls::GBFromKB(camera.kbPerDay));
        json.Put("mbit-per-second", camera.mbitPerSecond);
        json.Put("average-mbit-per-second", camera.averageMbitPerSecond);
        json.Put("recorded-share", camera.recordedShare);
        json.Object("texts", [&camera](JsonStream& texts) {
            texts.Put("mb-per-hour", camera.mbPerHourText);
            texts.Put("gb-per-day", camera.gbPerDayText);
        });
    }
}

void JsonRetention(JsonStream& json, const RetentionResult& retention) {
    json.Put("days", retention.days);
    json.Put("margin-percent", retention.marginPercent);
    json.Put("volume-gb", GB(retention.volumeKB));
    json.Put("needed-gb", GB(retention.neededKB));
    json.Put("met", retention.met);
    json.Put("smallest-disk", retention.smallestLabel);
    json.Put("disks-needed", retention.disksNeeded);
    // "array-needed" is null when no array within the bays holds the need, and otherwise gives its
    // groups, disks, hot spares and bays.
    if (const auto& needed = retention.neededStorage) {
        json.Object("array-needed", [&needed](JsonStream& array) {
            array.Put("groups", needed->groups);
            array.Put("disks", needed->disks);
            array.Put("hot-spares", needed->hotSpares);
            array.Put("bays", BaysOf(*needed));
        });
    } else {
        json.Put("array-needed", nullptr);
    }
}

// Fields run name and channels, cameras, totals, storage with both byte and GB figures, recording
// and until-full, retention (null without a target), limits, and the recorders needed with the
// reasons for that count.
void JsonRecorder(JsonStream& json, const RecorderResult& recorder) {
    const Storage& storage = recorder.storage;
    json.Put("recorder", recorder.position + 1);
    json.Put("name", recorder.name);
    json.Put("channels", recorder.channels);
    json.ObjectList("cameras", recorder.cameras,
                    [](JsonStream& item, const CameraResult& camera) { JsonCamera(item, camera); });
    json.Object("total", [&recorder](JsonStream& total) { JsonTotals(total, recorder.totals); });
    json.Object("storage", [&recorder, &storage](JsonStream& array) {
        array.Put("disk", recorder.diskText);
        array.Put("disks", storage.disks);
        array.Put("layout", LayoutName(storage.layout));
        array.Put("groups", storage.groups);
        array.Put("hot-spares", storage.hotSpares);
        array.Put("bays", recorder.capacity.bays);
        array.Put("disk-bytes", recorder.capacity.diskBytes);
        array.Put("disk-gb", GB(recorder.diskKB));
        array.Put("raw-bytes", recorder.capacity.rawBytes);
        array.Put("raw-gb", GBOfBytes(recorder.capacity.rawBytes));
        array.Put("usable-bytes", recorder.capacity.usableBytes);
        array.Put("usable-gb", GB(recorder.usableKB));
        array.Put("usable-tb", TBOf(recorder.capacity.usableBytes));
        array.Put("usable-tib", TiBOf(recorder.capacity.usableBytes));
        array.Put("reserve-percent", recorder.reservePercent);
        array.Put("reserve-fixed-gb", recorder.reserveGB);
        array.Put("reserve-gb", GBOfBytes(recorder.capacity.reserveBytes));
        array.Put("recordable-gb", GB(recorder.recordableKB));
    });
    // Without a camera recording the figures are the window's zeros, which "recording" explains.
    json.Put("recording", recorder.recording);
    json.Object("until-full", [&recorder](JsonStream& full) {
        full.Put("hours", recorder.hours);
        full.Put("days", recorder.days);
        full.Object("texts", [&recorder](JsonStream& texts) {
            texts.Put("hours", recorder.hoursText);
            texts.Put("days", recorder.daysText);
        });
    });
    if (const auto& retention = recorder.retention) {
        json.Object("retention",
                    [&retention](JsonStream& target) { JsonRetention(target, *retention); });
    } else {
        json.Put("retention", nullptr);
    }
    json.ObjectList("limits", recorder.limits, [](JsonStream& item, const LimitCheck& limit) {
        item.Put("field", limit.field);
        item.Put("broken", limit.broken);
        item.Put("text", limit.text);
    });
    // The reasons are those of the limits that ask for the highest count; for a count of 1 the
    // list is empty.
    json.Object("recorders-needed", [&recorder](JsonStream& needed) {
        needed.Put("count", recorder.recordersNeeded);
        needed.ValueList("reasons", recorder.recordersNeededReasons);
    });
}

void JsonNetwork(JsonStream& json, const NetworkResult& network) {
    json.Put("overhead-percent", network.overheadPercent);
    json.Put("utilisation-percent", network.utilisationPercent);
    // Each link, switch or uplink, carries its loads and allowance with the verdict and its text.
    json.ObjectList("links", network.links, [](JsonStream& item, const LinkLoad& link) {
        item.Put("name", link.name);
        item.Put("kind", link.isSwitch ? "switch" : "uplink");
        item.Put("behind", link.behind);
        item.Put("capacity-mbit-per-second", link.capacityMbps);
        item.Put("cameras", link.cameras);
        item.Put("recording-mbit-per-second", link.recordingMbps);
        item.Put("viewing-mbit-per-second", link.viewingMbps);
        item.Put("load-mbit-per-second", link.loadMbps);
        item.Put("allowed-mbit-per-second", link.allowedMbps);
        item.Put("over", link.over);
        item.Put("text", link.text);
    });
    json.ObjectList("recorders", network.recorders,
                    [](JsonStream& item, const RecorderTraffic& recorder) {
                        item.Put("name", recorder.name);
                        item.Put("incoming-mbit-per-second", recorder.incomingMbps);
                        item.Put("outgoing-mbit-per-second", recorder.outgoingMbps);
                        item.Put("disk-write-mb-per-second", recorder.diskWriteMBps);
                    });
    json.ObjectList("poe", network.switches, [](JsonStream& item, const SwitchPower& power) {
        item.Put("switch", power.name);
        item.Put("standard", PoeStandardName(power.standard));
        // budget-w is written from the switch's optional budget.
        item.Put("budget-w", power.budgetWatts);
        item.Put("cameras", power.poweredCameras);
        item.Put("switch-w", power.switchWatts);
        item.Put("device-w", power.deviceWatts);
        item.Put("over-budget", power.overBudget);
        item.Put("text", power.text);
        item.ValueList("port-faults", power.portFaults);
    });
}

void JsonBill(JsonStream& json, const Bill& bill) {
    json.Put("currency", bill.currency);
    json.ObjectList("lines", bill.lines, [](JsonStream& item, const BillLine& line) {
        item.Put("kind", line.kind);
        item.Put("item", line.item);
        item.Put("quantity", line.quantity);
        item.Put("unit-price", line.unitPrice);
        item.Put("price", line.linePrice);
    });
    // An unpriced bill has a null total rather than 0, so the two cannot be mistaken for each
    // other.
    if (bill.priced) {
        json.Put("total", bill.total);
    } else {
        json.Put("total", nullptr);
    }
    json.Put("lines-without-a-price", bill.unpricedLines);
}

// Rows written to the stream as each recorder is done.
class CsvWriter final : public ReportWriter {
public:
    // Rows are built in CsvRows' buffer and flushed to `out` after the header, after each recorder
    // and at the end. The buffer is reused each time, so memory follows the largest recorder
    // rather than the whole plan.
    explicit CsvWriter(std::ostream& out) : m_out(out) {}

    void Begin(const PlanReport&) override {
        // Nothing in the report is needed for the header; its columns are fixed.
        m_rows.Header();
        Flush();
    }

    // A recorder's camera rows come before its own row.
    void Recorder(const RecorderResult& recorder, const RecorderTraffic& traffic) override {
        for (const CameraResult& camera : recorder.cameras) {
            CsvCamera(m_rows, recorder, camera);
        }
        CsvRecorder(m_rows, recorder, traffic);
        Flush();
    }

    // The plan row puts its totals where recorder rows put theirs. Its storage cells other than
    // usable, recordable and needed stay empty. The link and poe rows follow, then the bill's rows
    // when the plan has a bill.
    void End(const PlanReport& report) override {
        m_rows.Plain("plan");
        CsvTotals(m_rows, report.totals);
        m_rows.SkipTo(UsableGBColumn);
        m_rows.Plain(Trimmed(report.usableGBText));
        m_rows.SkipTo(RecordableGBColumn);
        m_rows.Plain(Trimmed(report.recordableGBText));
        m_rows.SkipTo(NeededGBColumn);
        m_rows.Plain(Trimmed(report.neededGBText));
        m_rows.SkipTo(CapacityRuleColumn);
        m_rows.Plain(CapacityRuleName(report.rule));
        CsvAverageAndBusiest(m_rows, report.totals);
        m_rows.End();
        CsvNetwork(m_rows, report.network);
        if (report.bill.present) {
            CsvBill(m_rows, report.bill);
        }
        Flush();
    }

private:
    // Text is a view into the buffer, so it is written before Clear lets the next rows overwrite
    // it.
    void Flush() {
        m_out << m_rows.Text();
        m_rows.Clear();
    }

    std::ostream& m_out;
    CsvRows m_rows;
};

class TextWriter final : public ReportWriter {
public:
    explicit TextWriter(std::ostream& out) : m_out(out) {}

    // The project's lines come first, before any recorder.
    void Begin(const PlanReport& report) override { TextProject(m_out, report.project); }

    // A blank line after each recorder keeps its tables apart from the next one's heading.
    void Recorder(const RecorderResult& recorder, const RecorderTraffic&) override {
        TextRecorder(m_out, recorder);
        m_out << '\n';
    }

    // The plan's summary follows the recorders, with its counts and totals, the notes on the
    // model, rates and units, then the network and the bill when they are present.
    void End(const PlanReport& report) override {
        std::ostream& out = m_out;
        const std::size_t cameras = report.camerasOn;
        out << "Plan: " << report.recorderCount
            << (report.recorderCount == 1 ? " recorder, " : " recorders, ") << cameras
            << (cameras == 1 ? " camera" : " cameras") << " switched on\n";
        TextTable totals({false, false});
        totals.Add("Total:", std::string(Trimmed(report.totals.mbPerHourText)) + " MB/hour, " +
                                 std::string(Trimmed(report.totals.gbPerDayText)) + " GB/day, " +
                                 MbitText(report.totals.mbitPerSecond) + " Mbit/s");
        totals.Add("Usable capacity:", std::string(Trimmed(report.usableGBText)) + " GB");
        totals.Add("Recordable:", std::string(Trimmed(report.recordableGBText)) + " GB");
        // The retention need is shown only when some recorder has a target.
        if (report.anyRetention) {
            totals.Add("Needed for retention:", std::string(Trimmed(report.neededGBText)) + " GB");
        }
        totals.Write(out, "  ");
        if (report.modelChanged) {
            out << kModelChangedText << '\n';
        }
        out << "Rates: Mbit/s is the peak the network carries; storage counts the average.\n";
        out << "Units: " << UnitsText(report.rule) << ".\n";
        if (report.network.present) {
            TextNetwork(out, report.network);
        }
        if (report.bill.present) {
            TextBill(out, report.bill);
        }
    }

private:
    std::ostream& m_out;
};

// One JSON document written as it goes: its head and the opening of the recorders' list, each
// recorder as it is done, then the totals; the whole as the library's dump would lay it out.
class JsonWriter final : public ReportWriter {
public:
    explicit JsonWriter(std::ostream& out) : m_out(out) {}

    // Opens the root object, writes the head, and opens the "recorders" list. That part is flushed
    // before any recorder, so each recorder can be appended into the open list.
    void Begin(const PlanReport& report) override {
        m_json.BeginObject();
        m_json.Put("units", UnitsText(report.rule));
        m_json.Put("capacity-rule", CapacityRuleName(report.rule));
        m_json.Put("rates",
                   "mbit-per-second is the peak the network carries; storage counts the average");
        m_json.Object("model", [&report](JsonStream& model) {
            model.Put("changed", report.modelChanged);
            model.Put("reference-bit-rate", report.model.referenceKbps);
            model.Put("pixel-exponent", report.model.pixelExponent);
            model.Put("peak-factor", report.model.peakFactor);
        });
        m_json.BeginList("recorders");
        Flush();
    }

    // Each recorder becomes one object in the list Begin left open.
    void Recorder(const RecorderResult& recorder, const RecorderTraffic&) override {
        m_json.AddObject([&recorder](JsonStream& item) { JsonRecorder(item, recorder); });
        Flush();
    }

    void End(const PlanReport& report) override {
        // This first End closes the recorders list; the totals and other members then follow in
        // the root object.
        m_json.End();
        m_json.Object("total", [&report](JsonStream& total) {
            JsonTotals(total, report.totals);
            total.Put("usable-gb", GB(report.usableKB));
            total.Put("recordable-gb", GB(report.recordableKB));
            total.Put("needed-gb", GB(report.neededKB));
        });
        // The project appears only when it differs from an empty Project.
        if (report.project != Project{}) {
            m_json.Object("project", [&report](JsonStream& project) {
                project.Put("name", report.project.name);
                project.Put("customer", report.project.customer);
                project.Put("installer", report.project.installer);
            });
        }
        if (report.network.present) {
            m_json.Object("network",
                          [&report](JsonStream& network) { JsonNetwork(network, report.network); });
        }
        if (report.bill.present) {
            m_json.Object("bill", [&report](JsonStream& bill) { JsonBill(bill, report.bill); });
        }
        // Closes the root object that Begin opened.
        m_json.End();
        Flush();
        // Ends the document with a line break.
        m_out << '\n';
    }

private:
    void Flush() {
        m_out << m_json.Text();
        m_json.Clear();
    }

    std::ostream& m_out;
    JsonStream m_json{2};
};

// Runs Begin, then Recorder for each recorder in the report's order, then End.
// report.network.recorders needs an entry at each recorder's position.
void WriteWhole(ReportFormat format, std::ostream& out, const PlanReport& report) {
    const std::unique_ptr<ReportWriter> writer = MakeReportWriter(format, out);
    writer->Begin(report);
    for (const RecorderResult& recorder : report.recorders) {
        writer->Recorder(recorder, report.network.recorders[recorder.position]);
    }
    writer->End(report);
}

} // namespace

std::string CameraShown(const CameraResult& camera) {
    const std::string& model = camera.settings.modelName;
    // The name, with the model in brackets when one is given: "Camera 1 (X)".
    return Visible(camera.name) + (model.empty() ? "" : " (" + Visible(model) + ")");
}

std::string ReserveMadeOfText(const RecorderResult& recorder) {
    // The reserve as its two parts: for 5 and 10 this gives "5 % of usable + 10 GB".
    return Percent(recorder.reservePercent) + " of usable + " + Shortest(recorder.reserveGB) +
           " GB";
}

std::string ArrayAndBaysText(const Storage& storage) {
    const int bays = BaysOf(storage);
    // The array's text and its bay count, with the singular for one bay.
    return ArrayText(storage) + ": " + std::to_string(bays) + (bays == 1 ? " bay" : " bays");
}

std::string NeededArrayText(const RetentionResult& retention) {
    if (!retention.neededStorage) {
        // No array within kMaxDisks bays holds the need, the limit the search for a needed array
        // stops at.
        return "none within " + std::to_string(kMaxDisks) + " bays";
    }
    return ArrayAndBaysText(*retention.neededStorage);
}

std::string RecordersNeededText(const RecorderResult& recorder) {
    std::string reasons;
    // Joins the reasons with ", ", so a count of 2 reads "2 of this kind, for its cameras, bit
    // rate".
    for (const std::string& reason : recorder.recordersNeededReasons) {
        reasons += reasons.empty() ? "" : ", ";
        reasons += reason;
    }
    return std::to_string(recorder.recordersNeeded) + " of this kind, for its " + reasons;
}

std::unique_ptr<ReportWriter> MakeReportWriter(ReportFormat format, std::ostream& out) {
    switch (format) {
    case ReportFormat::Csv:
        return std::make_unique<CsvWriter>(out);
    case ReportFormat::Json:
        return std::make_unique<JsonWriter>(out);
    case ReportFormat::Text:
        // Text and any other value fall through to the text writer.
        break;
    }
    return std::make_unique<TextWriter>(out);
}

void WriteCsv(std::ostream& out, const PlanReport& report) {
    // The whole report is written in one pass from the report already computed.
    WriteWhole(ReportFormat::Csv, out, report);
}

void WriteText(std::ostream& out, const PlanReport& report) {
    WriteWhole(ReportFormat::Text, out, report);
}

void WriteJson(std::ostream& out, const PlanReport& report) {
    WriteWhole(ReportFormat::Json, out, report);
}

std::string TextReport(const PlanReport& report) {
    // The same output as WriteText, gathered in a string instead of written to a stream.
    std::ostringstream out;
    WriteText(out, report);
    return out.str();
}

std::string CsvReport(const PlanReport& report) {
    std::ostringstream out;
    WriteCsv(out, report);
    return out.str();
}

std::string JsonReport(const PlanReport& report) {
    std::ostringstream out;
    WriteJson(out, report);
    return out.str();
}

} // namespace nvr::plan
