// SPDX-License-Identifier: MIT
#pragma once

// Makes a start without a display end with status 1 and one line on standard error that says how
// to start the program, where Qt would abort and advise reinstalling it. Call before the
// application object is built; every other message of Qt passes on unchanged.
// `program` names the program in that line and must outlive the start.
void ExitPlainlyWithoutDisplay(const char* program);
