#pragma once
// The words people say for a day relative to today, as a date field reads
// them (weeks begin on Monday, as in ISO 8601):
// - days by name: 今日, 本日, 明日, 昨日, 明後日, 明々後日, 一昨日, 一昨昨日,
//   and their readings in kana (きょう, あした, あさって, しあさって, ...);
// - a period after or before today: 3日後, 2週間前, 1ヶ月後, 10年前,
//   1年2ヶ月後 (months and years by the month-end rule of AddPeriod);
// - a weekday of this, next or last week: 今週金曜, 来週の月曜日, 先週水曜,
//   再来週火曜;
// - a day of this, next or last month: 今月末, 来月末, 先月末, 来月1日,
//   月初 (this month's first), 来月初;
// - 年始 and 年末 (this year's 1月1日 and 12月31日), 年度末 (3月31日 of the
//   年度, April to March, that holds today).

#include <chrono>
#include <optional>
#include <string_view>

namespace vesk::japanese {

// The date `text` names in one of these forms, counted from `today`; none
// when it has none of them. `text` is folded to half width, trimmed, and
// written with digits in place of kanji numerals; `typed` is the text as
// the user typed it, which refusals quote. Raises CalendarError when the
// date falls outside 0001-01-01 to 9999-12-31.
std::optional<std::chrono::year_month_day> ParseRelativeDateText(std::string_view text,
                                                                 std::chrono::sys_days today,
                                                                 std::string_view typed);

// Whether `text` may be one of these forms with no byte past ASCII at its
// start ("3日後", "10年前"): the callers that skip the clock for a plain
// date ask it.
bool EndsAsRelativeDateText(std::string_view text) noexcept;

}  // namespace vesk::japanese
