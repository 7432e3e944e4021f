#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads and works the running calculator through the AT-SPI bus the way a screen reader does:
# what each control is called, what role it reports, what value it offers and which changes it
# announces; then a whole session with the keyboard alone. Keys are real X key presses (xdotool).
# Run by screen_reader_test.sh, which provides the display and the session bus. The script starts
# the program itself once it listens to the bus, as a screen reader running before the program
# does, and at the end closes it as a window manager does and waits for it to end.
#   screen_reader.py PROGRAM WM-DELETE-WINDOW
# Exit status 0 when every check held; each failed check is printed.

import subprocess
import sys

import pyatspi

from screen_reader_tools import (announced, check, close_and_wait, controls, events, find_window,
                                 key, listen, press_until_focused, pump, states, summary, text_of,
                                 x_window_of)

TITLE = "NVR Recording Calculator"


def main():
    program, closer = sys.argv[1], sys.argv[2]
    listen()
    calculator = subprocess.Popen([program])
    try:
        session(calculator)
    finally:
        code = close_and_wait(calculator, window_of(calculator), closer)
    check(code == 0, f"the program ends with status 0 on a close request (status {code})")
    return summary()


def window_of(process):
    """The X window of the calculator started as `process`, or None."""
    return x_window_of(process, f"^{TITLE}$")


def session(calculator):
    window = window_of(calculator)
    if not check(window is not None, "the calculator window appears"):
        return 1
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    dialog = find_window("nvr-calculator", TITLE)
    if not check(dialog is not None, "the window appears on the accessibility bus"):
        return 1
    by_name = controls(dialog)

    # -- Roles: the radio buttons are radio buttons, and each knows its group.
    groups = {"Channel": ["4CH", "8CH", "16CH"], "HDD Size": ["Disk size from the list",
                                                              "Custom disk size"]}
    for group, members in groups.items():
        for name in members:
            radio = by_name.get(name)
            if not check(radio is not None, f"radio button {name!r} is on the bus"):
                continue
            check(radio.getRoleName() == "radio button",
                  f"{name!r} reports the role radio button (reports {radio.getRoleName()!r})")
            labels = [r.getTarget(0) for r in radio.getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
            check(len(labels) == 1 and labels[0].name == group,
                  f"{name!r} is labelled by its group {group!r}")
            if labels:
                members_seen = sorted(
                    r.getTarget(i).name for r in labels[0].getRelationSet()
                    if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
                    for i in range(r.getNTargets()))
                check(members_seen == sorted(members),
                      f"group {group!r} names its members {members} (names {members_seen})")
    check(states(by_name["8CH"]).contains(pyatspi.STATE_CHECKED), "8CH is reported checked")
    check(not states(by_name["16CH"]).contains(pyatspi.STATE_CHECKED), "16CH is not checked")

    # -- Lists: a name that says what the list is, and the entry shown as its value.
    lists = {"CH# 1 resolution": "1920x1080", "CH# 3 frame rate": "30", "CH# 5 quality": "Highest",
             "CH# 8 audio": "ON", "ALL resolution": "1920x1080", "ALL quality": "Highest",
             "HDD size": "2 TB"}
    for name, value in lists.items():
        box = by_name.get(name)
        if not check(box is not None, f"a list named {name!r}"):
            continue
        check(box.getRoleName() == "combo box", f"{name!r} reports the role combo box")
        check(text_of(box) == value, f"{name!r} offers {value!r} (offers {text_of(box)!r})")

    missing = [name for name in ("CH# 2 quality", "CALCULATE", "16CH", "CH# 16 enabled",
                                 "Custom disk size", "CH# 9 Data/Hour (Mbyte)")
               if name not in by_name]
    if not check(not missing, f"the controls the session needs are on the bus (missing {missing})"):
        return 1

    # -- Choosing an entry is announced.
    quality = by_name["CH# 2 quality"]
    quality.queryComponent().grabFocus()
    pump(0.5, lambda: states(quality).contains(pyatspi.STATE_FOCUSED))
    events.clear()
    key("Down")
    check(pump(2, lambda: announced("CH# 2 quality", "High")),
          "choosing 'High' in CH# 2 quality is announced")
    check(text_of(quality) == "High" and quality.name == "CH# 2 quality",
          "CH# 2 quality keeps its name and now offers 'High'")

    # -- CALCULATE: every result field offers its text and announces the change.
    calculate = by_name["CALCULATE"]
    calculate.queryComponent().grabFocus()
    pump(0.5, lambda: states(calculate).contains(pyatspi.STATE_FOCUSED))
    events.clear()
    key("space")
    # Rows 1 and 3 to 8 at 9600 kbit/s with audio: 4 348 800 KB per hour; row 2 at "High",
    # 8200 kbit/s: 3 718 800 KB. 2 TB is 2 048 000 MB.
    results = {"CH# 1 Data/Hour (Mbyte)": "4246.88", "CH# 1 Data/Day (Gbyte)": "99.54",
               "CH# 2 Data/Hour (Mbyte)": "3631.64", "CH# 2 Data/Day (Gbyte)": "85.12",
               "CH# 8 Data/Hour (Mbyte)": "4246.88", "CH# 8 Data/Day (Gbyte)": "99.54",
               "Total Data/Hour(Mbyte)": "33359.77", "Total Data/Day(Gbyte)": "781.87",
               "HDD Size used": "2 TB", "HDD Full record time(Hour)": "61.39 Hour",
               "HDD Full record time(Day)": " 2.56 Day"}
    pump(3, lambda: all(announced(n, v) for n, v in results.items()))
    for name, value in results.items():
        field = by_name.get(name)
        if not check(field is not None, f"a result field named {name!r}"):
            continue
        check(text_of(field) == value, f"{name!r} offers {value!r} (offers {text_of(field)!r})")
        check(announced(name, value), f"the change of {name!r} to {value!r} is announced")
    check(not states(
        by_name["CH# 9 Data/Hour (Mbyte)"]).contains(pyatspi.STATE_SHOWING),
        "the hidden row 9 is not showing")

    # -- The keyboard alone: Tab to the channel count, 16 channels, Tab to the disk source, a
    # typed size, CALCULATE with Space, read the totals.
    def named(*names):
        return lambda obj: obj.name in names

    radio = press_until_focused(["Tab"], named("4CH", "8CH", "16CH"))
    if check(radio is not None, "Tab reaches the channel-count group"):
        check(radio.name == "8CH", f"Tab lands on the checked 8CH (lands on {radio.name!r})")
        key("Right")
        sixteen = by_name["16CH"]
        check(pump(2, lambda: states(sixteen).contains(pyatspi.STATE_CHECKED)),
              "Right checks 16CH")
        check(pump(2, lambda: states(by_name["CH# 16 enabled"]).contains(pyatspi.STATE_SHOWING)),
              "16 rows are in use")
    radio = press_until_focused(["Tab"], named("Disk size from the list", "Custom disk size"))
    if check(radio is not None, "Tab reaches the disk-size source group"):
        check(radio.name == "Disk size from the list",
              f"Tab lands on the checked button (lands on {radio.name!r})")
        key("Down")
        custom = by_name["Custom disk size"]
        check(pump(2, lambda: states(custom).contains(pyatspi.STATE_CHECKED)),
              "Down switches to a typed size")
    field = press_until_focused(["shift+Tab"], named("Custom disk size in GB"), tries=10)
    if check(field is not None, "Shift+Tab reaches the typed size"):
        key("ctrl+a")
        subprocess.run(["xdotool", "type", "--delay", "20", "750"], check=True)
        check(pump(2, lambda: text_of(field) == "750"), "the typed size reads '750'")
    button = press_until_focused(["Tab"], named("CALCULATE"))
    if check(button is not None, "Tab reaches CALCULATE"):
        events.clear()
        key("space")
        # 16 channels at 6200 kbit/s with audio: 2 818 800 KB per hour each; 750 GB is
        # 768 000 MB.
        totals = {"Total Data/Hour(Mbyte)": "44043.75", "Total Data/Day(Gbyte)": "1032.28",
                  "HDD Size used": "750 GB", "HDD Full record time(Hour)": "17.44 Hour",
                  "HDD Full record time(Day)": " 0.73 Day"}
        pump(3, lambda: all(announced(n, v) for n, v in totals.items()))
        for name, value in totals.items():
            shown = text_of(by_name[name]) if name in by_name else None
            check(shown == value,
                  f"after the keyboard session {name!r} offers {value!r} (offers {shown!r})")
            check(announced(name, value), f"and announces {value!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
