"""Each function of the module against the batch mode's answers on thousands
of random dates: the values the pages give for scripts, and the texts byte
for byte."""

import numpy as np
import pytest

import vesk310
from conftest import batch_answers, days_between, iso

COUNT = 3000


def values(requests):
    out = []
    for answer in batch_answers(requests):
        assert answer["ok"], answer
        out.append(answer["values"])
    return out


def dates(rng, first="1948-01-01", last="2099-12-31", count=COUNT):
    return days_between(rng, count, first, last).astype("datetime64[D]")


def test_holidays_as_the_day_page(rng):
    # Every holiday of a few years, and random days of the whole range.
    days = np.concatenate([np.arange("2019-01-01", "2022-01-01", dtype="datetime64[D]"),
                           dates(rng)])
    cards = values([{"page": "day", "fields": [str(d)]} for d in days])
    assert list(vesk310.holiday_names(days)) == [c["holiday"] for c in cards]
    assert list(vesk310.is_holiday(days)) == [c["holiday"] is not None for c in cards]


@pytest.mark.parametrize("options", [
    {},
    {"weekend": ["fri", "sat"], "yearEnd": True},
    {"weekend": [], "closed": ["2024-05-07", "1990-01-04", "2063-08-15"]},
], ids=["default", "fri-sat-year-end", "no-weekend-closed"])
def test_business_days_as_the_pages(rng, options):
    # Business days are known from the holiday law's first day, 1948-07-20.
    days = np.concatenate([dates(rng, first="1948-07-20"),
                           np.array(options.get("closed", []), "datetime64[D]")])
    steps = rng.integers(-400, 401, days.size)
    steps[:50] = 0
    kwargs = {"weekend": options.get("weekend"), "closed": options.get("closed"),
              "year_end": options.get("yearEnd", False)}
    cards = values([{"page": "day", "fields": [str(d)], **options} for d in days])
    assert list(vesk310.is_business_day(days, **kwargs)) == [c["businessDay"] for c in cards]

    # Walks past either end of the range included: the page refuses them,
    # the module with errors="coerce" answers NaT.
    walked = batch_answers([{"page": "workday", "fields": [str(d), str(n)], **options}
                            for d, n in zip(days, steps)])
    expected = [w["values"]["date"] if w["ok"] else "NaT" for w in walked]
    assert 0 < expected.count("NaT") < len(expected) // 10
    # The large array takes the table, the scalars the core's walk.
    assert [str(d) for d in vesk310.workday(days, steps, errors="coerce", **kwargs)] == expected
    assert [str(vesk310.workday(d, int(n), errors="coerce", **kwargs))
            for d, n in zip(days[:300], steps[:300])] == expected[:300]

    ends = days + rng.integers(-800, 800, days.size).astype("timedelta64[D]")
    ends = np.clip(ends, np.datetime64("1948-07-20"), np.datetime64("2099-12-31"))
    counted = values([{"page": "workdays", "fields": [str(a), str(b)], **options}
                      for a, b in zip(days, ends)])
    assert list(vesk310.workdays(days, ends, **kwargs)) == [c["workdays"] for c in counted]


def test_wareki_as_the_era_page(rng):
    days = np.concatenate([dates(rng, "1873-01-01", "9999-12-31"),
                           np.array(["1912-07-29", "1912-07-30", "1926-12-25", "1989-01-07",
                                     "1989-01-08", "2019-04-30", "2019-05-01"], "datetime64[D]")])
    eras = batch_answers([{"page": "era", "fields": [str(d)]} for d in days])
    # The era page's first text is the 和暦 with the weekday after it: "（金）".
    assert list(vesk310.to_wareki(days)) == [a["texts"][0][:-len("（金）")] for a in eras]
    back = vesk310.from_wareki([a["texts"][0] for a in eras])
    assert (back == days).all()


FORMS = [
    lambda d: str(d),                                       # 2024-01-05
    lambda d: str(d).replace("-", "/"),                     # 2024/01/05
    lambda d: str(d).replace("-", ""),                      # 20240105
    lambda d: "{}年{}月{}日".format(*map(int, str(d).split("-"))),
    lambda d: "{}年{}月{}日".format(*map(int, str(d).split("-"))).translate(
        str.maketrans("0123456789", "０１２３４５６７８９")),  # full-width, as an IME types
]


def test_parse_dates_as_the_pages_read_them(rng):
    days = dates(rng, "0001-01-01", "9999-12-31")
    texts = [FORMS[i % len(FORMS)](d) for i, d in enumerate(days)]
    eras = values([{"page": "era", "fields": ["R6.1.5"]}])  # a 和暦 form too
    texts.append("R6.1.5")
    read = values([{"page": "add", "fields": [t, "0d"]} for t in texts])
    assert [str(d) for d in vesk310.parse_dates(texts)] == [r["date"] for r in read]
    assert str(vesk310.parse_dates("R6.1.5")) == eras[0]["date"]


@pytest.mark.parametrize("adjust", [None, "prev", "next"])
def test_month_end_as_the_monthend_page(rng, adjust):
    days = dates(rng, "1950-01-01", "2097-12-31", 1000)
    months = rng.integers(-24, 25, days.size)
    extra = {"adjust": adjust} if adjust else {}
    ends = values([{"page": "monthend", "fields": [str(d), str(m)], **extra}
                   for d, m in zip(days, months)])
    assert [str(d) for d in vesk310.month_end(days, months, adjust=adjust)] == \
        [e["date"] for e in ends]


@pytest.mark.parametrize("rule", ["月末締め翌月末払い", "20日締め翌月10日払い", "10/3/end", "31/0/15"])
def test_due_as_the_due_page(rng, rule):
    days = dates(rng, "1950-01-01", "2097-12-31", 500)
    dues = values([{"page": "due", "fields": [str(d), rule], "adjust": "next"} for d in days])
    closing, payment = vesk310.due(days, rule, adjust="next")
    assert [str(d) for d in closing] == [v["closing"] for v in dues]
    assert [str(d) for d in payment] == [v["date"] for v in dues]


def test_koyomi_as_the_koyomi_page(rng):
    days = np.concatenate([dates(rng, "1873-01-01", "2100-12-31", 2000),
                           np.array(["2033-12-22", "2034-01-20"], "datetime64[D]")])  # 閏11月
    pages = values([{"page": "koyomi", "fields": [str(d)]} for d in days])
    got = vesk310.koyomi(days)
    assert list(got["lunar_year"]) == [p["lunar"]["year"] for p in pages]
    assert list(got["lunar_month"]) == [p["lunar"]["month"] for p in pages]
    assert list(got["lunar_leap"]) == [p["lunar"]["leap"] for p in pages]
    assert list(got["lunar_day"]) == [p["lunar"]["day"] for p in pages]
    assert list(got["rokuyo"]) == [p["rokuyo"] for p in pages]
    assert list(got["kanshi_year"]) == [p["kanshi"]["year"] for p in pages]
    assert list(got["kanshi_day"]) == [p["kanshi"]["day"] for p in pages]
    assert list(got["moon_age"]) == [p["moonAge"] for p in pages]


@pytest.mark.parametrize("locale, environment", [("C", "C.UTF-8"), ("ja_JP", "ja_JP.UTF-8")])
@pytest.mark.parametrize("fmt", ["%Y-%m-%d %a %b %j", "%EY%m月%d日(%a)", "%A %B %e %G-W%V-%u",
                                 "%Ex %EC%Ey %Oy %x", "%-m/%_5d %^b %#A %10F"])
def test_format_as_the_pages_write_it(rng, monkeypatch, locale, environment, fmt):
    # The batch mode's words are the line's formatLocale, whatever the process's.
    monkeypatch.setenv("LC_ALL", environment)
    days = dates(rng, "0001-01-01", "9999-12-31", 500)
    lines = batch_answers([{"page": "day", "fields": [str(d)], "format": fmt,
                            "formatLocale": locale} for d in days])
    assert list(vesk310.format(days, fmt, locale=locale)) == [a["texts"][0] for a in lines]


@pytest.mark.parametrize("year", [1873, 2024, 2033, 2100])
def test_sekki_and_kyureki_as_the_pages(year):
    sekki, kyureki = values([{"page": "sekki", "fields": [str(year)]},
                             {"page": "kyureki", "fields": [str(year)]}])
    assert vesk310.sekki(year) == sekki["sekki"]
    assert vesk310.kyureki(year) == kyureki["months"]
