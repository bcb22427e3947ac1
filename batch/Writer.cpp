/*
 * Keeps the reading thread's answers in one string and writes them to a file descriptor, retrying
 * interrupted or would-block writes until every byte is out. A write error is reported once and
 * sets a flag that makes each later Write and Flush return false, and Flush also swaps an
 * oversized buffer for one of normal size.
 */
#include "batch/Writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(_WIN32)
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace vesk::batch {

void Report(std::FILE* err, const char* what, int error) {
    std::fprintf(err, "vesk310-calc: %s error: %s\n", what, std::strerror(error));
    std::fflush(err);
}

Writer::Writer(int fd, std::FILE* err, std::size_t room) : fd_(fd), err_(err), room_(room) {
    // The buffer keeps room for an answer from here on, so that the reading
    // thread can always answer a line, if only with the memory failure.
    try {
        // Asks first for a full flush block plus the answer room; if that fails, it asks for only
        // the room, and a failure there escapes as std::bad_alloc.
        pending_.reserve(kFlushBytes + room_);
    } catch (const std::bad_alloc&) {
        pending_.reserve(room_);
    }
}

bool Writer::WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
#if defined(_WIN32)
        // _write takes an unsigned count, so each call is capped at 1 GiB and the loop writes the
        // rest.
        const int written =
            ::_write(fd_, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
        const ssize_t written = ::write(fd_, data, size);
#endif
        if (written < 0) {
            if (errno == EINTR) continue;
#if !defined(_WIN32)
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A full non-blocking output gives EAGAIN; poll waits with no timeout until it can
                // take more, and then the same bytes are tried again.
                pollfd ready = {fd_, POLLOUT, 0};
                ::poll(&ready, 1, -1);
                continue;
            }
#endif
            Report(err_, "write", errno);
            return false;
        }
        // A short write moves past the bytes that went out, so the loop ends only when size
        // reaches 0.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool Writer::Write(std::string& text) {
    if (failed_) return false;
    failed_ = !WriteAll(text.data(), text.size());
    // Cleared even on failure, so the caller's buffer never keeps bytes that were written or
    // refused.
    text.clear();
    return !failed_;
}

bool Writer::Flush() {
    if (!Write(pending_)) return false;
    // After one 2 MiB answer the capacity exceeds 4 × 256 KiB = 1 MiB, so a buffer of 256 KiB plus
    // the room replaces it; a smaller capacity is kept for reuse.
    if (pending_.capacity() > 4 * kFlushBytes) {
        try {
            std::string smaller;
            smaller.reserve(kFlushBytes + room_);
            pending_.swap(smaller);
        } catch (const std::bad_alloc&) {
            // The large one serves.
        }
    }
    return true;
}

}  // namespace vesk::batch
