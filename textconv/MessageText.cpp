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
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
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

void AppendQuotedText(std::string& out, std::string_view text) {
    out += '\'';
    out += PrintableText(text);
    out += '\'';
}

}  // namespace vesk
