/*
 * Converts between the program's UTF-8 and the UTF-16 used by Win32 calls, each in two passes: one
 * to measure the output length, one to write it.
 */
#include "win32/Wide.h"

#include <windows.h>

namespace vesk::win32 {

std::wstring Widen(std::string_view utf8) {
    // Empty input returns at once, since a zero length is not passed to the conversion call.
    if (utf8.empty()) return {};
    const int length = static_cast<int>(utf8.size());
    // With a null buffer the call returns the needed length in UTF-16 units; the explicit length
    // means no terminator is counted or written.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), size);
    return out;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int length = static_cast<int>(utf16.size());
    // Same two-pass scheme, measuring in UTF-8 bytes.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace vesk::win32
