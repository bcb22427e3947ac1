#include "batch/BatchRequest.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "json/ByteScan.h"
#include "json/CheckedJson.h"
#include "json/Json.h"

namespace vesk::cli {
namespace {

using namespace std::string_view_literals;

// Bytes that a string holds as they are: printable ASCII but the quote and
// the backslash.
constexpr auto kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The first byte at `p` that is not printable ASCII or is a quote or a
// backslash, or `end`.
inline const char* SkipPlainBytes(const char* p, const char* end) {
    // Most strings of a request are short (keys, numbers): a few bytes one by
    // one first.
    for (const char* const stop = p + std::min<std::ptrdiff_t>(end - p, 8); p < stop; ++p) {
        if (!kPlainByte[static_cast<unsigned char>(*p)]) return p;
    }
    return SkipStringRun<true>(p, end);
}

// JSON's blanks.
constexpr auto kBlank = [] {
    std::array<bool, 256> blank{};
    for (const char c : {' ', '\t', '\r', '\n'}) blank[static_cast<unsigned char>(c)] = true;
    return blank;
}();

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

class Reader {
  public:
    Reader(std::string_view line, BatchRequest& request)
        : begin_(line.data()), end_(line.data() + line.size()), request_(request) {}

    void Read() {
        const char* p = Blanks(begin_);
        if (p < end_ && *p == '{') {
            p = TopObject(p);
        } else {
            p = Value(p, 0);
        }
        p = Blanks(p);
        if (p != end_) FailExpected(p, "the end of the line after the JSON value");
    }

  private:
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(const char* at, std::string_view what) const {
        request_.object = false;  // no id for a line that is not JSON
        throw UsageError{"malformed JSON at byte " + std::to_string(at - begin_ + 1) + ": " +
                         std::string(what)};
    }

    const char* Blanks(const char* p) const {
        while (p < end_ && kBlank[static_cast<unsigned char>(*p)]) ++p;
        return p;
    }

    const char* Expect(const char* p, char c, const char* what) const {
        p = Blanks(p);
        if (p == end_ || *p != c) [[unlikely]]
            FailExpected(p, what);
        return p + 1;
    }

    [[noreturn, gnu::cold, gnu::noinline]] void FailExpected(const char* p,
                                                             const char* what) const {
        Fail(p, std::string("expected ") + what + ", found " + Found(p, end_));
    }

    // A string at `p` (its opening quote): its text, as a view into the line
    // or, where it has escapes, into the request's storage; returns the byte
    // after its closing quote.
    const char* String(const char* p, std::string_view& text) {
        const char* const start = ++p;
        // Most strings are plain and short: their end is the first byte that
        // is not plain.
        p = SkipPlainBytes(p, end_);
        if (p != end_ && *p == '"') [[likely]] {
            text = std::string_view(start, static_cast<std::size_t>(p - start));
            return p + 1;
        }
        return StringRest(start, p, text);
    }

    // The rest of a string from the first byte that is not plain.
    [[gnu::noinline]] const char* StringRest(const char* start, const char* p,
                                             std::string_view& text) {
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

    // Past a character of a string at `p` that SkipPlainBytes stops at and
    // that is no quote or backslash: DEL, or a well-formed UTF-8 character;
    // anything else is refused.
    const char* Other(const char* p) const {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 0x7F) return p + 1;
        if (c < 0x20) Fail(p, "control character in a string");
        const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                      reinterpret_cast<const unsigned char*>(end_));
        if (length == 0) Fail(p, "ill-formed UTF-8 in a string");
        return p + length;
    }

    // The rest of a string from its first escape at `p`, unescaped into the
    // storage. The storage is given the line's size once, before its first
    // text: no text is longer unescaped than written, so it never moves and
    // its views stay valid.
    const char* EscapedString(const char* start, const char* p, std::string_view& text) {
        std::string& storage = request_.storage;
        if (storage.capacity() < static_cast<std::size_t>(end_ - begin_)) {
            storage.reserve(static_cast<std::size_t>(end_ - begin_));
        }
        const std::size_t first = storage.size();
        storage.append(start, static_cast<std::size_t>(p - start));
        for (;;) {
            const char* const plain = p;
            p = SkipPlainBytes(p, end_);
            if (p == end_) Fail(start - 1, "the string is not closed");
            const auto c = static_cast<unsigned char>(*p);
            if (c != '"' && c != '\\') {
                p = Other(p);
                storage.append(plain, static_cast<std::size_t>(p - plain));
                continue;
            }
            storage.append(plain, static_cast<std::size_t>(p - plain));
            if (c == '"') break;
            p = Escape(p, &storage);
        }
        text = std::string_view(storage.data() + first, storage.size() - first);
        return p + 1;
    }

    // The escape at `p` (its backslash), appended unescaped to `out` when given.
    const char* Escape(const char* p, std::string* out) const {
        if (end_ - p < 2) Fail(p, "the string is not closed");
        char simple = 0;
        switch (p[1]) {
            case '"':
                simple = '"';
                break;
            case '\\':
                simple = '\\';
                break;
            case '/':
                simple = '/';
                break;
            case 'b':
                simple = '\b';
                break;
            case 'f':
                simple = '\f';
                break;
            case 'n':
                simple = '\n';
                break;
            case 'r':
                simple = '\r';
                break;
            case 't':
                simple = '\t';
                break;
            case 'u':
                break;
            default:
                Fail(p, "invalid escape '\\" + std::string(1, p[1]) + "' in a string");
        }
        if (simple != 0) {
            if (out != nullptr) *out += simple;
            return p + 2;
        }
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
    const char* SkipString(const char* p) {
        const char* const start = p++;
        for (;;) {
            p = SkipPlainBytes(p, end_);
            if (p == end_) Fail(start, "the string is not closed");
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') return p + 1;
            p = c == '\\' ? Escape(p, nullptr) : Other(p);
        }
    }

    // A number token at `p`, checked (RFC 8259's grammar; any size).
    const char* Number(const char* p) const {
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

    const char* Literal(const char* p) const {
        for (const std::string_view word : {"true"sv, "false"sv, "null"sv}) {
            if (static_cast<std::size_t>(end_ - p) >= word.size() &&
                std::string_view(p, word.size()) == word) {
                return p + word.size();
            }
        }
        FailExpected(p, "a JSON value");
    }

    // Any value at or after blanks at `p`, checked and passed over; `depth` is
    // the number of arrays and objects around it.
    const char* Value(const char* p, int depth) {
        p = Blanks(p);
        if (p == end_) Fail(p, "expected a JSON value, found the end of the line");
        switch (*p) {
            case '"':
                return SkipString(p);
            case '{':
                return Container(p, depth, true);
            case '[':
                return Container(p, depth, false);
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return Number(p);
            default:
                return Literal(p);
        }
    }

    // An object or array at `p`, checked and passed over. An object that
    // writes a key twice is refused, as the request's own object is.
    const char* Container(const char* p, int depth, bool object) {
        if (depth == kMaxBatchNesting) Nested(p);
        const char close = object ? '}' : ']';
        p = Blanks(p + 1);
        if (p < end_ && *p == close) return p + 1;
        std::vector<std::string_view> keys;
        for (;;) {
            if (object) {
                p = Blanks(p);
                if (p == end_ || *p != '"') FailExpected(p, "a string key");
                const char* const keyAt = p;
                std::string_view key;
                p = Expect(String(p, key), ':', "':' after the key");
                if (std::find(keys.begin(), keys.end(), key) != keys.end()) Twice(keyAt, key);
                keys.push_back(key);
            }
            p = Blanks(Value(p, depth + 1));
            if (p < end_ && *p == ',') {
                ++p;
                continue;
            }
            if (p < end_ && *p == close) return p + 1;
            FailExpected(p, close == '}' ? "',' or '}'" : "',' or ']'");
        }
    }

    [[noreturn]] void Nested(const char* p) const {
        request_.object = false;
        throw UsageError{"JSON nested deeper than " + std::to_string(kMaxBatchNesting) +
                         " levels at byte " + std::to_string(p - begin_ + 1)};
    }

    // The request: the line's object, its known keys read, the rest checked.
    const char* TopObject(const char* p) {
        BatchRequest& r = request_;
        r.object = true;
        p = Blanks(p + 1);
        if (p < end_ && *p == '}') return p + 1;
        for (;;) {
            p = Blanks(p);
            if (p == end_ || *p != '"') FailExpected(p, "a string key");
            std::string_view key;
            const char* const keyAt = p;
            p = Expect(String(p, key), ':', "':' after the key");
            p = Member(Blanks(p), keyAt, key);
            p = Blanks(p);
            if (p < end_ && *p == ',') {
                ++p;
                continue;
            }
            if (p < end_ && *p == '}') return p + 1;
            FailExpected(p, "',' or '}'");
        }
    }

    // The value of a member of the request at `p` (after blanks). A key
    // written twice is refused.
    const char* Member(const char* p, const char* keyAt, std::string_view key) {
        BatchRequest& r = request_;
        const bool string = p < end_ && *p == '"';
        const bool array = p < end_ && *p == '[';
        // By length first: most lines have page, fields and an id.
        switch (key.size()) {
            case 2:
                if (key == "id"sv) {
                    if (r.idGiven) Twice(keyAt, key);
                    r.idGiven = true;
                    const char* const end = Value(p, 1);
                    r.id = std::string_view(p, static_cast<std::size_t>(end - p));
                    return end;
                }
                break;
            case 4:
                if (key == "page"sv) {
                    if (r.page != Presence::kAbsent) Twice(keyAt, key);
                    r.page = string ? Presence::kGood : Presence::kBad;
                    return string ? String(p, r.pageName) : Value(p, 1);
                }
                break;
            case 6:
                if (key == "fields"sv) {
                    if (r.fields != Presence::kAbsent) Twice(keyAt, key);
                    r.fieldCount = 0;
                    r.fields = array ? Presence::kGood : Presence::kBad;
                    return array ? Fields(p) : Value(p, 1);
                }
                break;
            default:
                break;
        }
        return TableKey(p, keyAt, key);
    }

    // The value of a key of the key table, kept as its checked JSON text; an
    // unknown key's value is checked and passed over.
    [[gnu::noinline]] const char* TableKey(const char* p, const char* keyAt, std::string_view key) {
        BatchRequest& r = request_;
        const std::span<const KeyRow> keys = Keys();
        const KeyRow* const row = FindJsonKey(key);
        const char* const end = Value(p, 1);
        if (row == nullptr) {
            if (std::find(unknownKeys_.begin(), unknownKeys_.end(), key) != unknownKeys_.end())
                Twice(keyAt, key);
            unknownKeys_.push_back(key);
            if (!r.unknownKey || BoundedText(key) < *r.unknownKey) r.unknownKey = BoundedText(key);
            return end;
        }
        const auto i = static_cast<std::size_t>(row - keys.data());
        if ((r.keys >> i & 1) != 0) Twice(keyAt, key);
        r.keys |= std::uint32_t{1} << i;
        r.keyValues[i] = std::string_view(p, static_cast<std::size_t>(end - p));
        return end;
    }

    [[noreturn, gnu::cold, gnu::noinline]] void Twice(const char* keyAt,
                                                      std::string_view key) const {
        Fail(keyAt, "the key \"" + BoundedText(key) + "\" is written twice");
    }

    // The elements of an array at `p`, each read by `element` at its first
    // byte (after blanks).
    template <typename Element>
    const char* Elements(const char* p, Element&& element) {
        p = Blanks(p + 1);
        if (p < end_ && *p == ']') return p + 1;
        for (;;) {
            p = Blanks(element(Blanks(p)));
            if (p < end_ && *p == ',') {
                ++p;
                continue;
            }
            if (p < end_ && *p == ']') return p + 1;
            FailExpected(p, "',' or ']'");
        }
    }

    const char* Fields(const char* p) {
        BatchRequest& r = request_;
        return Elements(p, [&](const char* q) {
            const std::size_t i = r.fieldCount++;
            if (q < end_ && *q == '"') {
                // Beyond kMaxPageFields only the count is kept, which is all
                // the message of a wrong count needs.
                std::string_view text;
                q = String(q, text);
                if (i < kMaxPageFields) r.fieldTexts[i] = text;
                return q;
            }
            r.fields = Presence::kBad;
            return Value(q, 2);
        });
    }

    const char* const begin_;
    const char* const end_;
    BatchRequest& request_;
    std::vector<std::string_view> unknownKeys_;  // of the request's object, as read
};

}  // namespace

void ReadBatchRequest(std::string_view line, BatchRequest& request) {
    request.Reset();
    if (const void* nul = std::memchr(line.data(), '\0', line.size()); nul != nullptr) {
        throw UsageError{"malformed JSON at byte " +
                         std::to_string(static_cast<const char*>(nul) - line.data() + 1) +
                         ": a NUL byte"};
    }
    Reader(line, request).Read();
}

}  // namespace vesk::cli
