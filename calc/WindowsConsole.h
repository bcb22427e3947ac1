#pragma once
// The calculator's output on Windows: a console shows UTF-16 text written
// with WriteConsoleW (right in cmd.exe and PowerShell whatever the code page);
// a redirected stream gets the UTF-8 bytes as they are.

#include <cstdio>

namespace vesk::cli {

// While it lives, Stream() is what to write instead of the given stream: the
// stream itself when it is no console, else a pipe whose UTF-8 text a thread
// converts and writes to the console as it comes. The destructor closes the
// pipe and waits until everything is on the console. Never fails: without a
// pipe the stream itself is used.
class ConsoleStream {
public:
    explicit ConsoleStream(std::FILE* stream);
    ~ConsoleStream();
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

    std::FILE* Stream() const { return pipe_ ? pipe_ : stream_; }

private:
    std::FILE* stream_;
    std::FILE* pipe_ = nullptr;
    void* thread_ = nullptr;
};

}  // namespace vesk::cli
