// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows a top-level window and processes events until it has been painted for the first time,
// which is when a user first sees it. Returns false if no paint came within the event rounds
// allowed.
bool ShowAndWaitForFirstPaint(QWidget& window);
