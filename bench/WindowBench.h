// SPDX-License-Identifier: MIT
#pragma once

// Repetitions of the benchmarks whose median is held against a target.
inline constexpr int kMedianRepetitions = 11;

// Builds, shows and destroys the calculator window and the floor window a few times, so that the
// measured runs compare the two windows and not the one-time loading of fonts, style and icons
// that whichever window came first in the process would pay alone.
void WarmUpWindows();

// The same for the planner window, whose charts and tables load more of Qt the first time.
void WarmUpPlanner();
