#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Runs the installed Orca unchanged, with two differences. Its debug log (--debug-file) is written
# line by line: Orca writes it through a buffer of several kilobytes, so what it says while little
# else is logged reached the file only seconds later; the checks read the log while Orca runs. And
# it starts beside any other Orca of the same user: Orca looks for those among all the machine's
# processes by name and refuses to start, yet each test's Orca has a display and session bus of
# its own, where no other screen reader runs. Arguments are Orca's own.
#   orca_line_by_line.py --debug-file LOG [ORCA-OPTION...]

import builtins
import sys

ORCA = "/usr/bin/orca"
log = sys.argv[sys.argv.index("--debug-file") + 1]
opened = builtins.open


def open_log_by_lines(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode and not args:
        kwargs["buffering"] = 1
    return opened(file, mode, *args, **kwargs)


builtins.open = open_log_by_lines
sys.argv[0] = ORCA
with opened(ORCA, encoding="utf-8") as source:
    launcher = {"__name__": "orca_launcher", "__file__": ORCA}
    exec(compile(source.read(), ORCA, "exec"), launcher)  # noqa: S102 - Orca's own launcher
launcher["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
