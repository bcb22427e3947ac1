#pragma once
// 数え年, 厄年 and 長寿祝い as the shrines publish them, counted by 数え年:
// one is 1 in the year of birth and a year older on each 1月1日. Shrines
// differ at the edges (some turn the year at 立春, some keep 還暦 at 満60歳);
// this is the common table:
//   厄年, 本厄: men 25, 42, 61; women 19, 33, 37, 61; 前厄 the year before,
//   後厄 the year after.
//   長寿祝い: 還暦 61, 古希 70, 喜寿 77, 傘寿 80, 米寿 88, 卒寿 90, 白寿 99,
//   百寿 100.

#include <optional>
#include <string_view>

namespace vesk::business {

enum class Sex : unsigned char { Male, Female };

enum class Yaku : unsigned char { None, Mae, Hon, Ato };

// 数え年 in `year` of one born in `birthYear`: year − birthYear + 1. Raises
// japanese::CalendarError when `year` lies before `birthYear`.
int KazoeAge(int birthYear, int year);

// The 厄年 of a 数え年 (≥ 1) for a sex. Never raises.
Yaku YakuOf(int kazoe, Sex sex) noexcept;

// "前厄", "本厄", "後厄"; "" for None.
std::string_view YakuName(Yaku yaku) noexcept;

// The 長寿祝い of a 数え年: "還暦" for 61; none for an age without one.
std::optional<std::string_view> ChojuName(int kazoe) noexcept;

}  // namespace vesk::business
