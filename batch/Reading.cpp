// Line reading: blocks read into the chunk being filled, the line ends found
// in them, and the room for the next read.

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "batch/StopSignals.h"
#include "batch/Stream.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace vesk::batch {

// Free bytes for the next read. A normal buffer is filled up to the limit
// that the budget sets from the answers seen so far; a long line's buffer is
// filled to its end.
std::size_t Stream::Room() const {
    const Chunk& c = *filling_;
    const std::size_t end = c.input.size() > budget_.Normal()
                                ? c.input.size()
                                : std::min(c.input.size(), budget_.FillLimit());
    return end > c.used ? end - c.used : 0;
}

// Room for the next read. A line longer than a chunk gets a buffer of its
// own, once every chunk in flight is written; a partial line beyond maxLine is
// dropped and the line answered when its end comes. False after a write error
// or a stop.
bool Stream::MakeRoom() {
    Chunk& c = *filling_;
    if (c.used - c.lineEnd > maxLine_ && !start_.Open()) {
        if (!AnswerHere()) return false;  // the lines before it come first
        c.used = 0;
        skipping_ = true;
    }
    const std::size_t minRoom = budget_.MinRoom();
    if (Room() >= minRoom) return true;
    if (!AnswerHere()) return false;  // the whole lines, and all in flight
    if (Room() >= minRoom) return true;
    const std::size_t longest = maxLine_ + 2 * minRoom;
    const std::size_t size = std::min(std::max(c.input.size() * 2, c.used + minRoom), longest);
    if (!c.input.Resize(size) && (ring_.FreeSpare(), !c.input.Resize(size))) {
        // No memory to hold the line: it is answered as a memory failure when
        // its end comes.
        c.used = 0;
        skipping_ = true;
        skippedForMemory_ = true;
    }
    return true;
}

Stream::Read Stream::ReadMore() {
    Chunk& c = *filling_;
    for (;;) {
        // What was answered since MakeRoom may have given a long line's
        // buffer back, with less room than a read needs: a read of nothing
        // would look like the end of input.
        if (Room() < budget_.MinRoom() && !MakeRoom()) return Read::kStopped;
        const std::size_t room = Room();
#if defined(_WIN32)
        const int got = ::_read(input_, c.input.data() + c.used,
                                static_cast<unsigned>(std::min<std::size_t>(room, 1u << 30)));
#else
        const ssize_t got = ::read(input_, c.input.data() + c.used, room);
#endif
        if (got > 0) {
            lastReadFull_ = static_cast<std::size_t>(got) == room;
            const std::size_t from = c.used;
            c.used += static_cast<std::size_t>(got);
            return NewData(from) ? Read::kData : Read::kStopped;
        }
        if (got == 0) return Read::kEnd;
        if (errno == EINTR) {
            if (StopSignal() != 0) return Read::kStopped;
            continue;
        }
#if !defined(_WIN32)
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A non-blocking input: wait for it, flushing first.
            if (!AnswerHere() || !writer_.Flush()) return Read::kStopped;
            if (WaitFor(input_, POLLIN, wakeFd_) == Wait::kStopped) return Read::kStopped;
            continue;
        }
#endif
        return Read::kError;
    }
}

// Finds the line ends among the bytes read from `from` on. False after a
// write error or a stop.
bool Stream::NewData(std::size_t from) {
    Chunk& c = *filling_;
    if (start_.Open()) {
        // Nothing is answered or dropped while the stream's first bytes may
        // be a byte order mark, so they are where they came.
        c.used = start_.Skip(c.input.data(), c.used);
        from = 0;
    }
    if (skipping_) {
        const void* newline = std::memchr(c.input.data() + from, '\n', c.used - from);
        if (newline == nullptr) {
            c.used = 0;  // still inside the overlong line
            return true;
        }
        const std::size_t rest =
            static_cast<std::size_t>(static_cast<const char*>(newline) - c.input.data()) + 1;
        if (!AnswerLast({})) return false;
        skipping_ = false;
        std::memmove(c.input.data(), c.input.data() + rest, c.used - rest);
        c.used -= rest;
        from = 0;
    }
    const char* begin = c.input.data() + std::max(from, c.lineEnd);
    for (const char* p = c.input.data() + c.used; p > begin; --p) {
        if (p[-1] == '\n') {
            c.lineEnd = static_cast<std::size_t>(p - c.input.data());
            break;
        }
    }
    return true;
}

}  // namespace vesk::batch
