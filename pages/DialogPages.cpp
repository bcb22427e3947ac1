#include "pages/DialogPages.h"

#include <charconv>
#include <optional>

#include "datecalc/CalendarUpdate.h"
#include "datecalc/MonthModel.h"
#include "datecalc/PageComputations.h"
#include "failures/Failures.h"
#include "japanese/DateText.h"
#include "json/Json.h"
#include "pages/CivilPages.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using Fields = std::span<const std::string_view>;

static_assert(kSentenceRoom <= PageAnswer::kTextRoom);

// The dialog's fields of a date in one field: year, month and day without
// leading zeros. Plain characters, so that a request that writes its date in
// three fields pays nothing for them.
struct DateTexts {
    char text[3][4];  // [1, 9999], [1, 12], [1, 31]: at most four digits
    std::size_t size[3];

    std::string_view Part(std::size_t i) const { return {text[i], size[i]}; }
};

DateTexts SplitDate(year_month_day date) {
    DateTexts texts;
    const unsigned parts[3] = {static_cast<unsigned>(static_cast<int>(date.year())),
                               static_cast<unsigned>(date.month()),
                               static_cast<unsigned>(date.day())};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [end, error] = std::to_chars(texts.text[i], texts.text[i] + 4, parts[i]);
        texts.size[i] = static_cast<std::size_t>(end - texts.text[i]);
    }
    return texts;
}

// The dialog's field texts of a request that writes its dates in one field
// each: `dates` one-field dates followed by `rest` fields, each date as its
// three texts, in the views of `texts`, made for them: its storage keeps the
// texts the views point into.
struct DialogTexts {
    std::array<DateTexts, 2> storage;
    std::array<std::string_view, kMaxPageFields> views;
};

Fields MadeFields(Fields fields, std::size_t dates, std::size_t rest, const PageOptions& options,
                  DialogTexts& texts) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < dates; ++i) {
        texts.storage[i] = SplitDate(japanese::ParseDateText(fields[i], options.today));
        for (std::size_t k = 0; k < 3; ++k) texts.views[at++] = texts.storage[i].Part(k);
    }
    for (std::size_t i = 0; i < rest; ++i) texts.views[at++] = fields[dates + i];
    return std::span(texts.views).first(at);
}

// Calls `compute` with the dialog's `full` field texts: `fields` themselves
// when there are that many; else (the page's row takes no other count) the
// texts made from `dates` one-field dates and `rest` fields, on a stack
// frame of their own, which the common case does without.
template <typename Compute>
[[gnu::noinline]] void WithMadeFields(Fields fields, std::size_t dates, std::size_t rest,
                                      const PageOptions& options, Compute compute) {
    DialogTexts texts;
    compute(MadeFields(fields, dates, rest, options, texts));
}

template <typename Compute>
void WithDialogFields(Fields fields, std::size_t count, std::size_t full, std::size_t dates,
                      std::size_t rest, const PageOptions& options, Compute compute) {
    if (count == full) return compute(fields.first(full));
    WithMadeFields(fields, dates, rest, options, compute);
}

}  // namespace

void WeekdayPage(Fields fields, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    WithDialogFields(fields, count, 3, 1, 0, options, [&answer](Fields f) {
        const std::int32_t index = WeekdayPageIndex(f[0], f[1], f[2]);
        if (answer.TextsAsTheyAre() &&
            f[0].size() + f[1].size() + f[2].size() <= kSentenceRoom - 64) {
            answer.EndTextAt(WriteWeekdaySentence(answer.TextRoom(), f[0], f[1], f[2], index));
        } else {
            AppendWeekdaySentence(answer.AddText(), f[0], f[1], f[2], index);
        }
        answer.Values().Integer("weekday", index);
    });
}

void SpanPage(Fields fields, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    WithDialogFields(fields, count, 6, 2, 0, options, [&answer](Fields f) {
        const DaySpanValues values = DaySpanPageValues(f[0], f[1], f[2], f[3], f[4], f[5]);
        answer.EndTextAt(WriteDaySpanCount(answer.TextRoom(), values.count));
        answer.EndTextAt(WriteDaySpanApprox(answer.TextRoom(), values.span));
        answer.Values()
            .Number("days", values.count)
            .Number("years", values.span.years)
            .Number("months", values.span.months);
    });
}

namespace {

// The Gregorian date of the date-after page's result, where its parts are
// whole and make a date of the years 1 to 9999.
std::optional<year_month_day> ExistingDate(const RealDate& date) {
    // In range first, so that the conversion to an integer is defined.
    const auto whole = [](double value, double low, double high) {
        return value >= low && value <= high &&
               static_cast<double>(static_cast<int>(value)) == value;
    };
    if (!whole(date.year, 1, 9999) || !whole(date.month, 1, 12) || !whole(date.day, 1, 31))
        return std::nullopt;
    const year_month_day ymd{year{static_cast<int>(date.year)},
                             month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

}  // namespace

void AfterPage(Fields fields, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    WithDialogFields(fields, count, 4, 1, 1, options, [&answer](Fields f) {
        const RealDate date = DateAfterPageDate(f[0], f[1], f[2], f[3]);
        answer.EndTextAt(WriteDateAfterSentence(answer.TextRoom(), date));
        JsonMembers values = answer.Values();
        values.Number("year", date.year).Number("month", date.month).Number("day", date.day);
        if (const auto existing = ExistingDate(date)) {
            values.Date("date", *existing);
        } else {
            values.Null("date");
        }
    });
}

void UptimePage(Fields fields, std::size_t, const PageOptions&, PageAnswer& answer) {
    const std::uint32_t ticks = ParseTickCount(fields[0]);
    answer.AddText() += UptimeText(ticks);
    const std::uint32_t s = ticks / 1000;  // [0, 4294967]
    answer.Values()
        .Integer("hours", s / 3600)
        .Integer("minutes", s / 60 % 60)
        .Integer("seconds", s % 60);
}

namespace {

void AddCalendarRows(const TMonthModel& calendar, PageAnswer& answer) {
    for (const std::string& row : CalendarRowTexts(calendar)) answer.AddText() += row;
}

}  // namespace

void CalendarPage(Fields fields, std::size_t count, const PageOptions& options,
                  PageAnswer& answer) {
    const year_month_day start = options.start ? *options.start : year_month_day{options.today()};
    std::array<std::string, 3> texts;
    if (count == 1) {
        const DateTexts date = SplitDate(japanese::ParseDateText(fields[0], options.today));
        for (std::size_t i = 0; i < 3; ++i) texts[i] = date.Part(i);
    } else {
        for (std::size_t i = 0; i < 3; ++i) texts[i] = fields[i];
    }
    TMonthModel calendar;
    calendar.Start(MakeDateValue(static_cast<std::uint16_t>(static_cast<int>(start.year())),
                                 static_cast<std::uint16_t>(static_cast<unsigned>(start.month())),
                                 static_cast<std::uint16_t>(static_cast<unsigned>(start.day()))));
    try {
        CalendarUpdate(calendar, texts[0], texts[1], texts[2]);
    } catch (const Exception&) {
        AddCalendarRows(calendar, answer);  // the grid shows how far the update got
        throw;
    }
    AddCalendarRows(calendar, answer);
    const year_month_day shown{year{calendar.Year()},
                               month{static_cast<unsigned>(calendar.Month())},
                               day{static_cast<unsigned>(calendar.Day())}};
    JsonMembers values = answer.Values();
    values.Integer("year", calendar.Year())
        .Integer("month", calendar.Month())
        .Integer("day", calendar.Day());
    AppendMonthHolidays(values, shown);
}

std::vector<std::string> CalendarRowTexts(const TMonthModel& calendar) {
    std::vector<std::string> rows;
    for (int row = 0; row < kCalendarRowCount; ++row) {
        std::string line;
        for (int col = 0; col < kCalendarColCount; ++col) {
            const std::string label = calendar.CellLabel(col, row);
            if (col != 0) line += '\t';
            const bool current = col == calendar.CurrentCol() && row == calendar.CurrentRow();
            line += current ? "[" + label + "]" : label;
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace vesk::cli
