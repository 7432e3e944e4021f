// SPDX-License-Identifier: MIT
#include "CalculatorTemplate.h"

#include <algorithm>
#include <string>

#include "res/ControlIds.h"

namespace nvr::res {

namespace {

using namespace window;
using namespace window::ControlStyle;

// Style sets shared by several controls; each control ORs Visible into them itself, so one set
// serves both shown and hidden controls.
constexpr std::uint32_t kList = VScroll | TabStop;
constexpr std::uint32_t kHeader = AlignCenter | CenterVertically | Group;
constexpr std::uint32_t kCaption =
    AlignRight | CenterVertically | Group; // "HDD Size:" and the like
constexpr std::uint32_t kResultField = AlignCenter | CenterVertically | Group;
constexpr std::uint32_t kReportEdit = ReadOnly | AlignCenter | AutoHScroll | TabStop;
constexpr std::uint32_t kLegendText = CenterVertically | Group;

// Channel row r stands at y = 85 + 13 * r for its lists and results, and one unit higher for its
// label and box: row 15's lists are at 280.
constexpr int kRowPitch = 13;

// Row 0 gives "CH# 1", row 15 "CH# 16", and kAllRow gives "ALL"; the name starts each row
// control's description.
std::string RowName(int row) {
    return row == kAllRow ? std::string("ALL") : "CH# " + std::to_string(row + 1);
}

// The ALL row sits at 66, above the first channel row at 85; row 3 gives 85 + 39 = 124.
int ListY(int row) {
    return row == kAllRow ? 66 : 85 + kRowPitch * row;
}

// Collects controls in the order of its Add calls, and that order is the template's creation
// order, so moving a call reorders the controls.
struct Builder {
    std::vector<ControlTemplate> controls;

    // The braces fill ControlTemplate in member order: id, kind, style, text, position, size,
    // description; a description left out stays empty.
    void Add(int id, ControlKind kind, std::uint32_t style, std::string text, int x, int y,
             int width, int height, std::string description = {}) {
        controls.push_back(
            {id, kind, style, std::move(text), x, y, width, height, std::move(description)});
    }

    // The four lists of one row, in the order resolution, quality, frame rate, audio.
    void RowLists(int row, std::uint32_t visible) {
        const int y = ListY(row);
        // Frame rate lists are 81 high on row 9, 84 on row 10 and 80 elsewhere, while the other
        // three lists are always 64.
        const int frameRateHeight = row == 9 ? 81 : row == 10 ? 84 : 80;
        const std::string name = RowName(row);
        // Row 5's resolution list stands one unit lower than the rest of its row.
        Add(ControlId::ResolutionList + row, ControlKind::ComboBox, kList | visible, {}, 57,
            row == 5 ? y + 1 : y, 52, 64, name + " resolution");
        Add(ControlId::QualityList + row, ControlKind::ComboBox, kList | visible, {}, 113, y, 58,
            64, name + " quality");
        Add(ControlId::FrameRateList + row, ControlKind::ComboBox, kList | visible, {}, 175, y, 40,
            frameRateHeight, name + " frame rate");
        Add(ControlId::AudioList + row, ControlKind::ComboBox, kList | visible, {}, 219, y, 40, 64,
            name + " audio");
    }

    // One static per channel row, never for the ALL row, with id firstId + row: DataPerHour row 2
    // is 1902, described as "CH# 3 Data/Hour (Mbyte)". Only DataPerHour's row 8 is 13 high; all
    // others are 12.
    void ResultFields(int firstId, int x, const char* what) {
        for (int row = 0; row < kChannelRowCount; ++row) {
            const int height = firstId == ControlId::DataPerHour && row == 8 ? 13 : 12;
            Add(firstId + row, ControlKind::Static, kResultField, {}, x, 85 + kRowPitch * row, 40,
                height, RowName(row) + what);
        }
    }

    // Label ids are 2600 + row; widths are 22 for rows 0 to 8, 26 for rows 9 to 14 and 27 for row
    // 15, and x is 21 only for row 0.
    void Labels(int firstRow, int lastRow) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const int width = row <= 8 ? 22 : row <= 14 ? 26 : 27;
            Add(ControlId::ChannelLabel + row, ControlKind::Static, Group, RowName(row),
                row == 0 ? 21 : 22, 84 + kRowPitch * row, width, 12);
        }
    }

    // Check boxes get no Visible bit, so they start hidden like the channel lists; ids are 2400 +
    // row.
    void EnableBoxes(int firstRow, int lastRow) {
        for (int row = firstRow; row <= lastRow; ++row) {
            Add(ControlId::EnableBox + row, ControlKind::CheckBox, TabStop, {}, 7,
                84 + kRowPitch * row, 8, 8, RowName(row) + " enabled");
        }
    }
};

// The calls below follow the creation order exactly, 175 controls in all, including the
// interleaving of labels and boxes: labels 0 to 7, then the report controls, then boxes 0 to 7,
// labels 8 to 15 and boxes 8 to 15.
DialogTemplate Build() {
    Builder b;
    b.Add(ControlId::Ntsc, ControlKind::RadioButton, Group | Visible, "NTSC", 12, 18, 35, 10);
    b.Add(ControlId::Pal, ControlKind::RadioButton, Visible, "PAL", 48, 18, 29, 10);
    b.Add(kNoControlId, ControlKind::Static, kHeader | Visible, "Resolution", 57, 44, 40, 10);
    b.Add(kNoControlId, ControlKind::Static, kHeader | Visible, "Quality", 101, 44, 70, 10);
    b.Add(kNoControlId, ControlKind::Static, kHeader | Visible, "FPS", 175, 44, 40, 10);
    b.Add(kNoControlId, ControlKind::Static, kHeader | Visible, "Audio", 219, 44, 40, 10);
    b.Add(kNoControlId, ControlKind::Static, AlignCenter | Group | Visible, "Data/Hour \n (Mbyte)",
          262, 40, 40, 17);
    b.Add(kNoControlId, ControlKind::Static, AlignCenter | Group | Visible, "Data/Day \n (Gbyte)",
          310, 40, 40, 17);
    // Channel rows pass no Visible bit, so all 64 of their lists start hidden; only the ALL row's
    // lists are built visible.
    for (int row = 0; row < kChannelRowCount; ++row) {
        b.RowLists(row, 0);
    }
    b.Add(ControlId::DiskSizeList, ControlKind::ComboBox, kList | Visible, {}, 57, 321, 68, 109,
          "HDD size");
    b.Add(ControlId::Calculate, ControlKind::PushButton, TabStop | Visible, "CALCULATE", 212, 406,
          139, 28);
    b.ResultFields(ControlId::DataPerHour, 262, " Data/Hour (Mbyte)");
    b.ResultFields(ControlId::DataPerDay, 310, " Data/Day (Gbyte)");
    b.Labels(0, 7);
    b.Add(kNoControlId, ControlKind::Static, kCaption | Visible, "HDD Size:", 32, 384, 86, 12);
    b.Add(ControlId::TotalPerHour, ControlKind::Edit, kReportEdit | Visible, {}, 123, 358, 73, 14,
          "Total Data/Hour(Mbyte)");
    b.Add(ControlId::TotalPerDay, ControlKind::Edit, kReportEdit | Visible, {}, 123, 372, 73, 14,
          "Total Data/Day(Gbyte)");
    b.Add(ControlId::DiskSizeText, ControlKind::Edit, kReportEdit | Visible, {}, 123, 387, 73, 14,
          "HDD Size used");
    b.Add(kNoControlId, ControlKind::Static, kCaption | Visible, "HDD Full record time(Hour) :", 24,
          400, 95, 12);
    b.Add(kNoControlId, ControlKind::Static, kCaption | Visible, "HDD Full record time(Day) :", 23,
          415, 96, 12);
    b.Add(ControlId::FullRecordHours, ControlKind::Edit, kReportEdit | Visible, {}, 123, 402, 73,
          14, "HDD Full record time(Hour)");
    b.Add(ControlId::FullRecordDays, ControlKind::Edit, kReportEdit | Visible, {}, 123, 416, 73, 14,
          "HDD Full record time(Day)");
    b.Add(kNoControlId, ControlKind::Static, kCaption | Visible, "Total Data/Day(Gbyte) :", 32, 370,
          87, 12);
    b.Add(kNoControlId, ControlKind::Static, kCaption | Visible, "Total Data/Hour(Mbyte) :", 32,
          355, 87, 12);
    b.Add(kNoControlId, ControlKind::GroupBox, Visible, "Total Report", 7, 339, 196, 99);
    b.EnableBoxes(0, 7);
    b.Labels(8, 15);
    b.EnableBoxes(8, 15);
    b.Add(ControlId::LegendGroup, ControlKind::GroupBox, Visible, "Legend", 210, 339, 142, 60);
    b.Add(ControlId::LegendCif, ControlKind::Static, kLegendText | Visible, "CIF ", 237, 352, 18,
          12);
    b.Add(ControlId::Legend2Cif, ControlKind::Static, kLegendText | Visible, "2CIF", 235, 367, 18,
          12);
    b.Add(ControlId::LegendD1, ControlKind::Static, kLegendText | Visible, "D1", 240, 382, 15, 12);
    // The only control built Disabled, and without Visible.
    b.Add(ControlId::UnusedField, ControlKind::Edit, AutoHScroll | Border | TabStop | Disabled, {},
          15, 426, 89, 13, "Unused field");
    b.Add(ControlId::LegendField1, ControlKind::Edit, kReportEdit | Visible, {}, 260, 354, 56, 14,
          "CIF legend");
    b.Add(ControlId::LegendField2, ControlKind::Edit, kReportEdit | Visible, {}, 260, 369, 56, 14,
          "2CIF legend");
    b.Add(ControlId::LegendField3, ControlKind::Edit, kReportEdit | Visible, {}, 260, 384, 56, 14,
          "D1 legend");
    b.Add(ControlId::CustomSize, ControlKind::Edit,
          AlignRight | AutoHScroll | Border | TabStop | Visible, {}, 179, 321, 68, 12,
          "Custom disk size in GB");
    b.Add(ControlId::CustomSizeUnit, ControlKind::Static, Group | Visible, "GB", 249, 323, 11, 8);
    b.Add(kNoControlId, ControlKind::GroupBox, Visible, "HDD Size", 7, 313, 345, 25);
    b.Add(ControlId::DiskFromList, ControlKind::RadioButton, Group | Visible, {}, 45, 324, 8, 8,
          "Disk size from the list");
    b.Add(ControlId::DiskCustom, ControlKind::RadioButton, Visible, {}, 166, 324, 8, 8,
          "Custom disk size");
    b.Add(kNoControlId, ControlKind::GroupBox, Visible, {}, 54, 57, 209, 25, "ALL row");
    b.Add(ControlId::AllLabel, ControlKind::Static, Group | Visible, "ALL", 21, 69, 22, 12);
    // The ALL row's lists come in the reverse order of a channel row's.
    const std::size_t allRowStart = b.controls.size();
    b.RowLists(kAllRow, Visible);
    std::reverse(b.controls.begin() + static_cast<std::ptrdiff_t>(allRowStart), b.controls.end());
    b.Add(ControlId::Note, ControlKind::Static, kLegendText | Visible,
          "* Recording duration may vary based on environment such as lighting and object "
          "movement",
          7, 300, 329, 12);
    b.Add(ControlId::FourChannels, ControlKind::RadioButton, Group | Visible, "4CH", 90, 18, 30,
          10);
    b.Add(ControlId::EightChannels, ControlKind::RadioButton, Visible, "8CH", 122, 18, 30, 10);
    b.Add(ControlId::SixteenChannels, ControlKind::RadioButton, Visible, "16CH", 155, 18, 34, 10);
    b.Add(ControlId::ChannelGroup, ControlKind::GroupBox, Visible, "Channel", 85, 7, 107, 25);
    b.Add(ControlId::VideoGroup, ControlKind::GroupBox, Visible, "Video", 7, 7, 75, 25);
    b.Add(ControlId::LogoArea, ControlKind::Static, Group | Visible, {}, 198, 7, 154, 28, "Logo");

    // The dialog's own id, title, size and font go beside the control list; the moved-from builder
    // is not used again.
    DialogTemplate dialog;
    dialog.id = kCalculatorDialogId;
    dialog.title = "Storage Calculator";
    dialog.width = 360;
    dialog.height = 445;
    dialog.fontFace = "Microsoft Sans Serif";
    dialog.fontPoints = 8;
    dialog.controls = std::move(b.controls);
    return dialog;
}

} // namespace

// Built on the first call only, under C++'s thread-safe initialisation of function statics; every
// call returns the same object, so references to it stay valid for the program's life.
const DialogTemplate& CalculatorTemplate() {
    static const DialogTemplate dialog = Build();
    return dialog;
}

} // namespace nvr::res
