#!/usr/bin/env python3
"""Checks Tunescout's language data: menus, text catalogues, help pages and their list.

    check_language_data.py [REPOSITORY]

Regenerates the menus and catalogues into a temporary folder and compares them
with the committed files, then checks every committed file against the rules
the program relies on when it reads them. Prints one line per fault, naming
the file (and the line where there is one), and exits with 1 when any fault
was found.
"""

import html.parser
import importlib.util
import json
import os
import re
import sys
import tempfile
import unicodedata

sys.dont_write_bytecode = True

ENGLISH_MENU = ("Show", "Search", "Results", "Help", "Help", "Online Help", "Language", "About", "Hide", "Exit")
# The three menus whose texts were given with the language table; kept exactly.
SAMPLE_MENUS = {
    50101: ("afr", ("Wys", "Soek", "Aandoen", "Help", "Help", "Sketse Help", "Taal", "Naby", "Bemoeilik", "Uitgaan")),
    54201: ("deu", ("Show", "Suche", "Antun", "Helfen", "Helfen", "On-linee Help", "Linguistisch", "Anbelangt",
                    "Hehlen", "Austritt")),
    53501: ("fre", ("Proposition", "Chercher", "Causer", "Aide", "Aide", "En lignee Help", "Langue", "Au sujet de",
                    "R\u00f4dez", "L'apparition")),
}
LEFT_LAYOUT = [40047, 40048]
RIGHT_LAYOUT = [40004, 40034, 40005, None, 40006, 40007, 40008]  # None: the separator
MENU_COMMANDS = [40047, 40048, 40004, 40034, 40005, 40006, 40007, 40008]
MENU_TEXT_LIMIT = 24

# (owner, kind, id, English text) of every catalogue line, in file order; the
# menu lines follow these. None: the language's own name, which varies.
CATALOGUE_LAYOUT = [
    ("117", "CONTROL", 1089, "Tunescout"),
    ("117", "CONTROL", 20008, "Automatic Music Search And Retrieval Utility"),
    ("117", "CONTROL", 40013, "Version"),
    ("117", "CONTROL", 20009, "1.0"),
    ("117", "CONTROL", 20002, "Copyright 2026"),
    ("117", "CONTROL", 20003, "Tunescout team"),
    ("117", "CONTROL", 20011, "Produced"),
    ("117", "CONTROL", 20015, "Close"),
    ("118", "CONTROL", 20013, "Select Language:"),
    ("118", "CONTROL", 20014, None),
    ("118", "CONTROL", 40009, "Select"),
    ("118", "CONTROL", 20017, "Ok"),
    ("166", "CONTROL", 1099, "What are you looking for?"),
    ("166", "CONTROL", 1111, "Results"),
    ("166", "CONTROL", 1119, "Preview"),
    ("166", "CONTROL", 1105, "Search"),
    ("166", "CONTROL", 1109, "Delete"),
    ("166", "CONTROL", 1034, "Close"),
    ("166", "CONTROL", 1106, "All Word"),
    ("166", "CONTROL", 1107, "Any Word"),
    ("166", "CONTROL", 1108, "Exact"),
    ("166", "CONTROL", 1101, "Links"),
    ("166", "CONTROL", 1102, "Preview"),
    ("166", "CONTROL", 1103, "Full"),
    ("166", "CONTROL", 1122, "Suspend Search"),
    ("166", "CONTROL", 1104, "Saved Queries"),
    ("168", "CONTROL", 1112, "Located Music"),
    ("168", "CONTROL", 1122, "AutoPlay"),
    ("168", "CONTROL", 1113, "Delete"),
    ("168", "CONTROL", 1034, "Close"),
    ("168", "CONTROL", 20018, "Title"),
    ("168", "CONTROL", 20012, "Length:"),
    ("168", "CONTROL", 1118, "Links"),
    ("168", "CONTROL", 1120, "Preview"),
    ("168", "CONTROL", 1121, "Full"),
    ("STRINGS", "STRINGTABLE", 115, "Information"),
    ("STRINGS", "STRINGTABLE", 116, "The required file is not available."),
    ("STRINGS", "STRINGTABLE", 117, "Unable to locate help file."),
    ("STRINGS", "STRINGTABLE", 118, "Error"),
    ("STRINGS", "STRINGTABLE", 119, "Failed to start help."),
    ("STRINGS", "STRINGTABLE", 123, "Use CF Card ?"),
    ("STRINGS", "STRINGTABLE", 124, "Question"),
    ("STRINGS", "STRINGTABLE", 126, "The search could not be saved: the database is busy or cannot be written. Please try again."),
    ("STRINGS", "STRINGTABLE", 127, "At most 256 searches can be saved. Delete a search to save another."),
    ("STRINGS", "STRINGTABLE", 130, "Link only"),
    ("STRINGS", "STRINGTABLE", 131, "%1: wanted"),
    ("STRINGS", "STRINGTABLE", 132, "%1: retrieving"),
    ("STRINGS", "STRINGTABLE", 133, "%1: retrieving, %2 % done"),
    ("STRINGS", "STRINGTABLE", 134, "%1: retrieved"),
    ("STRINGS", "STRINGTABLE", 135, "%1: copy missing"),
    ("STRINGS", "STRINGTABLE", 136, "%1: failing, attempts: %2, last: %3"),
    ("STRINGS", "STRINGTABLE", 137, "Preview"),
    ("STRINGS", "STRINGTABLE", 138, "Full"),
    ("STRINGS", "STRINGTABLE", 140, "Web index"),
    ("STRINGS", "STRINGTABLE", 141, "Archive"),
    ("STRINGS", "STRINGTABLE", 142, "Openverse"),
    ("STRINGS", "STRINGTABLE", 143, "Video site"),
    ("STRINGS", "STRINGTABLE", 144, "found"),
    ("STRINGS", "STRINGTABLE", 145, "nothing found"),
    ("STRINGS", "STRINGTABLE", 146, "refused"),
    ("STRINGS", "STRINGTABLE", 147, "no answer"),
    ("STRINGS", "STRINGTABLE", 148, "cooling down"),
    ("STRINGS", "STRINGTABLE", 149, "off"),
    ("STRINGS", "STRINGTABLE", 150, "Not searched yet"),
    ("STRINGS", "STRINGTABLE", 160, "failed"),
    ("STRINGS", "STRINGTABLE", 161, "empty answer"),
    ("STRINGS", "STRINGTABLE", 162, "a web page, not a media file"),
    ("STRINGS", "STRINGTABLE", 163, "could not be filed"),
    ("STRINGS", "STRINGTABLE", 164, "HTTP %1"),
    ("STRINGS", "STRINGTABLE", 165, "HTTP %1, redirect not followed"),
    ("STRINGS", "STRINGTABLE", 166, "address or file name not usable"),
    ("STRINGS", "STRINGTABLE", 167, "no video address on the video page"),
    ("STRINGS", "STRINGTABLE", 168, "answer's headers too long"),
    ("STRINGS", "STRINGTABLE", 169, "could not write the file"),
    ("STRINGS", "STRINGTABLE", 170, "timed out"),
    ("STRINGS", "STRINGTABLE", 171, "address not usable"),
    ("STRINGS", "STRINGTABLE", 172, "server not found"),
    ("STRINGS", "STRINGTABLE", 173, "could not connect"),
    ("STRINGS", "STRINGTABLE", 174, "transfer broken off"),
    ("STRINGS", "STRINGTABLE", 175, "connection reset"),
    ("STRINGS", "STRINGTABLE", 176, "secure connection failed"),
    ("STRINGS", "STRINGTABLE", 177, "transfer failed (code %1, error %2)"),
    ("STRINGS", "STRINGTABLE", 178, "too large"),
    ("STRINGS", "STRINGTABLE", 179, "disk full"),
    ("STRINGS", "STRINGTABLE", 180, "Copy credit"),
    ("STRINGS", "STRINGTABLE", 181, "Open source page"),
    ("STRINGS", "STRINGTABLE", 182, "Licence not stated"),
    ("STRINGS", "STRINGTABLE", 183, "Public domain"),
    ("STRINGS", "STRINGTABLE", 184, "%1, by %2"),
]
NEVER_TRANSLATED = {1089: "Tunescout", 20009: "1.0"}
OWN_NAME_ID = 20014
LINE_LIMIT = 259  # bytes, CR LF included
BYTE_ORDER_MARK = b"\xef\xbb\xbf"  # a catalogue that begins with it is UTF-8, any other Windows-1252
ENCODING_NAMES = {"cp1252": "Windows-1252", "utf-8": "UTF-8"}
STRING_LIMIT = 99  # characters of a text-table value
# One line: owner;kind;symbol;id;TEXT="value", with ';' and '=' only between fields.
LINE_FORM = re.compile(r'^([0-9A-Z]+);([A-Z]+);([A-Z_][A-Z0-9_]*);([0-9]+);TEXT="([^;="]*)"$')
ROMANISED_NAME = re.compile(r"Romanic|PinYin|Latin\)")


class Faults:
    def __init__(self, root):
        self.root = root
        self.lines = []

    def add(self, path, message, line=None):
        where = os.path.relpath(path, self.root)
        self.lines.append(f"{where}:{line}: {message}" if line else f"{where}: {message}")


def load_module(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def load_generator(root):
    return load_module(os.path.join(root, "tools", "i18n", "make_language_data.py"), "make_language_data")


def cp1252(text):
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError:
        return None


def check_table(gen, faults):
    where = os.path.join(faults.root, "tools", "i18n", "make_language_data.py")
    table = gen.LANGUAGES
    if len(table) != 143:
        faults.add(where, f"the language table has {len(table)} entries, not 143")
    if [p for p, _, _ in table] != list(range(len(table))):
        faults.add(where, "the table positions do not run 0, 1, 2, ... in order")
    for field, values in (("display name", [n for _, n, _ in table]), ("code", [c for _, _, c in table])):
        repeated = sorted({v for v in values if values.count(v) > 1})
        if repeated:
            faults.add(where, f"{field}s used twice: {', '.join(repeated)}")
    for position, name, code in table:
        encoded = cp1252(name)
        if encoded is None or not 0 < len(encoded) <= 26:
            faults.add(where, f"position {position}: display name {name!r} is not 1 to 26 Windows-1252 characters")
        if not re.fullmatch(r"[A-Za-z]{1,15}", code):
            faults.add(where, f"position {position}: code {code!r} is not 1 to 15 letters")
        if code != code.lower() and code != name:
            faults.add(where, f"position {position}: code {code!r} has capitals but is not its display name")
    if len(table) > 99:
        if table[30][1:] != ("English", "eng"):
            faults.add(where, "position 30 is not English, eng")
        if b"\xb4" not in (cp1252(table[99][1]) or b""):
            faults.add(where, "the display name at position 99 does not hold byte 0xB4")


def committed_files(top, folders):
    """The files below top/folder for each folder, as paths relative to top."""
    return {os.path.relpath(os.path.join(d, f), top)
            for folder in folders for d, _, files in os.walk(os.path.join(top, folder)) for f in files}


def compare_with_output(faults, tool, write_all, error, folders):
    """The committed files in resources/<folders> are exactly what tools/i18n/<tool> writes."""
    where = os.path.join(faults.root, "tools", "i18n", tool)
    with tempfile.TemporaryDirectory() as out:
        try:
            write_all(out)
        except error as e:
            faults.add(where, str(e))
            return
        top = os.path.join(faults.root, "resources")
        made, committed = committed_files(out, folders), committed_files(top, folders)
        for relative in sorted(made | committed):
            path = os.path.join(top, relative)
            if relative not in committed:
                faults.add(path, f"missing (run tools/i18n/{tool})")
            elif relative not in made:
                faults.add(path, f"not written by tools/i18n/{tool}")
            else:
                with open(path, "rb") as a, open(os.path.join(out, relative), "rb") as b:
                    if a.read() != b.read():
                        faults.add(path, f"differs from the generator's output (run tools/i18n/{tool})")


def compare_with_generators(gen, faults):
    """The committed menus, catalogues and help pages are exactly what their generators write."""
    compare_with_output(faults, "make_language_data.py", gen.write_all, gen.DataError, ("menus", "emn"))
    try:
        helpgen = load_module(os.path.join(faults.root, "tools", "i18n", "make_help_pages.py"), "make_help_pages")
    except Exception as e:  # a broken generator is a finding like any other
        faults.add(os.path.join(faults.root, "tools", "i18n", "make_help_pages.py"), f"cannot be loaded: {e}")
        return
    compare_with_output(faults, "make_help_pages.py", helpgen.write_all, helpgen.HelpError, ("help",))


def menu_texts_of(data):
    """The ten texts of a menu resource, or a fault text when its layout is not that of menu 116."""
    if not isinstance(data, dict) or set(data) != {"id", "language", "popups"}:
        return "needs exactly the keys id, language and popups"
    popups = data["popups"]
    if not isinstance(popups, list) or len(popups) != 2:
        return "needs exactly two popups"
    texts = []
    for popup, layout in zip(popups, (LEFT_LAYOUT, RIGHT_LAYOUT)):
        if not isinstance(popup, dict) or set(popup) != {"text", "items"} or not isinstance(popup["items"], list):
            return "a popup needs exactly the keys text and items"
        texts.append(popup["text"])
        items = popup["items"]
        ids = [None if item == {"separator": True} else item.get("id") if isinstance(item, dict) else "?"
               for item in items]
        if ids != layout:
            return f"items {ids} are not the layout {layout} of menu 116"
        for item in items:
            if item != {"separator": True}:
                if set(item) != {"id", "text"}:
                    return f"item {item.get('id')} needs exactly the keys id and text"
                texts.append(item["text"])
    return tuple(texts)


def latin(c):
    return c.isascii() or not c.isalpha() or unicodedata.name(c, "").startswith("LATIN ")


def check_menus(gen, faults):
    expected = {116: "eng"}
    expected.update({gen.menu_id(p): c for p, _, c in gen.LANGUAGES if c != "eng"})
    names = {c: n for _, n, c in gen.LANGUAGES}
    menus = {}
    for resource_id, code in sorted(expected.items()):
        path = os.path.join(faults.root, "resources", "menus", f"{resource_id}.json")
        if not os.path.exists(path):
            faults.add(path, f"missing: the menu of {code}")
            continue
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except UnicodeDecodeError as e:
            faults.add(path, f"not UTF-8: {e}")
            continue
        except json.JSONDecodeError as e:
            faults.add(path, f"not JSON: {e.msg}", e.lineno)
            continue
        texts = menu_texts_of(data)
        if isinstance(texts, str):
            faults.add(path, texts)
            continue
        if data["id"] != resource_id or data["language"] != code:
            faults.add(path, f"says id {data['id']!r}, language {data['language']!r}; expected {resource_id}, {code}")
        for text in texts:
            if not isinstance(text, str) or not text or text.strip() != text or len(text) > MENU_TEXT_LIMIT:
                faults.add(path, f"menu text {text!r} is not 1 to {MENU_TEXT_LIMIT} characters without outer blanks")
            elif ROMANISED_NAME.search(names[code]) and not all(latin(c) for c in text):
                faults.add(path, f"menu text {text!r} of a romanised language is not in Latin letters")
        if resource_id == 116 and texts != ENGLISH_MENU:
            faults.add(path, f"the English menu must read {ENGLISH_MENU}")
        if resource_id in SAMPLE_MENUS and (code, texts) != SAMPLE_MENUS[resource_id]:
            faults.add(path, f"the sample menu must read {SAMPLE_MENUS[resource_id][1]}")
        menus[code] = texts
    return menus


def parse_catalogue(path, faults):
    """The catalogue's lines as (line number, owner, kind, id, value) and its encoding; None when it cannot be read
    at all."""
    with open(path, "rb") as f:
        data = f.read()
    encoding = "cp1252"
    if data.startswith(BYTE_ORDER_MARK):
        data, encoding = data[len(BYTE_ORDER_MARK):], "utf-8"
    if not data:
        faults.add(path, "empty")
        return None
    if not data.endswith(b"\r\n"):
        faults.add(path, "the last line does not end with CR LF")
    lines = []
    body = data[:-2] if data.endswith(b"\r\n") else data
    for number, raw in enumerate(body.split(b"\r\n"), 1):
        if len(raw) + 2 > LINE_LIMIT:
            faults.add(path, f"line of {len(raw) + 2} bytes with its CR LF; at most {LINE_LIMIT}", number)
        if b"\r" in raw or b"\n" in raw:
            faults.add(path, "a bare CR or LF inside the line (line ends must be CR LF)", number)
            continue
        if not raw:
            faults.add(path, "empty line (it ends the reading)", number)
            continue
        try:
            text = raw.decode(encoding)
        except UnicodeDecodeError as e:
            faults.add(path, f"byte {raw[e.start]:#04x} is not {ENCODING_NAMES[encoding]}", number)
            continue
        match = LINE_FORM.match(text)
        if not match:
            faults.add(path, f"not of the form owner;kind;symbol;id;TEXT=\"value\" with ; and = only between "
                             f"fields: {text!r}", number)
            continue
        owner, kind, _, ident, value = match.groups()
        if not value or value.strip() != value:
            faults.add(path, f"value {value!r} is empty or has outer blanks", number)
        lines.append((number, owner, kind, int(ident), value))
    return lines, encoding


def check_catalogue(gen, path, code, display_name, menu, faults):
    """Checks one catalogue; returns what it carries for the language list, or None."""
    parsed = parse_catalogue(path, faults)
    if parsed is None:
        return None
    lines, encoding = parsed
    if encoding == "utf-8" and all(cp1252(value) is not None for _, _, _, _, value in lines):
        faults.add(path, "UTF-8 although Windows-1252 holds every text: such a catalogue stays Windows-1252")
    head = [(owner, kind, ident) for owner, kind, ident, _ in CATALOGUE_LAYOUT]
    menu_lines = [("MENU", "MENUITEM", ident) for ident in MENU_COMMANDS]
    found = [(owner, kind, ident) for _, owner, kind, ident, _ in lines]
    if found not in (head, head + menu_lines):
        faults.add(path, "the lines are not those of dialogs 117, 118, 166 and 168, the text table and the menu "
                         "commands in their order")
        return None
    translated = False
    for (number, owner, kind, ident, value), (_, _, _, english) in zip(lines, CATALOGUE_LAYOUT):
        if ident == OWN_NAME_ID:
            own_name = (number, value)
        if ident in NEVER_TRANSLATED and value != NEVER_TRANSLATED[ident]:
            faults.add(path, f"text {ident} must stay {NEVER_TRANSLATED[ident]!r}", number)
        if kind == "STRINGTABLE" and len(value) > STRING_LIMIT:
            faults.add(path, f"text-table value of {len(value)} characters; at most {STRING_LIMIT}", number)
        if english is not None and value != english:
            if code == "eng":
                faults.add(path, f"the English catalogue must read {english!r}", number)
            translated = True
    if not translated and own_name[1] != display_name:
        faults.add(path, f"an English catalogue names its language as the list does: {display_name!r}", own_name[0])
    menu_items = menu[1:3] + menu[4:] if menu else None
    if len(lines) == len(CATALOGUE_LAYOUT):
        faults.add(path, "no menu lines: a catalogue repeats its menu's texts")
    elif menu_items is not None:
        for (number, _, _, ident, value), text in zip(lines[len(CATALOGUE_LAYOUT):], menu_items):
            if value != text:
                faults.add(path, f"menu line {ident} reads {value!r}, its menu {text!r}", number)
    direction = "right to left" if gen.right_to_left(own_name[1]) else "left to right"
    carried = ("translated" if translated else
               "English" if menu_items == tuple(ENGLISH_MENU[1:3] + ENGLISH_MENU[4:]) else
               "English, menu lines translated")
    return carried, ENCODING_NAMES[encoding], direction


def check_direction(statuses, faults):
    """The program lays out right to left exactly the languages whose catalogue is written so."""
    path = os.path.join(faults.root, "i18n", "languages.cpp")
    with open(path, encoding="utf-8") as f:
        match = re.search(r"kRightToLeftCodes\{([^}]*)\}", f.read())
    listed = set(re.findall(r'"([A-Za-z]+)"', match.group(1))) if match else set()
    written = {code for code, status in statuses.items() if status[3] == "right to left"}
    for code in sorted(listed ^ written):
        where = "listed there but its catalogue is not" if code in listed else "its catalogue is, but it is not listed"
        faults.add(path, f"kRightToLeftCodes and the catalogues disagree on {code}: {where} written right to left")


class HelpPage(html.parser.HTMLParser):
    """Collects what a help page must have, and anything that would reach outside it."""

    def __init__(self):
        super().__init__()
        self.ids, self.hrefs, self.outside = set(), [], []
        self.charset, self.lang, self.title, self._in_title = False, None, "", False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self._in_title = tag == "title"
        if tag == "html":
            self.lang = attrs.get("lang")
        if tag == "meta" and (attrs.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if "href" in attrs:
            self.hrefs.append(attrs["href"])
        if tag in ("script", "link", "iframe", "object", "embed", "img") or "src" in attrs:
            self.outside.append(f"<{tag}>")
        self.outside.extend(f"the attribute {name}" for name in attrs if name.startswith("on"))

    def handle_endtag(self, tag):
        self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def shown_names(code, menu, catalogue_values):
    """What a language shows: its menu entries as "popup > entry" and its catalogue texts, without a closing
    colon."""
    bare = lambda t: t.rstrip(":\u00a0\u202f ")
    names = {bare(v) for v in catalogue_values}
    if menu:
        for popup, items in ((menu[0], menu[1:3]), (menu[3], menu[4:])):
            names.update(f"{popup} > {item}" for item in items)
    return names, bare


def check_help_names(page, text, names, bare, faults):
    """Every name in bold (and every menu path in a definition term) is one the language really shows."""
    for match in re.finditer(r'<span class="ui">(.*?)</span>|<dt>([^<]*&gt;[^<]*)</dt>', text, re.S):
        name = re.sub(r"[ \t\r\n]+", " ", html.unescape(match.group(1) or match.group(2))).strip()  # keeps no-break spaces
        if bare(name) not in names:
            faults.add(page, f"names {name!r}, which its language does not show", text.count("\n", 0, match.start()) + 1)


def check_help(gen, faults, shown=None):
    """Help pages exist only for codes of the table; each is a self-contained UTF-8 page that names the menu
    entries and labels as its language shows them."""
    shown = shown or {}
    top = os.path.join(faults.root, "resources", "help")
    codes = {c for _, _, c in gen.LANGUAGES}
    folders = sorted(os.listdir(top)) if os.path.isdir(top) else []
    if "eng" not in folders:
        faults.add(top, "no English help page (eng/index.eng.htm), the page every language falls back to")
    for code in folders:
        folder = os.path.join(top, code)
        if code not in codes or not os.path.isdir(folder):
            faults.add(folder, "not a folder named after a language code of the table")
            continue
        page = os.path.join(folder, f"index.{code}.htm")
        if sorted(os.listdir(folder)) != [f"index.{code}.htm"]:
            faults.add(folder, f"must hold index.{code}.htm and nothing else")
        if not os.path.isfile(page):
            continue
        with open(page, "rb") as f:
            raw = f.read()
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            faults.add(page, f"not UTF-8 at byte {e.start}")
            continue
        if code in shown:
            check_help_names(page, text, *shown[code], faults)
        parser = HelpPage()
        parser.feed(text)
        if not parser.charset:
            faults.add(page, 'no <meta charset="utf-8">')
        if not parser.lang or not parser.title.strip():
            faults.add(page, "needs <html lang=...> and a <title>")
        if "url(" in text or "@import" in text:
            parser.outside.append("a style that loads a file")
        for what in parser.outside:
            faults.add(page, f"holds {what}, which loads or runs something; a help page stands alone")
        for href in parser.hrefs:
            if not href.startswith("#") or href[1:] not in parser.ids:
                faults.add(page, f"link {href!r} does not point into the page")
    return {code for code in folders if code in codes and os.path.isdir(os.path.join(top, code))}


def check_language_list(gen, statuses, faults):
    """docs/LANGUAGES.md lists every language with what it really carries."""
    path = os.path.join(faults.root, "docs", "LANGUAGES.md")
    if not os.path.exists(path):
        faults.add(path, "missing")
        return
    rows = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if line.startswith("|") and cells[0].isdigit():
                rows[int(cells[0])] = (number, cells[1:])
    for position, name, code in gen.LANGUAGES:
        expected = [name, code, *statuses.get(code, ("?",) * 5)]
        if position not in rows:
            faults.add(path, f"no row for position {position} ({name})")
        elif rows[position][1] != expected:
            faults.add(path, f"row says {' | '.join(rows[position][1])}; the data says {' | '.join(expected)}",
                       rows[position][0])


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    faults = Faults(root)
    try:
        gen = load_generator(root)
    except Exception as e:  # a broken generator is a finding like any other
        print(f"tools/i18n/make_language_data.py: cannot be loaded: {e}")
        return 1
    check_table(gen, faults)
    compare_with_generators(gen, faults)
    menus = check_menus(gen, faults)
    statuses, shown = {}, {}
    for _, name, code in gen.LANGUAGES:
        path = os.path.join(root, "resources", "emn", f"Tunescout.emn.{code}")
        if not os.path.exists(path):
            faults.add(path, f"missing: the catalogue of {name}")
            continue
        menu = menus.get(code)
        carried, encoding, direction = check_catalogue(gen, path, code, name, menu, faults) or ("?", "?", "?")
        menu_status = ("sample" if code in {c for c, _ in SAMPLE_MENUS.values()} else
                       "English" if menu == ENGLISH_MENU else "translated")
        statuses[code] = (menu_status, carried, encoding, direction)
        parsed = parse_catalogue(path, Faults(root))  # its faults are reported above
        shown[code] = shown_names(code, menu, [line[4] for line in parsed[0]] if parsed else [])
    helped = check_help(gen, faults, shown)
    statuses = {code: (*status, "yes" if code in helped else "English") for code, status in statuses.items()}
    check_direction(statuses, faults)
    check_language_list(gen, statuses, faults)
    for line in faults.lines:
        print(line)
    print(f"check_language_data: {len(faults.lines)} fault(s)" if faults.lines else "check_language_data: all good")
    return 1 if faults.lines else 0


if __name__ == "__main__":
    sys.exit(main())
