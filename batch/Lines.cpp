/*
 * Holds the line buffers, the skipping of a byte order mark at the stream's start, and the
 * answering loop that the pool's threads and the reading thread both run. AnswerLines checks,
 * before each line, for a stop, a full output and room for one answer, and records in `cut` which
 * one ended it.
 */
#include "batch/Lines.h"

#include <cstdlib>
#include <cstring>
#include <exception>

#include "batch/StopSignals.h"

namespace vesk::batch {

Bytes::~Bytes() { std::free(data_); }

bool Bytes::Resize(std::size_t size) {
    if (size == size_) return true;
    // Size 0 frees the block, so realloc is never asked for zero bytes.
    if (size == 0) {
        std::free(data_);
        data_ = nullptr;
        size_ = 0;
        return true;
    }
    void* moved = std::realloc(data_, size);
    // On failure realloc leaves the old block in place, so data_ and size_ still describe it.
    if (moved == nullptr) return false;
    data_ = static_cast<char*>(moved);
    size_ = size;
    return true;
}

std::size_t StreamStart::Skip(char* data, std::size_t used) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (!open_) return used;
    // Only the bytes present are compared: two bytes that match the mark's first two keep open_
    // true and move nothing until more arrive.
    const std::size_t seen = std::min(used, kMark.size());
    if (std::string_view(data, seen) != kMark.substr(0, seen)) {
        open_ = false;
    } else if (seen == kMark.size()) {
        open_ = false;
        std::memmove(data, data + seen, used - seen);
        used -= seen;
    }
    return used;
}

bool RoomForAnswer(std::string& out) {
    if (out.capacity() - out.size() >= kRoomForAnswer) return true;
    try {
        out.reserve(out.size() + kRoomForAnswer);  // the string doubles its capacity
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::size_t AnswerLines(const char* data, std::size_t size, std::string& out, std::size_t full,
                        const Answering& answering, const std::atomic<bool>& abandon, Cut& cut) {
    cut = Cut::kNone;
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        if (StopSignal() != 0 || abandon.load(std::memory_order_relaxed)) {
            cut = Cut::kStop;
            break;
        }
        // Checked before each line, so the last answer may take the output past `full`; the line
        // after it starts the next turn.
        if (out.size() >= full) {
            cut = Cut::kFull;
            break;
        }
        if (!RoomForAnswer(out)) {
            cut = Cut::kMemory;
            break;
        }
        // The range ends one past a line break (a chunk's lineEnd), so this search always finds
        // one.
        const char* newline =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const std::string_view line(p, static_cast<std::size_t>(newline - p));
        if (line.size() > answering.maxLine) {
            out += answering.overlong;  // within the room made above
        } else {
            cli::AppendBatchAnswer(line, out);
        }
        p = newline + 1;
    }
    // Counts whole lines with their line breaks; the caller adds it to the chunk's `answered`.
    return static_cast<std::size_t>(p - data);
}

}  // namespace vesk::batch
