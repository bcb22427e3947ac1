"""The Japanese civil calendar of VESK_310 for NumPy, pandas and Dask.

Every function takes a scalar (a ``datetime.date`` or ``datetime.datetime``,
a ``numpy.datetime64``, or a date text in any form the calculator reads:
``"2024-01-05"``, ``"令和6年1月5日"``, ``"R6.1.5"``, ...) or an array (a NumPy
``datetime64`` array of any unit, a pandas Series or DatetimeIndex, a list).
It answers a scalar for a scalar and a NumPy array for an array. A missing
date in (``NaT``, ``None``) is a missing answer out: ``NaT`` for dates,
``None`` for texts, ``nan`` for numbers and truth values (an array of those
then has the dtype float64).

What the calendar refuses (a text that is no date, a day outside the
holiday table's years 1948-2099, ...) raises ``ValueError`` with the
calculator's own message, and for an array the index of the element; with
``errors="coerce"`` the element's answer is missing instead.

The answers come from the calculator's core, the same as those of
``vesk310-calc --batch`` (``batch()`` gives that mode itself); the loops over
arrays run in C++ without the GIL.
"""

import datetime as _datetime
import json as _json
import sys as _sys

import numpy as _np

from . import _vesk310 as _core

__all__ = [
    "parse_dates", "is_holiday", "holiday_names", "is_business_day", "workday", "workdays",
    "to_wareki", "from_wareki", "month_end", "due", "koyomi", "sekki", "kyureki", "format",
    "batch",
]

_NAT = _np.iinfo(_np.int64).min
_EPOCH_ORDINAL = _datetime.date(1970, 1, 1).toordinal()


# --- dates in ---------------------------------------------------------------

def _coerce(errors):
    if errors not in ("raise", "coerce"):
        raise ValueError(f"errors must be 'raise' or 'coerce', not {errors!r}")
    return errors == "coerce"


def _refuse(refusal, scalar, where=None):
    """Raises the core's refusal (index, message), naming the index in an array."""
    if refusal is None:
        return
    index, message = refusal
    if where is not None:
        index = where[index]
    raise ValueError(message if scalar else f"{message} (index {index})")


def _is_missing(value):
    """Whether a scalar stands for no date: None, nan, NaT of NumPy or pandas."""
    if value is None:
        return True
    if isinstance(value, float) and value != value:
        return True
    try:
        return bool(_np.isnat(value)) if isinstance(value, _np.datetime64) else value is _pandas_nat()
    except TypeError:
        return False


def _pandas_nat():
    """pandas.NaT when pandas is in use (the module does not import it)."""
    pandas = _sys.modules.get("pandas")
    return pandas.NaT if pandas is not None else None


def _scalar_day(value):
    """The day number of a date value that is not a text (NaT: _NAT)."""
    if _is_missing(value):
        return _NAT
    if isinstance(value, _datetime.datetime):  # pandas.Timestamp too: its wall-clock date
        return value.date().toordinal() - _EPOCH_ORDINAL
    if isinstance(value, _datetime.date):
        return value.toordinal() - _EPOCH_ORDINAL
    if isinstance(value, _np.datetime64):
        return int(_np.datetime64(value, "D").astype(_np.int64))
    raise TypeError(f"{type(value).__name__} is not a date: {value!r}")


def _object_days(values, coerce):
    """Day numbers of a sequence of texts and date values, texts read by the core."""
    try:
        days, refusal = _core.parse(values if type(values) is list else list(values), coerce)
        _refuse(refusal, False)
        return days
    except TypeError:
        pass  # not all texts
    days = _np.empty(len(values), _np.int64)
    texts, where = [], []
    for i, value in enumerate(values):
        if isinstance(value, str):
            texts.append(value)
            where.append(i)
        else:
            days[i] = _scalar_day(value)
    if texts:
        parsed, refusal = _core.parse(texts, coerce)
        _refuse(refusal, False, where)
        days[where] = parsed
    return days


def _wall_clock(values):
    """A pandas column or index of dates with a time zone as its wall-clock dates."""
    tz = getattr(values, "tz", None)
    if tz is None and hasattr(values, "dt"):
        try:
            tz = values.dt.tz
        except AttributeError:
            tz = None
    if tz is None:
        return values
    return values.tz_localize(None) if hasattr(values, "tz") else values.dt.tz_localize(None)


def _days(values, errors="raise"):
    """(day numbers as a flat int64 array, the shape to answer in or None for a scalar)."""
    coerce = _coerce(errors)
    if isinstance(values, str):
        days, refusal = _core.parse([values], coerce)
        _refuse(refusal, True)
        return days, None
    if isinstance(values, (_datetime.date, _np.datetime64)) or _is_missing(values):
        return _np.array([_scalar_day(values)], _np.int64), None  # pandas.Timestamp too
    if isinstance(values, (list, tuple)):
        return _object_days(values, coerce), (len(values),)
    if not isinstance(values, _np.ndarray):
        if not hasattr(values, "to_numpy"):
            if _np.ndim(values) == 0:
                return _np.array([_scalar_day(values)], _np.int64), None
            values = list(values)
            return _object_days(values, coerce), (len(values),)
        values = _wall_clock(values).to_numpy()  # pandas
    if values.dtype.kind == "M":
        # No copy when the array is already in days: the view is what the loops read.
        days = values.astype("datetime64[D]", copy=False).view(_np.int64).ravel()
        return days, values.shape
    return _object_days(values.ravel().tolist(), coerce), values.shape


# --- answers out ------------------------------------------------------------

def _dates_out(days, shape):
    dates = days.view("datetime64[D]")
    return dates[0] if shape is None else dates.reshape(shape)


def _objects_out(objects, shape):
    return objects[0] if shape is None else objects.reshape(shape)


def _flags_out(flags, missing, shape):
    """1/0 as bool, 2 (missing) as nan: then the array is float64."""
    if missing:
        out = flags.astype(_np.float64)
        out[flags == 2] = _np.nan
    else:
        out = flags.view(bool)
    if shape is None:
        return float(out[0]) if missing else bool(out[0])
    return out.reshape(shape)


def _numbers_out(numbers, missing, shape):
    if missing.any():
        numbers = numbers.astype(_np.float64)
        numbers[missing.view(bool)] = _np.nan
    if shape is None:
        return numbers[0].item()
    return numbers.reshape(shape)


def _broadcast(days, shape, other, name):
    """`other` (a number or an array of them) as an int64 array beside `days`."""
    numbers = _np.asarray(other)
    if numbers.dtype.kind not in "iu":
        raise TypeError(f"{name} must be whole numbers, not {numbers.dtype}")
    numbers = numbers.astype(_np.int64)
    if shape is None and numbers.ndim == 0:
        return days, numbers.reshape(1), None
    target = _np.broadcast_shapes(shape or (), numbers.shape)
    days = _np.ascontiguousarray(_np.broadcast_to(days.reshape(shape or ()), target)).ravel()
    numbers = _np.ascontiguousarray(_np.broadcast_to(numbers, target)).ravel()
    return days, numbers, target


def _rules(weekend, closed, year_end):
    """The business-day options as the core takes them."""
    if weekend is not None and not isinstance(weekend, str):
        weekend = ",".join(weekend)
    closed_days = _np.empty(0, _np.int64)
    if closed is not None and len(closed) != 0:
        closed_days, _ = _days(closed if not isinstance(closed, str) else [closed])
    return weekend, closed_days, bool(year_end)


# --- the calendar -----------------------------------------------------------

def parse_dates(texts, errors="raise"):
    """The dates of texts in any form the calculator reads, as datetime64[D]."""
    days, shape = _days(texts, errors)
    return _dates_out(days, shape)


def from_wareki(texts, errors="raise"):
    """The Gregorian dates of 和暦 texts ("令和6年1月5日", "R6.1.5"); any other
    form the calculator reads is taken too, as parse_dates does."""
    return parse_dates(texts, errors)


def is_holiday(dates, errors="raise"):
    """Whether each date is a national holiday (振替休日 and 国民の休日 included).
    Dates outside 1948-2099 are refused, as the holidays page refuses them."""
    days, shape = _days(dates, errors)
    flags, missing, refusal = _core.is_holiday(days, _coerce(errors))
    _refuse(refusal, shape is None)
    return _flags_out(flags, missing, shape)


def holiday_names(dates, errors="raise"):
    """The holiday's name ("元日", "振替休日", ...) or None for each date."""
    days, shape = _days(dates, errors)
    names, refusal = _core.holiday_names(days, _coerce(errors))
    _refuse(refusal, shape is None)
    return _objects_out(names, shape)


def is_business_day(dates, weekend=None, closed=None, year_end=False, errors="raise"):
    """Whether each date is a business day (営業日): no weekend day (default
    Saturday and Sunday; "sat,sun" or a list of names, 日 月 ... too), no
    holiday, none of the `closed` dates, and with `year_end` not 12月29日 to
    1月3日. Known for 1948-2099."""
    days, shape = _days(dates, errors)
    flags, missing, refusal = _core.is_business_day(
        days, *_rules(weekend, closed, year_end), _coerce(errors))
    _refuse(refusal, shape is None)
    return _flags_out(flags, missing, shape)


def workday(dates, n, weekend=None, closed=None, year_end=False, errors="raise"):
    """The nth business day after each date (before it for n < 0; for n = 0
    the date itself or the next business day), as the workday page. `n` may
    be an array, broadcast against the dates."""
    days, shape = _days(dates, errors)
    days, steps, shape = _broadcast(days, shape, n, "n")
    result, refusal = _core.workday(days, steps, *_rules(weekend, closed, year_end),
                                    _coerce(errors))
    _refuse(refusal, shape is None)
    return _dates_out(result, shape)


def workdays(start, end, weekend=None, closed=None, year_end=False, errors="raise"):
    """The business days from `start` through `end`, both counted (negative
    when `end` comes first), as the workdays page."""
    first, first_shape = _days(start, errors)
    last, last_shape = _days(end, errors)
    if first_shape is None and last_shape is None:
        shape = None
    else:
        shape = _np.broadcast_shapes(first_shape or (), last_shape or ())
        first = _np.ascontiguousarray(_np.broadcast_to(first.reshape(first_shape or ()), shape)).ravel()
        last = _np.ascontiguousarray(_np.broadcast_to(last.reshape(last_shape or ()), shape)).ravel()
    counts, missing, refusal = _core.workdays(first, last, *_rules(weekend, closed, year_end),
                                              _coerce(errors))
    _refuse(refusal, shape is None)
    return _numbers_out(counts, missing, shape)


def to_wareki(dates, errors="raise"):
    """The 和暦 of each date, "令和6年1月5日" ("令和元年5月1日" for an era's first
    year). A date before 明治6年1月1日 (1873-01-01) has none: it is refused as
    the era page refuses it, or None with errors="coerce"."""
    days, shape = _days(dates, errors)
    coerce = _coerce(errors)
    texts, refusal = _core.to_wareki(days, coerce)
    _refuse(refusal, shape is None)
    if not coerce:
        none = _np.flatnonzero((texts == None) & (days != _NAT))  # noqa: E711
        if none.size:
            iso = str(days[none[0]].astype("datetime64[D]"))
            try:
                _core.page_values("era", [iso])
            except ValueError as refused:
                _refuse((int(none[0]), str(refused)), shape is None)
    return _objects_out(texts, shape)


def month_end(dates, months=0, adjust=None, weekend=None, closed=None, year_end=False,
              errors="raise"):
    """The last day of the month `months` months after each date's (EOMONTH),
    moved to a business day by adjust="prev" or "next", as the monthend page."""
    days, shape = _days(dates, errors)
    days, counts, shape = _broadcast(days, shape, months, "months")
    result, refusal = _core.month_end(days, counts, adjust, *_rules(weekend, closed, year_end),
                                      _coerce(errors))
    _refuse(refusal, shape is None)
    return _dates_out(result, shape)


def due(dates, rule, adjust=None, weekend=None, closed=None, year_end=False, errors="raise"):
    """(closing dates, payment dates) of transactions on `dates` under a rule
    such as "20日締め翌月10日払い" or "20/1/10", as the due page; the payment
    date moved to a business day by adjust="prev" or "next"."""
    days, shape = _days(dates, errors)
    closing, payment, refusal = _core.due(days, rule, adjust, *_rules(weekend, closed, year_end),
                                          _coerce(errors))
    _refuse(refusal, shape is None)
    return _dates_out(closing, shape), _dates_out(payment, shape)


_KOYOMI_NUMBERS = ("lunar_year", "lunar_month", "lunar_leap", "lunar_day")


def koyomi(dates, errors="raise"):
    """The almanac of each date (1873-2100), as the koyomi page's values: a dict
    of lunar_year, lunar_month, lunar_leap, lunar_day (旧暦), rokuyo (六曜),
    kanshi_year, kanshi_day (干支) and moon_age (月齢, one decimal)."""
    days, shape = _days(dates, errors)
    year, month, leap, day, rokuyo, year_kanshi, day_kanshi, tenths, missing, refusal = \
        _core.koyomi(days, _coerce(errors))
    _refuse(refusal, shape is None)
    rokuyo_names, kanshi_names = (_np.array(names, dtype=object)
                                  for names in _core.almanac_names())
    gone = missing.view(bool)
    out = {}
    for name, numbers in zip(_KOYOMI_NUMBERS, (year, month, leap.view(bool), day)):
        out[name] = _numbers_out(numbers, missing, shape)
    for name, index, names in (("rokuyo", rokuyo, rokuyo_names),
                               ("kanshi_year", year_kanshi, kanshi_names),
                               ("kanshi_day", day_kanshi, kanshi_names)):
        texts = names[index]
        texts[gone] = None
        out[name] = _objects_out(texts, shape)
    out["moon_age"] = _numbers_out(tenths / 10, missing, shape)
    return out


def _year_page(page, year, member):
    if isinstance(year, bool) or not isinstance(year, (int, _np.integer)):
        raise TypeError(f"the year must be a whole number, not {year!r}")
    return _json.loads("{" + _core.page_values(page, [f"{int(year):04d}"]) + "}")[member]


def sekki(year):
    """The 24 節気 of a year (1873-2100), as the sekki page's values: dicts of
    name, longitude (degrees), instant (JST, ISO 8601) and date (ISO)."""
    return _year_page("sekki", year, "sekki")


def kyureki(year):
    """The lunar months that begin in a year (1873-2100), as the kyureki page's
    values: dicts of year, month, leap, start (ISO), days and saku (the new
    moon, JST)."""
    return _year_page("kyureki", year, "months")


def format(dates, fmt, locale="C", errors="raise"):
    """Each date written by `fmt` as ``date +FORMAT`` writes it (without the
    "+"), in the C locale's words or in Japanese (locale="ja_JP")."""
    if locale in ("C", "POSIX", "C.UTF-8"):
        japanese = False
    elif isinstance(locale, str) and locale.startswith("ja"):
        japanese = True
    else:
        raise ValueError(f"the locale must be 'C' or 'ja_JP', not {locale!r}")
    days, shape = _days(dates, errors)
    texts, refusal = _core.format(days, fmt, japanese, _coerce(errors))
    _refuse(refusal, shape is None)
    return _objects_out(texts, shape)


def batch(lines):
    """The batch mode's answer to each line (a JSON request), one string a line,
    as ``vesk310-calc --batch`` writes it: every page is reachable here."""
    if isinstance(lines, str):
        lines = [lines]
    return _core.batch(list(lines))
