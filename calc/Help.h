#pragma once
// The calculator's --help text, made from the page table, the key table and
// the program's own options, so that it lists every page and option there is.

#include <string>

namespace vesk::cli {

// The help, every line at most kHelpWidth columns. Raises std::bad_alloc.
std::string HelpText();
inline constexpr int kHelpWidth = 76;

}  // namespace vesk::cli
