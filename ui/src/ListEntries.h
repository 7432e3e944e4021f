// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/BitRateTable.h"
#include "core/Storage.h"
#include "window/ComboBoxCtl.h"

// What the calculator window's drop-down lists hold, in the order their entries are added, so
// that a list position is the index the estimate works with.
namespace ListEntries {

inline constexpr std::span<const std::wstring_view> Resolutions = nvr::core::ResolutionTexts;
inline constexpr std::span<const std::wstring_view> Qualities = nvr::core::QualityTexts;
inline constexpr std::wstring_view Audio[] = {L"OFF", L"ON"};

// The position of `text` among `entries`, found by its text so that no position is kept in step
// with a list by hand; -1 when the list does not hold it.
constexpr int PositionOf(std::span<const std::wstring_view> entries, std::wstring_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

constexpr int DiskSizePosition(std::wstring_view label) {
    for (std::size_t i = 0; i < nvr::core::DiskSizeLabels.size(); ++i) {
        if (nvr::core::DiskSizeLabels[i].text == label) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

inline constexpr int AudioOn = PositionOf(Audio, L"ON"); // "OFF" and no selection record no audio
static_assert(AudioOn >= 0);

// The disk-size list holds the estimate's own labels (DiskSizeLabels), so that every entry has a
// capacity; a frame-rate list holds those of the estimate's frame-rate texts (FrameRateTexts)
// that its row's resolution offers (IsFrameRateOffered).
inline constexpr int StartDiskSize = DiskSizePosition(L"2 TB");
static_assert(StartDiskSize >= 0);

// A frame-rate entry is read as into a buffer of 40 characters, the terminator included.
inline constexpr int FrameRateTextLength = 39;

inline void AddEntries(nvr::window::ComboBoxCtl& list, std::span<const std::wstring_view> entries) {
    for (const std::wstring_view entry : entries) {
        list.AddEntry(entry);
    }
}

} // namespace ListEntries
