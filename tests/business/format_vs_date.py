#!/usr/bin/env python3
"""Holds the calculator's +FORMAT against GNU date itself.

    format_vs_date.py FORMAT_DATES [--dates N] [--seed S]

Writes random dates of the years 1 to 9999 (and the dates where eras,
years and ISO weeks turn) by every date conversion with every flag and a
range of widths, under LC_ALL=C.UTF-8 and LC_ALL=ja_JP.UTF-8, through GNU
date and through FORMAT_DATES, and requires the same bytes. When the system
has no ja_JP.UTF-8, it is compiled from the locales package's sources into
a temporary folder (localedef, LOCPATH).
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
from datetime import date, timedelta

CONVERSIONS = (
    "Y C y G g m d e j u w U W V q a A b B h F D x n t".split()
    + "EC Ey EY Ex Eu Eq En".split()
    + "Od Oe Om Oy OC OG Og Oj Ou Ow OU OW OV Ob OB Oh On Ot".split()
    # handed by date to the C library, which writes it back as "%Oq"
    + ["Oq"]
)
FLAGS = ["", "_", "-", "0", "+", "^", "#", "^#", "-_", "_0", "0-"]
WIDTHS = ["", "1", "3", "5", "12"]
# Conversions date does not know, written as it copies them.
MALFORMED = ["%", "%%", "%5%", "%_5%", "%-%", "%E%", "%5_d", "%05_d", "%Ed", "%5Ed",
             "%OY", "%5OY", "%EG", "%Oa", "%EEd", "%Q", "%5Q",
             # a '%' after flags ends the copy; ^ (and # before %Eb) in capitals
             "%#%%5U", "%10%%10%", "%_%5q", "%^Ed", "%^10Ox", "%^Ea%", "%#Eb", "%#Eh",
             "%^#Ev", "%^Q", "%^5Ef", "%05Q", "%+6Oi"]


def edge_dates():
    days = []
    for y, m, d in [(1, 1, 1), (9999, 12, 31), (1872, 12, 31), (1873, 1, 1), (1912, 7, 29),
                    (1912, 7, 30), (1926, 12, 24), (1926, 12, 25), (1989, 1, 7), (1989, 1, 8),
                    (2019, 4, 30), (2019, 5, 1), (2019, 12, 31), (2020, 1, 1), (1900, 2, 28),
                    (2000, 2, 29), (2024, 1, 5)]:
        days.append(date(y, m, d))
    for y in (1, 99, 100, 1999, 2004, 2008, 2009, 2010, 2020, 2021, 9998, 9999):
        for base in (date(y, 1, 1), date(y, 12, 25)):
            days += [base + timedelta(n) for n in range(7) if (base + timedelta(n)).year == y]
    return days


def random_dates(count, seed):
    rng = random.Random(seed)
    first, last = date(1, 1, 1).toordinal(), date(9999, 12, 31).toordinal()
    return [date.fromordinal(rng.randint(first, last)) for _ in range(count)]


def specs():
    out = []
    for conv in CONVERSIONS:
        for flag in FLAGS:
            for width in WIDTHS:
                out.append("%" + flag + width + conv)
    return out + MALFORMED


def run(command, dates_text, env):
    result = subprocess.run(command, input=dates_text.encode(), stdout=subprocess.PIPE,
                            env=env, check=True)
    return result.stdout


def japanese_environment(tmp):
    listed = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, text=True).stdout.split()
    env = dict(os.environ, TZ="UTC0")
    if "ja_JP.utf8" not in listed:
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8",
                        os.path.join(tmp, "ja_JP.UTF-8")], check=True)
        env["LOCPATH"] = tmp
    return env


def compare(tool, locale_name, locale_arg, fmt, dates, env):
    text = "".join(d.isoformat().rjust(10, "0") + "\n" for d in dates)
    env = dict(env, LC_ALL=locale_name)
    expected = run(["date", "-f", "-", "+" + fmt], text, env).split(b"\x1e\n")
    got = run([tool, locale_arg, fmt], text, env).split(b"\x1e\n")
    names = fmt.rstrip("\x1e").split("\x1f")
    faults = 0
    for d, want, have in zip(dates, expected, got):
        if want == have:
            continue
        for name, w, h in zip(names, want.split(b"\x1f"), have.split(b"\x1f")):
            if w != h and faults < 20:
                print(f"{locale_name} {d} {name!r}: date {w!r}, ours {h!r}")
                faults += 1
        faults = max(faults, 1)
    if len(expected) != len(got):
        print(f"{locale_name}: {len(expected)} lines from date, {len(got)} from ours")
        faults += 1
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--dates", type=int, default=1500)
    parser.add_argument("--seed", type=int, default=25)
    args = parser.parse_args()
    dates = edge_dates() + random_dates(args.dates, args.seed)
    all_specs = specs()
    fmt = "\x1f".join(all_specs) + "\x1e"
    faults = 0
    with tempfile.TemporaryDirectory() as tmp:
        env = japanese_environment(tmp)
        for locale_name, arg in (("C.UTF-8", "C"), ("ja_JP.UTF-8", "ja")):
            faults += compare(args.tool, locale_name, arg, fmt, dates, env)
            # A format that ends inside a conversion.
            for tail in ("%", "%5", "%_", "%E", "%5O", "%^", "%^5", "%#E"):
                faults += compare(args.tool, locale_name, arg, "[" + tail, dates[:50], env)
    print(f"{len(dates)} dates x {len(all_specs)} conversions x 2 locales: "
          f"{'no difference' if not faults else str(faults) + ' differences'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
