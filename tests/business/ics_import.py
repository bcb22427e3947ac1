#!/usr/bin/env python3
"""The holidays' and the payment calendar's .ics and .csv exports, read by
other programs.

    ics_import.py VESK310_CALC

Runs `holidays YEAR --ics` and `--csv` for a few ranges and checks the
iCalendar with Debian's python3-icalendar (every event: UID, DTSTAMP, all-day
DTSTART/DTEND, SUMMARY, TRANSP), its lines (CRLF, at most 75 octets), an
import into a temporary khal calendar (`khal import`, then `khal list`
shows every holiday on its day), and the CSV with Python's csv reader; all
against the holidays of `--json holidays`.
"""
import csv
import datetime
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

import icalendar

KHAL_CONFIG = """[calendars]
[[holidays]]
path = {path}
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = UTC
default_timezone = UTC
"""


def calc(tool, *args):
    return subprocess.run([tool, *args], stdout=subprocess.PIPE, check=True).stdout


def holidays(tool, fields):
    answer = json.loads(calc(tool, "--json", "holidays", *fields))
    return [(datetime.date.fromisoformat(h["date"]), h["name"]) for h in answer["values"]["holidays"]]


def check_lines(raw):
    assert raw.endswith(b"\r\n"), "the last line ends in CRLF"
    lines = raw[:-2].split(b"\r\n")
    for line in lines:
        assert b"\n" not in line and b"\r" not in line, f"a bare line break in {line!r}"
        assert len(line) <= 75, f"{len(line)} octets: {line!r}"
        line.decode("utf-8")  # a fold never cuts a character


def check_ics(raw, expected):
    check_lines(raw)
    cal = icalendar.Calendar.from_ical(raw)
    assert str(cal["VERSION"]) == "2.0" and "PRODID" in cal
    events = cal.walk("VEVENT")
    got = []
    uids = set()
    for event in events:
        start, end = event["DTSTART"].dt, event["DTEND"].dt
        assert type(start) is datetime.date and end == start + datetime.timedelta(1)
        assert event["DTSTART"].params.get("VALUE") == "DATE"
        assert str(event["TRANSP"]) == "TRANSPARENT"
        assert event["DTSTAMP"].dt.tzinfo is not None
        uids.add(str(event["UID"]))
        got.append((start, str(event["SUMMARY"])))
    assert len(uids) == len(events), "UIDs repeat"
    assert got == expected, f"{got[:3]}... != {expected[:3]}..."


def check_khal(raw, expected, timed=False):
    khal = shutil.which("khal")
    assert khal, "khal is not installed (Debian: khal)"
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "calendar")
        os.mkdir(path)
        config = os.path.join(tmp, "config")
        with open(config, "w") as f:
            f.write(KHAL_CONFIG.format(path=path))
        ics = os.path.join(tmp, "holidays.ics")
        with open(ics, "wb") as f:
            f.write(raw)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"),
                   XDG_CACHE_HOME=os.path.join(tmp, "cache"), TZ="UTC")
        subprocess.run([khal, "-c", config, "import", "--batch", "-a", "holidays", ics],
                       env=env, check=True)
        first, last = expected[0][0], expected[-1][0]
        listed = subprocess.run(
            [khal, "-c", config, "list", "--format", "{start-date} {title}",
             first.isoformat(), last.isoformat()],
            env=env, stdout=subprocess.PIPE, text=True, check=True).stdout
        got = [tuple(line.split(" ", 1)) for line in listed.splitlines()
               if line[:4].isdigit()]
        want = [(d.isoformat(), name) for d, name in expected]
        if timed:
            # khal lists an event of a moment near midnight on the next day too
            # (it gives one without an end some length): its first day counts.
            got = [g for i, g in enumerate(got) if g[1] not in [h[1] for h in got[:i]]]
        assert got == want, f"khal lists {got[:3]}..., not {want[:3]}..."
        return len(os.listdir(path))


def check_csv(raw, expected):
    assert raw.startswith(b"date,name\r\n") and raw.endswith(b"\r\n")
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    got = [(datetime.date.fromisoformat(d), name) for d, name in rows[1:]]
    assert got == expected, f"{got[:3]}... != {expected[:3]}..."


def check_payment_calendar(tool):
    """due --count 12: an event on each payment date (after --adjust), named
    by its closing date; the CSV has both dates."""
    fields = ["2024-01-15", "20日締め翌月10日払い", "--count", "12", "--adjust", "next"]
    rows = json.loads(calc(tool, "--json", "due", *fields))["values"]["rows"]
    expected = []
    for row in rows:
        closing = datetime.date.fromisoformat(row["closing"])
        expected.append((datetime.date.fromisoformat(row["date"]),
                         f"支払日（{closing.month}月{closing.day}日締め分）"))
    raw = calc(tool, "due", *fields, "--ics")
    check_ics(raw, expected)
    imported = check_khal(raw, expected)
    table = calc(tool, "due", *fields, "--csv")
    assert table.startswith(b"closing,payment\r\n") and table.endswith(b"\r\n")
    got = list(csv.reader(io.StringIO(table.decode("utf-8"), newline="")))[1:]
    assert got == [[row["closing"], row["date"]] for row in rows], got[:3]
    print(f"due: {len(expected)} payments read by icalendar, {imported} imported by khal, "
          "CSV alike")


def check_sekki(tool, year):
    """The 節気 as events of their instants: DTSTART a UTC time equal to the
    instant the JSON gives, no DTEND; khal lists each on its UTC day; the CSV's
    instant column is the JSON's instant."""
    terms = json.loads(calc(tool, "--json", "sekki", year))["values"]["sekki"]
    instants = [datetime.datetime.fromisoformat(t["instant"]) for t in terms]
    raw = calc(tool, "sekki", year, "--ics")
    check_lines(raw)
    events = icalendar.Calendar.from_ical(raw).walk("VEVENT")
    got = [(event["DTSTART"].dt, str(event["SUMMARY"])) for event in events]
    assert all(type(start) is datetime.datetime and start.utcoffset() == datetime.timedelta(0)
               for start, _ in got), got[:2]
    assert all("DTEND" not in event for event in events)
    assert got == [(i, t["name"]) for i, t in zip(instants, terms)], f"{got[:2]}..."
    utc_days = [(i.astimezone(datetime.timezone.utc).date(), t["name"]) for i, t in zip(instants, terms)]
    imported = check_khal(raw, utc_days, timed=True)
    rows = list(csv.reader(io.StringIO(calc(tool, "sekki", year, "--csv").decode("utf-8"), newline="")))
    assert rows[0] == ["date", "name", "instant"], rows[0]
    assert [(d, n, datetime.datetime.fromisoformat(i)) for d, n, i in rows[1:]] == \
        [(t["date"], t["name"], i) for i, t in zip(instants, terms)]
    print(f"sekki {year}: {len(events)} timed events at their instants, {imported} imported by khal, CSV alike")


def main():
    tool = sys.argv[1]
    for fields in (["2025"], ["1948"], ["2019-04-01", "2019-12-31"]):
        expected = holidays(tool, fields)
        raw = calc(tool, "holidays", *fields, "--ics")
        check_ics(raw, expected)
        imported = check_khal(raw, expected)
        check_csv(calc(tool, "holidays", *fields, "--csv"), expected)
        print(f"holidays {' '.join(fields)}: {len(expected)} events read by icalendar, "
              f"{imported} imported by khal and listed on their days, CSV alike")
    check_payment_calendar(tool)
    for year in ("2025", "1873"):
        check_sekki(tool, year)
    # The same export twice: the same bytes, so a second import updates the first.
    assert calc(tool, "holidays", "2025", "--ics") == calc(tool, "holidays", "2025", "--ics")
    return 0


if __name__ == "__main__":
    sys.exit(main())
