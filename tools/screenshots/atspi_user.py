#!/usr/bin/python3
"""What an automated user needs to find and use the running Tunescout over
AT-SPI, the way a screen reader does: waiting for objects, finding them by
role and name, pressing them, and taking screenshots of the X display.

    atspi_user.py --press ROLE NAME [ROLE NAME ...]

presses one entry of the running program from a process of its own: the entry
is the last pair, each pair found inside the one before it. A press answers
only once the program has carried the command out, so a caller presses menu
entries this way (press_in_background) and goes on at once.

Needs a session bus, Debian's python3-pyatspi and at-spi2-core, x11-utils
(xwininfo) and imagemagick (import).
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

PROGRAM = "Tunescout"


class NotFound(Exception):
    pass


def wait_for(what, find, seconds=20):
    """Calls find until it gives something other than None or False, and
    returns that. An object that went away while it was looked at (a list the
    program rebuilt) counts as not found yet."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
            if found is not None and found is not False:
                return found
        except Exception:  # a stale object on the bus: look again
            pass
        if time.monotonic() >= deadline:
            raise NotFound("%s: not within %d s" % (what, seconds))
        time.sleep(0.2)


def application(name=PROGRAM):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(obj, path=""):
    here = "%s/%s '%s'" % (path, obj.getRoleName(), obj.name)
    yield obj, here
    for child in obj:
        if child is not None:
            yield from walk(child, here)


def find(root, role, name):
    """The first object below root (root included) with that role and name, or None."""
    for obj, _ in walk(root):
        if obj.getRoleName() == role and obj.name == name:
            return obj
    return None


def find_dialog(root, role, name):
    """The first dialog below root that holds an object with that role and
    name, or None. Every dialog's window carries the program's name, so a
    dialog is told by what it holds."""
    for obj, _ in walk(root):
        if obj.getRoleName() == "dialog" and find(obj, role, name) is not None:
            return obj
    return None


def find_path(root, steps):
    """steps: (role, name) pairs, each looked for inside the one found before."""
    for role, name in steps:
        root = find(root, role, name)
        if root is None:
            return None
    return root


def children(obj):
    return [child for child in obj if child is not None]


def is_set(obj, state):
    return obj.getState().contains(state)


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("press", "click", "Press", "Click", "Toggle"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    action.doAction(0)


def click(obj):
    """A mouse click in the middle of obj, as a person clicks into a box: on a
    display without a window manager, this is what activates a window."""
    x, y, width, height = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b1c")


def focus_by_clicking(obj, what, seconds=20):
    """Clicks into obj until it has the focus: on a loaded machine the first
    click can come before its window has its full size and its place."""
    def focused():
        if not is_set(obj, pyatspi.STATE_FOCUSED):
            click(obj)
        return is_set(obj, pyatspi.STATE_FOCUSED)

    wait_for("the focus in %s" % what, focused, seconds)


def type_text(text):
    """Types text with the keyboard into the focused control."""
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)


def press_in_background(*steps):
    """Presses the entry at the end of steps ((role, name) pairs below the
    program) from another process; returns that process."""
    flat = [text for step in steps for text in step]
    return subprocess.Popen([sys.executable, os.path.abspath(__file__), "--press"] + flat)


def press_mode(flat):
    steps = list(zip(flat[0::2], flat[1::2]))
    app = wait_for("%s on the accessibility bus" % PROGRAM, application)
    target = wait_for(" > ".join("%s '%s'" % step for step in steps), lambda: find_path(app, steps))
    try:
        press(target)
    except Exception:  # the answer comes late or never: the press has been delivered
        pass
    return 0


def x_window(title):
    """The largest mapped top-level X window with this title, or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
    best = None
    for line in tree.splitlines():
        m = re.match(r'\s+(0x[0-9a-f]+) "%s": \(.*\)\s+(\d+)x(\d+)' % re.escape(title), line)
        if m:
            area = int(m.group(2)) * int(m.group(3))
            if area > 100 and (best is None or area > best[1]):
                best = (m.group(1), area)
    return best[0] if best else None


def screenshot(title, path):
    """Saves the window with that title (the whole screen for None)."""
    window = "root" if title is None else wait_for("the window '%s'" % title, lambda: x_window(title))
    time.sleep(0.5)  # the condition holds; let the window finish painting it
    subprocess.run(["import", "-window", window, path], check=True)
    print("atspi_user: wrote %s" % path, flush=True)


def screenshot_of(obj, path):
    """Saves the part of the screen that obj covers (a dialog, say)."""
    time.sleep(0.5)  # let the window finish painting
    x, y, width, height = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage", path],
                   check=True)
    print("atspi_user: wrote %s" % path, flush=True)


def ink_lines(obj):
    """The lines of text obj shows on the screen, as (left, right) pairs: how
    far its ink stays from obj's left and from its right edge, in pixels, for
    each band of rows with ink (rows without ink part them)."""
    x, y, width, height = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if width <= 0 or height <= 0:
        return []
    shot = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                           "-colorspace", "Gray", "-depth", "8", "gray:-"], capture_output=True, check=True).stdout
    if len(shot) < width * height:
        return []
    rows = [shot[r * width:(r + 1) * width] for r in range(height)]
    background = max(set(rows[0]), key=rows[0].count)
    lines, band = [], None
    for row in rows + [bytes([background]) * width]:
        ink = [column for column, value in enumerate(row) if abs(value - background) > 64]
        if ink:
            band = (min(ink), max(ink)) if band is None else (min(band[0], min(ink)), max(band[1], max(ink)))
        elif band is not None:
            lines.append((band[0], width - 1 - band[1]))
            band = None
    return lines


def text_alignment(obj, margin=10):
    """"right" when no line of obj's text stands farther from its right edge
    than from its left (give or take margin pixels) and one line stands
    clearly off its left edge: the text is aligned right. "left" for the
    mirror image; None when that cannot be told (every line fills the width,
    or there is no ink)."""
    lines = ink_lines(obj)
    if not lines:
        return None
    if all(right <= left + margin for left, right in lines) and any(left > right + 4 * margin for left, right in lines):
        return "right"
    if all(left <= right + margin for left, right in lines) and any(right > left + 4 * margin for left, right in lines):
        return "left"
    return None


# One part of the search dialog's outcome line: a source with the number of
# items it found, or a source and its state.
OUTCOME_PART = re.compile(r"^(Web index|Archive|Openverse|Video site)"
                          r"(?: (\d+)|: (?:nothing found|refused|no answer|cooling down|off))$")


def source_outcomes(dialog):
    """The search dialog's outcome line in English as its text and its
    (source, items found or None) pairs; None while no label reads as one."""
    for obj, _ in walk(dialog):
        if obj.getRoleName() != "label":
            continue
        parts = [OUTCOME_PART.match(part) for part in obj.name.split(" \u00b7 ")]
        if all(parts):
            return obj.name, [(m.group(1), int(m.group(2)) if m.group(2) else None) for m in parts]
    return None


def lines_shown(listbox):
    """How many lines of a list box fit its height (its first line's height)."""
    lines = children(listbox)
    if not lines:
        return 0
    _, _, _, height = listbox.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    _, _, _, line = lines[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return height // line if line > 0 else 0


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "--press" and len(sys.argv) % 2 == 0:
        sys.exit(press_mode(sys.argv[2:]))
    print("usage: atspi_user.py --press ROLE NAME [ROLE NAME ...]", file=sys.stderr)
    sys.exit(2)
