/*
 * Counts 数え年 and sorts an age into the yaku and 長寿 tables. KazoeAge counts the birth year as age
 * 1. YakuOf looks up the age in the sex's 本厄 table, then age+1 for 前厄 and age-1 for 後厄. YakuName
 * and ChojuName turn the results into their names.
 */
#include "business/Yakudoshi.h"

#include <array>
#include <span>
#include <string>

#include "japanese/CalendarError.h"
#include "userlocale/Translation.h"

namespace vesk::business {
namespace {

// 本厄 by 数え年, as the shrines' tables list them.
constexpr std::array kMenHonyaku{25, 42, 61};
// The table YakuOf uses for any sex other than Male.
constexpr std::array kWomenHonyaku{19, 33, 37, 61};

struct Choju {
    int kazoe;
    std::string_view name;
};
// Ages ChojuName matches exactly; others have no name.
constexpr Choju kChoju[] = {
    {61, "還暦"}, {70, "古希"}, {77, "喜寿"}, {80, "傘寿"},
    {88, "米寿"}, {90, "卒寿"}, {99, "白寿"}, {100, "百寿"},
};

// Linear scan; the tables hold at most four ages.
bool Holds(std::span<const int> ages, int age) noexcept {
    for (const int a : ages) {
        if (a == age) return true;
    }
    return false;
}

}  // namespace

int KazoeAge(int birthYear, int year) {
    if (year < birthYear) {
        throw japanese::CalendarError{TrFormat("the year %s lies before the year of birth %s",
                                               {std::to_string(year), std::to_string(birthYear)})};
    }
    // Born 1990, the age in 2024 is 35; in the birth year itself it is 1.
    return year - birthYear + 1;
}

Yaku YakuOf(int kazoe, Sex sex) noexcept {
    const std::span<const int> hon =
        sex == Sex::Male ? std::span<const int>(kMenHonyaku) : std::span<const int>(kWomenHonyaku);
    if (Holds(hon, kazoe)) return Yaku::Hon;
    // A man of 41 is 前厄 because 42 is in his table; a man of 43 is 後厄.
    if (Holds(hon, kazoe + 1)) return Yaku::Mae;
    if (Holds(hon, kazoe - 1)) return Yaku::Ato;
    return Yaku::None;
}

std::string_view YakuName(Yaku yaku) noexcept {
    switch (yaku) {
        case Yaku::Mae:
            return "前厄";
        case Yaku::Hon:
            return "本厄";
        case Yaku::Ato:
            return "後厄";
        case Yaku::None:
            break;
    }
    // Yaku::None gets an empty view.
    return {};
}

std::optional<std::string_view> ChojuName(int kazoe) noexcept {
    for (const Choju& c : kChoju) {
        if (c.kazoe == kazoe) return c.name;
    }
    // An age between entries, such as 62, has no name.
    return std::nullopt;
}

}  // namespace vesk::business
