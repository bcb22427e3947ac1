#pragma once
// The writer: the answers of the thread that reads, kept until a block is
// worth a write, and every write to the output checked.

#include <cstddef>
#include <cstdio>
#include <string>

namespace vesk::batch {

// Answers kept before a write.
inline constexpr std::size_t kFlushBytes = 256u << 10;

// Prints "vesk310-calc: WHAT error: REASON" on `err`.
void Report(std::FILE* err, const char* what, int error);

class Writer {
  public:
    // `room`: the free bytes the buffer keeps for the next answer. Raises
    // std::bad_alloc when it cannot have even them.
    Writer(int fd, std::FILE* err, std::size_t room);

    // The answers not yet written; the reading thread appends to it.
    std::string& Pending() { return pending_; }
    bool Failed() const { return failed_; }

    // Writes all of `text` and clears it. False after a write error, which
    // is reported once; every later write is refused. A stop signal does not
    // cut a write short.
    bool Write(std::string& text);
    // Writes the pending answers; a buffer grown large by a huge answer is
    // given back.
    bool Flush();

  private:
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    std::FILE* err_;
    std::size_t room_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace vesk::batch
