// SPDX-License-Identifier: MIT
#pragma once

// Runs the GoogleTest tests of a test program that needs a QApplication: widgets are drawn on
// Qt's offscreen platform unless the environment names another. Returns the exit status.
int RunQtTests(int argc, char** argv);
