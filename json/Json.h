#pragma once
// JSON text as the calculator writes it: strings, numbers, and the members of
// an answer's "values", appended straight to an output buffer.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vesk::cli {

// The length of the well-formed UTF-8 sequence (no overlong forms, no
// surrogates, nothing beyond U+10FFFF) that starts at p[0] >= 0x80; 0 when
// there is none. Reads no further than `end`.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) noexcept;

// A JSON string literal of `text`: UTF-8 kept as it is; the control
// characters, the quote and the backslash escaped (the short forms where JSON
// has them, else \u00XX); each byte that starts no well-formed UTF-8 sequence
// replaced by U+FFFD. Raises std::bad_alloc.
void AppendQuoted(std::string& out, std::string_view text);

// The same for a text known to be well-formed UTF-8, such as what the batch
// reader has checked and the sentences composed of it: nothing is checked or
// replaced, only escaped, eight bytes at a time. Raises std::bad_alloc.
void AppendQuotedUtf8(std::string& out, std::string_view text);
// ... without the quotes.
void AppendEscapedUtf8(std::string& out, std::string_view text);
// Escapes, in place, what `out` holds from byte `from` on, which is
// well-formed UTF-8. Raises std::bad_alloc.
void EscapeTail(std::string& out, std::size_t from);

// A finite 64-bit real as a JSON number: the shortest text that reads back as
// the same value ("364", "0.5", "9.9173912771872e+22"); a negative zero is
// written "0". Raises std::bad_alloc.
void AppendNumber(std::string& out, double value);
void AppendNumber(std::string& out, std::int64_t value);

// A date as the ISO text YYYY-MM-DD (years 1 to 9999), quoted; at `p`, which
// has room for kIsoDateRoom bytes, returning the end.
void AppendIsoDate(std::string& out, std::chrono::year_month_day date);
inline constexpr std::size_t kIsoDateRoom = 12;
char* WriteIsoDate(char* p, std::chrono::year_month_day date) noexcept;

// Writes a number's JSON text at `p`, which has room for kNumberRoom bytes;
// returns the end. AppendNumber's texts.
inline constexpr std::size_t kNumberRoom = 32;
char* WriteNumber(char* p, double value) noexcept;
char* WriteInteger(char* p, std::int64_t value) noexcept;

// Short pieces of JSON text gathered on their way into an output buffer:
// one append of them all costs less than an append of each. Holds a pointer
// to the buffer, which must outlive what is staged.
class JsonStage {
  public:
    static constexpr std::size_t kSize = 1024;

    // Drops what is staged; what follows goes into `out`.
    void Reset(std::string* out) noexcept {
        out_ = out;
        used_ = 0;
    }
    // Room for `n` bytes (at most kSize), after what is written out first
    // when the staged text leaves too little. Raises std::bad_alloc.
    char* Room(std::size_t n) {
        if (kSize - used_ < n) Flush();
        return text_ + used_;
    }
    // What was written from Room() on ends at `end`.
    void Wrote(const char* end) noexcept { used_ = static_cast<std::size_t>(end - text_); }
    // Stages a short text (at most kSize bytes); up to 16 bytes in two
    // overlapping moves of a fixed size, which need no call.
    void Add(std::string_view text) {
        const char* const from = text.data();
        const std::size_t n = text.size();
        char* const p = Room(n);
        if (n >= 8 && n <= 16) {
            std::memcpy(p, from, 8);
            std::memcpy(p + n - 8, from + n - 8, 8);
        } else if (n >= 2 && n < 8) {
            const std::size_t half = n < 4 ? 2 : 4;
            std::memcpy(p, from, half);
            std::memcpy(p + n - half, from + n - half, half);
        } else if (n == 1) {
            *p = *from;
        } else if (n != 0) {
            std::memcpy(p, from, n);
        }
        Wrote(p + n);
    }
    // A literal: its length is known here, so it is copied without a call.
    template <std::size_t N>
    void Add(const char (&literal)[N]) {
        char* const p = Room(N - 1);
        std::memcpy(p, literal, N - 1);
        Wrote(p + N - 1);
    }
    // Writes out what is staged. Raises std::bad_alloc, staging nothing then.
    void Flush() {
        if (used_ == 0) return;
        out_->append(text_, used_);
        used_ = 0;
    }
    // The output buffer, with everything staged written out.
    std::string& Out() {
        Flush();
        return *out_;
    }
    // Room for one text of at most kSize bytes that does not go out, such as
    // one that is collected; it holds nothing staged.
    char* Scratch() noexcept { return text_; }

  private:
    std::string* out_ = nullptr;
    std::size_t used_ = 0;
    char text_[kSize];
};

// Writes the members of a JSON object, or the elements of an array, into
// `out`, with ", " between them: the caller writes the brackets. Names are
// the calculator's own plain ASCII literals and are written unescaped; each
// member is composed on the stack, or in a stage, and appended at once, as
// the small appends would cost more than the member's text.
class JsonMembers {
  public:
    explicit JsonMembers(std::string& out) : out_(&out) {}
    // Through `stage`, whose buffer gets every member in order.
    explicit JsonMembers(JsonStage& stage) : stage_(&stage) {}

    template <std::size_t N>
    JsonMembers& Number(const char (&name)[N], double value) {
        char local[N + 8 + kNumberRoom];
        char* const text = Start(local, sizeof local);
        End(text, WriteNumber(Name(text, name), value));
        return *this;
    }
    template <std::size_t N>
    JsonMembers& Integer(const char (&name)[N], std::int64_t value) {
        char local[N + 8 + kNumberRoom];
        char* const text = Start(local, sizeof local);
        End(text, WriteInteger(Name(text, name), value));
        return *this;
    }
    template <std::size_t N>
    JsonMembers& Null(const char (&name)[N]) {
        char local[N + 8 + 4];
        char* const text = Start(local, sizeof local);
        char* const p = Name(text, name);
        p[0] = 'n', p[1] = 'u', p[2] = 'l', p[3] = 'l';
        End(text, p + 4);
        return *this;
    }
    // A text of the calculator's own that needs no escape (an era's or a
    // holiday's name: well-formed UTF-8 without quotes, backslashes or
    // controls), written as it is.
    template <std::size_t N>
    JsonMembers& String(const char (&name)[N], std::string_view value) {
        std::string& out = Raw(name);
        out += '"';
        out += value;
        out += '"';
        return *this;
    }
    template <std::size_t N>
    JsonMembers& Date(const char (&name)[N], std::chrono::year_month_day value) {
        char local[N + 8 + kIsoDateRoom];
        char* const text = Start(local, sizeof local);
        End(text, WriteIsoDate(Name(text, name), value));
        return *this;
    }
    // Starts a member whose value the caller writes into the buffer next.
    template <std::size_t N>
    std::string& Raw(const char (&name)[N]) {
        char local[N + 8];
        char* const text = Start(local, sizeof local);
        End(text, Name(text, name));
        return Out();
    }
    // Starts an element of an array, which the caller writes next.
    std::string& Element();

  private:
    // ", " unless first, then "name": ; returns the end.
    template <std::size_t N>
    char* Name(char* p, const char (&name)[N]) {
        if (!first_) {
            *p++ = ',';
            *p++ = ' ';
        }
        first_ = false;
        *p++ = '"';
        for (std::size_t i = 0; i + 1 < N; ++i) *p++ = name[i];
        *p++ = '"';
        *p++ = ':';
        *p++ = ' ';
        return p;
    }
    // Where a member of at most `size` bytes is composed: in the stage, else
    // in `local`; End takes it from there.
    char* Start(char* local, std::size_t size) {
        return stage_ != nullptr ? stage_->Room(size) : local;
    }
    void End(const char* text, const char* end) {
        if (stage_ != nullptr) {
            stage_->Wrote(end);
        } else {
            out_->append(text, static_cast<std::size_t>(end - text));
        }
    }
    std::string& Out() { return stage_ != nullptr ? stage_->Out() : *out_; }

    std::string* out_ = nullptr;
    JsonStage* stage_ = nullptr;
    bool first_ = true;
};

}  // namespace vesk::cli
