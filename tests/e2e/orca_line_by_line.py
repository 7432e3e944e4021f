#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Runs the installed Orca unchanged, with one difference: its debug log (--debug-file) is written
# line by line. Orca writes the log through a buffer of several kilobytes, so what it says while
# little else is logged reaches the file only seconds later, or when it ends; the checks read the
# log while Orca runs. Arguments are Orca's own.
#   orca_line_by_line.py --debug-file LOG [ORCA-OPTION...]

import builtins
import runpy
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
runpy.run_path(ORCA, run_name="__main__")
