#include "calc/WindowsConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

namespace vesk::cli {
namespace {

struct Relay {
    int readEnd;
    HANDLE console;
};

// The length of the longest prefix of text that ends on a whole UTF-8 character.
std::size_t WholeCharacters(const std::string& text) {
    std::size_t end = text.size();
    std::size_t back = 0;
    while (back < 3 && back < end &&
           (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back < end) {
        const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need > back + 1) return end - 1 - back;
    }
    return end;
}

void WriteWide(HANDLE console, const std::string& utf8) {
    if (utf8.empty()) return;
    const int length = static_cast<int>(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

DWORD WINAPI RelayToConsole(void* argument) {
    const Relay relay = *static_cast<Relay*>(argument);
    delete static_cast<Relay*>(argument);
    std::string pending;
    char buffer[4096];
    for (;;) {
        const int got = _read(relay.readEnd, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        const std::size_t whole = WholeCharacters(pending);
        WriteWide(relay.console, pending.substr(0, whole));
        pending.erase(0, whole);
    }
    WriteWide(relay.console, pending);
    _close(relay.readEnd);
    return 0;
}

}  // namespace

ConsoleStream::ConsoleStream(std::FILE* stream) : stream_(stream) {
    HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return;
    int ends[2];
    if (_pipe(ends, 65536, _O_BINARY) != 0) return;
    auto* relay = new Relay{ends[0], console};
    thread_ = CreateThread(nullptr, 0, RelayToConsole, relay, 0, nullptr);
    if (thread_ == nullptr) {
        delete relay;
        _close(ends[0]);
        _close(ends[1]);
        return;
    }
    pipe_ = _fdopen(ends[1], "wb");
    if (pipe_ == nullptr) _close(ends[1]);
}

ConsoleStream::~ConsoleStream() {
    if (pipe_) std::fclose(pipe_);
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
}

}  // namespace vesk::cli
