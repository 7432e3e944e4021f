// SPDX-License-Identifier: MIT
// The main() of the window layer's test programs: they bring their own templates and need none
// of the program's resources.

#include "tests/support/QtTests.h"

int main(int argc, char** argv) {
    return RunQtTests(argc, argv);
}
