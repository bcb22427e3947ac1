#pragma once
// The 年齢早見表 that offices and shrines print for a year: for each birth
// year, its 和暦, its 干支, the 満年齢 after that year's birthday, the 数え年,
// the 厄年 of men and women and the 長寿祝い (Yakudoshi.h).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "business/Yakudoshi.h"

namespace vesk::business {

struct AgeRow {
    int birthYear;
    std::string japanese;     // "昭和35年", "平成31年/令和元年"; "" before 1873
    std::string_view kanshi;  // "庚子"
    int age;                  // 満年齢 after the birthday in the table's year
    int kazoe;
    Yaku men, women;
    std::optional<std::string_view> choju;
};

// The rows of `year`'s table for the birth years `from` to `to`, oldest
// first. Raises japanese::CalendarError when `year` lies outside 1 to 9999,
// or `from` or `to` outside 1 to `year`, or `from` after `to`.
std::vector<AgeRow> AgeTableOf(int year, int from, int to);

// The 和暦 of a whole year: "昭和35年"; both eras for a year an era began
// in, "平成31年/令和元年"; "" before 1873. Raises nothing but for memory.
std::string YearJapaneseNames(int year);

}  // namespace vesk::business
