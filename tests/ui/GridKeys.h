// SPDX-License-Identifier: MIT
#pragma once

class QComboBox;
class QWidget;

// Keyboard input on the calculator window's grid, as a user gives it.

// Gives the list the focus and walks to `position` with the arrow keys, one entry a press; the
// list reports a choice for every entry it stops on.
void ChooseWithKeys(QComboBox& list, int position);

// Gives the control the focus and presses the space bar on it.
void PressSpace(QWidget& control);
