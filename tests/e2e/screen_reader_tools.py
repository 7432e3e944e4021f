# SPDX-License-Identifier: MIT
# What the screen-reader checks of the real programs share: checks that collect their failures,
# the AT-SPI events a screen reader listens to, real X key presses (xdotool), and finding and
# reading a program's window and controls on the accessibility bus. Every wait polls up to a
# limit instead of sleeping a fixed time, so that a slow machine only takes longer.
# Imported by screen_reader.py and screen_reader_planner.py; needs python3-pyatspi and xdotool.

import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

# The failed checks, the events heard (type, source's name, detail1, any_data), the object that
# last took the focus and how often the focus moved; shared by every caller.
failures = []
events = []
focused = [None]
focus_moves = [0]

LISTENED = (
    "object:state-changed:focused",
    "object:text-changed",
    "object:property-change",
    "object:state-changed:checked",
)


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def summary():
    """Prints how the checks went; the exit status for the script."""
    print(f"{len(failures)} check(s) failed" if failures else "all checks held")
    return 1 if failures else 0


def pump(seconds, until=None):
    """Delivers bus events for up to `seconds`, or until `until()` holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if until is not None and until():
            return True
        time.sleep(0.02)
    return until() if until is not None else True


def on_event(event):
    try:
        source_name = event.source.name
    except Exception:  # the object went away meanwhile
        source_name = None
    events.append((event.type, source_name, event.detail1, event.any_data))
    if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
        focused[0] = event.source
        focus_moves[0] += 1


def listen():
    """Listens to the events a screen reader follows, as one started before the program."""
    for kind in LISTENED:
        pyatspi.Registry.registerEventListener(on_event, kind)
    pump(0.5)


def key(*names, clear_modifiers=True):
    """Presses and releases each of `names` ("ctrl+z"). With `clear_modifiers`, modifiers that
    xdotool sees held are let go for the keys and pressed again after them; Alt pressed and let go
    on its own like that activates a menu bar, so programs with one are sent keys without it."""
    clear = ["--clearmodifiers"] if clear_modifiers else []
    subprocess.run(["xdotool", "key", *clear, *names], check=True)


def find_window(application, title, seconds=15):
    """The top-level window of the program named `application` on the bus whose name is `title`
    (or satisfies it, when `title` is a function), or None when none appears in time."""
    wanted = title if callable(title) else (lambda name: name == title)
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for app in desktop:
            if app is not None and app.name == application:
                for window in app:
                    if window is not None and wanted(window.name):
                        return window
        time.sleep(0.1)
    return None


def x_window_of(process, title_pattern, seconds=10):
    """The shown X window of `process` whose title matches the regular expression
    `title_pattern`, or None when none appears in time or the process ends."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                                "--name", title_pattern], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        if process.poll() is not None:
            return None
        time.sleep(0.1)
    return None


def descendants(root, depth, leaves=("combo box", "list")):
    """Every object under `root` down to `depth` levels, depth first; the children of objects
    whose role is one of `leaves` are left out."""
    found = []

    def walk(node, level):
        for child in node:
            if child is None:
                continue
            found.append(child)
            if level < depth and child.getRoleName() not in leaves:
                walk(child, level + 1)

    walk(root, 0)
    return found


def controls(root, depth=3, leaves=("combo box", "list")):
    """The objects under `root` by name, the first found of each name (a scrolled window puts the
    controls one level lower)."""
    found = {}
    for obj in descendants(root, depth, leaves):
        found.setdefault(obj.name, obj)
    return found


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def value_of(obj):
    try:
        return obj.queryValue().currentValue
    except NotImplementedError:
        return None


def states(obj):
    return obj.getState()


def related(obj, relation):
    """The objects `obj` has the relation `relation` to (pyatspi.RELATION_LABELLED_BY...)."""
    return [r.getTarget(i) for r in obj.getRelationSet() if r.getRelationType() == relation
            for i in range(r.getNTargets())]


def key_bindings(obj):
    """The key bindings of `obj`'s actions by action name, as a screen reader reads them."""
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): action.getKeyBinding(i) for i in range(action.nActions)}


def announced(name, text):
    """True once a change of `name`'s text to `text` has been announced."""
    return any(
        kind.startswith("object:text-changed:insert") and source == name and data == text
        for kind, source, _, data in events
    )


def press_until_focused(keys, wanted, tries=160):
    """Presses `keys` until the object that has the focus satisfies `wanted`."""
    for _ in range(tries):
        moves = focus_moves[0]
        key(*keys)
        pump(1, lambda: focus_moves[0] != moves)
        if focused[0] is not None and wanted(focused[0]):
            return focused[0]
    return None


def close_and_wait(process, x_window, closer, seconds=10):
    """Asks the window `x_window` to close as a window manager does (with the program `closer`)
    and waits for `process` to end; its exit status, or None when it had to be killed."""
    if x_window is not None:
        subprocess.run([closer, x_window], check=False)
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None
