"""What the module refuses, and the messages: the calculator's own lines,
with the element's index for an array; errors="coerce" answers missing."""

import numpy as np
import pytest

import vesk310

NOT_A_DATE = ("'{}' is not a date (dates are written 2024-01-05, 2024/1/5, 20240105, "
              "令和6年1月5日, R6.1.5, today, yesterday or tomorrow)")
OUTSIDE_HOLIDAYS = "{} lies outside the years of the holiday table (1948 to 2099)"
OUTSIDE_BUSINESS = ("{} lies outside the days business days are known for "
                    "(1948-07-20 to 2099-12-31)")

REFUSALS = [
    # a text that is no date, one that names no day
    ("no date", vesk310.parse_dates, ("x",), NOT_A_DATE.format("x")),
    ("30 February", vesk310.parse_dates, ("2024-02-30",), None),
    ("era past its end", vesk310.from_wareki, ("平成32年1月1日",), None),
    # outside the holiday table and the business days
    ("holiday 1947", vesk310.is_holiday, ("1947-12-31",), OUTSIDE_HOLIDAYS.format("1947-12-31")),
    ("holiday name 2100", vesk310.holiday_names, ("2100-01-01",),
     OUTSIDE_HOLIDAYS.format("2100-01-01")),
    ("business day 2100", vesk310.is_business_day, ("2100-01-01",),
     OUTSIDE_BUSINESS.format("2100-01-01")),
    ("walk past 2099", lambda d: vesk310.workday(d, 5), ("2099-12-31",),
     "the 5th business day after 2099-12-31 lies past 2099-12-31 "
     "(business days are known from 1948-07-20 to 2099-12-31)"),
    ("business day before the holiday law", vesk310.is_business_day, ("1948-07-19",),
     OUTSIDE_BUSINESS.format("1948-07-19")),
    ("no 和暦 before 1873", vesk310.to_wareki, ("1872-12-31",),
     "'1872-12-31' has no 和暦 date: Japan took up the Gregorian calendar on 1873-01-01 "
     "(明治6年1月1日)"),
    ("almanac 1872", vesk310.koyomi, ("1872-12-31",), None),
    ("a day past 9999", vesk310.to_wareki, (np.datetime64("10000-01-01"),),
     "'10000-01-01' is not a date (dates are written 2024-01-05)"),
]


@pytest.mark.parametrize("name, function, args, message", REFUSALS,
                         ids=[r[0] for r in REFUSALS])
def test_refusals_name_the_value_and_the_index(name, function, args, message):
    with pytest.raises(ValueError) as scalar:
        function(*args)
    if message is not None:
        assert str(scalar.value) == message
    good = "2024-01-05"
    with pytest.raises(ValueError) as array:
        function([good, good, args[0]] if not isinstance(args[0], np.datetime64)
                 else np.array([good, good, args[0]], "datetime64[D]"))
    assert str(array.value) == f"{scalar.value} (index 2)"


@pytest.mark.parametrize("function, missing", [
    (vesk310.parse_dates, lambda out: np.isnat(out[1])),
    (vesk310.is_holiday, lambda out: out.dtype == float and np.isnan(out[1])),
    (vesk310.holiday_names, lambda out: out[1] is None and out[0] == "元日"),
    (vesk310.to_wareki, lambda out: out[1] is None),
])
def test_coerce_answers_missing(function, missing):
    texts = ["2024-01-01", "1800-13-01" if function is vesk310.parse_dates else "1800-01-01"]
    assert missing(function(texts, errors="coerce"))


def test_the_same_messages_as_the_batch_mode():
    # The batch mode's message for what the module refuses: the same line.
    answer = vesk310.batch('{"page": "holidays", "fields": ["1947-05-03", "1947-05-03"]}')[0]
    with pytest.raises(ValueError) as refused:
        vesk310.holiday_names("1947-05-03")
    assert f'"message": "{refused.value}"' in answer


@pytest.mark.parametrize("call, message", [
    (lambda: vesk310.is_business_day("2024-01-01", weekend="sun,funday"), "funday"),
    (lambda: vesk310.is_business_day("2024-01-01", weekend="sun,mon,tue,wed,thu,fri,sat"),
     "seven"),
    (lambda: vesk310.due("2024-01-01", "20日締め"), "20日締め"),
    (lambda: vesk310.month_end("2024-01-01", adjust="later"), "'later' is not an adjustment"),
    (lambda: vesk310.format("2024-01-01", "%F", locale="fr_FR"), "'C' or 'ja_JP'"),
    (lambda: vesk310.is_holiday("2024-01-01", errors="ignore"), "'raise' or 'coerce'"),
    (lambda: vesk310.sekki(1872), "1872"),
    (lambda: vesk310.kyureki(2101), "2101"),
])
def test_bad_options_are_refused(call, message):
    with pytest.raises(ValueError, match=message):
        call()


def test_wrong_types_are_refused():
    with pytest.raises(TypeError):
        vesk310.to_wareki(20240105)
    with pytest.raises(TypeError):
        vesk310.workday("2024-01-05", 1.5)
    with pytest.raises(TypeError):
        vesk310.sekki("2024")
