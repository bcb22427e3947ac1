#pragma once
// A checking reader of one line of JSON (RFC 8259, with well-formed UTF-8 and
// paired surrogates), for readers of a format built on it: it offers the
// line's tokens at a byte position and raises MalformedJson, naming the fault
// and its byte position in the line (counted from 1), for anything that is
// not JSON; a line that holds a NUL byte, which no JSON text holds, is
// refused for its first NUL whatever else is wrong with it. The caller walks
// the line with it: strings it wants as texts, members of objects and
// elements of arrays it wants one by one, and any other value checked and
// passed over. An object passed over that writes a key twice is refused,
// naming the key; the caller does the same for its own objects (Twice).
//
// Positions are pointers into the line, from Begin() to End(); each call
// takes the byte it starts at and returns the byte after what it read. The
// small, frequent steps (blanks, plain strings, members, elements) are inline.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "json/ByteScan.h"
#include "json/QuoteMap.h"

namespace vesk::cli {

// A line that is not JSON: "malformed JSON at byte 12: ...", or nested deeper
// than the reader allows: "JSON nested deeper than 16 levels at byte 40".
struct MalformedJson {
    std::string message;
};

class JsonReader {
  public:
    // Reads `line`; a string written with escapes is unescaped into
    // `storage`, which is given the line's size before its first text so
    // that it never moves while the line is read. Containers nested deeper
    // than `maxDepth` levels are refused when they are met. With `readFrom`,
    // the caller has read the line's first bytes already (by a record of
    // its own) and reads it only from there on.
    JsonReader(std::string_view line, std::string& storage, int maxDepth, std::size_t readFrom = 0)
        : begin_(line.data()),
          end_(line.data() + line.size()),
          storage_(storage),
          maxDepth_(maxDepth),
          plain_(quotes_.Map(line, readFrom)) {}

    const char* Begin() const { return begin_; }
    const char* End() const { return end_; }

    // Past JSON's blanks (space, tab, CR, LF).
    const char* Blanks(const char* p) const {
        while (p < end_ && kBlank[static_cast<unsigned char>(*p)]) ++p;
        return p;
    }

    // Past blanks and the byte `c`; `what` names it for the message.
    const char* Expect(const char* p, char c, const char* what) const {
        p = Blanks(p);
        if (p == end_ || *p != c) [[unlikely]]
            FailExpected(p, what);
        return p + 1;
    }

    // Whether the byte at `p` is `c`.
    bool At(const char* p, char c) const { return p < end_ && *p == c; }

    // A string at `p` (its opening quote): its text, as a view into the line
    // or, where it has escapes, into the storage.
    const char* String(const char* p, std::string_view& text) {
        const char* const start = ++p;
        if (plain_) [[likely]] {
            // No escape: the next quote closes the string.
            const std::size_t close = quotes_.NextQuote(static_cast<std::size_t>(start - begin_));
            if (close != QuoteMap::kNone) [[likely]] {
                text = std::string_view(start, static_cast<std::size_t>(begin_ + close - start));
                return begin_ + close + 1;
            }
            return StringRest(start, p, text);  // not closed
        }
        // Most strings are plain and short: their end is the first byte that
        // is not plain.
        p = SkipPlainBytes(p, end_);
        if (p != end_ && *p == '"') [[likely]] {
            text = std::string_view(start, static_cast<std::size_t>(p - start));
            return p + 1;
        }
        return StringRest(start, p, text);
    }

    // Any value at or after blanks at `p`, checked and passed over; `depth`
    // is the number of arrays and objects around it.
    const char* Value(const char* p, int depth);

    // The members of the object at `p` (its brace): for each, `member(at,
    // keyAt, key)` reads the value at `at` (after blanks) and returns the
    // byte after it; `keyAt` is the key's opening quote.
    template <typename Member>
    const char* Members(const char* p, Member&& member) {
        p = Blanks(p + 1);
        if (p < end_ && *p == '}') return p + 1;
        return MembersAfter(OneMember(p, member), member);
    }

    // The rest of an object after a member's value, which ends at `p`: the
    // members after each comma, read as Members does, up to the closing brace.
    template <typename Member>
    const char* MembersAfter(const char* p, Member&& member) {
        for (;;) {
            p = Blanks(p);
            if (p < end_ && *p == ',') {
                p = OneMember(Blanks(p + 1), member);
                continue;
            }
            if (p < end_ && *p == '}') return p + 1;
            FailExpected(p, "',' or '}'");
        }
    }

    // The elements of the array at `p` (its bracket): each read by
    // `element(at)` at its first byte (after blanks), which returns the byte
    // after it.
    template <typename Element>
    const char* Elements(const char* p, Element&& element) {
        p = Blanks(p + 1);
        if (p < end_ && *p == ']') return p + 1;
        return ElementsFrom(p, element);
    }

    // The elements of an array from one at or after blanks at `p` on, read as
    // Elements does, up to the closing bracket: the rest of an array whose
    // first elements the caller knows.
    template <typename Element>
    const char* ElementsFrom(const char* p, Element&& element) {
        p = Blanks(p);
        for (;;) {
            p = Blanks(element(p));
            if (p < end_ && *p == ',') {
                p = Blanks(p + 1);
                continue;
            }
            if (p < end_ && *p == ']') return p + 1;
            FailExpected(p, "',' or ']'");
        }
    }

    // An array of strings at `p` (its bracket) in a short plain line, read at
    // once: at most `room` texts into `texts` and their number into `count`;
    // returns the byte after the array. Returns nullptr, with `count` as it
    // was, where the line is not such or the array holds anything but
    // strings, or more of them: the caller reads it element by element.
    const char* PlainStrings(const char* p, std::string_view* texts, std::size_t room,
                             std::size_t& count) const {
        if (!plain_) return nullptr;
        p = Spaces(p + 1);
        if (p < end_ && *p == ']') {
            count = 0;
            return p + 1;
        }
        return PlainStringsFrom(p, texts, room, 0, count);
    }

    // The same for the rest of an array from an element at or after spaces
    // at `p` on, after the `read` texts the caller knows.
    const char* PlainStringsFrom(const char* p, std::string_view* texts, std::size_t room,
                                 std::size_t read, std::size_t& count) const {
        if (!plain_) return nullptr;
        std::size_t n = read;
        p = Spaces(p);
        while (p < end_ && *p == '"' && n < room) {
            const std::size_t close = quotes_.NextQuote(static_cast<std::size_t>(p + 1 - begin_));
            if (close == QuoteMap::kNone) return nullptr;
            texts[n++] = std::string_view(p + 1, static_cast<std::size_t>(begin_ + close - p - 1));
            p = Spaces(begin_ + close + 1);
            if (p < end_ && *p == ']') {
                count = n;
                return p + 1;
            }
            if (p == end_ || *p != ',') return nullptr;
            p = Spaces(p + 1);
        }
        return nullptr;
    }

    // Raises MalformedJson: "malformed JSON at byte N: WHAT" for the byte at
    // `at`, or "... N: a NUL byte" for the line's first NUL where it has one.
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(const char* at, std::string_view what) const;
    // ... "expected WHAT, found X", X being the byte at `p` or the end of the line.
    [[noreturn, gnu::cold, gnu::noinline]] void FailExpected(const char* p, const char* what) const;
    // ... the key at `keyAt` "is written twice".
    [[noreturn, gnu::cold, gnu::noinline]] void Twice(const char* keyAt,
                                                      std::string_view key) const;

  private:
    // JSON's blanks.
    static constexpr auto kBlank = [] {
        std::array<bool, 256> blank{};
        for (const char c : {' ', '\t', '\r', '\n'}) blank[static_cast<unsigned char>(c)] = true;
        return blank;
    }();
    // Bytes that a string holds as they are: printable ASCII but the quote
    // and the backslash.
    static constexpr auto kPlainByte = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x7F; ++c)
            plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();

    // Past the spaces at `p`: a plain line's only blanks.
    const char* Spaces(const char* p) const {
        while (p < end_ && *p == ' ') ++p;
        return p;
    }

    // The first byte at `p` that is not printable ASCII or is a quote or a
    // backslash, or `end`.
    static const char* SkipPlainBytes(const char* p, const char* end) {
        // Most strings of a line are short (keys, numbers): a few bytes one
        // by one first.
        for (const char* const stop = p + std::min<std::ptrdiff_t>(end - p, 8); p < stop; ++p) {
            if (!kPlainByte[static_cast<unsigned char>(*p)]) return p;
        }
        return SkipStringRun<true>(p, end);
    }

    // A member at `p` (its key's quote), read by `member`.
    template <typename Member>
    const char* OneMember(const char* p, Member& member) {
        if (p == end_ || *p != '"') FailExpected(p, "a string key");
        const char* const keyAt = p;
        std::string_view key;
        p = Expect(String(p, key), ':', "':' after the key");
        return member(Blanks(p), keyAt, key);
    }

    [[gnu::noinline]] const char* StringRest(const char* start, const char* p,
                                             std::string_view& text);
    const char* Other(const char* p) const;
    const char* EscapedString(const char* start, const char* p, std::string_view& text);
    const char* Escape(const char* p, std::string* out) const;
    const char* SkipString(const char* p);
    const char* Number(const char* p) const;
    const char* Literal(const char* p) const;
    const char* Container(const char* p, int depth, bool object);
    [[noreturn, gnu::cold, gnu::noinline]] void Nested(const char* p) const;
    [[noreturn]] void Raise(const char* at, std::string_view what) const;
    void RaiseNul() const;

    const char* const begin_;
    const char* const end_;
    std::string& storage_;
    const int maxDepth_;
    QuoteMap quotes_;
    const bool plain_;  // the line is short and plain, and quotes_ maps it
};

}  // namespace vesk::cli
