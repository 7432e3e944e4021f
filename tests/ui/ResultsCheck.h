// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tests/ui/CalculatorDriver.h"

// The rows in use: those whose enable box is shown.
int RowsInUse(const CalculatorDriver& window);

// Works out again, from nothing but what the window shows (the entries selected in the lists,
// the check marks, the typed size), what a CALCULATE must have written, and compares it with the
// result texts: each counted row from its own visible settings, the totals as the sum over the
// counted rows, the full-record time from the disk text and the total, every number text well
// formed, and every row that was not counted holding the texts it held before the press.
// `trail` says what led here, for the failure message.
void ExpectResultsFollowFromWindow(const CalculatorDriver& window,
                                   const CalculatorDriver::Results& before,
                                   const CalculatorDriver::Results& after,
                                   const std::string& trail);
