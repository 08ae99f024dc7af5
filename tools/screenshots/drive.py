#!/usr/bin/python3
"""Starts Tunescout on the current X display and drives it over AT-SPI, the
way a screen reader or an automated user finds it: checks that every control
and menu entry has a name, opens the About dialog from the menu, and saves
screenshots of the main window and the About dialog.

    drive.py PROGRAM OUTPUT_FOLDER

Needs what atspi_user.py needs. scripts/screenshots runs it under Xvfb.
"""

import os
import subprocess
import sys
import time

from atspi_user import (NotFound, application, find, find_dialog, press, press_in_background, screenshot,
                        screenshot_of, wait_for, walk)

# Roles that only hold other objects; every other object needs a name.
CONTAINER_ROLES = {"filler", "panel", "scroll pane", "viewport", "scroll bar", "separator", "application"}


def unnamed(root):
    return [path for obj, path in walk(root) if not obj.name and obj.getRoleName() not in CONTAINER_ROLES]


def main():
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
        app = wait_for("Tunescout on the accessibility bus", application)
        main_window = wait_for("the main window", lambda: find(app, "frame", "Tunescout"))
        wait_for("the menu", lambda: find(main_window, "menu item", "About"))
        problems += unnamed(main_window)
        screenshot("Tunescout", os.path.join(out, "screenshot-main-window.png"))

        presser = press_in_background(("menu item", "About"))
        def find_about():
            return find_dialog(app, "label", "Automatic Music Search And Retrieval Utility")

        about = wait_for("the About dialog", find_about)
        wait_for("the About dialog's Close button", lambda: find(about, "push button", "Close"))
        problems += unnamed(about)
        screenshot_of(about, os.path.join(out, "screenshot-about.png"))
        press(find(about, "push button", "Close"))
        wait_for("the About dialog to close", lambda: None if find_about() else True)
        presser.wait(timeout=60)
    except NotFound as missing:
        print("drive.py: %s" % missing, file=sys.stderr)
        return 1
    finally:
        app_process.terminate()
        app_process.wait()
        bus.terminate()
    for path in problems:
        print("drive.py: no accessible name: %s" % path, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
