# Writes a C++ source that carries a file's bytes, for a program that reads
# its message catalog from itself: cmake -DINPUT=<file.mo> -DOUTPUT=<file.cpp>
# -P EmbedCatalog.cmake. The source defines
#   std::span<const unsigned char> vesk::cli::BuiltInCatalog() noexcept
# (calc/BuiltInCatalog.h).
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
# Sixteen bytes a line (CMake's expressions have no counted repeat).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
"// Generated from ${INPUT} by cmake/EmbedCatalog.cmake; do not edit.
#include \"calc/BuiltInCatalog.h\"

namespace vesk::cli {
namespace {

constexpr unsigned char kCatalog[] = {
    ${bytes}
};

}  // namespace

std::span<const unsigned char> BuiltInCatalog() noexcept { return kCatalog; }

}  // namespace vesk::cli
")
# Rewritten only when the bytes change, so that nothing is rebuilt for nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
