// The extension module vesk310._vesk310: the core's calendar over arrays of
// day numbers, for the Python package in python/vesk310/. The package turns
// what Python users hold (dates, datetime64 of any unit, pandas columns,
// texts) into contiguous int64 arrays of days since 1970-01-01, with NaT as
// INT64_MIN, and calls the loops here; every answer comes from the core's
// functions or the pages, as the batch mode's do.
//
// Contract of every loop: it runs without the GIL, calls the core for each
// element and, where the core refuses one (japanese::CalendarError), either
// marks it missing (`coerce`) or stops there and returns the refusal, which
// the package raises as ValueError naming the element's index. A missing day
// in (NaT) is a missing answer out.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/Almanac.h"
#include "batch/Batch.h"
#include "business/Adjust.h"
#include "business/MonthEnd.h"
#include "formats/DateFormat.h"
#include "japanese/BusinessDays.h"
#include "japanese/CalendarError.h"
#include "japanese/DateText.h"
#include "japanese/Era.h"
#include "japanese/Holidays.h"
#include "pages/Pages.h"
#include "python/DayTables.h"

namespace py = pybind11;

namespace vesk::python {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;
using Days = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;
using Flags = py::array_t<std::uint8_t, py::array::c_style>;

inline constexpr std::int64_t kNaT = INT64_MIN;

// Where a loop stopped: the element's index and the core's one line; index
// -1 when nothing was refused. Python gets None or (index, message).
struct Refusal {
    std::int64_t index = -1;
    std::string message;
};

py::object RefusalObject(const Refusal& refusal) {
    if (refusal.index < 0) return py::none();
    return py::make_tuple(refusal.index, refusal.message);
}

// Runs `answer(i)` for every element without the GIL. A refused element is
// passed to `missing(i)` with `coerce`, else the loop stops there.
template <typename Answer, typename Missing>
Refusal ForEach(std::size_t count, bool coerce, Answer answer, Missing missing) {
    Refusal refusal;
    py::gil_scoped_release release;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            answer(i);
        } catch (const japanese::CalendarError& error) {
            if (!coerce) {
                refusal = {static_cast<std::int64_t>(i), error.message};
                break;
            }
            missing(i);
        }
    }
    return refusal;
}

// A day for each pair of elements of `first` and `second` (a day and a
// number, or two days): `answer(a, b)`, NaT where either is NaT or, with
// `coerce`, where the answer is refused. Returns the days and the refusal.
template <typename Answer>
py::tuple MapDayPairs(const Days& first, const Days& second, bool coerce, Answer answer) {
    const std::int64_t* a = first.data();
    const std::int64_t* b = second.data();
    Days out(first.size());
    std::int64_t* result = out.mutable_data();
    const Refusal refusal = ForEach(
        static_cast<std::size_t>(first.size()), coerce,
        [&](std::size_t i) {
            result[i] = a[i] == kNaT || b[i] == kNaT ? kNaT : answer(a[i], b[i]);
        },
        [&](std::size_t i) { result[i] = kNaT; });
    return py::make_tuple(out, RefusalObject(refusal));
}

// The date of a day number (not NaT). A day outside 0001-01-01 to
// 9999-12-31 is refused as the date reader refuses its ISO text.
year_month_day DateOf(std::int64_t day) {
    constexpr std::int64_t kFirst = -719162;  // 0001-01-01
    constexpr std::int64_t kLast = 2932896;   // 9999-12-31
    if (day >= kFirst && day <= kLast) return year_month_day{sys_days{days{day}}};
    char text[32];
    if (day > -11000000 && day < 11000000) {  // within the years std::chrono counts
        const year_month_day date{sys_days{days{day}}};
        std::snprintf(text, sizeof text, "%d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    } else {
        std::snprintf(text, sizeof text, "day %lld", static_cast<long long>(day));
    }
    japanese::ParseIsoDateText(text);  // raises its refusal
    throw japanese::CalendarError{japanese::NotADate(text)};
}

std::int64_t DayOf(year_month_day date) { return sys_days{date}.time_since_epoch().count(); }

// The business-day rules of a call: the weekend as the pages read it
// ("sat,sun"; none: the default), the closed days as day numbers, the year end.
japanese::BusinessRules RulesOf(const std::optional<std::string>& weekend, const Days& closed,
                                bool yearEnd) {
    japanese::BusinessRules rules;
    if (weekend) rules.weekend = japanese::ParseWeekend(*weekend);
    rules.yearEnd = yearEnd;
    const auto view = closed.unchecked<1>();
    for (py::ssize_t i = 0; i < view.shape(0); ++i)
        if (view(i) != kNaT) rules.closed.push_back(sys_days{days{view(i)}});
    japanese::SortClosedDays(rules.closed);
    return rules;
}

business::Adjust AdjustOf(const std::optional<std::string>& text) {
    if (!text) return business::Adjust::None;
    const std::optional<business::Adjust> adjust = business::ParseAdjust(*text);
    if (!adjust) throw py::value_error("'" + *text + "' is not an adjustment (prev or next)");
    return *adjust;
}

// Texts made without the GIL into one buffer, turned into Python strings
// (None where missing) once it is held again.
struct Texts {
    std::string bytes;
    std::vector<std::size_t> ends;  // end of each text in `bytes`
    std::vector<std::uint8_t> missing;

    explicit Texts(std::size_t count) : missing(count, 0) { ends.reserve(count); }
    void End() { ends.push_back(bytes.size()); }
    void Missing(std::size_t i) {
        missing[i] = 1;
        End();
    }
    py::array ToObjects() const {
        py::array out = py::module_::import("numpy").attr("empty")(ends.size(), "object");
        auto** slot = static_cast<PyObject**>(out.mutable_data());
        std::size_t start = 0;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (!missing[i]) {
                PyObject* text = PyUnicode_DecodeUTF8(
                    bytes.data() + start, static_cast<py::ssize_t>(ends[i] - start), "strict");
                if (text == nullptr) throw py::error_already_set();
                Py_DECREF(slot[i]);  // numpy's None
                slot[i] = text;
            }
            start = ends[i];
        }
        return out;
    }
};

// parse_dates: every text in any form the pages read. The texts' UTF-8 is
// taken with the GIL (the list keeps the strings alive), then read without it.
py::tuple Parse(const py::list& texts, bool coerce) {
    const std::size_t count = texts.size();
    std::vector<std::string_view> views(count);
    for (std::size_t i = 0; i < count; ++i) {
        py::ssize_t size = 0;
        const char* data = PyUnicode_AsUTF8AndSize(texts[i].ptr(), &size);
        if (data == nullptr) throw py::error_already_set();
        views[i] = {data, static_cast<std::size_t>(size)};
    }
    Days out(static_cast<py::ssize_t>(count));
    std::int64_t* day = out.mutable_data();
    const Refusal refusal = ForEach(
        count, coerce,
        [&](std::size_t i) { day[i] = DayOf(japanese::ParseDateText(views[i], &LocalToday)); },
        [&](std::size_t i) { day[i] = kNaT; });
    return py::make_tuple(out, RefusalObject(refusal));
}

// is_holiday: 1 or 0, 2 where missing; the count of missing ones.
py::tuple IsHoliday(const Days& in, bool coerce) {
    const HolidayTable table;
    const std::int64_t* day = in.data();
    Flags out(in.size());
    std::uint8_t* flag = out.mutable_data();
    std::size_t missing = 0;
    const Refusal refusal = ForEach(
        static_cast<std::size_t>(in.size()), coerce,
        [&](std::size_t i) {
            if (day[i] == kNaT) {
                flag[i] = 2;
                ++missing;
            } else {
                flag[i] = table.NameIndex(day[i]) != 0;
            }
        },
        [&](std::size_t i) {
            flag[i] = 2;
            ++missing;
        });
    return py::make_tuple(out, missing, RefusalObject(refusal));
}

// holiday_names: the name or None.
py::tuple HolidayNames(const Days& in, bool coerce) {
    const HolidayTable table;
    const std::int64_t* day = in.data();
    std::vector<std::uint8_t> index(static_cast<std::size_t>(in.size()));
    const Refusal refusal = ForEach(
        index.size(), coerce,
        [&](std::size_t i) { index[i] = day[i] == kNaT ? 0 : table.NameIndex(day[i]); },
        [&](std::size_t i) { index[i] = 0; });
    // One Python string for each name, shared by every day that has it.
    std::vector<py::str> names;
    for (const std::string_view name : table.Names()) names.emplace_back(name.data(), name.size());
    py::array out = py::module_::import("numpy").attr("empty")(index.size(), "object");
    auto** slot = static_cast<PyObject**>(out.mutable_data());
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (index[i] == 0) continue;
        PyObject* name = names[index[i] - 1u].ptr();
        Py_INCREF(name);
        Py_DECREF(slot[i]);  // numpy's None
        slot[i] = name;
    }
    return py::make_tuple(out, RefusalObject(refusal));
}

py::tuple IsBusinessDay(const Days& in, const std::optional<std::string>& weekend,
                        const Days& closed, bool yearEnd, bool coerce) {
    const japanese::BusinessRules rules = RulesOf(weekend, closed, yearEnd);
    const std::int64_t* day = in.data();
    Flags out(in.size());
    std::uint8_t* flag = out.mutable_data();
    std::size_t missing = 0;
    const auto mark = [&](std::size_t i) {
        flag[i] = 2;
        ++missing;
    };
    const Refusal refusal = ForEach(
        static_cast<std::size_t>(in.size()), coerce,
        [&](std::size_t i) {
            if (day[i] == kNaT) return mark(i);
            flag[i] = japanese::IsBusinessDay(rules, sys_days{DateOf(day[i])});
        },
        mark);
    return py::make_tuple(out, missing, RefusalObject(refusal));
}

// workday: the table of the rules' business days for a large array, the
// core's walk for a few days and wherever the table has no answer.
py::tuple Workday(const Days& in, const Days& steps, const std::optional<std::string>& weekend,
                  const Days& closed, bool yearEnd, bool coerce) {
    const japanese::BusinessRules rules = RulesOf(weekend, closed, yearEnd);
    constexpr py::ssize_t kTableFrom = 256;  // below this, building the table costs more
    std::optional<BusinessTable> table;
    if (in.size() >= kTableFrom) {
        py::gil_scoped_release release;
        table.emplace(rules);
    }
    return MapDayPairs(in, steps, coerce, [&](std::int64_t day, std::int64_t n) {
        if (table) {
            if (const std::optional<std::int64_t> found = table->Nth(day, n)) return *found;
        }
        return DayOf(japanese::NthBusinessDay(rules, DateOf(day), n));
    });
}

// workdays: the page's count from `start` through `end`; missing: flag 1.
py::tuple Workdays(const Days& start, const Days& end, const std::optional<std::string>& weekend,
                   const Days& closed, bool yearEnd, bool coerce) {
    const japanese::BusinessRules rules = RulesOf(weekend, closed, yearEnd);
    const std::int64_t* from = start.data();
    const std::int64_t* to = end.data();
    Days out(start.size());
    Flags missing(start.size());
    std::int64_t* count = out.mutable_data();
    std::uint8_t* absent = missing.mutable_data();
    const auto mark = [&](std::size_t i) {
        count[i] = 0;
        absent[i] = 1;
    };
    const Refusal refusal = ForEach(
        static_cast<std::size_t>(start.size()), coerce,
        [&](std::size_t i) {
            if (from[i] == kNaT || to[i] == kNaT) return mark(i);
            count[i] = japanese::CountBusinessDays(rules, DateOf(from[i]), DateOf(to[i]));
            absent[i] = 0;
        },
        mark);
    return py::make_tuple(out, missing, RefusalObject(refusal));
}

// to_wareki: "令和6年1月5日"; a date before 1873 has none (None), as the era
// page refuses it.
py::tuple ToWareki(const Days& in, bool coerce) {
    const std::int64_t* day = in.data();
    Texts texts(static_cast<std::size_t>(in.size()));
    const Refusal refusal = ForEach(
        texts.missing.size(), coerce,
        [&](std::size_t i) {
            if (day[i] == kNaT) return texts.Missing(i);
            const std::optional<japanese::JapaneseDate> date = japanese::ToJapanese(DateOf(day[i]));
            if (!date) return texts.Missing(i);
            japanese::AppendJapaneseDate(texts.bytes, *date);
            texts.End();
        },
        [&](std::size_t i) { texts.Missing(i); });
    return py::make_tuple(texts.ToObjects(), RefusalObject(refusal));
}

// month_end: the monthend page's date, moved by `adjust`.
py::tuple MonthEnd(const Days& in, const Days& months, const std::optional<std::string>& adjust,
                   const std::optional<std::string>& weekend, const Days& closed, bool yearEnd,
                   bool coerce) {
    const business::Adjust move = AdjustOf(adjust);
    const japanese::BusinessRules rules = RulesOf(weekend, closed, yearEnd);
    return MapDayPairs(in, months, coerce, [&](std::int64_t day, std::int64_t n) {
        const year_month_day end = business::MonthEnd(DateOf(day), n);
        return DayOf(business::AdjustDate(rules, end, move));
    });
}

// due: the closing dates and the payment dates (moved by `adjust`).
py::tuple Due(const Days& in, const std::string& ruleText, const std::optional<std::string>& adjust,
              const std::optional<std::string>& weekend, const Days& closed, bool yearEnd,
              bool coerce) {
    const business::Adjust move = AdjustOf(adjust);
    const japanese::BusinessRules rules = RulesOf(weekend, closed, yearEnd);
    const business::DueRule rule = business::ParseDueRule(ruleText);
    const std::int64_t* day = in.data();
    Days closing(in.size()), payment(in.size());
    std::int64_t* closingDay = closing.mutable_data();
    std::int64_t* paymentDay = payment.mutable_data();
    const auto mark = [&](std::size_t i) { closingDay[i] = paymentDay[i] = kNaT; };
    const Refusal refusal = ForEach(
        static_cast<std::size_t>(in.size()), coerce,
        [&](std::size_t i) {
            if (day[i] == kNaT) return mark(i);
            const business::DueDates due = business::DueDatesOf(DateOf(day[i]), rule);
            closingDay[i] = DayOf(due.closing);
            paymentDay[i] = DayOf(business::AdjustDate(rules, due.payment, move));
        },
        mark);
    return py::make_tuple(closing, payment, RefusalObject(refusal));
}

// format: the one line of +FORMAT in the C or the Japanese locale's words.
py::tuple Format(const Days& in, const std::string& format, bool japaneseWords, bool coerce) {
    const formats::TimeLocale& locale = formats::LocaleTable(
        japaneseWords ? formats::TimeLocaleId::Japanese : formats::TimeLocaleId::C);
    const std::int64_t* day = in.data();
    Texts texts(static_cast<std::size_t>(in.size()));
    const Refusal refusal = ForEach(
        texts.missing.size(), coerce,
        [&](std::size_t i) {
            if (day[i] == kNaT) return texts.Missing(i);
            formats::AppendFormattedDate(texts.bytes, format, DateOf(day[i]), locale);
            texts.End();
        },
        [&](std::size_t i) { texts.Missing(i); });
    return py::make_tuple(texts.ToObjects(), RefusalObject(refusal));
}

// koyomi: the koyomi page's values, one array each, and the missing flags.
py::tuple Koyomi(const Days& in, bool coerce) {
    const auto count = in.size();
    const std::int64_t* day = in.data();
    py::array_t<std::int64_t> year(count), month(count), dayOf(count), moonTenths(count);
    py::array_t<std::uint8_t> rokuyo(count), yearKanshi(count), dayKanshi(count), leap(count);
    Flags missing(count);
    // The pointers are taken with the GIL; the loop runs without it.
    std::uint8_t* flag = missing.mutable_data();
    std::int64_t *y = year.mutable_data(), *m = month.mutable_data(), *d = dayOf.mutable_data();
    std::int64_t* age = moonTenths.mutable_data();
    std::uint8_t *l = leap.mutable_data(), *r = rokuyo.mutable_data();
    std::uint8_t *yk = yearKanshi.mutable_data(), *dk = dayKanshi.mutable_data();
    const auto mark = [&](std::size_t i) { flag[i] = 1; };
    const Refusal refusal = ForEach(
        static_cast<std::size_t>(count), coerce,
        [&](std::size_t i) {
            flag[i] = 0;
            if (day[i] == kNaT) return mark(i);
            const almanac::DayAlmanac a = almanac::AlmanacOf(DateOf(day[i]));
            y[i] = a.lunar.year;
            m[i] = a.lunar.month;
            l[i] = a.lunar.leap;
            d[i] = a.lunar.day;
            r[i] = static_cast<std::uint8_t>(a.rokuyo);
            yk[i] = static_cast<std::uint8_t>(a.yearKanshi);
            dk[i] = static_cast<std::uint8_t>(a.dayKanshi);
            age[i] = a.moonAgeTenths;
        },
        mark);
    return py::make_tuple(year, month, leap, dayOf, rokuyo, yearKanshi, dayKanshi, moonTenths,
                          missing, RefusalObject(refusal));
}

// The names of 六曜 (index 0 大安 … 5 仏滅) and of the sixty 干支.
py::tuple AlmanacNames() {
    py::list rokuyo, kanshi;
    for (unsigned i = 0; i < 6; ++i) rokuyo.append(py::str(std::string(almanac::RokuyoName(i))));
    for (unsigned i = 0; i < 60; ++i) kanshi.append(py::str(std::string(almanac::KanshiName(i))));
    return py::make_tuple(rokuyo, kanshi);
}

// A page's values as JSON text, without the braces (sekki, kyureki); the
// page's refusal is raised as ValueError.
std::string PageValues(const std::string& page, const std::vector<std::string>& fields) {
    std::vector<std::string_view> views(fields.begin(), fields.end());
    cli::PageOptions options;
    cli::PageAnswer answer;
    try {
        cli::RunPage(page, views, views.size(), options, answer);
    } catch (const japanese::CalendarError& error) {
        throw py::value_error(error.message);
    } catch (const cli::UsageError& error) {
        throw py::value_error(error.message);
    }
    return answer.ValuesText();
}

// batch: the batch mode's answer to each line, without its line break.
std::vector<std::string> Batch(const std::vector<std::string>& lines) {
    std::vector<std::string> answers(lines.size());
    py::gil_scoped_release release;
    const cli::BatchBuffersInUse buffers;
    for (std::size_t i = 0; i < lines.size(); ++i) answers[i] = cli::AnswerBatchLine(lines[i]);
    return answers;
}

}  // namespace
}  // namespace vesk::python

PYBIND11_MODULE(_vesk310, m) {
    using namespace vesk::python;
    m.doc() = "The VESK_310 calendar core over arrays of day numbers (see vesk310).";
    m.def("parse", &Parse);
    m.def("is_holiday", &IsHoliday);
    m.def("holiday_names", &HolidayNames);
    m.def("is_business_day", &IsBusinessDay);
    m.def("workday", &Workday);
    m.def("workdays", &Workdays);
    m.def("to_wareki", &ToWareki);
    m.def("month_end", &MonthEnd);
    m.def("due", &Due);
    m.def("format", &Format);
    m.def("koyomi", &Koyomi);
    m.def("almanac_names", &AlmanacNames);
    m.def("page_values", &PageValues);
    m.def("batch", &Batch);
    // A refusal outside the loops (a weekend, a rule) is the core's one line.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const vesk::japanese::CalendarError& error) {
            PyErr_SetString(PyExc_ValueError, error.message.c_str());
        }
    });
}
