// SPDX-License-Identifier: MIT
#pragma once

namespace nvr::res {

// Ids of the calculator window (template 102), its icon and its controls. Grid controls are
// addressed as a base id plus the ChannelRow: rows 0 to 15 are "CH# 1" to "CH# 16", row 16 is
// the ALL row.

inline constexpr int kCalculatorDialogId = 102;
inline constexpr int kProgramIconId = 120; // the program file's icon
inline constexpr int kWindowIconId = 129;  // the window's large and small icon

inline constexpr int kChannelRowCount = 16; // rows 0 to 15
inline constexpr int kAllRow = 16;
inline constexpr int kGridRowCount = 17; // channel rows and the ALL row

namespace ControlId {
// Grid, one per row (+ row).
inline constexpr int ResolutionList = 1000; // rows 0 to 16
inline constexpr int QualityList = 1100;    // rows 0 to 16
inline constexpr int FrameRateList = 1200;  // rows 0 to 16
inline constexpr int AudioList = 1300;      // rows 0 to 16
inline constexpr int DataPerHour = 1900;    // rows 0 to 15
inline constexpr int DataPerDay = 2000;     // rows 0 to 15
inline constexpr int EnableBox = 2400;      // rows 0 to 15
inline constexpr int ChannelLabel = 2600;   // rows 0 to 15; 2616 is the ALL row's label
inline constexpr int AllLabel = 2616;

// Disk size and results.
inline constexpr int DiskSizeList = 1400;
inline constexpr int CustomSize = 1041;
inline constexpr int CustomSizeUnit = 1051; // "GB"
inline constexpr int DiskFromList = 2503;
inline constexpr int DiskCustom = 2504;
inline constexpr int TotalPerHour = 2100;
inline constexpr int TotalPerDay = 2101;
inline constexpr int DiskSizeText = 2200;
inline constexpr int FullRecordHours = 2201;
inline constexpr int FullRecordDays = 2202;
inline constexpr int Calculate = 2300;

// Channel count.
inline constexpr int ChannelGroup = 1045;
inline constexpr int FourChannels = 2500;
inline constexpr int EightChannels = 2501;
inline constexpr int SixteenChannels = 2502;

// Never shown after start-up.
inline constexpr int LogoArea = 1037;
inline constexpr int LegendField1 = 1038;
inline constexpr int LegendField2 = 1039;
inline constexpr int LegendField3 = 1040;
inline constexpr int LegendCif = 1042;
inline constexpr int Legend2Cif = 1043;
inline constexpr int LegendD1 = 1044;
inline constexpr int VideoGroup = 1047;
inline constexpr int Note = 1048;
inline constexpr int LegendGroup = 1052;
inline constexpr int UnusedField = 2203;
inline constexpr int Ntsc = 2700;
inline constexpr int Pal = 2701;
} // namespace ControlId

} // namespace nvr::res
