#!/usr/bin/env python3
"""The manual names what the program takes: every long option that --help
lists is named in OPTIONS, and every key of a batch request in the schema is
named in BATCH MODE. Usage: manual_names.py CALC MANUAL SCHEMA"""
import json
import re
import shlex
import subprocess
import sys


def section(manual, name):
    """The text of the manual's section NAME, with roff's escaped hyphens and
    font changes taken out."""
    text = re.sub(r"\\f[BIRP]", "", manual).replace("\\-", "-")
    match = re.search(r"^\.SH " + re.escape(name) + r"\n(.*?)(?=^\.SH )", text, re.S | re.M)
    if not match:
        sys.exit(f"the manual has no section {name}")
    return match.group(1)


def bold_words(text):
    """The words that the lines of bold macros (.B, .BR, .BI, .RB, .IB) set,
    each a word of its own: what the manual names as a key or a value."""
    words = set()
    for line in text.splitlines():
        if re.match(r"\.(B|BR|BI|RB|IB)\b", line):
            words.update(shlex.split(line, posix=False)[1:])
    return words


def main():
    calc, manual_path, schema_path = sys.argv[1:4]
    manual = open(manual_path, encoding="utf-8").read()
    help_text = subprocess.run([calc, "--help"], capture_output=True, text=True, check=True).stdout
    options = sorted(set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*)", help_text)))
    keys = sorted(json.load(open(schema_path, encoding="utf-8"))["$defs"]["request"]["properties"])
    missing = [o for o in options if not re.search(re.escape(o) + r"(?![a-z-])",
                                                   section(manual, "OPTIONS"))]
    missing += [f'key "{k}"' for k in keys if k not in bold_words(section(manual, "BATCH MODE"))]
    for name in missing:
        print(f"the manual does not name {name}", file=sys.stderr)
    print(f"{len(options)} options and {len(keys)} keys looked up")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
