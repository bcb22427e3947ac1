#include "almanac/Almanac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "userlocale/Translation.h"

namespace vesk::almanac {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

struct NewMoonRow {
    JstMilliseconds instant;
    std::int8_t month;  // [1, 12]; 0 before the first named month
    std::uint8_t leap;  // 0 or 1
};

#include "almanac/EventTables.inc"

// 小寒 of year y is kSolarTerms[24 (y − 1872) + 1]: the table opens with
// 冬至 1871, and each year holds 24 terms.
constexpr int kSolarTermBaseYear = 1872;

constexpr std::array<std::string_view, 24> kTermNames = {
    "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑", "大暑", "立秋", "処暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄"};
constexpr std::array<std::string_view, 6> kRokuyo = {"大安", "赤口", "先勝",
                                                     "友引", "先負", "仏滅"};
constexpr std::array<std::string_view, 60> kKanshi = {
    "甲子", "乙丑", "丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未", "壬申", "癸酉", "甲戌", "乙亥",
    "丙子", "丁丑", "戊寅", "己卯", "庚辰", "辛巳", "壬午", "癸未", "甲申", "乙酉", "丙戌", "丁亥",
    "戊子", "己丑", "庚寅", "辛卯", "壬辰", "癸巳", "甲午", "乙未", "丙申", "丁酉", "戊戌", "己亥",
    "庚子", "辛丑", "壬寅", "癸卯", "甲辰", "乙巳", "丙午", "丁未", "戊申", "己酉", "庚戌", "辛亥",
    "壬子", "癸丑", "甲寅", "乙卯", "丙辰", "丁巳", "戊午", "己未", "庚申", "辛酉", "壬戌", "癸亥",
};

std::int32_t DayNumber(year_month_day date) noexcept {
    return static_cast<std::int32_t>(sys_days{date}.time_since_epoch().count());
}

year_month_day DateOf(std::int32_t dayNumber) noexcept {
    return year_month_day{sys_days{days{dayNumber}}};
}

// The JST day of an instant: floor division by a day.
std::int32_t DayOf(JstMilliseconds value) noexcept {
    const JstMilliseconds day = value / kMillisecondsPerDay;  // rounds toward zero
    return static_cast<std::int32_t>(day * kMillisecondsPerDay > value ? day - 1 : day);
}

// The index of the last entry at or before `t` in a sorted table whose
// entries are about `mean` apart (within a fraction of it): a guess from the
// mean, then a step or two. Every `t` the almanac asks lies after the
// table's first entry.
template <typename Table, typename Get>
std::size_t LastAtOrBefore(const Table& table, Get get, JstMilliseconds t, double mean) noexcept {
    const std::size_t size = std::size(table);
    const double guess = static_cast<double>(t - get(table[0])) / mean;
    std::size_t i = guess <= 0 ? 0 : std::min(static_cast<std::size_t>(guess), size - 1);
    while (i + 1 < size && get(table[i + 1]) <= t) ++i;
    while (i > 0 && get(table[i]) > t) --i;
    return i;
}

constexpr double kMeanMonth = 29.530588861 * kMillisecondsPerDay;
constexpr double kMeanTerm = 365.24219 / 24 * kMillisecondsPerDay;

std::size_t NewMoonAtOrBefore(JstMilliseconds t) noexcept {
    return LastAtOrBefore(
        kNewMoons, [](const NewMoonRow& row) { return row.instant; }, t, kMeanMonth);
}

// The index of the new moon that begins the month holding `dayNumber`.
std::size_t MonthIndex(std::int32_t dayNumber) noexcept {
    return NewMoonAtOrBefore((static_cast<JstMilliseconds>(dayNumber) + 1) * kMillisecondsPerDay -
                             1);
}

// The lunar year of the month at `index`: the Gregorian year of its start,
// less one for 11月 and 12月 (and their leap months) that begin in January
// or February.
int LunarYear(std::size_t index) noexcept {
    const year_month_day start = DateOf(DayOf(kNewMoons[index].instant));
    const int gregorian = static_cast<int>(start.year());
    const bool early = static_cast<unsigned>(start.month()) <= 2;
    return early && kNewMoons[index].month >= 11 ? gregorian - 1 : gregorian;
}

LunarMonth MonthAt(std::size_t index) noexcept {
    const NewMoonRow& row = kNewMoons[index];
    const std::int32_t first = DayOf(row.instant);
    return {LunarYear(index),
            static_cast<unsigned>(row.month),
            row.leap != 0,
            DateOf(first),
            static_cast<unsigned>(DayOf(kNewMoons[index + 1].instant) - first),
            ToInstant(row.instant)};
}

SolarTerm TermAt(std::size_t index) noexcept {
    const int longitude = (kFirstSolarTermLongitude + 15 * static_cast<int>(index)) % 360;
    const Instant instant = ToInstant(kSolarTerms[index]);
    return {kTermNames[static_cast<std::size_t>(longitude / 15)], longitude, instant,
            DateOf(instant.day)};
}

std::size_t FirstTermOfYear(int y) noexcept {
    return static_cast<std::size_t>(24 * (y - kSolarTermBaseYear) + 1);
}

}  // namespace

namespace {

unsigned KanshiOfDay(std::int32_t dayNumber) noexcept {
    // JDN = days since 1970-01-01 + 2440588; (JDN + 49) mod 60 in [0, 59].
    const std::int64_t jdn = static_cast<std::int64_t>(dayNumber) + 2440588;
    return static_cast<unsigned>(((jdn + 49) % 60 + 60) % 60);
}

// The 社日: the 戊 day nearest the equinox; from a 癸 day, the earlier 戊
// day before noon JST and the later one from noon on.
std::int32_t Shanichi(const Instant& equinox) noexcept {
    const unsigned stem = KanshiOfDay(equinox.day) % 10;  // [0, 9]: 0 甲 … 4 戊 … 9 癸
    const unsigned ahead = (14 - stem) % 10;              // days on to 戊, [0, 9]
    if (ahead < 5) return equinox.day + static_cast<std::int32_t>(ahead);
    if (ahead > 5) return equinox.day - static_cast<std::int32_t>(10 - ahead);
    return equinox.fraction < 0.5 ? equinox.day - 5 : equinox.day + 5;
}

// The 雑節 of a year as day numbers, in the order of the list in Almanac.h
// (not by date).
struct ZassetsuDay {
    std::string_view name;
    std::int32_t day;
};
using ZassetsuDays = std::array<ZassetsuDay, 14>;

ZassetsuDays ZassetsuDaysOf(int y) noexcept {
    const std::size_t first = FirstTermOfYear(y);  // 小寒; 立春 is 2 on, 春分 5, 秋分 17
    const std::int32_t risshun = DayOf(kSolarTerms[first + 2]);
    const Instant spring = ToInstant(kSolarTerms[first + 5]);
    const Instant autumn = ToInstant(kSolarTerms[first + 17]);
    const std::size_t extras = static_cast<std::size_t>(y - kFirstTableYear) * 6;
    const auto extra = [extras](std::size_t k) { return DayOf(kSunExtras[extras + k]); };
    return {{
        {"節分", risshun - 1},
        {"彼岸入り", spring.day - 3},
        {"社日", Shanichi(spring)},
        {"八十八夜", risshun + 87},
        {"入梅", extra(2)},
        {"半夏生", extra(3)},
        {"土用入り", extra(0)},
        {"土用入り", extra(1)},
        {"土用入り", extra(4)},
        {"土用入り", extra(5)},
        {"二百十日", risshun + 209},
        {"二百二十日", risshun + 219},
        {"彼岸入り", autumn.day - 3},
        {"社日", Shanichi(autumn)},
    }};
}

}  // namespace

void RequireAlmanacDate(year_month_day date) {
    if (date.ok() && date >= kFirstAlmanacDate && date <= kLastAlmanacDate) return;
    japanese::RequireDateRange(date);  // a date that is none, or past 9999, says so first
    throw japanese::CalendarError{
        TrFormat("%s lies outside the almanac's dates (1873-01-01 to 2100-12-31)",
                 {japanese::IsoDate(date)})};
}

void RequireAlmanacYear(int y) {
    if (y >= kFirstTableYear && y <= kLastTableYear) return;
    std::string number;
    japanese::AppendInteger(number, y);
    throw japanese::CalendarError{
        TrFormat("year %s lies outside the almanac's years (1873 to 2100)", {number})};
}

LunarDate LunarDateOf(year_month_day date) {
    RequireAlmanacDate(date);
    const std::int32_t dayNumber = DayNumber(date);
    const std::size_t index = MonthIndex(dayNumber);
    const NewMoonRow& row = kNewMoons[index];
    return {LunarYear(index), static_cast<unsigned>(row.month), row.leap != 0,
            static_cast<unsigned>(dayNumber - DayOf(row.instant) + 1)};
}

unsigned RokuyoIndex(const LunarDate& date) noexcept { return (date.month + date.day) % 6; }

std::string_view RokuyoName(unsigned index) noexcept { return kRokuyo[index % 6]; }

unsigned DayKanshi(year_month_day date) noexcept { return KanshiOfDay(DayNumber(date)); }

unsigned YearKanshi(int y) noexcept {
    return static_cast<unsigned>((((y - 4) % 60) + 60) % 60);  // [0, 59]
}

std::string_view KanshiName(unsigned index) noexcept { return kKanshi[index % 60]; }

std::vector<SolarTerm> SolarTermsOfYear(int y) {
    RequireAlmanacYear(y);
    std::vector<SolarTerm> terms;
    terms.reserve(24);
    for (std::size_t i = FirstTermOfYear(y); i < FirstTermOfYear(y) + 24; ++i)
        terms.push_back(TermAt(i));
    return terms;
}

std::optional<SolarTerm> SolarTermOn(year_month_day date) {
    RequireAlmanacDate(date);
    const JstMilliseconds start =
        static_cast<JstMilliseconds>(DayNumber(date)) * kMillisecondsPerDay;
    const std::size_t before = LastAtOrBefore(
        kSolarTerms, [](JstMilliseconds value) { return value; }, start - 1, kMeanTerm);
    const std::size_t index = before + 1;  // the first at or after the day's start
    if (index >= std::size(kSolarTerms) || kSolarTerms[index] >= start + kMillisecondsPerDay)
        return std::nullopt;
    return TermAt(index);
}

std::vector<LunarMonth> LunarMonthsOfYear(int y) {
    RequireAlmanacYear(y);
    const std::size_t first = MonthIndex(DayNumber(year{y} / std::chrono::January / 1) - 1) + 1;
    const std::size_t end = MonthIndex(DayNumber(year{y} / std::chrono::December / 31)) + 1;
    std::vector<LunarMonth> months;
    for (std::size_t i = first; i < end; ++i) months.push_back(MonthAt(i));
    return months;
}

std::vector<Zassetsu> ZassetsuOfYear(int y) {
    RequireAlmanacYear(y);
    std::vector<Zassetsu> list;
    for (const ZassetsuDay& entry : ZassetsuDaysOf(y))
        list.push_back({entry.name, DateOf(entry.day)});
    std::stable_sort(list.begin(), list.end(),
                     [](const Zassetsu& a, const Zassetsu& b) { return a.date < b.date; });
    return list;
}

std::vector<std::string_view> ZassetsuOn(year_month_day date) {
    RequireAlmanacDate(date);
    const std::int32_t dayNumber = DayNumber(date);
    std::vector<std::string_view> names;
    for (const ZassetsuDay& entry : ZassetsuDaysOf(static_cast<int>(date.year())))
        if (entry.day == dayNumber) names.push_back(entry.name);
    return names;
}

DayAlmanac AlmanacOf(year_month_day date) {
    RequireAlmanacDate(date);
    const std::int32_t dayNumber = DayNumber(date);
    const std::size_t index = MonthIndex(dayNumber);
    DayAlmanac day;
    day.lunar = {LunarYear(index), static_cast<unsigned>(kNewMoons[index].month),
                 kNewMoons[index].leap != 0,
                 static_cast<unsigned>(dayNumber - DayOf(kNewMoons[index].instant) + 1)};
    day.rokuyo = RokuyoIndex(day.lunar);
    day.yearKanshi = YearKanshi(static_cast<int>(date.year()));
    day.dayKanshi = KanshiOfDay(dayNumber);
    day.term = SolarTermOn(date);
    for (const ZassetsuDay& entry : ZassetsuDaysOf(static_cast<int>(date.year())))
        if (entry.day == dayNumber && day.zassetsuCount < kMaxZassetsuADay)
            day.zassetsu[day.zassetsuCount++] = entry.name;
    // The last new moon at or before noon: this month's, or on its first day
    // the one before when it comes after noon.
    const JstMilliseconds noon =
        static_cast<JstMilliseconds>(dayNumber) * kMillisecondsPerDay + kMillisecondsPerDay / 2;
    const std::size_t last = kNewMoons[index].instant <= noon ? index : index - 1;
    day.moonAgeTenths = static_cast<int>(
        ((noon - kNewMoons[last].instant) * 10 + kMillisecondsPerDay / 2) / kMillisecondsPerDay);
    return day;
}

int MoonAgeTenths(year_month_day date) {
    RequireAlmanacDate(date);
    const JstMilliseconds noon =
        static_cast<JstMilliseconds>(DayNumber(date)) * kMillisecondsPerDay +
        kMillisecondsPerDay / 2;
    const JstMilliseconds age = noon - kNewMoons[NewMoonAtOrBefore(noon)].instant;  // [0, 30 days)
    return static_cast<int>((age * 10 + kMillisecondsPerDay / 2) / kMillisecondsPerDay);
}

unsigned SecondsOfDay(const Instant& instant) noexcept {
    const std::int64_t milliseconds =
        std::llround(instant.fraction * static_cast<double>(kMillisecondsPerDay));  // [0, 1 day]
    return static_cast<unsigned>(std::min<std::int64_t>(milliseconds / 1000, 86399));
}

char* WriteIsoInstant(char* p, const Instant& instant) noexcept {
    const year_month_day date = DateOf(instant.day);
    const auto digits = [&p](unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        p += count;
    };
    digits(static_cast<unsigned>(static_cast<int>(date.year())), 4);  // 1873..2100
    *p++ = '-';
    digits(static_cast<unsigned>(date.month()), 2);
    *p++ = '-';
    digits(static_cast<unsigned>(date.day()), 2);
    *p++ = 'T';
    const unsigned seconds = SecondsOfDay(instant);
    digits(seconds / 3600, 2);
    *p++ = ':';
    digits(seconds / 60 % 60, 2);
    *p++ = ':';
    digits(seconds % 60, 2);
    for (const char c : std::string_view("+09:00")) *p++ = c;
    return p;
}

std::string IsoInstant(const Instant& instant) {
    char text[kIsoInstantRoom];
    return std::string(text, WriteIsoInstant(text, instant));
}

}  // namespace vesk::almanac
