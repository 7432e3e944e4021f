// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nvr::window {

// A window described as data: what a dialog is built from, control by control, in dialog units.
// Plain data without Qt, so resource tables can be written and checked without a window system.

enum class ControlKind {
    RadioButton, // automatic: a click checks it and clears the others of its group
    CheckBox,    // automatic: a click toggles the check mark
    PushButton,
    GroupBox,
    Static,
    Edit,
    ComboBox, // drop-down list: cannot be typed into, not sorted
};

// Style bits of a control. Text alignment is left unless AlignCenter or AlignRight is given.
namespace ControlStyle {
inline constexpr std::uint32_t Visible = 1u << 0;
inline constexpr std::uint32_t Disabled = 1u << 1;
inline constexpr std::uint32_t Group = 1u << 2; // starts a group (radio groups, arrow keys)
inline constexpr std::uint32_t TabStop = 1u << 3;
inline constexpr std::uint32_t Border = 1u << 4;
inline constexpr std::uint32_t AlignCenter = 1u << 5;
inline constexpr std::uint32_t AlignRight = 1u << 6;
inline constexpr std::uint32_t CenterVertically = 1u << 7; // one line, centred top to bottom
inline constexpr std::uint32_t ReadOnly = 1u << 8;
inline constexpr std::uint32_t AutoHScroll = 1u << 9;
inline constexpr std::uint32_t VScroll = 1u << 10;
} // namespace ControlStyle

// The id of a control that nothing addresses (column headers, framing group boxes).
inline constexpr int kNoControlId = -1;

struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Static;
    std::uint32_t style = 0;
    std::string text; // UTF-8; "\n" breaks a line
    int x = 0;        // position and size in dialog units; for a combo box the height is that
    int y = 0;        // of the control with its list dropped down
    int width = 0;
    int height = 0;
    // What the control is, for screen readers, when it shows no text of its own.
    std::string description;
};

struct DialogTemplate {
    int id = 0;
    std::string title;
    int width = 0; // dialog units
    int height = 0;
    std::string fontFace;
    int fontPoints = 0;
    std::vector<ControlTemplate> controls; // creation order = z-order (first on top) = tab order
};

} // namespace nvr::window
