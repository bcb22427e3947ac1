#pragma once
// Where the quotes of a short, plain line are. Most request lines are ASCII
// with no escape: in such a line every quote opens or closes a string, so the
// end of a string is the next quote, found in a map of the line's quotes
// without a loop over the string's bytes (whose varying length a loop's end
// mispredicts).

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesk::cli {

class QuoteMap {
  public:
    static constexpr std::size_t kMaxLine = 256;
    static constexpr std::size_t kNone = kMaxLine;

    // Maps the quotes of `line` from byte `from` on; false, with no map, for
    // a line longer than kMaxLine or one whose bytes from `from` on are not
    // plain: a control character among them (a blank other than the space
    // too), a backslash, DEL or a byte of 0x80 and above.
    bool Map(std::string_view line, std::size_t from = 0) {
        if (line.size() > kMaxLine) return false;
        words_ = {};
        from = std::min(from, line.size());
        std::size_t i = from / 16 * 16;
#if defined(__SSE2__)
        // The bytes of a block from `from` on, its first at `at`.
        const auto kept = [from](std::size_t at) {
            return at >= from ? 0xFFFFu : 0xFFFFu << (from - at);
        };
        std::uint32_t odd = 0;
        for (; i + 16 <= line.size(); i += 16) {
            const Scan scan = Scan16(line.data() + i);
            words_[i / 64] |= std::uint64_t{scan.quotes} << (i % 64);
            odd |= scan.odd & kept(i);
        }
        if (i < line.size() && line.size() >= 16) {
            // The last 16 bytes, less those mapped already.
            const std::size_t mapped = i - (line.size() - 16);
            const Scan scan = Scan16(line.data() + line.size() - 16);
            words_[i / 64] |= std::uint64_t{scan.quotes >> mapped} << (i % 64);
            odd |= scan.odd >> mapped & kept(i);
            i = line.size();
        }
        bool plain = odd == 0;
#else
        bool plain = true;
#endif
        for (; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            plain &= i < from || (c >= 0x20 && c < 0x7F && c != '\\');
            words_[i / 64] |= std::uint64_t{c == '"'} << (i % 64);
        }
        return plain;
    }

    // The position of the first quote at or after `i` (at most kMaxLine), or
    // kNone.
    std::size_t NextQuote(std::size_t i) const {
        std::size_t w = i / 64;
        if (w < kWords) {
            if (const std::uint64_t bits = words_[w] >> (i % 64); bits != 0)
                return i + static_cast<std::size_t>(std::countr_zero(bits));
            while (++w < kWords) {
                if (words_[w] != 0)
                    return w * 64 + static_cast<std::size_t>(std::countr_zero(words_[w]));
            }
        }
        return kNone;
    }

  private:
    static constexpr std::size_t kWords = kMaxLine / 64;

#if defined(__SSE2__)
    // The quotes among the 16 bytes at `p`, and those that are not plain, a
    // bit for each byte.
    struct Scan {
        std::uint32_t quotes;
        std::uint32_t odd;
    };
    static Scan Scan16(const char* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i quotes = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
        // A signed compare below 0x20 also takes the bytes of 0x80 and above.
        const __m128i odd = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                                         _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
        return {static_cast<std::uint32_t>(_mm_movemask_epi8(quotes)),
                static_cast<std::uint32_t>(_mm_movemask_epi8(odd))};
    }
#endif

    std::array<std::uint64_t, kWords> words_{};
};

}  // namespace vesk::cli
