#include "textconv/MessageText.h"

namespace vesk {
namespace {

// The length of the well-formed UTF-8 character of two to four bytes at `p`
// (no overlong forms, no surrogates, nothing beyond U+10FFFF); 0 for none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const auto continuation = [&](std::size_t i) {
        return at + i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // a surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

// The code point of a well-formed UTF-8 character of two to four bytes.
char32_t CodePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    char32_t code = character.size() == 2   ? lead & 0x1Fu
                    : character.size() == 3 ? lead & 0x0Fu
                                            : lead & 0x07u;
    for (std::size_t i = 1; i < character.size(); ++i)
        code = code << 6 | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    return code;
}

// The characters that reorder or break a line of text as a terminal shows it
// without being seen: the bidirectional marks, embeddings, overrides and
// isolates (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), and
// the line and paragraph separators (U+2028, U+2029).
bool ReordersTheLine(char32_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// "\u" and four lower-case hexadecimal digits, for a character of the BMP.
void AppendHexEscape(std::string& out, char32_t code) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    out += '\\';
    out += static_cast<char>('0' + (c >> 6));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
}

// Appends the first `shown` bytes of `text`, escaped; the backslash too
// when `backslash`.
void AppendEscaped(std::string& out, std::string_view text, std::size_t shown, bool backslash) {
    for (std::size_t at = 0; at < shown;) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F && (c != '\\' || !backslash)) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        const std::size_t length = c >= 0x80 ? CharacterLength(text, at) : 0;
        if (length == 0) {
            AppendEscape(out, c);
            ++at;
            continue;
        }
        const std::string_view character = text.substr(at, length);
        const char32_t code = CodePoint(character);
        if (code <= 0x9F) {  // a C1 control: each of its bytes, as a C0 control's
            for (const char byte : character) AppendEscape(out, static_cast<unsigned char>(byte));
        } else if (ReordersTheLine(code)) {
            AppendHexEscape(out, code);
        } else {
            out.append(character);
        }
        at += length;
    }
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::size_t shown = text.size();
    if (shown > kMaxQuotedBytes) {
        shown = kMaxQuotedBytes;
        // Back to the first byte of the character the cut falls into.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    }
    std::string out;
    AppendEscaped(out, text, shown, true);
    if (shown < text.size()) out += "...";
    return out;
}

std::string PrintableLine(std::string_view line) {
    std::string out;
    AppendEscaped(out, line, line.size(), false);
    return out;
}

std::string QuotedText(std::string_view text) {
    const std::string shown = PrintableText(text);
    if (shown.find('\'') == std::string::npos) return "'" + shown + "'";
    // A quote inside: between double quotes while nothing in the text reads
    // otherwise there, else each quote closed, escaped and reopened.
    if (shown.find_first_of("\"\\$`") == std::string::npos) return '"' + shown + '"';
    std::string quoted = "'";
    for (const char c : shown) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

void AppendQuotedText(std::string& out, std::string_view text) { out += QuotedText(text); }

}  // namespace vesk
