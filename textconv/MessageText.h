#pragma once
// Filling a fixed message pattern with a field text, and quoting a typed text
// in a message so that it shows as one line of printable characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

// The pattern with its "%s" replaced by the text exactly as given: nothing
// trimmed or escaped. A pattern without "%s" is returned unchanged.
inline std::string FillMessage(const std::string& pattern, std::string_view text) {
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    std::string message = pattern;
    message.replace(at, 2, text);
    return message;
}

// The most bytes of a typed text that a message quotes.
inline constexpr std::size_t kMaxQuotedBytes = 200;

// `text` as a message shows it, as GNU tools quote file names: well-formed
// UTF-8 characters that print as they are; a backslash doubled; the line
// breaks and the tab as \n, \r, \t; every other control character, DEL and
// each byte that starts no well-formed UTF-8 character as a backslash and
// three octal digits ("\033"). At most kMaxQuotedBytes of `text` are shown,
// cut at a character's start, with "..." after the cut. Raises
// std::bad_alloc.
std::string PrintableText(std::string_view text);

// A message line as a terminal is given it: its control characters, DEL and
// the bytes that start no well-formed UTF-8 character escaped as above, the
// rest (backslashes included) as it is. Raises std::bad_alloc.
std::string PrintableLine(std::string_view line);

// PrintableText between single quotes, appended to `out`.
void AppendQuotedText(std::string& out, std::string_view text);

}  // namespace vesk
