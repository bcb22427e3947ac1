#include "json/JsonReader.h"

#include <cstring>
#include <vector>

#include "json/CheckedJson.h"
#include "json/Json.h"
#include "textconv/MessageText.h"

namespace vesk::cli {
namespace {

using namespace std::string_view_literals;

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What the reader found where it expected something else, for a message.
std::string Found(const char* p, const char* end) {
    if (p == end) return "the end of the line";
    const auto c = static_cast<unsigned char>(*p);
    if (c > 0x20 && c < 0x7F) return "'" + std::string(1, static_cast<char>(c)) + "'";
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 0xF];
}

// The simple escape's character for the letter after a backslash; 0 for 'u'
// and for a letter that is no escape.
char SimpleEscape(char letter) {
    switch (letter) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '/':
            return '/';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

}  // namespace

void JsonReader::Fail(const char* at, std::string_view what) const {
    RaiseNul();
    Raise(at, what);
}

// A NUL byte is refused first: every reading of a line that holds one fails,
// as JSON has no place for it, and the failure names the first.
void JsonReader::RaiseNul() const {
    if (const void* nul = std::memchr(begin_, '\0', static_cast<std::size_t>(end_ - begin_));
        nul != nullptr) {
        Raise(static_cast<const char*>(nul), "a NUL byte");
    }
}

void JsonReader::Raise(const char* at, std::string_view what) const {
    throw MalformedJson{"malformed JSON at byte " + std::to_string(at - begin_ + 1) + ": " +
                        std::string(what)};
}

void JsonReader::FailExpected(const char* p, const char* what) const {
    Fail(p, std::string("expected ") + what + ", found " + Found(p, end_));
}

void JsonReader::Twice(const char* keyAt, std::string_view key) const {
    Fail(keyAt, "the key \"" + PrintableText(key) + "\" is written twice");
}

void JsonReader::Nested(const char* p) const {
    RaiseNul();
    throw MalformedJson{"JSON nested deeper than " + std::to_string(maxDepth_) +
                        " levels at byte " + std::to_string(p - begin_ + 1)};
}

// The rest of a string from the first byte that is not plain.
const char* JsonReader::StringRest(const char* start, const char* p, std::string_view& text) {
    for (;;) {
        p = SkipPlainBytes(p, end_);
        if (p == end_) Fail(start - 1, "the string is not closed");
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            text = std::string_view(start, static_cast<std::size_t>(p - start));
            return p + 1;
        }
        if (c == '\\') return EscapedString(start, p, text);
        p = Other(p);
    }
}

// Past a character of a string at `p` that SkipPlainBytes stops at and that
// is no quote or backslash: DEL, or a well-formed UTF-8 character; anything
// else is refused.
const char* JsonReader::Other(const char* p) const {
    const auto c = static_cast<unsigned char>(*p);
    if (c == 0x7F) return p + 1;
    if (c < 0x20) Fail(p, "control character in a string");
    const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                  reinterpret_cast<const unsigned char*>(end_));
    if (length == 0) Fail(p, "ill-formed UTF-8 in a string");
    return p + length;
}

// The rest of a string from its first escape at `p`, unescaped into the
// storage. No text is longer unescaped than written, so the storage, given
// the line's size once, never moves and its views stay valid.
const char* JsonReader::EscapedString(const char* start, const char* p, std::string_view& text) {
    if (storage_.capacity() < static_cast<std::size_t>(end_ - begin_)) {
        storage_.reserve(static_cast<std::size_t>(end_ - begin_));
    }
    const std::size_t first = storage_.size();
    storage_.append(start, static_cast<std::size_t>(p - start));
    for (;;) {
        const char* const plain = p;
        p = SkipPlainBytes(p, end_);
        if (p == end_) Fail(start - 1, "the string is not closed");
        const auto c = static_cast<unsigned char>(*p);
        if (c != '"' && c != '\\') {
            p = Other(p);
            storage_.append(plain, static_cast<std::size_t>(p - plain));
            continue;
        }
        storage_.append(plain, static_cast<std::size_t>(p - plain));
        if (c == '"') break;
        p = Escape(p, &storage_);
    }
    text = std::string_view(storage_.data() + first, storage_.size() - first);
    return p + 1;
}

// The escape at `p` (its backslash), appended unescaped to `out` when given.
const char* JsonReader::Escape(const char* p, std::string* out) const {
    if (end_ - p < 2) Fail(p, "the string is not closed");
    if (const char simple = SimpleEscape(p[1]); simple != 0) {
        if (out != nullptr) *out += simple;
        return p + 2;
    }
    if (p[1] != 'u') Fail(p, "invalid escape '\\" + std::string(1, p[1]) + "' in a string");
    const auto unit = [&](const char* at) {
        if (end_ - at < 6 || at[0] != '\\' || at[1] != 'u' || !IsHex(at[2]) || !IsHex(at[3]) ||
            !IsHex(at[4]) || !IsHex(at[5])) {
            Fail(at, "'\\u' must be followed by 4 hex digits");
        }
        return HexValue(at + 2);
    };
    char32_t code = unit(p);
    if (code >= 0xDC00 && code <= 0xDFFF)
        Fail(p, "a low surrogate '\\u" + std::string(p + 2, 4) + "' without a high one");
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (end_ - p < 12 || p[6] != '\\' || p[7] != 'u')
            Fail(p, "a high surrogate '\\u" + std::string(p + 2, 4) + "' without a low one");
        const unsigned low = unit(p + 6);
        if (low < 0xDC00 || low > 0xDFFF)
            Fail(p + 6, "a high surrogate must be followed by a low one");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        p += 6;
    }
    if (out != nullptr) AppendUtf8(*out, code);
    return p + 6;
}

// A string checked and passed over.
const char* JsonReader::SkipString(const char* p) {
    const char* const start = p++;
    if (plain_) {
        const std::size_t close = quotes_.NextQuote(static_cast<std::size_t>(p - begin_));
        if (close == QuoteMap::kNone) Fail(start, "the string is not closed");
        return begin_ + close + 1;
    }
    for (;;) {
        p = SkipPlainBytes(p, end_);
        if (p == end_) Fail(start, "the string is not closed");
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') return p + 1;
        p = c == '\\' ? Escape(p, nullptr) : Other(p);
    }
}

// A number token at `p`, checked (RFC 8259's grammar; any size).
const char* JsonReader::Number(const char* p) const {
    const char* const start = p;
    const auto digits = [&](const char* q) {
        while (q < end_ && *q >= '0' && *q <= '9') ++q;
        return q;
    };
    if (p < end_ && *p == '-') ++p;
    if (p == end_ || *p < '0' || *p > '9') Fail(start, "invalid number");
    p = *p == '0' ? p + 1 : digits(p);
    if (p < end_ && *p == '.') {
        const char* const after = digits(p + 1);
        if (after == p + 1) Fail(start, "invalid number: no digit after '.'");
        p = after;
    }
    if (p < end_ && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end_ && (*p == '+' || *p == '-')) ++p;
        const char* const after = digits(p);
        if (after == p) Fail(start, "invalid number: no digit in the exponent");
        p = after;
    }
    if (p < end_ && (*p >= '0' && *p <= '9')) Fail(start, "invalid number: a leading zero");
    return p;
}

const char* JsonReader::Literal(const char* p) const {
    for (const std::string_view word : {"true"sv, "false"sv, "null"sv}) {
        if (static_cast<std::size_t>(end_ - p) >= word.size() &&
            std::string_view(p, word.size()) == word) {
            return p + word.size();
        }
    }
    FailExpected(p, "a JSON value");
}

const char* JsonReader::Value(const char* p, int depth) {
    p = Blanks(p);
    if (p == end_) Fail(p, "expected a JSON value, found the end of the line");
    switch (*p) {
        case '"':
            return SkipString(p);
        case '{':
            return Container(p, depth, true);
        case '[':
            return Container(p, depth, false);
        default:
            return *p == '-' || (*p >= '0' && *p <= '9') ? Number(p) : Literal(p);
    }
}

// An object or array at `p`, checked and passed over; an object that writes
// a key twice is refused.
const char* JsonReader::Container(const char* p, int depth, bool object) {
    if (depth == maxDepth_) Nested(p);
    if (!object) return Elements(p, [&](const char* at) { return Value(at, depth + 1); });
    std::vector<std::string_view> keys;
    return Members(p, [&](const char* at, const char* keyAt, std::string_view key) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) Twice(keyAt, key);
        keys.push_back(key);
        return Value(at, depth + 1);
    });
}

}  // namespace vesk::cli
