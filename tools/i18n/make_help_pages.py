#!/usr/bin/env python3
"""Writes Tunescout's help pages: one page template, one table of texts per language.

    make_help_pages.py [--out FOLDER]

FOLDER defaults to the repository's resources/ folder; the script writes
FOLDER/help/<code>/index.<code>.htm for every table in tools/i18n/help/. The
output depends on nothing but these files and make_language_data.py, so
running it twice gives the same bytes.

A table is a Python file tools/i18n/help/<code>.py holding PAGE, a dict with
the page's language attribute, title, introduction, the word for "Contents"
and its eight sections (heading and HTML body). A table may instead name
another language's table as BASE and list REPLACE, pairs of text to change in
it (Quebec is French with its own typography).

A body names the program's menu entries and dialog labels only through
placeholders, so that a page always says what that language shows:
  {ui:KEY}    a catalogue text (KEY as in make_language_data.py), in bold
  {label:KEY} the same without a closing colon, to name a label in a sentence
  {menu:ID}   a menu entry as "popup > entry" (ID: its command id), in bold
  {text:KEY}, {menutext:ID}   the same without the bold, for definition terms
"""

import argparse
import html
import importlib.util
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "help")
SECTIONS = ("search", "saved", "suspend", "results", "sources", "languages", "files", "menu")
PLACEHOLDER = re.compile(r"\{(ui|label|menu|text|menutext):([a-z_0-9]+)\}")

TEMPLATE = """<!DOCTYPE html>
<html lang="{lang}"{direction}>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
body {{ font-family: sans-serif; line-height: 1.5; max-width: 44em; margin: 1em auto; padding: 0 1em; color: #222; }}
h1 {{ font-size: 1.6em; }}
h2 {{ font-size: 1.25em; margin-top: 1.6em; border-bottom: 1px solid #ccc; }}
code, kbd {{ background: #f2f2f2; padding: 0 0.2em; }}
.ui {{ font-weight: bold; }}
dt {{ font-weight: bold; margin-top: 0.5em; }}
</style>
</head>
<body>
<h1>{title}</h1>

{intro}

<p>{contents}</p>
<ul>
{toc}
</ul>
{sections}</body>
</html>
"""


class HelpError(Exception):
    """A table that breaks a rule of the pages."""


def load_module(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def language_data():
    return load_module(os.path.join(HERE, "make_language_data.py"), "make_language_data")


def table_codes():
    return sorted(name[:-3] for name in os.listdir(TABLES) if name.endswith(".py"))


def load_table(code):
    module = load_module(os.path.join(TABLES, f"{code}.py"), f"help_{code}")
    if hasattr(module, "PAGE"):
        return dict(module.PAGE)
    page = load_table(module.BASE)
    for key, value in page.items():
        if key == "sections":
            value = {s: tuple(replaced(t, module.REPLACE) for t in pair) for s, pair in value.items()}
        else:
            value = replaced(value, module.REPLACE)
        page[key] = value
    page.update(getattr(module, "OVERRIDE", {}))
    return page


def replaced(text, pairs):
    for old, new in pairs:
        text = text.replace(old, new)
    return text


def ui_names(gen, code):
    """What the language shows: its catalogue texts by key and its menu paths by command id."""
    names = {c: n for _, n, c in gen.LANGUAGES}
    texts = gen.catalogue_texts(code, names[code])
    left, right, items = gen.menu_texts(code)
    popups = {i: left for i in gen.LEFT_ITEMS}
    popups.update({i: right for i in gen.RIGHT_ITEMS if i is not None})
    menu = {str(i): f"{popups[i]} > {items[i]}" for i in gen.MENU_COMMANDS}
    return texts, menu


def fill(body, code, texts, menu):
    def one(match):
        kind, key = match.groups()
        source = menu if kind.startswith("menu") else texts
        if key not in source:
            raise HelpError(f"help of {code}: {match.group(0)} names nothing the program shows")
        text = source[key].rstrip(":\u00a0\u202f ") if kind == "label" else source[key]
        text = html.escape(text, quote=False)
        return f'<span class="ui">{text}</span>' if kind in ("ui", "label", "menu") else text
    return PLACEHOLDER.sub(one, body)


def page_html(gen, code):
    page = load_table(code)
    missing = set(SECTIONS) ^ set(page["sections"])
    if missing:
        raise HelpError(f"help of {code}: sections missing or unknown: {', '.join(sorted(missing))}")
    texts, menu = ui_names(gen, code)
    toc = "\n".join(f'<li><a href="#{s}">{page["sections"][s][0]}</a></li>' for s in SECTIONS)
    sections = "".join(f'\n<h2 id="{s}">{page["sections"][s][0]}</h2>\n\n{page["sections"][s][1].strip()}\n'
                       for s in SECTIONS)
    direction = ' dir="rtl"' if gen.right_to_left(texts["own_name"]) else ""
    result = TEMPLATE.format(lang=page["lang"], direction=direction, title=page["title"],
                             intro=page["intro"].strip(), contents=page["contents"], toc=toc, sections=sections)
    return fill(result, code, texts, menu)


def write_all(out):
    """Writes every help page below the folder out; returns their paths relative to it."""
    gen = language_data()
    codes = {c for _, _, c in gen.LANGUAGES}
    written = []
    for code in table_codes():
        if code not in codes:
            raise HelpError(f"help table {code}.py: not a language code of the table")
        relative = os.path.join("help", code, f"index.{code}.htm")
        os.makedirs(os.path.join(out, "help", code), exist_ok=True)
        with open(os.path.join(out, relative), "w", encoding="utf-8", newline="\n") as f:
            f.write(page_html(gen, code))
        written.append(relative)
    return written


def main():
    parser = argparse.ArgumentParser(description="Writes the help pages.")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "resources"),
                        help="folder that receives help/ (default: the repository's resources/)")
    args = parser.parse_args()
    try:
        written = write_all(args.out)
    except (HelpError, OSError) as e:
        print(f"make_help_pages: {e}", file=sys.stderr)
        return 1
    print(f"make_help_pages: wrote {len(written)} pages below {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
