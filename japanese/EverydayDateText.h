#pragma once
// The date texts people type beyond the written forms of DateText.h, read
// by ParseDateText before its own forms:
// - the words people say for a day relative to today (RelativeDateText.h);
// - the Nth weekday of a month: 2024年1月第3水曜日, 令和6年1月最終金曜日
//   (NthWeekday.h);
// - kanji numerals (KanjiNumerals.h): 令和六年一月五日, 二〇二四年一月五日,
//   二千二十四年十二月二十五日 (〇 also as ○);
// - a weekday after the date, checked: 2024年1月5日（金）, 令和6年1月5日(金曜日);
// - dots between the parts of a Western date: 2024.1.5.

#include <chrono>
#include <optional>
#include <string_view>

namespace vesk::japanese {

// The date `typed` names in one of these forms; none when it has none of
// them (the caller reads it then). Raises CalendarError, quoting `typed`,
// when the form is one of these but names no date, or a weekday that is not
// the date's ("'2024年1月5日(木)' is not a date: 2024-01-05 is a Friday (金),
// not 木").
std::optional<std::chrono::year_month_day> ParseEverydayDateText(std::string_view typed,
                                                                 std::chrono::sys_days today);

}  // namespace vesk::japanese
