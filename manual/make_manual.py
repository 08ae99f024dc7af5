#!/usr/bin/env python3
"""Writes the manual pages and the --help texts of the three programs from
manual.toml.

    make_manual.py MANUAL_TOML OUTPUT_FOLDER VERSION DATE

writes <page>.1 for each page and help_texts.cpp (manual::helpText).
"""
import re
import sys
import textwrap
import tomllib
from pathlib import Path

CODE = re.compile(r"`([^`]*)`")
WIDTH = 79


def roff_code(text):
    return r"\fB" + text.replace("\\", r"\e").replace("-", r"\-") + r"\fR"


def roff_text(text):
    """Text for a manual page: backslashes escaped, code spans in bold."""
    parts = CODE.split(text)
    out = "".join(roff_code(part) if i % 2 else part.replace("\\", r"\e") for i, part in enumerate(parts))
    # A line that starts with a dot or a quote would be read as a request.
    return r"\&" + out if out[:1] in (".", "'") else out


def plain(text):
    return CODE.sub(r"\1", text)


def paragraphs(text):
    return [p.strip() for p in text.strip().split("\n\n") if p.strip()]


def synopsis(usage):
    words = []
    for word in usage.split():
        if word.startswith("[") or word.startswith("|") or word.endswith("]"):
            inner = word.strip("[]|")
            if inner:
                word = word.replace(inner, roff_code(inner))
            words.append(word)
        elif word.isupper() or "-" in word and word.replace("-", "").isupper():
            words.append(r"\fI" + word.replace("-", r"\-") + r"\fR")
        else:
            words.append(roff_code(word))
    return " ".join(words)


def shared_parts(manual, page):
    """The page's argument, options and exit codes, its own or the workers'."""
    worker = manual.get("worker", {})
    if page["program"] in worker.get("programs", []):
        return worker.get("argument"), worker.get("option", []), worker.get("exit", [])
    return page.get("argument"), page.get("option", []), page.get("exit", [])


def settings_of(manual, program):
    return [s for s in manual["setting"] if program in s["read_by"]]


def manual_page(manual, page, version, date):
    name = page["name"]
    argument, options, exits = shared_parts(manual, page)
    lines = [
        f'.TH {name.upper()} 1 "{date}" "Tunescout {version}" "User Commands"',
        ".nh",
        ".SH NAME",
        f"{name} \\- {roff_text(page['summary'])}",
        ".SH SYNOPSIS",
        synopsis(page["usage"]),
        ".SH DESCRIPTION",
    ]
    for i, p in enumerate(paragraphs(page["description"])):
        if i:
            lines.append(".PP")
        lines.append(roff_text(p))
    if argument:
        lines += [".SH ARGUMENTS", ".TP", r"\fI" + argument["name"].replace("-", r"\-") + r"\fR",
                  roff_text(argument["text"])]
    lines.append(".SH OPTIONS")
    for option in options:
        lines += [".TP", roff_code(option["name"]), roff_text(option["text"])]
    lines += [".SH ENVIRONMENT",
              "Read once at start; the workers inherit Tunescout's. A bad value stops the "
              "program at start with one line naming the variable and exit code 2."]
    for setting in settings_of(manual, page["program"]):
        lines += [".TP", roff_code(setting["name"]), roff_text(setting["text"]),
                  ".br", "Default: " + roff_text(setting["default"]) + "."]
    lines.append(".SH FILES")
    for entry in manual["file"]:
        if name in entry["pages"]:
            lines += [".TP", r"\fI" + entry["path"].replace("\\", r"\e").replace("-", r"\-") + r"\fR",
                      roff_text(entry["text"])]
    sources = [s for s in manual["source"] if name in s["pages"]]
    if sources:
        lines.append(".SH SOURCES AND RATES")
        for source in sources:
            lines += [".TP", r"\fB" + source["name"] + r"\fR (" + roff_code(source["setting"]) + ")",
                      roff_text(source["text"])]
        for p in paragraphs(manual["rates"]["text"]):
            lines += [".PP", roff_text(p)]
    lines.append(".SH EXIT STATUS")
    for code in exits:
        lines += [".TP", roff_code(code["code"]), roff_text(code["text"])]
    lines += [".SH SEE ALSO", ",\n".join(".BR " + ref.replace("(", " (") for ref in page["see_also"])]
    return "\n".join(lines) + "\n"


def hanging(label, text, indent):
    """label, then text wrapped beside it (on the next line when label is long)."""
    rest = " " * indent
    if len(label) < indent - 3:
        return textwrap.fill(plain(text), WIDTH, initial_indent=f"  {label:<{indent - 2}}",
                             subsequent_indent=rest, break_on_hyphens=False)
    return f"  {label}\n" + textwrap.fill(plain(text), WIDTH, initial_indent=rest, subsequent_indent=rest,
                                          break_on_hyphens=False)


def help_text(manual, page):
    argument, options, _ = shared_parts(manual, page)
    summary = page["summary"]
    out = [f"Usage: {page['usage']}", summary[0].upper() + summary[1:] + ".", ""]
    if argument:
        out += ["Argument:", hanging(argument["name"], argument["text"], 16), ""]
    out += ["Options:"] + [hanging(o["name"], o["text"], 16) for o in options] + [""]
    out.append("Settings (environment):")
    for setting in settings_of(manual, page["program"]):
        out.append(hanging(f"{setting['name']} (default: {setting['default']})", setting["brief"], 6))
    out += ["", f"See the manual page {page['name']}(1)."]
    return "\n".join(out) + "\n"


def c_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    return "\n".join('    "' + line + '\\n"' for line in escaped.rstrip("\n").split("\n"))


def help_source(manual):
    cases = []
    for page in manual["page"]:
        cases.append(f'    if (program == "{page["program"]}")\n        return\n{c_string(help_text(manual, page))};')
    return ('// Written by manual/make_manual.py from manual/manual.toml; do not edit.\n'
            '#include "manual/help_texts.h"\n\n'
            'namespace manual {\n\n'
            'const char* helpText(std::string_view program) {\n' + "\n".join(cases) +
            '\n    return "";\n}\n\n}  // namespace manual\n')


def main():
    source, folder, version, date = sys.argv[1:5]
    manual = tomllib.loads(Path(source).read_text(encoding="utf-8"))
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for page in manual["page"]:
        (out / f"{page['name']}.1").write_text(manual_page(manual, page, version, date), encoding="utf-8")
    (out / "help_texts.cpp").write_text(help_source(manual), encoding="utf-8")


if __name__ == "__main__":
    main()
