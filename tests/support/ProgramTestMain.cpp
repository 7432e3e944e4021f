// SPDX-License-Identifier: MIT
// The main() of the program's window tests: registers the program's resources first, as the
// program's own main() does.

#include "res/Resources.h"
#include "tests/support/QtTests.h"

int main(int argc, char** argv) {
    nvr::res::RegisterResources();
    return RunQtTests(argc, argv);
}
