#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The planner worked with the keyboard alone while the real Orca screen reader runs, and what Orca
# says at each step: a plan opened, a recorder chosen, a list's value read and changed, a camera's
# model read and its resolution changed in the table with the new daily volume and retention
# verdict spoken, the table left with Tab, a switch cell and a camera added, a disk size that is
# no size and its fault, undo, save, and a chart's figures read as a table. Run by orca_test.sh,
# which provides the display, the window manager, the bus and Orca.
#   orca_planner.py PROGRAM WM-DELETE-WINDOW ORCA-DEBUG-LOG
# Exit status 0 when every check held; each failed check is printed, with what Orca said.

import os
import subprocess
import sys
import tempfile

from orca_tools import Orca, wait_for_orca
from screen_reader_tools import check, close_and_wait, summary, x_window_of

SUFFIX = " - NVR Storage Planner"

# "Yard": 4 channels, one 1 TB disk, a retention target of 14 days and one camera, a "2 MP bullet",
# at 1280x720, "Highest", 30 frames a second, with audio, 24 hours a day.
PLAN = """{
  "version": 2,
  "recorders": [
    {"name": "Shop", "channels": 8, "disk": "2 TB", "disks": 1,
     "cameras": [{"name": "Door"}, {"name": "Till"}]},
    {"name": "Yard", "channels": 4, "disk": "1 TB", "disks": 1, "retention-days": 14,
     "cameras": [{"name": "Gate", "model-name": "2 MP bullet", "resolution": "1280x720"}]}
  ]
}
"""
# Up to 8 channels, "Highest" at 1280x720 and 30 frames is 4500 kbit/s, at 1920x1080 9600; audio
# adds 64. At 1280x720: 4564 x 3600 / 8 = 2 053 800 KB an hour = 2005.66 MB, 49 291 200 KB a day
# = 47.01 GB; 1 TB holds 10^12 bytes, less the reserve (0.2 % and 5 GB) 992 631 290 880 bytes,
# 946 646 whole MB: 471.99 hours, 19.67 days, 14 days met. At 1920x1080: 4 348 800 KB an hour =
# 4246.88 MB, 99.54 GB a day, 222.90 hours, 9.29 days: 14 days not met.
AT_720 = ["Total GB per day: 47.01 GB", "met: 19.67 days held, target 14 days"]
AT_1080 = ["Total GB per day: 99.54 GB", "NOT met: 9.29 days held, target 14 days"]


def main():
    program, closer, log = sys.argv[1], sys.argv[2], sys.argv[3]
    orca = Orca(log)
    if not check(wait_for_orca(orca), "Orca starts"):
        return summary()
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "plan.json")
        with open(path, "w", encoding="utf-8") as plan:
            plan.write(PLAN)
        orca.begin(f"nvr-planner {os.path.basename(path)}")
        planner = subprocess.Popen([program, path])
        try:
            session(orca, planner)
        finally:
            code = close_and_wait(planner, x_window_of(planner, SUFFIX + "$"), closer)
            orca.write_transcript("The planner with Orca")
    check(code == 0, f"the program ends with status 0 on a close request (status {code})")
    return summary()


def session(orca, planner):
    if not orca.expect("plan.json" + SUFFIX, "the window opens"):
        return
    x_window = x_window_of(planner, SUFFIX + "$")
    if x_window is not None:
        subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True)
    orca.quiet()

    # A recorder chosen in the list (which has the focus as the window opens): its name, and its
    # figures and verdict.
    orca.press("Down")
    orca.expect("Yard", "Down in the recorders")
    orca.expect(AT_720, "choosing Yard")

    # A list is read with its value, and a change of it is heard; undo is heard.
    orca.alt("c", "Channels")
    orca.expect(["Channels", "combo box", "4"], "Alt+C, the channels")
    orca.quiet()
    orca.press("Down")
    orca.expect("8", "Down in the channels")
    orca.quiet()
    orca.press("ctrl+z")
    orca.expect(["Undone: Set channels to 8", "4"], "Ctrl+Z")
    orca.quiet()

    # The camera's resolution in the table: the cell, the editor's value, the new value, and
    # then the new figures and verdict.
    orca.alt("s", "Cameras")
    orca.quiet()
    orca.press("Right")
    orca.expect("Model, camera 1: 2 MP bullet", "Right to the camera's model")
    orca.quiet()
    orca.press("Right", "Right")
    orca.expect("Resolution, camera 1: 1280x720", "Right twice more")
    orca.quiet()
    orca.press("F2")
    orca.expect(["combo box", "1280x720"], "F2 opens the resolution's editor")
    orca.quiet()
    orca.press("Up")
    orca.expect("1920x1080", "Up in the editor")
    orca.quiet()
    orca.press("Return")
    orca.expect(AT_1080, "Return commits the resolution")
    orca.expect("1920x1080", "and the cell is read with its new value")
    orca.quiet()

    # Space on a switch cell says its new value, then the figures that follow it.
    orca.press("Left")
    orca.expect("Recording, camera 1: on", "Left to the Recording cell")
    orca.quiet()
    orca.press("space")
    orca.expect("Recording, camera 1: off", "Space on the Recording cell")
    orca.quiet()
    orca.press("space")
    orca.expect(["Recording, camera 1: on"] + AT_1080, "Space on the Recording cell again")
    orca.quiet()

    # Tab leaves the table for the button after it.
    orca.press("Tab")
    orca.expect("Add camera", "Tab from the table")
    orca.quiet()

    # A camera added is said, and its undo; the figures are the one camera's again.
    orca.press("space")
    orca.expect("Camera 2 added and selected", "Space on Add camera")
    orca.quiet()
    orca.press("ctrl+z")
    orca.expect(["Undone: Add camera"] + AT_1080, "Ctrl+Z after adding a camera")
    orca.quiet()

    # A disk size that is no size: the fault is spoken, and the figures' absence.
    orca.alt("i", "Disk size")
    orca.quiet()
    orca.press("ctrl+a")
    orca.type("abc")
    orca.quiet()
    orca.press("Return")
    orca.expect(['Disk size: must be a size such as', 'not "abc"', "No figures until"],
                "Return after abc")
    orca.quiet()

    # Undo puts the size back, and says so with the figures.
    orca.press("ctrl+z")
    orca.expect(["Undone: Set disk size"] + AT_1080, "Ctrl+Z after the bad size")
    orca.quiet()

    # Save.
    orca.press("ctrl+s")
    orca.expect("Saved", "Ctrl+S")
    orca.quiet()

    # On with Tab to the pie's figures, a table, and its row for the camera read cell by cell
    # (Tab puts the focus on its first): GB a day, its share (all of the day), its name.
    # (past the storage box's fields and the recorder's limits: some twenty Tab stops).
    reached = False
    for _ in range(30):
        orca.press("Tab")
        if orca.hears("daily volume, figures", seconds=3):
            reached = True
            break
    if not check(reached, "Tab reaches the figures of the share chart, as Orca says"):
        return
    orca.quiet()
    orca.press("Right")
    orca.expect("99.54 GB", "Right in the share chart's figures")
    orca.quiet()
    orca.press("Right")
    orca.expect("100.0%", "Right again")
    orca.quiet()
    orca.press("Home")
    orca.expect("Gate", "Home, the camera's name")
    orca.quiet()


if __name__ == "__main__":
    sys.exit(main())
