// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// The nvr-estimate command as a function of its arguments and streams, so that tests and the fuzz
// target run it in-process exactly as the program does.
namespace nvr::estimate {

// Exit statuses: 0 a report was written, 1 it could not be written (the program's main says why),
// 2 the arguments or the plan were refused (one line per fault on `err`; on `out` nothing, or for a
// plan whose fault comes after more than kHeldReportBytes of its report, the report of the
// recorders before the fault, cut short).
inline constexpr int kExitReport = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitRefused = 2;

// The start of a report held back until the plan is known to be right; beyond it the report is
// written as the plan is read, so that a plan of any size needs no more memory.
inline constexpr std::size_t kHeldReportBytes = std::size_t{1} << 20;

// `arguments` excludes the program name. `in` is read when the plan file is "-".
int RunEstimate(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err);

} // namespace nvr::estimate
