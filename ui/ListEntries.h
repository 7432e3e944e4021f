#pragma once

#include <span>
#include <string_view>

#include "window/ComboBoxCtl.h"

// What the calculator window's drop-down lists hold, in the order their entries are added, so
// that a list position is the index the estimate works with.
namespace ListEntries {

inline constexpr std::wstring_view Resolutions[] = {L"1920x1080", L"1280x720", L"640x352",
                                                    L"640x480", L"704x480"};
inline constexpr std::wstring_view Qualities[] = {L"Highest", L"High", L"Standard", L"Low",
                                                  L"Lowest"};
inline constexpr std::wstring_view Audio[] = {L"OFF", L"ON"};
inline constexpr int AudioOn = 1; // "OFF" and no selection record no audio

// The disk-size list holds the estimate's own labels (DiskSizeLabels), so that every entry has a
// capacity; a frame-rate list holds those of the estimate's frame-rate texts (FrameRateTexts)
// that its row's resolution offers (IsFrameRateOffered).
inline constexpr int StartDiskSize = 7; // "2 TB"

// A frame-rate entry is read as into a buffer of 40 characters, the terminator included.
inline constexpr int FrameRateTextLength = 39;

inline void AddEntries(nvr::window::ComboBoxCtl& list, std::span<const std::wstring_view> entries) {
    for (const std::wstring_view entry : entries) {
        list.AddEntry(entry);
    }
}

} // namespace ListEntries
