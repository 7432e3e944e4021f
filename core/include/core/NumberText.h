// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace nvr::core {

// The window's number texts: printf's "%5.2f", except that an exact half always rounds away from
// zero (478.125 gives "478.13"), and independent of the process locale.
std::wstring FormatNumber(double value);
// The same text in bytes, for callers that write bytes: FormatNumber is this text widened.
std::string NumberText(double value);
std::wstring FormatHours(double hours); // "%5.2f Hour"
std::wstring FormatDays(double days);   // "%5.2f Day"

} // namespace nvr::core
