#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads and works the running planner through the AT-SPI bus the way a screen reader does: what
# each field, list and button is called and what role it reports, which label names each list,
# which keys the menus and fields answer to, and what the results read; then a session with the
# keyboard alone (a recorder's and a camera's setting changed, undone, redone, saved, a new plan),
# following the figures and the title's unsaved-changes mark. Keys are real X key presses
# (xdotool). Run by screen_reader_test.sh, which provides the display and the session bus. The
# script writes a small plan into a folder of its own, starts the program on it (with settings of
# its own, so the recent files of the user are left alone) and at the end closes it as a window
# manager does and waits for it to end.
#   screen_reader_planner.py PROGRAM WM-DELETE-WINDOW
# Exit status 0 when every check held; each failed check is printed.

import json
import os
import subprocess
import sys
import tempfile

import pyatspi

import screen_reader_tools
from screen_reader_tools import (check, close_and_wait, descendants, events,
                                 find_window, focus_moves, focused, key_bindings, listen, pump,
                                 related, states, summary, text_of, value_of, x_window_of)

APPLICATION = "nvr-planner"
SUFFIX = " - NVR Storage Planner"

# One recorder of 8 channels on one 2 TB disk, two cameras at 1920x1080, "Highest", 30 frames a
# second, with audio, 24 hours a day; no retention target.
PLAN = """{
  "version": 2,
  "recorders": [{
    "name": "Shop", "channels": 8, "disk": "2 TB", "disks": 1,
    "cameras": [{"name": "Door", "quality": "Highest"}, {"name": "Till", "quality": "Highest"}]
  }]
}
"""

# The 8-channel table gives 9600 kbit/s for "Highest" at 1920x1080 and 30 frames, 8200 for
# "High"; audio adds 64. Per camera and hour: 9664 x 3600 / 8 = 4 348 800 KB = 4246.88 MB and
# 99.54 GB a day; at "High" 3 718 800 KB = 3631.64 MB. Two cameras: 8493.75 MB an hour, 199.07 GB
# a day, 19.328 Mbit/s. A 2 TB disk holds 2 x 10^12 bytes = 1862.65 GB of 1024^3 bytes; less the
# reserve (0.2 % and 5 GB) it keeps 1 898 413 whole MB: 223.51 hours, 9.31 days. Two disks hold
# 4 x 10^12 bytes = 3725.29 GB; less 8 x 10^9 bytes and 5 GB, 3 801 948 MB: 447.62 hours,
# 18.65 days. In TiB (1024^4 bytes) 2 x 10^12 bytes are 1.82 and 4 x 10^12 bytes 3.64.
FIGURES_ONE_DISK = {
    "Total MB per hour": "8493.75 MB",
    "Total GB per day": "199.07 GB",
    "Total bit rate": "19.328 Mbit/s",
    "Disk array": "1 x 2 TB, single/JBOD: 1 bay",
    "Usable capacity": "1862.65 GB = 2.00 TB = 1.82 TiB",
    "Hours until full": "223.51 Hour",
    "Days until full": "9.31 Day",
    "Retention target met": "none set",
}
FIGURES_TWO_DISKS = {
    "Disk array": "2 x 2 TB, single/JBOD: 2 bays",
    "Usable capacity": "3725.29 GB = 4.00 TB = 3.64 TiB",
    "Hours until full": "447.62 Hour",
    "Days until full": "18.65 Day",
}
# Camera 2 at "High": 4 348 800 + 3 718 800 KB an hour.
FIGURES_TILL_HIGH = {"Total MB per hour": "7878.52 MB"}

# Fields by their accessible name and role, and what they offer (text, or None to skip). The
# retention target's number is named by the check box's words before it, its visible label.
NAMED_FIELDS = [
    ("Recorder name", "text", "Shop"),
    ("Number of disks", "spin button", "1"),
    ("Keep recordings for", "check box", None),
    ("Keep recordings for", "spin button", None),
    ("Recorders", "list", None),
    ("Cameras", "table", None),
    ("Add recorder", "push button", None),
    ("Remove recorder", "push button", None),
    ("Add camera", "push button", None),
    ("Remove cameras", "push button", None),
]
# Lists, which a screen reader on this desktop names by the label that labels them (the list's own
# name is the entry it shows): label, and the entry shown.
LABELLED_LISTS = {"Channels:": "8", "Disk size:": "2 TB", "Layout:": "single/JBOD"}

# What each menu and menu item answers to, as the screen reader reads it out.
MENU_KEYS = {
    "File": "Alt+F", "Edit": "Alt+E", "Help": "Alt+H",
    "New": "Ctrl+N", "Open...": "Ctrl+O", "Save": "Ctrl+S", "Print...": "Ctrl+P",
    "Quit": "Ctrl+Q", "Undo": "Ctrl+Z", "Redo": "Ctrl+Y",
}

# The roles a user works with the keyboard; each such object needs a name or a label.
WORKED_ROLES = ("text", "spin button", "combo box", "check box", "push button", "list", "table",
                "radio button")


def main():
    program, closer = sys.argv[1], sys.argv[2]
    listen()
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "plan.json")
        with open(path, "w", encoding="utf-8") as plan:
            plan.write(PLAN)
        environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        planner = subprocess.Popen([program, path], env=environment)
        try:
            session(planner, path)
        finally:
            code = close_and_wait(planner, x_window_of(planner, SUFFIX + "$"), closer)
    check(code == 0, f"the program ends with status 0 on a close request (status {code})")
    return summary()


def key(*names):
    # No modifiers held in between, so no Alt pressed on its own, which would activate the menu bar.
    screen_reader_tools.key(*names, clear_modifiers=False)


def with_alt(letter, until, seconds=5):
    """Presses Alt with `letter` and keeps Alt held until `until()` holds or `seconds` pass, as a
    person holds it while the window answers; true when it held. (Qt takes an Alt let go in the
    same moment as its letter, before the letter's effect is through, for Alt pressed alone, and
    opens the menu bar's keyboard mode.)"""
    subprocess.run(["xdotool", "keydown", "alt"], check=True)
    try:
        key(letter)
        return pump(seconds, until)
    finally:
        subprocess.run(["xdotool", "keyup", "alt"], check=True)


def title(name, modified):
    return name + ("*" if modified else "") + SUFFIX


def shown(obj):
    """What a screen reader reads as the object's value: its text, else its name."""
    text = text_of(obj)
    return text if text is not None else obj.name


def label_of(obj):
    labels = related(obj, pyatspi.RELATION_LABELLED_BY)
    return labels[0].name if labels else None


def at():
    """Where the focus is, as a screen reader would say it."""
    seen = focused[0]
    return f"{seen.getRoleName()} {seen.name!r}" if seen is not None else "nothing"


def in_menu():
    return focused[0] is not None and focused[0].getRoleName() == "menu item"


def open_menu(letter, menu):
    """Opens a menu of the menu bar by its letter; true once a command of the menu called `menu`
    has the focus."""
    return with_alt(letter, lambda: in_menu() and focused[0].parent.parent.name == menu)


def leave_menus():
    """Escape until the focus is back in the window (a menu opened by its letter leaves the menu
    bar active on the first Escape); true once it is."""
    for _ in range(3):
        if not in_menu():
            return True
        moves = focus_moves[0]
        key("Escape")
        pump(5, lambda: focus_moves[0] != moves)
    return not in_menu()


def focus_with(keys, wanted, what, seconds=5):
    """Presses `keys` once (a letter alone with Alt) and checks that the focus then lands on an
    object `wanted` accepts."""
    def there():
        return focused[0] is not None and wanted(focused[0])

    if len(keys) == 1 and keys[0].startswith("alt+"):
        with_alt(keys[0][len("alt+"):], there, seconds)
        landed = pump(0.2) and there()  # and stays there once Alt is let go
    else:
        key(*keys)
        landed = pump(seconds, there)
    return check(landed, f"{'+'.join(keys)} takes the focus to {what} (it is on {at()})")


def session(planner, path):
    x_window = x_window_of(planner, SUFFIX + "$")
    if not check(x_window is not None, "the planner window appears"):
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True)
    frame = find_window(APPLICATION, lambda name: name.endswith(SUFFIX))
    if not check(frame is not None, "the window appears on the accessibility bus"):
        return
    frame_name = frame.name
    # Keys count once the window is the active one and a field in it has the focus.
    check(pump(10, lambda: states(frame).contains(pyatspi.STATE_ACTIVE) and focused[0] is not None),
          f"the window is active with the focus in it ({at()})")
    check(frame_name == title("plan.json", False),
          f"the window is called {title('plan.json', False)!r} (called {frame_name!r})")
    everything = descendants(frame, 14, leaves=("combo box", "list", "table", "menu bar"))

    def find(role, name):
        for obj in everything:
            if obj.getRoleName() == role and obj.name == name:
                return obj
        return None

    # -- Names and roles of the fields.
    for name, role, value in NAMED_FIELDS:
        field = find(role, name)
        if not check(field is not None, f"a {role} named {name!r}"):
            continue
        if value is not None:
            check(shown(field) == value, f"{name!r} offers {value!r} (offers {shown(field)!r})")
    lists = {}
    for obj in everything:
        if obj.getRoleName() == "combo box":
            lists[label_of(obj)] = obj
    for label, value in LABELLED_LISTS.items():
        box = lists.get(label)
        if check(box is not None, f"a combo box labelled {label!r} (labels seen: {list(lists)})"):
            check(shown(box) == value, f"{label!r} shows {value!r} (shows {shown(box)!r})")
    unnamed = []
    for obj in everything:
        role = obj.getRoleName()
        if role not in WORKED_ROLES or not states(obj).contains(pyatspi.STATE_SHOWING):
            continue
        said = label_of(obj) if role == "combo box" else obj.name or label_of(obj)
        if not said:
            unnamed.append(f"{role} under {obj.parent.getRoleName()} {obj.parent.name!r}")
    check(not unnamed, f"every field, list and button says what it is (unnamed: {unnamed})")

    # -- The results: each figure under its name, read as text.
    figures = {name: find("label", name) for name in FIGURES_ONE_DISK}

    def figures_read(wanted):
        return all(figures.get(n) is not None and text_of(figures[n]) == v
                   for n, v in wanted.items())

    def check_figures(wanted, when):
        pump(5, lambda: figures_read(wanted))
        for name, value in wanted.items():
            figure = figures.get(name)
            if check(figure is not None, f"a result named {name!r}"):
                check(text_of(figure) == value,
                      f"{when} {name!r} reads {value!r} (reads {text_of(figure)!r})")

    check_figures(FIGURES_ONE_DISK, "as opened,")

    # -- Menus: roles, and the keys a screen reader says each menu and command answers to.
    bar = next((obj for obj in everything if obj.getRoleName() == "menu bar"), None)
    if check(bar is not None, "the window has a menu bar"):
        items = descendants(bar, 3, leaves=())
        menus = [obj for obj in bar if obj is not None]
        check([m.name for m in menus] == ["File", "Edit", "Help"],
              f"the menus are File, Edit, Help ({[m.name for m in menus]})")
        for menu in menus:
            check(menu.childCount == 1 and menu[0].getRoleName() == "popup menu",
                  f"the menu {menu.name!r} drops down a popup menu")
        commands = [obj for obj in items if obj.getRoleName() == "menu item"]
        keys = {obj.name: next(iter(key_bindings(obj).values()), "") for obj in commands}
        for name, wanted in MENU_KEYS.items():
            check(keys.get(name) == wanted,
                  f"{name!r} answers to {wanted} as read out (reads {keys.get(name)!r})")
        silent = [name for name, binding in keys.items() if not binding]
        check(not silent, f"every menu and command has a key (none for {silent})")
        check(open_menu("e", "Edit"), f"Alt+E drops the Edit menu down ({at()})")
        check(leave_menus(), f"Escape leaves the menus ({at()})")

    # -- Each labelled field is reached by the underlined letter of its label.
    def named(role, name):
        return lambda obj: obj.getRoleName() == role and obj.name == name

    def labelled(label):
        def wanted(obj):
            # An editable list takes the focus in its line of text.
            box = obj.parent if obj.getRoleName() == "text" else obj
            return box is not None and box.getRoleName() == "combo box" and label_of(box) == label
        return wanted

    focus_with(["alt+n"], named("text", "Recorder name"), "the recorder's name")
    focus_with(["alt+c"], labelled("Channels:"), "the channels list")
    focus_with(["alt+i"], labelled("Disk size:"), "the disk size")
    focus_with(["alt+l"], labelled("Layout:"), "the disk layout")
    focus_with(["alt+o"], named("list", "Recorders"), "the recorders")
    focus_with(["alt+u"], named("spin button", "Number of disks"), "the number of disks")

    # -- A recorder's setting by keyboard: a second disk, undone and redone.
    disks = find("spin button", "Number of disks")
    if disks is None:
        return
    frame_called = lambda wanted: pump(5, lambda: frame.name == wanted)  # noqa: E731
    events.clear()
    key("Up")
    check(pump(5, lambda: value_of(disks) == 2.0),
          "Up in the number of disks makes it 2")
    check_figures(FIGURES_TWO_DISKS, "with two disks")
    check(frame_called(title("plan.json", True)),
          f"the title marks the unsaved change (reads {frame.name!r})")
    key("ctrl+z")
    check(pump(5, lambda: value_of(disks) == 1.0), "Ctrl+Z puts the number of disks back to 1")
    check_figures(FIGURES_ONE_DISK, "after Ctrl+Z")
    check(frame_called(title("plan.json", False)),
          f"undone, the title drops the mark (reads {frame.name!r})")
    key("ctrl+y")
    check(pump(5, lambda: value_of(disks) == 2.0), "Ctrl+Y makes it 2 again")
    check_figures(FIGURES_TWO_DISKS, "after Ctrl+Y")

    # -- A camera's setting by keyboard: the table by its group's letter, the second camera's
    # quality one step down the list, then undone through the Edit menu's letters.
    table = find("table", "Cameras")
    if table is None:
        return

    def cell(row, heading):
        """The name of the cell in `row` under the column headed `heading`."""
        cells = table.queryTable()
        for column in range(cells.nColumns):
            if cells.getColumnDescription(column) == heading:
                return cells.getAccessibleAt(row, column).name
        return f"(no column headed {heading})"

    if focus_with(["alt+s"], lambda obj: obj == table or obj.parent == table, "the cameras"):
        key("ctrl+Home")
        key("Down")
        for _ in range(4):  # past the name, the model, the recording and the resolution
            key("Right")
        focus_with(["Right", "Left"], lambda obj: obj.name.startswith("Quality, camera 2:"),
                   "the second camera's quality")
        key("F2")
        pump(5, lambda: focused[0] is not None and focused[0].getRoleName() == "combo box")
        key("Down")
        key("Return")
        check(pump(5, lambda: cell(1, "Quality") == "Quality, camera 2: High"),
              "Down and Return in the editor set the quality to High "
              f"(reads {cell(1, 'Quality')!r})")
        check(pump(5, lambda: cell(1, "MB/hour") == "MB/hour, camera 2: 3631.64"),
              "the camera's own figure reads 3631.64 MB an hour "
              f"(reads {cell(1, 'MB/hour')!r})")
        check_figures(FIGURES_TILL_HIGH, "with camera 2 at High")
        check(open_menu("e", "Edit"), f"Alt+E drops the Edit menu down again ({at()})")
        key("u")
        check(pump(5, lambda: cell(1, "Quality") == "Quality, camera 2: Highest"),
              f"Edit > Undo by its letters puts Highest back (reads {cell(1, 'Quality')!r})")
        check_figures({"Total MB per hour": FIGURES_ONE_DISK["Total MB per hour"]},
                      "after the undo")

    # -- Ctrl+S saves where the plan came from; Ctrl+N starts a new plan.
    key("ctrl+s")
    check(frame_called(title("plan.json", False)),
          f"Ctrl+S saves: the title drops the mark (reads {frame.name!r})")
    with open(path, encoding="utf-8") as saved:
        disks_saved = json.load(saved)["recorders"][0].get("disks")
    check(disks_saved == 2, f"the saved file holds 2 disks (holds {disks_saved})")
    key("ctrl+n")
    check(frame_called(title("Untitled", False)),
          f"Ctrl+N starts a new plan (title reads {frame.name!r})")


if __name__ == "__main__":
    sys.exit(main())
