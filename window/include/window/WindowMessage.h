// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

class QKeyEvent;
class QWidget;

namespace nvr::window {

// A keyboard message as a dialog's pre-translation sees it, before it reaches its target.
enum class MessageType { KeyDown, KeyUp };

struct WindowMessage {
    QWidget* target = nullptr; // the control (or window) the key goes to
    MessageType type = MessageType::KeyDown;
    std::uintptr_t wParam = 0; // the virtual-key code
};

// Virtual-key codes of the keys dialogs look at.
namespace VirtualKey {
inline constexpr std::uintptr_t Return = 13;
inline constexpr std::uintptr_t Escape = 27;
inline constexpr std::uintptr_t Space = 32;
inline constexpr std::uintptr_t Left = 37;
inline constexpr std::uintptr_t Up = 38;
inline constexpr std::uintptr_t Right = 39;
inline constexpr std::uintptr_t Down = 40;
} // namespace VirtualKey

// The virtual-key code of a Qt key event: Enter on the keypad and Return both give Return; keys
// not listed above give 0.
std::uintptr_t VirtualKeyFromEvent(const QKeyEvent& event);

} // namespace nvr::window
