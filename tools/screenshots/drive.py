#!/usr/bin/python3
"""Starts Tunescout on the current X display and drives it over AT-SPI, the
way a screen reader or an automated user finds it: checks that every control
and menu entry has a name, opens the About dialog from the menu, and saves
screenshots of the main window and the About dialog; saves a search for the
words "blue moon" and, once every source has searched it, the search dialog
with its outcome line (the web services must answer: scripts/screenshots
serves the demo fixture); then switches to Russian,
Arabic, Hindi and Japanese in turn through the menus as each language names
them, and saves the search dialog in each. In each language it checks on the
screen that the outcome line stands where the language's direction puts it
(at the right in Arabic, which is written right to left, at the left in the
others), and in Arabic the selected item's state words in the results dialog
too.

    drive.py PROGRAM OUTPUT_FOLDER

Needs what atspi_user.py needs. scripts/screenshots runs it under Xvfb.
"""

import importlib.util
import os
import subprocess
import sys
import time

import pyatspi

from atspi_user import (NotFound, application, children, click, find, find_dialog, focus_by_clicking, is_set,
                        press, press_in_background, screenshot, screenshot_of, source_outcomes, text_alignment,
                        type_text, wait_for, walk)

# Roles that only hold other objects; every other object needs a name.
CONTAINER_ROLES = {"filler", "panel", "scroll pane", "viewport", "scroll bar", "separator", "application"}


# The languages whose search dialog is photographed: code and list name.
SEARCH_SHOTS = (("rus", "Russian"), ("arab", "Arabic"), ("hindiorg", "Indian (Hindi)"), ("jap", "Japanese"))

# The languages of those written right to left.
RIGHT_TO_LEFT = {"arab"}


def unnamed(root):
    return [path for obj, path in walk(root)
            if not obj.name and obj.getRoleName() not in CONTAINER_ROLES and not is_blank_last_line(obj)]


def is_blank_last_line(obj):
    """The saved-queries list ends in a blank line, which selects no search: it has no text to name it by."""
    parent = obj.parent
    return (obj.getRoleName() == "list item" and parent is not None and parent.name == "Saved Queries"
            and obj.getIndexInParent() == parent.childCount - 1)


def language_data():
    """The menu and catalogue texts of every language, from the generator that writes them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "i18n", "make_language_data.py")
    spec = importlib.util.spec_from_file_location("make_language_data", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Shown:
    """What a language shows: its menu's popups and entries, its dialog texts."""

    def __init__(self, gen, code):
        names = {c: n for _, n, c in gen.LANGUAGES}
        self.left, self.right, self.items = gen.menu_texts(code)
        self.texts = gen.catalogue_texts(code, names[code])


def choose_language(app, gen, current, code, name):
    """Chooses a language through Help > Language as the current language names them."""
    presser = press_in_background(("frame", "Tunescout"), ("popup menu", current.right),
                                  ("menu item", current.items[40005]))
    def find_language_dialog():
        return find_dialog(app, "list", "Languages")

    dialog = wait_for("the language dialog", find_language_dialog)
    languages = wait_for("the language list", lambda: find(dialog, "list", "Languages"))
    entry = wait_for("%s in the list" % name, lambda: find(languages, "list item", name))
    press(entry)
    wait_for("%s selected" % name, lambda: is_set(entry, pyatspi.STATE_SELECTED))
    press(find(dialog, "push button", current.texts["select"]))
    chosen = Shown(gen, code)
    ok = wait_for("the dialog in %s" % name, lambda: find(dialog, "push button", chosen.texts["ok"]))
    press(ok)
    wait_for("the language dialog to close", lambda: find_language_dialog() is None)
    presser.wait(timeout=60)
    return chosen


def outcome_line(dialog):
    """The search dialog's outcome line: the label that joins the sources' parts with " · "."""
    for obj, _ in walk(dialog):
        if obj.getRoleName() == "label" and " \u00b7 " in obj.name:
            return obj
    return None


def placed_as_written(obj, code, what):
    """A problem when obj's text does not stand where the language's direction puts it; None when it does."""
    side = "right" if code in RIGHT_TO_LEFT else "left"
    found = wait_for("%s laid out" % what, lambda: text_alignment(obj))
    print("drive.py: in %s %s: at the %s" % (code, what, found), flush=True)
    return None if found == side else "in %s %s: at the %s, not at the %s" % (code, what, found, side)


def shoot_search_dialog(app, shown, code, path):
    presser = press_in_background(("frame", "Tunescout"), ("popup menu", shown.left),
                                  ("menu item", shown.items[40047]))
    def find_search_dialog():
        return find_dialog(app, "text", "Search words")

    dialog = wait_for("the search dialog", find_search_dialog)
    close = wait_for("the search dialog's texts", lambda: find(dialog, "push button", shown.texts["close"]))
    screenshot_of(dialog, path)
    problems = unnamed(dialog)
    misplaced = placed_as_written(wait_for("the outcome line", lambda: outcome_line(dialog)), code, "the outcome line")
    if misplaced:
        problems.append(misplaced)
    press(close)
    wait_for("the search dialog to close", lambda: find_search_dialog() is None)
    presser.wait(timeout=60)
    return problems


def check_state_words(app, shown, code):
    """Opens the results dialog, selects its first item and checks where the
    item's state words stand; closes the dialog again."""
    presser = press_in_background(("frame", "Tunescout"), ("popup menu", shown.left),
                                  ("menu item", shown.items[40048]))
    def find_results():
        return find_dialog(app, "list", "Located Music")

    dialog = wait_for("the results dialog", find_results)
    located = wait_for("the located music list", lambda: find(dialog, "list", "Located Music"))
    first = wait_for("a located item", lambda: ([line for line in children(located) if line.name] or [None])[0])
    click(first)
    words = wait_for("the item's state words", lambda: first.description and find(dialog, "label", first.description))
    misplaced = placed_as_written(words, code, "the state words")
    press(find(dialog, "push button", shown.texts["close"]))
    wait_for("the results dialog to close", lambda: find_results() is None)
    presser.wait(timeout=60)
    return [misplaced] if misplaced else []


def shoot_search_with_outcomes(app, path):
    """Saves a search for the demo's words and photographs the search dialog
    once all four sources have searched it and its outcome line names them."""
    presser = press_in_background(("frame", "Tunescout"), ("popup menu", "Show"), ("menu item", "Search"))
    def find_search_dialog():
        return find_dialog(app, "text", "Search words")

    dialog = wait_for("the search dialog", find_search_dialog)
    entry = wait_for("the search words box", lambda: find(dialog, "text", "Search words"))
    focus_by_clicking(entry, "the search words box")
    type_text("blue moon")
    wait_for("the typed words", lambda: entry.queryText().getText(0, -1) == "blue moon")
    press(find(dialog, "push button", "Search"))
    def every_source_named():
        outcome = source_outcomes(dialog)
        return outcome if outcome and len(outcome[1]) == 4 else None

    line, _ = wait_for("every source in the outcome line", every_source_named, 180)
    print("drive.py: the outcome line reads %r" % line, flush=True)
    screenshot_of(dialog, path)
    problems = unnamed(dialog)
    press(find(dialog, "push button", "Close"))
    wait_for("the search dialog to close", lambda: find_search_dialog() is None)
    presser.wait(timeout=60)
    return problems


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

        problems += shoot_search_with_outcomes(app, os.path.join(out, "screenshot-search.png"))

        gen = language_data()
        shown = Shown(gen, "eng")
        for code, name in SEARCH_SHOTS:
            shown = choose_language(app, gen, shown, code, name)
            problems += shoot_search_dialog(app, shown, code, os.path.join(out, "screenshot-search-%s.png" % code))
            if code in RIGHT_TO_LEFT:
                problems += check_state_words(app, shown, code)
    except NotFound as missing:
        print("drive.py: %s" % missing, file=sys.stderr)
        return 1
    finally:
        app_process.terminate()
        app_process.wait()
        bus.terminate()
    for problem in problems:
        print("drive.py: %s" % (problem if problem.startswith("in ") else "no accessible name: " + problem),
              file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
