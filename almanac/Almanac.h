#pragma once
// The almanac of a Japanese wall calendar: the 旧暦 (天保暦 as calendars
// apply it today), 六曜, 二十四節気, 雑節, 干支 and 月齢, for the dates
// 1873-01-01 through 2100-12-31. The instants of new moons and of the Sun's
// longitudes come from tables the almanac's own ephemeris computed
// (EventTables.inc); every date is the JST (UTC+9) date of an unrounded
// instant.
//
// Every function that takes a date or a year raises japanese::CalendarError
// (one line) for one outside the range and changes nothing then.

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/Events.h"

namespace vesk::almanac {

inline constexpr std::chrono::year_month_day kFirstAlmanacDate{
    std::chrono::year{kFirstTableYear}, std::chrono::January, std::chrono::day{1}};
inline constexpr std::chrono::year_month_day kLastAlmanacDate{
    std::chrono::year{kLastTableYear}, std::chrono::December, std::chrono::day{31}};

void RequireAlmanacDate(std::chrono::year_month_day date);
void RequireAlmanacYear(int year);

struct LunarDate {
    int year = 0;        // the Gregorian year in which its 1月 began
    unsigned month = 0;  // [1, 12]
    bool leap = false;
    unsigned day = 0;  // [1, 30]
};

struct LunarMonth {
    int year = 0;
    unsigned month = 0;
    bool leap = false;
    std::chrono::year_month_day start;
    unsigned days = 0;  // 29 or 30
    Instant saku;       // the new moon that begins it
};

struct SolarTerm {
    std::string_view name;  // "冬至"
    int longitude = 0;      // degrees, multiple of 15
    Instant instant;
    std::chrono::year_month_day date;
};

struct Zassetsu {
    std::string_view name;  // "八十八夜"
    std::chrono::year_month_day date;
};

LunarDate LunarDateOf(std::chrono::year_month_day date);

// 0 大安, 1 赤口, 2 先勝, 3 友引, 4 先負, 5 仏滅: (month + day) mod 6.
unsigned RokuyoIndex(const LunarDate& date) noexcept;
std::string_view RokuyoName(unsigned index) noexcept;  // index in [0, 5]

// 干支 as 0 = 甲子 … 59 = 癸亥. The day's takes any date (it is (JDN + 49)
// mod 60); the year's any year ((year − 4) mod 60).
unsigned DayKanshi(std::chrono::year_month_day date) noexcept;
unsigned YearKanshi(int year) noexcept;
std::string_view KanshiName(unsigned index) noexcept;  // "甲子"; index in [0, 59]

// The 24 節気 whose JST instants fall in `year`, 小寒 first.
std::vector<SolarTerm> SolarTermsOfYear(int year);
// The 節気 on `date`, if one falls on it.
std::optional<SolarTerm> SolarTermOn(std::chrono::year_month_day date);

// Every lunar month that begins in `year`, in order.
std::vector<LunarMonth> LunarMonthsOfYear(int year);

// The 雑節 of `year` in date order (the order of the list below on one
// date): 節分, 彼岸入り (spring), 社日 (spring), 八十八夜, 入梅, 半夏生,
// 土用入り (four), 二百十日, 二百二十日, 彼岸入り and 社日 (autumn).
std::vector<Zassetsu> ZassetsuOfYear(int year);
// The names of the 雑節 on `date`, possibly none.
std::vector<std::string_view> ZassetsuOn(std::chrono::year_month_day date);

// All the almanac says of one day, found at once (the koyomi page and the
// terminal calendar): at most kMaxZassetsuADay 雑節 fall on one day.
inline constexpr std::size_t kMaxZassetsuADay = 3;
struct DayAlmanac {
    LunarDate lunar;
    unsigned rokuyo = 0;      // RokuyoIndex(lunar)
    unsigned yearKanshi = 0;  // YearKanshi(the Gregorian year)
    unsigned dayKanshi = 0;   // DayKanshi(date)
    std::optional<SolarTerm> term;
    std::array<std::string_view, kMaxZassetsuADay> zassetsu{};
    std::size_t zassetsuCount = 0;
    int moonAgeTenths = 0;
};
DayAlmanac AlmanacOf(std::chrono::year_month_day date);

// 月齢 in tenths of a day: the days from the last new moon to 12:00 JST of
// `date`, rounded half up to one decimal.
int MoonAgeTenths(std::chrono::year_month_day date);

// The whole seconds of the day elapsed at `instant`, [0, 86399]: cut, not
// rounded, as IsoInstant does. Raises nothing.
unsigned SecondsOfDay(const Instant& instant) noexcept;

// "2030-02-18T23:59:56+09:00": the instant cut to the whole second, so that
// its date is always the event's date. Raises nothing but for memory.
std::string IsoInstant(const Instant& instant);
// The same at `p`, which has room for kIsoInstantRoom bytes; returns the end.
inline constexpr std::size_t kIsoInstantRoom = 32;
char* WriteIsoInstant(char* p, const Instant& instant) noexcept;

}  // namespace vesk::almanac
