// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "res/Version.h"

std::optional<int> AnswerOwnOptions(int argc, const char* const* argv, std::ostream& out,
                                    const ProgramHelp& program) {
    // Scans the same way as the other copy: the first of -h, --help or --version wins. With no
    // such argument, nullopt is returned and the window opens.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            out << program.usage;
            return 0;
        }
        if (argument == "--version") {
            // NVR_VERSION_STRING joins the " " literal at compile time.
            out << program.name << " " NVR_VERSION_STRING "\n";
            return 0;
        }
    }
    return std::nullopt;
}
