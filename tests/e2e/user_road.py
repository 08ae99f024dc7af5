#!/usr/bin/python3
"""The installed Tunescout used as a person would, through its accessibility
interface: a search typed and saved, its items found and filed by the real
workers from the fake web service, a filed preview's line described as
retrieved, a preview played, an item hidden, the
language switched to German, the help opened, and the program left with Exit.

    user_road.py INSTALL_FOLDER FIXTURE_FOLDER WORK_FOLDER SCREENSHOT_FOLDER

INSTALL_FOLDER is "<device root>/Program Files/Tunescout" of an installed copy.
It starts its own X display (Xvfb); run it with a private session bus
(run_user_road does, after installing the program and making the fixture). Every
step waits on a condition with a generous limit; whatever it started is killed
at the end, also when a step fails. Exit code 0 when every check held.
"""

import os
import random
import re
import select
import signal
import socket
import sqlite3
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "screenshots"))
from atspi_user import (NotFound, application, children, click, find, find_dialog, find_path,  # noqa: E402
                        focus_by_clicking, is_set, lines_shown, press, press_in_background, screenshot, screenshot_of,
                        source_outcomes, type_text, wait_for)
import pyatspi  # noqa: E402

TIME_SCALE = "0.05"   # every pause of the programs at a twentieth
STEP_SECONDS = 30     # a control appearing or answering
WORKER_SECONDS = 120  # the workers finding and filing items on a loaded machine
HERE = os.path.dirname(os.path.abspath(__file__))


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)
    print("user_road: ok: %s" % what, flush=True)


class Road:
    def __init__(self, install, fixture, work, shots):
        self.install = install
        self.fixture = fixture
        self.work = work
        self.shots = shots
        self.opened_log = os.path.join(work, "opened.txt")
        self.database = os.path.join(install, "dba", "Tunescout_0.db")
        self.processes = []  # (name, Popen), ended in reverse order
        self.pipes = []
        self.shot_number = 0

    # --- what the road needs around the program ---

    def start(self, name, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.processes.append((name, process))
        return process

    def start_display(self):
        """Xvfb on a display number that no other X server uses. Servers of other
        sessions on this machine may not see our /tmp, but they do share the
        abstract socket names, where a client looks first; so both are checked."""
        for number in random.sample(range(100, 30000), 20):
            if os.path.exists("/tmp/.X%d-lock" % number) or display_answers(number):
                continue
            ready_read, ready_write = os.pipe()
            server = self.start("Xvfb", ["Xvfb", ":%d" % number, "-screen", "0", "640x800x24", "-nolisten", "tcp",
                                         # the display stays as it is when its last client leaves
                                         "-noreset", "-displayfd", str(ready_write)], pass_fds=[ready_write],
                                stderr=open(os.path.join(self.work, "xvfb.log"), "a"))
            os.close(ready_write)
            # The server writes its number and a line end once it accepts
            # clients, or ends. The pipe stays open: a write into a closed one
            # would end the server.
            answer = b""
            deadline = time.monotonic() + STEP_SECONDS
            while not answer.endswith(b"\n") and time.monotonic() < deadline:
                if select.select([ready_read], [], [], 1)[0]:
                    piece = os.read(ready_read, 32)
                    if not piece:
                        break
                    answer += piece
            self.pipes.append(ready_read)
            if answer == b"%d\n" % number:
                os.environ["DISPLAY"] = ":%d" % number
                return
            server.kill()
        raise Failed("Xvfb did not start (see xvfb.log)")

    def start_web(self):
        web = self.start("fake web service", [sys.executable, os.path.join(HERE, "..", "..", "tools", "fakeweb",
                                                                           "fakeweb.py"), "0", self.fixture],
                         stdout=subprocess.PIPE, text=True)
        line = web.stdout.readline()
        match = re.search(r"on (http://127\.0\.0\.1:\d+)$", line.strip())
        if not match:
            raise Failed("the fake web service did not start: %r" % line)
        return match.group(1)

    def program_environment(self, base):
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        device_root = os.path.dirname(os.path.dirname(self.install))
        return dict(os.environ,
                    QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                    TUNESCOUT_DEVICE_ROOT=device_root, TUNESCOUT_STORAGE_CARDS="",
                    TUNESCOUT_TIME_SCALE=TIME_SCALE, XDG_RUNTIME_DIR=runtime,
                    TUNESCOUT_YOUTUBE_URL=base, TUNESCOUT_GOOGLE_URL=base, TUNESCOUT_ARCHIVE_URL=base,
                    TUNESCOUT_OPENVERSE_URL=base,
                    # The recording opener comes first, so the desktop's opener is never started.
                    PATH=os.path.join(HERE, "bin") + os.pathsep + os.environ.get("PATH", ""),
                    TUNESCOUT_OPENED_LOG=self.opened_log)

    def opened(self):
        """The targets handed to the desktop's opener so far, as local paths or addresses."""
        if not os.path.exists(self.opened_log):
            return []
        with open(self.opened_log, encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f if line.strip()]
        return [urllib.parse.unquote(urllib.parse.urlparse(t).path) if t.startswith("file://") else t for t in lines]

    def workers(self):
        """Process ids of the installed workers that are alive (zombies are not)."""
        wanted = {os.path.join(self.install, name) for name in ("TunescoutQuery", "TunescoutGet")}
        found = {}
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                exe = os.readlink("/proc/%s/exe" % pid)
                with open("/proc/%s/stat" % pid) as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
            except OSError:
                continue
            if exe in wanted and state != "Z":
                found[int(pid)] = os.path.basename(exe)
        return found

    def sql(self, statement, *args):
        connection = sqlite3.connect("file:%s?mode=ro" % self.database, uri=True, timeout=10)
        try:
            return connection.execute(statement, args).fetchall()
        finally:
            connection.close()

    def shot(self, step, dialog=None):
        """The whole screen, and the dialog alone when one is given."""
        self.shot_number += 1
        screenshot(None, os.path.join(self.shots, "%02d-%s.png" % (self.shot_number, step)))
        if dialog is not None:
            screenshot_of(dialog, os.path.join(self.shots, "dialog-%s.png" % step))

    def check_choices(self, dialog, groups):
        """Each group of choices is announced as radio buttons, one of them checked."""
        for names in groups:
            buttons = [find(dialog, "radio button", name) for name in names]
            check(all(buttons), "%s are radio buttons" % ", ".join(names))
            checked = [name for name, button in zip(names, buttons) if is_set(button, pyatspi.STATE_CHECKED)]
            check(len(checked) == 1, "one of %s is checked: %s" % (", ".join(names), checked))

    def stop_everything(self):
        # Asked first, so the accessibility bus launcher ends its own bus too;
        # then killed.
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for pipe in self.pipes:
            os.close(pipe)
        # Workers of a program that was killed end with it; any left over go too.
        for pid in self.workers():
            os.kill(pid, signal.SIGKILL)

    # --- the road ---

    def share_display_with_the_session_bus(self):
        """The session bus starts the accessibility bus, and with it the registry
        that makes the synthesized clicks and keys, on demand: whoever asks
        first. Started without DISPLAY, that registry sends every click and key
        nowhere, and the road fails for good at its first click."""
        subprocess.run(["dbus-update-activation-environment", "DISPLAY=" + os.environ["DISPLAY"]], check=True)

    def run(self):
        self.start_display()
        self.share_display_with_the_session_bus()
        base = self.start_web()
        self.start("accessibility bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        program = self.start("Tunescout", [os.path.join(self.install, "Tunescout")],
                             env=self.program_environment(base))
        app = wait_for("Tunescout on the accessibility bus", application, STEP_SECONDS)
        main = wait_for("the main window", lambda: find(app, "frame", "Tunescout"), STEP_SECONDS)
        wait_for("the menu", lambda: find_path(main, [("popup menu", "Show"), ("menu item", "Search")]), STEP_SECONDS)
        self.shot("main-window")

        self.search(app)
        self.results(app)
        self.language(app, main)
        self.help_and_exit(main, program)

    def search(self, app):
        presser = press_in_background(("frame", "Tunescout"), ("popup menu", "Show"), ("menu item", "Search"))
        def find_search():
            return find_dialog(app, "text", "Search words")

        dialog = wait_for("the search dialog", find_search, STEP_SECONDS)
        check(dialog.name == "Tunescout", "the search dialog is named after the program: %r" % dialog.name)
        entry = wait_for("the search words box", lambda: find(dialog, "text", "Search words"), STEP_SECONDS)
        self.check_choices(dialog, [("All Word", "Any Word", "Exact"), ("Links", "Preview", "Full")])
        focus_by_clicking(entry, "the search words box", STEP_SECONDS)
        type_text("Blue Moon")
        wait_for("the typed words", lambda: entry.queryText().getText(0, -1) == "Blue Moon", STEP_SECONDS)
        self.shot("search-words-typed")

        press(find(dialog, "push button", "Search"))
        saved = re.compile(r"^All   \((\d+)\) : blue moon$")
        queries = find(dialog, "list", "Saved Queries")

        def first_line():
            lines = children(queries)
            return lines[0] if lines and saved.match(lines[0].name) else None

        # Its count is not checked here: the workers may have found items
        # before the list is first read.
        line = wait_for("the saved search in the list", first_line, STEP_SECONDS)
        check(True, "the saved search is listed: %r" % line.name)
        check(self.sql("SELECT UserQuery, QueryType FROM Query;") == [("blue moon", 1)],
              "the words are saved in lower case, all words")
        # The first search becomes the current one, its line selected.
        wait_for("the new search selected", lambda: is_set(first_line(), pyatspi.STATE_SELECTED), STEP_SECONDS)
        check(True, "the new search is selected")

        def grown():
            line = first_line()
            return line if line is not None and int(saved.match(line.name).group(1)) > 0 else None

        line = wait_for("the count of found items to grow", grown, WORKER_SECONDS)
        print("user_road: the saved search reads %r" % line.name, flush=True)

        # The search becomes the current one, which the results dialog shows.
        def selected():
            line = first_line()
            if line is not None and not is_set(line, pyatspi.STATE_SELECTED):
                click(line)
            return line is not None and is_set(line, pyatspi.STATE_SELECTED)

        wait_for("the saved search selected", selected, STEP_SECONDS)
        self.check_source_outcomes(dialog)
        self.shot("search-found", dialog)
        press(find(dialog, "push button", "Close"))
        wait_for("the search dialog to close", lambda: find_search() is None, STEP_SECONDS)
        presser.wait(timeout=STEP_SECONDS)

    def check_source_outcomes(self, dialog):
        """The line under the list names the sources that have searched the
        selected search, those that found items with their count. The sources
        go on with their passes meanwhile, so only a line that names a source
        that found items is waited for, never one state."""
        def found_something():
            outcome = source_outcomes(dialog)
            return outcome if outcome and any(found for _, found in outcome[1]) else None

        line, pairs = wait_for("the outcome line naming a source that found items", found_something, WORKER_SECONDS)
        names = [name for name, _ in pairs]
        check(len(names) == len(set(names)), "the outcome line names each source once: %r" % line)
        found = [count is not None for _, count in pairs]
        check(found == sorted(found, reverse=True), "the sources that found items come first: %r" % line)

    def results(self, app):
        presser = press_in_background(("frame", "Tunescout"), ("popup menu", "Show"), ("menu item", "Results"))
        def find_results():
            return find_dialog(app, "list", "Located Music")

        dialog = wait_for("the results dialog", find_results, STEP_SECONDS)
        located = wait_for("the located music list", lambda: find(dialog, "list", "Located Music"), STEP_SECONDS)
        wait_for("the located items in the Links view", lambda: len(children(located)) > 1, STEP_SECONDS)
        check(is_set(find(dialog, "check box", "AutoPlay"), pyatspi.STATE_CHECKED), "AutoPlay is on")
        self.check_choices(dialog, [("Links", "Preview", "Full")])
        check(is_set(find(dialog, "radio button", "Links"), pyatspi.STATE_CHECKED), "the Links view is shown")
        shown = lines_shown(located)
        check(shown >= 10, "the located music list shows %d lines at the start size" % shown)

        press(find(dialog, "radio button", "Preview"))
        wait_for("the Preview view", lambda: is_set(find(dialog, "radio button", "Preview"), pyatspi.STATE_CHECKED),
                 STEP_SECONDS)
        check(not is_set(find(dialog, "radio button", "Links"), pyatspi.STATE_CHECKED), "Links is cleared")
        # An empty Preview list is looked at every tick, so filed copies appear on their own.
        items = wait_for("a filed preview in the list",
                         lambda: [line for line in children(located) if line.name] or None, WORKER_SECONDS)
        self.shot("results-preview", dialog)

        item = items[0]
        title = item.name
        # A filed preview's line tells a screen reader its state; the list reads
        # the states every tick, so the words are waited for, not assumed.
        retrieved = "Preview: retrieved"
        wait_for("the filed preview's line described as retrieved",
                 lambda: [line for line in children(located)
                          if line.name == title and line.description == retrieved] or None, STEP_SECONDS)
        check(True, "the line of %r is described as %r" % (title, retrieved))
        click(item)
        wait_for("the item's title shown", lambda: find(dialog, "text", "Title").queryText().getText(0, -1) == title,
                 STEP_SECONDS)
        played = wait_for("the copy handed to the desktop's opener", lambda: self.opened() or None, STEP_SECONDS)
        self.check_played(played, title)
        self.shot("preview-played")

        press(find(dialog, "push button", "Delete"))
        hidden = "SELECT COUNT(*) FROM Music WHERE Title = ? AND Valid = 0;"
        wait_for("the item hidden in the database", lambda: self.sql(hidden, title)[0][0] == 1, STEP_SECONDS)
        wait_for("the hidden item gone from the list",
                 lambda: title not in [line.name for line in children(located)], STEP_SECONDS)
        check(True, "Delete hid %r" % title)
        self.shot("item-hidden")
        press(find(dialog, "push button", "Close"))
        wait_for("the results dialog to close", lambda: find_results() is None, STEP_SECONDS)
        presser.wait(timeout=STEP_SECONDS)

    def check_played(self, played, title):
        check(len(played) == 1, "one file handed to the opener: %s" % played)
        path = played[0]
        check(os.path.dirname(path) == os.path.join(self.install, "Preview") and os.path.isfile(path),
              "the opener got a filed preview copy: %s" % path)
        rows = self.sql("SELECT Domain, MusicID FROM Music WHERE Title = ? AND Preview = 2;", title)
        check(len(rows) == 1, "one filed preview is titled %r" % title)
        domain, music_id = rows[0]
        # The copy is the start of the file the fake web service sent for this item.
        source = ("videos/%s.flv" % music_id if domain == 0
                  else urllib.parse.unquote(urllib.parse.urlparse(music_id).path).lstrip("/"))
        with open(path, "rb") as copy, open(os.path.join(self.fixture, "files", source), "rb") as sent:
            copied, original = copy.read(), sent.read()
        check(0 < len(copied) <= len(original) and original.startswith(copied),
              "the opened copy is the selected item's (%d of %d bytes of %s)" % (len(copied), len(original), source))

    def language(self, app, main):
        presser = press_in_background(("frame", "Tunescout"), ("popup menu", "Help"), ("menu item", "Language"))
        def find_language():
            return find_dialog(app, "list", "Languages")

        dialog = wait_for("the language dialog", find_language, STEP_SECONDS)
        languages = wait_for("the language list", lambda: find(dialog, "list", "Languages"), STEP_SECONDS)
        wait_for("the languages listed", lambda: len(children(languages)) == 143, STEP_SECONDS)
        shown = lines_shown(languages)
        check(shown >= 10, "the language list shows %d lines at the start size" % shown)
        german = wait_for("German in the list", lambda: find(languages, "list item", "German"), STEP_SECONDS)
        press(german)
        wait_for("German selected", lambda: is_set(german, pyatspi.STATE_SELECTED), STEP_SECONDS)
        press(find(dialog, "push button", "Select"))
        wait_for("the German menu", lambda: find_path(main, [("popup menu", "Helfen"), ("menu item", "Austritt")]),
                 STEP_SECONDS)
        # The dialog is German now too: its OK button is no longer "Ok".
        ok = wait_for("the dialog's OK button", lambda: find(dialog, "push button", "OK"), STEP_SECONDS)
        self.shot("german-dialog", dialog)
        check(dialog.name == "Tunescout", "the dialog keeps the program's name in German: %r" % dialog.name)
        press(ok)
        wait_for("the language dialog to close", lambda: find_language() is None, STEP_SECONDS)
        presser.wait(timeout=STEP_SECONDS)
        wait_for("the English menu to go", lambda: find_path(main, [("popup menu", "Help")]) is None, STEP_SECONDS)
        check(True, "the menu is German: Helfen > Austritt")
        self.shot("german-menu")

    def help_and_exit(self, main, program):
        before = len(self.opened())
        press_in_background(("frame", "Tunescout"), ("popup menu", "Helfen"), ("menu item", "Helfen")).wait(
            timeout=STEP_SECONDS)
        page = wait_for("the help page handed to the opener",
                        lambda: self.opened()[before:] or None, STEP_SECONDS)
        check(page == [os.path.join(self.install, "Help", "deu", "index.deu.htm")],
              "Help opens the German help page: %s" % page)

        workers = wait_for("both workers running", lambda: len(set(self.workers().values())) == 2 and self.workers(),
                           STEP_SECONDS)
        press_in_background(("frame", "Tunescout"), ("popup menu", "Helfen"), ("menu item", "Austritt"))
        wait_for("the program to end", lambda: program.poll() is not None, STEP_SECONDS)
        check(program.returncode == 0, "Exit ends the program with code 0 (got %s)" % program.returncode)
        wait_for("the workers to end", lambda: not (set(workers) & set(self.workers())), STEP_SECONDS)
        check(True, "both workers (%s) ended with the program" % ", ".join("%s %d" % (n, p)
                                                                            for p, n in sorted(workers.items())))


def display_answers(number):
    """True when something listens on the X socket of that display number."""
    for address in ("\0/tmp/.X11-unix/X%d" % number, "/tmp/.X11-unix/X%d" % number):
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
            try:
                probe.connect(address)
                return True
            except OSError:
                pass
    return False


def main():
    if len(sys.argv) != 5:
        print("usage: user_road.py INSTALL_FOLDER FIXTURE_FOLDER WORK_FOLDER SCREENSHOT_FOLDER", file=sys.stderr)
        return 2
    road = Road(*[os.path.abspath(a) for a in sys.argv[1:]])
    # A test runner's time-out or an interrupt still ends everything started here.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda n, _: sys.exit(128 + n))
    try:
        road.run()
    except (Failed, NotFound) as failure:
        print("user_road: FAILED: %s" % failure, file=sys.stderr)
        for name, process in road.processes:
            if process.poll() is not None:
                print("user_road: %s had ended, with %s" % (name, process.returncode), file=sys.stderr)
        try:
            road.shot("failure")
        except Exception:
            pass
        return 1
    finally:
        road.stop_everything()
    print("user_road: every step held; screenshots in %s" % road.shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
