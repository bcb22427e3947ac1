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
// breaks and the tab as \n, \r, \t; every other control character (C0 and
// C1), DEL and each byte that starts no well-formed UTF-8 character as a
// backslash and three octal digits per byte ("\033", "\302\233" for
// U+009B); the characters that would reorder the line unseen (bidirectional
// controls U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069, and
// the separators U+2028, U+2029) as "\u" and four hexadecimal digits
// ("\u202e"). At most kMaxQuotedBytes of `text` are shown, cut at a
// character's start, with "..." after the cut. Raises std::bad_alloc.
std::string PrintableText(std::string_view text);

// A message line as a terminal is given it: its control characters, DEL,
// the characters that reorder the line and the bytes that start no
// well-formed UTF-8 character escaped as above, the rest (backslashes
// included) as it is. Raises std::bad_alloc.
std::string PrintableLine(std::string_view line);

// PrintableText quoted as GNU tools quote a name for the shell: between
// single quotes ('2024-13-01'); a text holding a single quote between double
// quotes ("it's"), or, when it also holds a double quote, a backslash, "$" or
// "`", between single quotes with each of its quotes written '\'' so that the
// quotes of the message always pair. Raises std::bad_alloc.
std::string QuotedText(std::string_view text);

// QuotedText(text), appended to `out`.
void AppendQuotedText(std::string& out, std::string_view text);

}  // namespace vesk
