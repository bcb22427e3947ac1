#pragma once
// The national holidays of Japan under 国民の祝日に関する法律 (昭和23年法律第178号)
// and its amendments, the days of the special laws, and the days the law
// makes 休日 (振替休日, 国民の休日), from 1948-07-20, when the law took effect,
// through 2099. They are worked out once, on first use, by a thread-safe
// initialisation; every look-up after it reads the finished table.

#include <chrono>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vesk::japanese {

// A 国民の祝日 that a 休日 of article 3 is named after.
struct HolidayRef {
    std::chrono::sys_days date{};
    std::string_view name;  // empty for none
};

struct Holiday {
    std::chrono::sys_days date;
    std::string_view name;  // "元日", ..., "振替休日", "国民の休日"
    // Its text, "2024年1月1日（月）　元日", "2024年2月12日（月）　振替休日（建国記念
    // の日）", made once with the table for the holidays the functions below
    // give; empty in a holiday made elsewhere.
    std::string_view text = {};
    // A 振替休日's: the 国民の祝日 on a Sunday it stands for.
    HolidayRef substituteFor = {};
    // A 国民の休日's: the 国民の祝日 before and after it.
    HolidayRef before = {}, after = {};
};

// The years and days the holiday table covers.
inline constexpr int kFirstHolidayYear = 1948;
inline constexpr int kLastHolidayYear = 2099;
inline constexpr std::chrono::year_month_day kFirstHolidayDate{
    std::chrono::year{kFirstHolidayYear}, std::chrono::January, std::chrono::day{1}};
inline constexpr std::chrono::year_month_day kLastHolidayDate{
    std::chrono::year{kLastHolidayYear}, std::chrono::December, std::chrono::day{31}};
// The days whose holidays are known: from the law's taking effect
// (昭和23年法律第178号, 1948-07-20) through the table's last day. Before it the
// holidays of an earlier law held, which the table does not give, so a day
// of 1948 before it has no holiday in the table but is no known ordinary day.
inline constexpr std::chrono::year_month_day kHolidayLawDate{
    std::chrono::year{kFirstHolidayYear}, std::chrono::July, std::chrono::day{20}};
// Whether the holidays of `date` are known (kHolidayLawDate to kLastHolidayDate).
constexpr bool HolidaysKnownOn(std::chrono::year_month_day date) noexcept {
    return date >= kHolidayLawDate && date <= kLastHolidayDate;
}

// The holidays of a year in date order. Raises CalendarError, with a line
// that gives the range, for a year outside 1948 to 2099.
std::span<const Holiday> HolidaysOfYear(int year);

// The holidays from `from` through `to`, both included, in date order (the
// two dates may come in either order). Raises CalendarError when either date
// lies outside 1948-01-01 to 2099-12-31 or is not ok().
std::vector<Holiday> HolidaysBetween(std::chrono::year_month_day from,
                                     std::chrono::year_month_day to);

// The holidays from `from` through `to` (from <= to, both in the table's
// range) as a view into the table. Never raises; empty when from > to.
std::span<const Holiday> HolidaySpan(std::chrono::sys_days from, std::chrono::sys_days to) noexcept;

// The holidays of a month as a view into the table; empty outside the
// table's years or for a month that is not ok(). Never raises.
std::span<const Holiday> HolidaysOfMonth(std::chrono::year_month month) noexcept;

struct MonthHoliday {
    unsigned day;           // 1 to 31
    std::string_view name;  // 元日, 成人の日, ..., 振替休日, 国民の休日
};
// The holidays of a month in date order, by day of the month; none outside
// the table's years. Never fails but for memory.
std::vector<MonthHoliday> MonthHolidays(int year, unsigned month);

// The name of the holiday on a day; none on other days and outside the
// table's range. Never raises (the table's first use, which allocates it,
// ends the program if memory runs out).
std::optional<std::string_view> HolidayOn(std::chrono::sys_days date) noexcept;

// The day of 春分 (March) or 秋分 (September) of a year from 1900 to 2099 by
// the published approximation, as the holiday rules use it.
unsigned SpringEquinoxDay(int year) noexcept;
unsigned AutumnEquinoxDay(int year) noexcept;

}  // namespace vesk::japanese
