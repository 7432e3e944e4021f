#pragma once

#include <cstdint>

class QKeyEvent;
class QWidget;

// A keyboard message as a dialog's pre-translation sees it, before it reaches its target.
enum class MessageType { KeyDown, KeyUp };

struct WindowMessage {
    QWidget* target = nullptr; // the control (or window) the key goes to
    MessageType type = MessageType::KeyDown;
    std::uintptr_t wParam = 0; // the virtual-key code
};

// Virtual-key codes of the keys dialogs care about.
namespace VirtualKey {
inline constexpr std::uintptr_t Tab = 9;
inline constexpr std::uintptr_t Return = 13;
inline constexpr std::uintptr_t Escape = 27;
inline constexpr std::uintptr_t Space = 32;
inline constexpr std::uintptr_t Left = 37;
inline constexpr std::uintptr_t Up = 38;
inline constexpr std::uintptr_t Right = 39;
inline constexpr std::uintptr_t Down = 40;
inline constexpr std::uintptr_t F1 = 112;
} // namespace VirtualKey

// The virtual-key code of a Qt key event: Enter on the keypad and Return both give Return,
// letters and digits their upper-case character code, other keys 0 unless listed above.
std::uintptr_t VirtualKeyFromEvent(const QKeyEvent& event);
