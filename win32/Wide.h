#pragma once
// Text is UTF-8 inside the program and UTF-16 at the Win32 boundary only.

#include <string>
#include <string_view>

namespace vesk::win32 {

// Never fail: text that does not convert becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace vesk::win32
