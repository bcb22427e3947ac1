#pragma once
// The Japanese message catalog the calculator carries in itself (msgfmt's
// .mo form of po/ja.po), for a copy of the program that has no catalog
// installed beside it. Defined by a source generated at build time
// (cmake/EmbedCatalog.cmake); absent from a build without msgfmt.

#include <span>

namespace vesk::cli {

// The catalog's bytes, which live as long as the program. Never raises.
std::span<const unsigned char> BuiltInCatalog() noexcept;

}  // namespace vesk::cli
