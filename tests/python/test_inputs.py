"""What the functions take and give: scalars and arrays alike, every unit of
datetime64, pandas columns and indexes, lists of mixed values, NaT in and
out, the input's shape kept."""

import datetime

import numpy as np
import pandas as pd
import pytest

import vesk310

DAYS = np.array(["1989-01-07", "2019-05-01", "2024-01-08", "2024-02-29", "2099-12-31"],
                "datetime64[D]")
NAMES = [None, "天皇の即位の日", "成人の日", None, None]  # 2019-05-01 by a law of its own
WAREKI = ["昭和64年1月7日", "令和元年5月1日", "令和6年1月8日", "令和6年2月29日", "令和81年12月31日"]


@pytest.mark.parametrize("unit", ["Y", "M", "W", "D", "h", "m", "s", "ms", "us", "ns"])
def test_every_unit_gives_the_day_it_falls_on(unit):
    # A time late on the day, and before 1970 too: the day is the floor.
    stamps = np.array(["1969-12-31T23:59:59", "2024-01-08T23:59:59", "1948-07-20T00:00:01"],
                      "datetime64[s]").astype(f"datetime64[{unit}]")
    expected = stamps.astype("datetime64[D]")
    assert (vesk310.parse_dates(stamps) == expected).all()
    assert list(vesk310.to_wareki(stamps)) == list(vesk310.to_wareki(expected))
    if unit in "YMW":
        # The year, month or week's first day.
        first = np.datetime64("2024-01-08", unit).astype("datetime64[D]")
        assert vesk310.parse_dates(stamps)[1] == first
    else:
        assert list(vesk310.holiday_names(stamps))[1] == "成人の日"


@pytest.mark.parametrize("make", [
    lambda d: d,
    lambda d: list(d.astype(object)),                           # datetime.date
    lambda d: [str(x) for x in d],                              # texts
    lambda d: pd.Series(d.astype("datetime64[ns]")),
    lambda d: pd.DatetimeIndex(d) + pd.Timedelta(hours=15),     # times of day
    lambda d: pd.DatetimeIndex(d).tz_localize("Asia/Tokyo"),    # wall-clock dates
    lambda d: [datetime.datetime(x.year, x.month, x.day, 9) for x in d.astype(object)],
    lambda d: [np.datetime64(x, "h") for x in d],
], ids=["datetime64", "dates", "texts", "series", "index", "tz-index", "datetimes",
        "datetime64-list"])
def test_arrays_of_every_kind_answer_alike(make):
    values = make(DAYS)
    assert list(vesk310.holiday_names(values)) == NAMES
    assert list(vesk310.to_wareki(values)) == WAREKI
    assert isinstance(vesk310.is_holiday(values), np.ndarray)
    assert (vesk310.workday(values, 0) == vesk310.workday(DAYS, 0)).all()


@pytest.mark.parametrize("make", [
    lambda d: d,
    lambda d: d.astype(object),
    lambda d: str(d),
    lambda d: datetime.datetime.combine(d.astype(object), datetime.time(23, 59)),
    lambda d: pd.Timestamp(d),
    lambda d: np.datetime64(d, "ns"),
], ids=["datetime64", "date", "text", "datetime", "timestamp", "datetime64-ns"])
def test_scalars_answer_as_arrays_do(make):
    for i, day in enumerate(DAYS):
        value = make(day)
        assert vesk310.holiday_names(value) == NAMES[i]
        assert vesk310.is_holiday(value) is (NAMES[i] is not None)
        assert vesk310.to_wareki(value) == WAREKI[i]
        assert vesk310.month_end(value) == vesk310.month_end(DAYS)[i]
        assert vesk310.is_business_day(value) == vesk310.is_business_day(DAYS)[i]
    koyomi = vesk310.koyomi(make(DAYS[1]))
    assert koyomi == {k: v[1] for k, v in vesk310.koyomi(DAYS).items()}


def test_shapes_and_broadcasting():
    grid = DAYS[:4].reshape(2, 2)
    assert vesk310.is_holiday(grid).shape == (2, 2)
    assert vesk310.to_wareki(grid)[1, 0] == "令和6年1月8日"
    steps = np.array([[0], [1], [-1]])
    walked = vesk310.workday(DAYS[2:4], steps)  # (3, 1) against (2,): (3, 2)
    assert walked.shape == (3, 2)
    assert str(walked[1, 0]) == "2024-01-09" and str(walked[2, 1]) == "2024-02-28"
    assert list(vesk310.workdays("2024-01-01", ["2024-01-31", "2023-12-01"])) == [21, -21]


NAT_IN = [None, np.datetime64("NaT"), pd.NaT, float("nan")]


@pytest.mark.parametrize("missing", NAT_IN, ids=["None", "numpy", "pandas", "nan"])
def test_missing_in_is_missing_out(missing):
    values = ["2024-01-01", missing, "2024-01-02"]
    assert list(vesk310.parse_dates(values).astype(str)) == ["2024-01-01", "NaT", "2024-01-02"]
    assert np.isnat(vesk310.workday(values, 1)[1])
    flags = vesk310.is_holiday(values)
    assert flags.dtype == np.float64 and flags[0] == 1 and np.isnan(flags[1]) and flags[2] == 0
    assert list(vesk310.holiday_names(values)) == ["元日", None, None]
    assert list(vesk310.to_wareki(values)) == ["令和6年1月1日", None, "令和6年1月2日"]
    counts = vesk310.workdays(values, "2024-01-31")
    assert np.isnan(counts[1]) and counts[2] == 21
    closing, payment = vesk310.due(values, "20/1/10")
    assert np.isnat(closing[1]) and np.isnat(payment[1])
    koyomi = vesk310.koyomi(values)
    assert np.isnan(koyomi["lunar_year"][1]) and koyomi["rokuyo"][1] is None
    assert koyomi["rokuyo"][0] == "赤口"
    assert vesk310.format(values, "%F")[1] is None
    # A scalar too.
    assert np.isnat(vesk310.parse_dates(missing)) and vesk310.to_wareki(missing) is None
    assert np.isnan(vesk310.is_holiday(missing))


def test_pandas_columns():
    frame = pd.DataFrame({"invoiced": pd.to_datetime(["2024-04-25", "2024-12-27", None])})
    frame["due"] = vesk310.workday(frame["invoiced"], 10, year_end=True)
    assert frame["due"].dtype == "datetime64[ns]"
    assert list(frame["due"].astype(str)) == ["2024-05-14", "2025-01-20", "NaT"]
    index = pd.DatetimeIndex(["2025-02-24", "2025-02-25"])
    assert list(vesk310.holiday_names(index)) == ["振替休日", None]
