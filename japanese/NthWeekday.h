#pragma once
// The Nth weekday of a month (第3水曜日, 最終金曜日), and the texts that name
// its parts: a month, an ordinal and a weekday as people type them.

#include <chrono>
#include <optional>
#include <string_view>

namespace vesk::japanese {

// The month a text names, as YearMonthText.h reads it: "2024-01", "2024/1",
// "2024年1月", "令和6年1月", "令和元年5月", "R6.1", "R6/1". A 和暦 month must
// hold a day of its era (平成31年4月 and 令和元年5月 both exist; 令和元年4月
// does not). Raises CalendarError, quoting the text, for a year alone or any
// other text, and as ParseYearMonthText does.
std::chrono::year_month ParseMonthText(std::string_view text);

// The N of "第N": 1 to 5, or -1 for the last, written "3", "第3", "-1",
// "最終" or "last". Raises CalendarError for any other text.
int ParseWeekdayOrdinal(std::string_view text);

// A weekday as "水", "水曜", "水曜日", "wed" or "Wednesday" (Latin in any
// case). Raises CalendarError for any other text.
std::chrono::weekday ParseWeekdayName(std::string_view text);

// The `n`th `wd` of `month` (n 1 to 5, or -1 for the last); none when the
// month has no fifth such day. The month must be ok(). Never raises.
std::optional<std::chrono::year_month_day> NthWeekday(std::chrono::year_month month, int n,
                                                      std::chrono::weekday wd) noexcept;

// A date written as the Nth weekday of a month, "2024年1月第3水曜日",
// "令和6年1月最終金曜日", "2024-01 第3水曜" (the month as ParseMonthText reads
// it, then 第N or 最終, then the weekday with 曜 or 曜日); none for a text of
// another form. `text` is folded and trimmed; refusals quote `typed`: a month
// without a fifth such day, a month that is none, an N past 5. Raises
// CalendarError.
std::optional<std::chrono::year_month_day> ParseNthWeekdayText(std::string_view text,
                                                               std::string_view typed);

}  // namespace vesk::japanese
