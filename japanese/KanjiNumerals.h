#pragma once
// Kanji numerals as people write them in dates and contracts: digit by digit
// (二〇二四, 〇 also as ○) or with the place words 十, 百 and 千 (二千二十四,
// 二十日). A place word appears at most once in a number, and the place words
// of one number come in descending order: 千千, 二千二千 and 十十 are no
// numbers, not sums.

#include <optional>
#include <string>
#include <string_view>

namespace vesk::japanese {

// Appends `text` to `out` with each run of kanji numerals written in decimal
// digits ("令和六年一月十日" gives "令和6年1月10日"), everything else copied.
// Returns whether there was a run; none when a run is no number (二十〇,
// 十二三, 十十, 百千, or more than six digits), with `out` then holding a part
// of the text. Raises nothing but for memory.
std::optional<bool> AppendKanjiAsDigits(std::string_view text, std::string& out);

}  // namespace vesk::japanese
