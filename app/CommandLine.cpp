// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <string_view>

#include "res/Version.h"

namespace {

// The usage text that -h and --help print. It names the two options the program answers itself and
// hands every other argument to Qt.
constexpr std::string_view kUsage =
    "Usage: nvr-calculator [Qt option]...\n"
    "       nvr-calculator --help | --version\n"
    "Opens the NVR Recording Calculator: lay out 4, 8 or 16 camera channels and see how much\n"
    "disk space their recording fills and how long a hard disk lasts.\n"
    "\n"
    "  -h, --help   print this text and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Every other argument goes to Qt, for example -platform NAME, -display DISPLAY or\n"
    "-style NAME. Without a display, start it under Xvfb: xvfb-run -a nvr-calculator\n"
    "See nvr-calculator(1).\n";

} // namespace

// Takes no program name or usage text. Its output comes from kUsage and from the fixed name in the
// version line.
std::optional<int> AnswerOwnOptions(int argc, const char* const* argv, std::ostream& out) {
    // Starts at argv[1] to skip the program's name. The first own option met decides, so
    // "--version --help" prints only the version. With argc of 1 the loop never runs, and nullopt
    // lets the window open. Arguments are only read, never removed, so Qt still sees all of them.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            out << kUsage;
            return 0;
        }
        if (argument == "--version") {
            out << "nvr-calculator " NVR_VERSION_STRING "\n";
            return 0;
        }
    }
    return std::nullopt;
}
