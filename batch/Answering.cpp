// Lines answered on the reading thread: one thread, small or interactive
// input, long lines, and what a thread's output could not hold.

#include <cstring>
#include <new>

#include "batch/StopSignals.h"
#include "batch/Stream.h"

namespace vesk::batch {
namespace {

const std::atomic<bool> kNeverAbandoned{false};

}  // namespace

// Answers the chunk being filled here, writing once enough is waiting.
bool Stream::AnswerChunkHere() {
    return AnswerHere() && (writer_.Pending().size() < kFlushBytes || writer_.Flush());
}

// Answers lines on this thread into the writer's pending answers, writing
// them out whenever they hold kFlushBytes or cannot grow. False after a write
// error or a stop.
bool Stream::AnswerHere(const char* data, std::size_t size) {
    for (;;) {
        Cut cut;
        std::string& pending = writer_.Pending();
        const std::size_t answered =
            AnswerLines(data, size, pending, kFlushBytes, answering_, kNeverAbandoned, cut);
        data += answered;
        size -= answered;
        if (cut == Cut::kNone) return true;
        if (cut == Cut::kStop) return false;
        // Written out, the buffer has its room again (it keeps kRoomForAnswer).
        if (cut == Cut::kMemory && pending.empty()) throw std::bad_alloc();
        if (!writer_.Flush()) return false;
    }
}

// Answers the whole lines of the chunk being filled on this thread, after
// everything given to the pool. False after a write error or a stop.
bool Stream::AnswerHere() {
    if (pool_ && !WriteFinished(0)) return false;
    if (StopSignal() != 0) return false;
    Chunk& c = *filling_;
    if (c.lineEnd == 0) return true;
    if (!AnswerHere(c.input.data(), c.lineEnd)) return false;
    std::memmove(c.input.data(), c.input.data() + c.lineEnd, c.used - c.lineEnd);
    c.used -= c.lineEnd;
    c.lineEnd = 0;
    // After a long line the buffer goes back to its normal size.
    if (c.input.size() > budget_.Normal() && c.used + budget_.MinRoom() <= budget_.Normal()) {
        c.input.Resize(budget_.Normal());
    }
    return true;
}

// Answers the last line, which has no line break, or the line being skipped
// (then `line` is empty). False after a write error.
bool Stream::AnswerLast(std::string_view line) {
    std::string& pending = writer_.Pending();
    if (!RoomForAnswer(pending) && !writer_.Flush()) return false;  // written, it has the room
    if (skipping_) {
        pending += skippedForMemory_ ? outOfMemoryAnswer_ : answering_.overlong;
        skippedForMemory_ = false;
    } else {
        cli::AppendBatchAnswer(line, pending);
    }
    return true;
}

}  // namespace vesk::batch
