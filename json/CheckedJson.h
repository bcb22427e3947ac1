#pragma once
// Reading JSON values that a reader has already checked, from their raw text:
// the value of a key as the batch request holds it. Nothing here checks the
// grammar again; on text that is not checked JSON the results are undefined.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::cli {

// The value of four checked hex digits at `p`: [0, 0xFFFF].
unsigned HexValue(const char* p) noexcept;

// Appends the UTF-8 bytes of a code point (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t code);

// The byte after the checked JSON value that starts at `p`.
const char* SkipCheckedValue(const char* p) noexcept;

// Unescapes the checked JSON string literal whose opening quote `p` points
// at into `out`; returns the byte after its closing quote. Raises
// std::bad_alloc.
const char* UnescapeChecked(const char* p, std::string& out);

// The value of a checked JSON number token that is a whole number within
// +-10^15 (2024, 2024.0, 2.024e3, -0); nothing for any other.
std::optional<std::int64_t> WholeNumber(std::string_view token);

// Calls `each` with the raw text of every element of a checked JSON array.
// Raises what `each` raises.
template <typename Each>
void ForEachElement(std::string_view array, Each&& each) {
    const char* p = array.data() + 1;  // past '['
    const char* const end = array.data() + array.size();
    while (p < end) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ']') {
            ++p;
            continue;
        }
        const char* const after = SkipCheckedValue(p);
        each(std::string_view(p, static_cast<std::size_t>(after - p)));
        p = after;
    }
}

// Whether a checked value is a string, an array, true or false.
inline bool IsJsonString(std::string_view value) { return value.front() == '"'; }
inline bool IsJsonArray(std::string_view value) { return value.front() == '['; }
inline bool IsJsonBoolean(std::string_view value) { return value == "true" || value == "false"; }

}  // namespace vesk::cli
