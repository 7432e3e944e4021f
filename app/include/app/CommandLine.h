// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

// A program's own words on its command line: its name and its usage text.
struct ProgramHelp {
    std::string_view name;  // "nvr-calculator"
    std::string_view usage; // the whole text -h/--help prints
};

// Answers the program's own options, -h/--help and --version, on OUT before any window or display
// exists. Returns the exit status when one of them was given; nothing when every argument is left
// to Qt and the window should open.
std::optional<int> AnswerOwnOptions(int argc, const char* const* argv, std::ostream& out,
                                    const ProgramHelp& program);
