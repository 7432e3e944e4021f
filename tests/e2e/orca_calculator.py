#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The calculator worked with the keyboard alone while the real Orca screen reader runs: Tab (its
# order as it always was) to CALCULATE, Space, and what Orca says of the totals and the times;
# then every channel's figures read with Orca's own flat review keys (the keypad's 7, previous
# line, with Num Lock off). Run by orca_test.sh, which provides the display, the window manager,
# the bus and Orca.
#   orca_calculator.py PROGRAM WM-DELETE-WINDOW ORCA-DEBUG-LOG
# Exit status 0 when every check held; each failed check is printed, with what Orca said.

import subprocess
import sys

from orca_tools import Orca, wait_for_orca
from screen_reader_tools import check, close_and_wait, summary, x_window_of

TITLE = "NVR Recording Calculator"

# As the window opens: 8 channels, each "Highest" at 1920x1080, 30 frames a second, with audio,
# which up to 8 channels is 9600 + 64 kbit/s: 9664 x 3600 / 8 = 4 348 800 KB an hour = 4246.88
# MB, 104 371 200 KB a day = 99.54 GB. Eight of them: 33975.00 MB an hour, 796.29 GB a day. A
# 2 TB disk counts 2 048 000 MB: 60.28 hours, 2.51 days.
TOTALS = ["Total Data/Hour(Mbyte): 33975.00", "Total Data/Day(Gbyte): 796.29",
          "HDD Size used: 2 TB", "HDD Full record time(Hour): 60.28 Hour",
          "HDD Full record time(Day): 2.51 Day"]
CHANNEL_FIGURES = "4246.88 99.54"


def main():
    program, closer, log = sys.argv[1], sys.argv[2], sys.argv[3]
    orca = Orca(log)
    if not check(wait_for_orca(orca), "Orca starts"):
        return summary()
    orca.begin("nvr-calculator")
    calculator = subprocess.Popen([program])
    try:
        session(orca, calculator)
    finally:
        code = close_and_wait(calculator, x_window_of(calculator, f"^{TITLE}$"), closer)
        orca.write_transcript("The calculator with Orca")
    check(code == 0, f"the program ends with status 0 on a close request (status {code})")
    return summary()


def session(orca, calculator):
    if not orca.expect(TITLE, "the window opens"):
        return
    x_window = x_window_of(calculator, f"^{TITLE}$")
    if x_window is not None:
        subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True)
    orca.quiet()

    # CALCULATE, backwards through the Tab order, which Orca follows control by control.
    reached = False
    for _ in range(60):
        orca.press("shift+Tab")
        if orca.hears("push button", seconds=3) and orca.hears("CALCULATE", seconds=1):
            reached = True
            break
    if not check(reached, "Shift+Tab reaches CALCULATE, as Orca says"):
        return
    orca.quiet()
    orca.press("space")
    orca.expect(TOTALS, "Space on CALCULATE")
    # Only the results: not the window's title and its unlabelled figures again before them.
    orca.expect_not(" dialog", "Space on CALCULATE")
    orca.quiet()

    # Flat review, a line at a time upwards from CALCULATE: every channel's row with its figures.
    rows = {}
    for _ in range(25):
        orca.press("KP_Home")
        orca.quiet(seconds=0.5)
        for line in orca.said():
            for channel in range(1, 9):
                if f"CH# {channel} " in line + " ":
                    rows.setdefault(channel, line)
        if len(rows) == 8:
            break
    for channel in range(1, 9):
        line = rows.get(channel, "")
        check(CHANNEL_FIGURES in line,
              f"flat review reads CH# {channel} with {CHANNEL_FIGURES} (read {line!r})")


if __name__ == "__main__":
    sys.exit(main())
