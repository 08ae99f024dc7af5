#!/usr/bin/python3
"""Starts Tunescout on the current X display and drives it over AT-SPI, the
way a screen reader or an automated user finds it: checks that every control
and menu entry has a name, opens the About dialog from the menu, and saves
screenshots of the main window and the About dialog.

    drive.py PROGRAM OUTPUT_FOLDER
    drive.py --press ROLE NAME      (presses one entry of the running program)

Needs a session bus (dbus-launch), Debian's python3-pyatspi, at-spi2-core,
x11-utils (xwininfo) and imagemagick (import). scripts/screenshots runs it
under Xvfb.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

# Roles that only hold other objects; every other object needs a name.
CONTAINER_ROLES = {"filler", "panel", "scroll pane", "viewport", "scroll bar", "separator", "application"}


def wait_for(what, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit("drive.py: %s did not appear" % what)


def application(name):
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
    for obj, _ in walk(root):
        if obj.getRoleName() == role and obj.name == name:
            return obj
    return None


def unnamed(root):
    return [path for obj, path in walk(root) if not obj.name and obj.getRoleName() not in CONTAINER_ROLES]


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("press", "click", "Press", "Click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    action.doAction(0)


def press_in_background(role, name):
    """Presses an entry from another process: a menu command that opens a modal
    dialog answers only once the dialog has closed."""
    return subprocess.Popen([sys.executable, os.path.abspath(__file__), "--press", role, name])


def press_mode(role, name):
    app = wait_for("Tunescout on the accessibility bus", lambda: application("Tunescout"))
    target = wait_for("%s '%s'" % (role, name), lambda: find(app, role, name))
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
    window = wait_for("the window '%s'" % title, lambda: x_window(title))
    time.sleep(1)  # let the window finish painting
    subprocess.run(["import", "-window", window, path], check=True)
    print("drive.py: wrote %s" % path)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--press":
        return press_mode(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 3:
        print("usage: drive.py PROGRAM OUTPUT_FOLDER", file=sys.stderr)
        return 2
    program, out = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(1)
    app_process = subprocess.Popen([program], env=env)
    problems = []
    try:
        app = wait_for("Tunescout on the accessibility bus", lambda: application("Tunescout"))
        main_window = wait_for("the main window", lambda: find(app, "frame", "Tunescout"))
        wait_for("the menu", lambda: find(main_window, "menu item", "About"))
        problems += unnamed(main_window)
        screenshot("Tunescout", os.path.join(out, "screenshot-main-window.png"))

        presser = press_in_background("menu item", "About")
        about = wait_for("the About dialog", lambda: find(app, "dialog", "About"))
        wait_for("the About dialog's Close button", lambda: find(about, "push button", "Close"))
        problems += unnamed(about)
        screenshot("About", os.path.join(out, "screenshot-about.png"))
        press(find(about, "push button", "Close"))
        wait_for("the About dialog to close", lambda: None if find(app, "dialog", "About") else True)
        presser.wait(timeout=60)
    finally:
        app_process.terminate()
        app_process.wait()
        bus.terminate()
    for path in problems:
        print("drive.py: no accessible name: %s" % path, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
