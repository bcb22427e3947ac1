/*
 * Reads a gettext binary catalog in place, with no copy of its bytes. The constructor checks the
 * 28-byte header and both tables. It sets count_ and the two table offsets only when every check
 * passes, so a rejected file stays empty with valid() false. Word reads one 32-bit word in the
 * file's byte order. String resolves a table entry to text and checks that its terminating NUL
 * lies inside the bytes. Find binary-searches the sorted originals and returns the translation at
 * the same index.
 */
#include "userlocale/MessageCatalog.h"

namespace vesk {
namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
constexpr std::uint32_t kSwappedMagic = 0xDE120495;
constexpr std::size_t kHeaderBytes = 28;  // magic, revision, N, O, T, S, H

}  // namespace

MessageCatalog::MessageCatalog(std::span<const unsigned char> bytes) noexcept : bytes_(bytes) {
    if (bytes_.size() < kHeaderBytes) return;
    // Word reads little-endian while swapped_ is false, so a little-endian file reads kMagic and a
    // big-endian one reads kSwappedMagic.
    swapped_ = false;
    const std::uint32_t magic = Word(0);
    if (magic != kMagic && magic != kSwappedMagic) return;
    swapped_ = magic == kSwappedMagic;
    if (Word(4) >> 16 > 1) return;  // a major revision this reader does not know
    const std::uint64_t count = Word(8), originals = Word(12), translations = Word(16);
    // Each table holds `count` pairs of 32-bit words (length, offset).
    const std::uint64_t tableBytes = count * 8;  // < 2^35
    // count is below 2^32, so each sum stays far below 2^64 and cannot wrap; both whole tables
    // must lie within the bytes.
    if (originals + tableBytes > bytes_.size() || translations + tableBytes > bytes_.size()) return;
    count_ = static_cast<std::uint32_t>(count);
    originals_ = static_cast<std::uint32_t>(originals);
    translations_ = static_cast<std::uint32_t>(translations);
}

std::uint32_t MessageCatalog::Word(std::size_t offset) const noexcept {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at =
            swapped_ ? offset + i : offset + 3 - i;  // little-endian unless swapped
        word = word << 8 | bytes_[at];
    }
    return word;
}

std::string_view MessageCatalog::String(std::uint32_t table, std::uint32_t index,
                                        bool& ok) const noexcept {
    const std::size_t entry = table + std::size_t{index} * 8;
    const std::uint64_t length = Word(entry), offset = Word(entry + 4);
    // Both words are below 2^32, so the sum cannot wrap; for example, length 3 at offset 10 needs
    // at least 14 bytes and a zero at byte 13.
    ok = offset + length < bytes_.size() && bytes_[offset + length] == 0;
    if (!ok) return {};
    return {reinterpret_cast<const char*>(bytes_.data() + offset),
            static_cast<std::size_t>(length)};
}

const char* MessageCatalog::Find(std::string_view msgid) const noexcept {
    // Binary search over the sorted original texts: [low, high) may hold it.
    std::uint32_t low = 0, high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        bool ok = false;
        const std::string_view original = String(originals_, middle, ok);
        if (!ok) return nullptr;
        const int order = msgid.compare(original);
        if (order < 0) {
            high = middle;
        } else if (order > 0) {
            low = middle + 1;
        } else {
            const std::string_view text = String(translations_, middle, ok);
            // An empty translation means the entry is untranslated; null lets Tr fall back to the
            // id.
            return ok && !text.empty() ? text.data() : nullptr;
        }
    }
    return nullptr;
}

}  // namespace vesk
