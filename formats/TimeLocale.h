#pragma once
// The date words of the two locales the date formats know, taken from the
// published locale sources (glibc's localedata: "C" and "ja_JP", LC_TIME):
// day and month names, the date format of %x, the eras of %E and the
// alternative digits of %O. Held as constant tables, so every platform
// formats alike whatever its C library has installed.

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string_view>

namespace vesk::formats {

enum class TimeLocaleId { C, Japanese };

// One era segment of LC_TIME's `era`: the dates it covers and how its years
// are counted (year of `first` = `offset`).
struct EraSegment {
    std::chrono::year_month_day first;
    std::chrono::year_month_day last;
    int offset;
    std::string_view name;  // %EC
    bool gannen;            // its %EY is "%EC元年" rather than "%EC%Ey年"
};

struct TimeLocale {
    std::array<std::string_view, 7> abday;  // Sunday first
    std::array<std::string_view, 7> day;
    std::array<std::string_view, 12> abmon;
    std::array<std::string_view, 12> mon;
    bool japaneseDateFormat;                      // %x: "%Y年%m月%d日", else "%m/%d/%y"
    std::span<const EraSegment> eras;             // empty: %E forms fall back to the plain ones
    std::span<const std::string_view> altDigits;  // 0 to 99, or empty
};

const TimeLocale& LocaleTable(TimeLocaleId id) noexcept;

// The locale whose date words a process uses: Japanese when the first set of
// LC_ALL, LC_TIME and LANG names a "ja" locale, else C. `get` reads one
// environment variable (null when unset).
TimeLocaleId LocaleFromEnvironment(const char* (*get)(const char*)) noexcept;

// The locale a name given by the user names: C for "C", "POSIX" and "C." with
// a codeset ("C.UTF-8"); Japanese for "ja" and "ja_JP", each alone or with a
// codeset or modifier ("ja_JP.UTF-8"); none for any other name, whose words
// the formats do not have.
std::optional<TimeLocaleId> TimeLocaleNamed(std::string_view name) noexcept;

}  // namespace vesk::formats
