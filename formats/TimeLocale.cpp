/*
 * Holds the date words of the C and Japanese locales as constant tables and chooses between them.
 * LocaleFromEnvironment and TimeLocaleNamed turn the environment or a user's name into a
 * TimeLocaleId, and LocaleTable turns that id into its table. The Japanese table's era and digit
 * spans point at file-scope arrays with static storage, so the references and spans it hands out
 * stay valid for the whole run.
 */
#include "formats/TimeLocale.h"

#include <string_view>

namespace vesk::formats {
namespace {

using namespace std::chrono;

// Builds a table date in a constant expression; it does not check that the date is ok().
constexpr year_month_day Ymd(int y, unsigned m, unsigned d) {
    return year_month_day{year{y}, month{m}, day{d}};
}

// ja_JP's `era`, newest first as the locale lists it; the last segment, BC,
// lies before year 1 and is left out.
constexpr EraSegment kJapaneseEras[] = {
    {Ymd(2020, 1, 1), Ymd(9999, 12, 31), 2, "令和", false},
    {Ymd(2019, 5, 1), Ymd(2019, 12, 31), 1, "令和", true},
    {Ymd(1990, 1, 1), Ymd(2019, 4, 30), 2, "平成", false},
    {Ymd(1989, 1, 8), Ymd(1989, 12, 31), 1, "平成", true},
    {Ymd(1927, 1, 1), Ymd(1989, 1, 7), 2, "昭和", false},
    {Ymd(1926, 12, 25), Ymd(1926, 12, 31), 1, "昭和", true},
    {Ymd(1913, 1, 1), Ymd(1926, 12, 24), 2, "大正", false},
    {Ymd(1912, 7, 30), Ymd(1912, 12, 31), 1, "大正", true},
    {Ymd(1873, 1, 1), Ymd(1912, 7, 29), 6, "明治", false},
    {Ymd(1, 1, 1), Ymd(1872, 12, 31), 1, "西暦", false},
};

// ja_JP's `alt_digits`: the kanji numbers 0 to 99.
constexpr std::string_view kJapaneseDigits[] = {
    "〇",     "一",     "二",     "三",     "四",     "五",     "六",     "七",     "八",
    "九",     "十",     "十一",   "十二",   "十三",   "十四",   "十五",   "十六",   "十七",
    "十八",   "十九",   "二十",   "二十一", "二十二", "二十三", "二十四", "二十五", "二十六",
    "二十七", "二十八", "二十九", "三十",   "三十一", "三十二", "三十三", "三十四", "三十五",
    "三十六", "三十七", "三十八", "三十九", "四十",   "四十一", "四十二", "四十三", "四十四",
    "四十五", "四十六", "四十七", "四十八", "四十九", "五十",   "五十一", "五十二", "五十三",
    "五十四", "五十五", "五十六", "五十七", "五十八", "五十九", "六十",   "六十一", "六十二",
    "六十三", "六十四", "六十五", "六十六", "六十七", "六十八", "六十九", "七十",   "七十一",
    "七十二", "七十三", "七十四", "七十五", "七十六", "七十七", "七十八", "七十九", "八十",
    "八十一", "八十二", "八十三", "八十四", "八十五", "八十六", "八十七", "八十八", "八十九",
    "九十",   "九十一", "九十二", "九十三", "九十四", "九十五", "九十六", "九十七", "九十八",
    "九十九",
};

// Empty eras and altDigits: per TimeLocale.h, %E and %O then write the plain forms.
constexpr TimeLocale kC{
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    false,
    {},
    {},
};

// The abbreviated months pad one-digit numbers with a space (" 1月"), the full ones do not ("1月").
constexpr TimeLocale kJapanese{
    {"日", "月", "火", "水", "木", "金", "土"},
    {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
    {" 1月", " 2月", " 3月", " 4月", " 5月", " 6月", " 7月", " 8月", " 9月", "10月", "11月",
     "12月"},
    {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
    true,
    kJapaneseEras,
    kJapaneseDigits,
};

}  // namespace

const TimeLocale& LocaleTable(TimeLocaleId id) noexcept {
    // Any id other than Japanese gets the C table.
    return id == TimeLocaleId::Japanese ? kJapanese : kC;
}

// The first variable that is set and non-empty decides, whatever it names: LC_ALL="C" with
// LANG="ja_JP" gives C, while an empty LC_ALL is skipped as if unset.
TimeLocaleId LocaleFromEnvironment(const char* (*get)(const char*)) noexcept {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = get(name);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view text(value);
        return text.starts_with("ja") ? TimeLocaleId::Japanese : TimeLocaleId::C;
    }
    return TimeLocaleId::C;
}

std::optional<TimeLocaleId> TimeLocaleNamed(std::string_view name) noexcept {
    // The language (and territory) before a codeset or modifier.
    const std::string_view language = name.substr(0, name.find_first_of(".@"));
    // With no '.' or '@', find_first_of gives npos and the whole name is kept. "C.UTF-8" cuts to
    // "C" and gives C, but POSIX is compared whole, so "POSIX.UTF-8" gives none.
    if (language == "C" || name == "POSIX") return TimeLocaleId::C;
    // "ja_JP.UTF-8@x" cuts at the '.' to "ja_JP" and gives Japanese.
    if (language == "ja" || language == "ja_JP") return TimeLocaleId::Japanese;
    return std::nullopt;
}

}  // namespace vesk::formats
