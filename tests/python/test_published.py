"""The holidays against the Cabinet Office's published list (内閣府「国民の祝日
について」, syukujitsu.csv), 1955 to 2027, as the core's tests hold it: every
day of those years, named as the list names it (振替休日 and 国民の休日 both
as 休日; the two days of 2019 the list calls 休日（祝日扱い） by the names of
their law, and 2019's 体育の日 without the name it took from 2020)."""

import pathlib
import re

import numpy as np

import vesk310

LIST = pathlib.Path(__file__).resolve().parents[1] / "japanese" / "PublishedHolidays.inc"


def published():
    rows = re.findall(r"^(\d{4})/(\d{1,2})/(\d{1,2}),(.+)$", LIST.read_text(encoding="utf-8"),
                      re.MULTILINE)
    return {f"{int(y):04d}-{int(m):02d}-{int(d):02d}": name for y, m, d, name in rows}


# The list's names where the law names the day otherwise.
AS_THE_LAW_NAMES = {
    "2019-05-01": "天皇の即位の日",  # 平成30年法律第99号
    "2019-10-22": "即位礼正殿の儀",
    "2019-10-14": "体育の日",        # スポーツの日 from 2020
}


def test_every_day_of_the_published_years():
    expected = published() | AS_THE_LAW_NAMES
    assert len(expected) > 1000
    days = np.arange("1955-01-01", "2028-01-01", dtype="datetime64[D]")
    names = vesk310.holiday_names(days)
    got = {str(d): ("休日" if n in ("振替休日", "国民の休日") else n)
           for d, n in zip(days, names) if n is not None}
    assert got == expected
    assert vesk310.is_holiday(days).sum() == len(expected)


def test_the_days_the_other_packages_get_wrong():
    # One-off days of their own laws, 建国記念の日 from 1967 only, the moves of
    # 2021, and a 振替休日 of 2025.
    days = ["1959-04-10", "1966-02-11", "1967-02-11", "1989-02-24", "1990-11-12", "1993-06-09",
            "2021-07-22", "2021-07-23", "2021-08-08", "2021-08-09", "2021-10-11", "2025-02-24"]
    assert list(vesk310.holiday_names(days)) == [
        "結婚の儀", None, "建国記念の日", "大喪の礼", "即位礼正殿の儀", "結婚の儀",
        "海の日", "スポーツの日", "山の日", "振替休日", None, "振替休日"]
