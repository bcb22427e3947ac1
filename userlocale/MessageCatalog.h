#pragma once
// A message catalog in GNU gettext's binary form (a .mo file, as msgfmt
// writes it), read in place: for a build whose C library has no gettext
// (Windows), which carries the catalog in the program.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vesk {

class MessageCatalog {
  public:
    // Takes the catalog's bytes, which must outlive the object. Bytes that
    // are no catalog (a wrong magic number, tables past the end) give an
    // empty catalog: valid() is false and Find finds nothing. Never raises.
    explicit MessageCatalog(std::span<const unsigned char> bytes) noexcept;

    bool valid() const noexcept { return count_ != 0; }

    // The translation of `msgid`, null-terminated and as long-lived as the
    // bytes; null when the catalog has none, or an empty one, or the entry
    // runs past the bytes. The original texts must be sorted, as msgfmt
    // writes them. Never raises.
    const char* Find(std::string_view msgid) const noexcept;

  private:
    std::uint32_t Word(std::size_t offset) const noexcept;
    // The string of entry `index` of the table at `table`; empty when the
    // entry points past the bytes or its text is not null-terminated.
    std::string_view String(std::uint32_t table, std::uint32_t index, bool& ok) const noexcept;

    std::span<const unsigned char> bytes_;
    bool swapped_ = false;            // written in the other byte order
    std::uint32_t count_ = 0;         // the entries
    std::uint32_t originals_ = 0;     // the offset of the original texts' table
    std::uint32_t translations_ = 0;  // the offset of the translations' table
};

}  // namespace vesk
