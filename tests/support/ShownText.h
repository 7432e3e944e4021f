// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The text a control shows: a label's or button's caption, a field's contents, a list's
// selected entry (empty when nothing is selected).
QString ShownText(const QWidget* widget);
