// The chunks of lines on the pool's threads: handed over when full, and their
// answers written in input order.

#include <cstring>
#include <exception>
#include <utility>

#include "batch/StopSignals.h"
#include "batch/Stream.h"

namespace vesk::batch {

// Hands a full chunk of lines to the pool, or answers it here: on one thread,
// and for a chunk that holds a long line.
bool Stream::Dispatch() {
    Chunk& c = *filling_;
    if (c.lineEnd == 0 || (c.lineEnd < budget_.Threshold() && Room() >= budget_.MinRoom()))
        return true;
    if (budget_.Threads() == 0 || c.input.size() > budget_.Normal() || (!pool_ && !StartPool())) {
        return AnswerChunkHere();
    }
    std::unique_ptr<Chunk> next = ring_.NewChunk(budget_.Normal());
    const std::size_t tail = c.used - c.lineEnd;
    if (!next || next->input.size() < tail + budget_.MinRoom()) {
        // No memory for another chunk: this thread answers.
        if (next) ring_.Recycle(std::move(next));
        return AnswerChunkHere();
    }
    std::memcpy(next->input.data(), c.input.data() + c.lineEnd, tail);
    next->used = tail;
    c.room = budget_.AnswerRoom();
    c.full = budget_.AnswerLimit();
    pool_->Submit(&ring_.Add(std::move(filling_)));
    filling_ = std::move(next);
    // Two chunks waiting for each thread: a thread that finishes one has the
    // next at hand while this thread waits its turn for a processor.
    return WriteFinished(ring_.Capacity() - 1);
}

// Starts the threads, with the room their chunks need, once. False when none
// can be had: this thread answers every line from here on.
bool Stream::StartPool() {
    try {
        ring_.Reserve(budget_.Threads());
        pool_ = std::make_unique<Pool>(budget_.Threads(), answering_);
    } catch (const std::exception&) {
    }
    if (!pool_ || pool_->Size() == 0) {
        pool_.reset();
        budget_.NoThreads();
        return false;
    }
    return true;
}

// Writes the pool's answers in order: those done, and then, waiting for them,
// all but the last `keep` chunks in flight. A chunk whose answers reached its
// limit goes back to the pool for the rest of its lines; one that the
// thread's output could not hold is finished here.
bool Stream::WriteFinished(std::size_t keep) {
    while (ring_.Count() > 0) {
        Chunk& head = ring_.Oldest();
        if (!pool_->Done(&head)) {
            if (ring_.Count() <= keep) return true;
            pool_->WaitDone(&head);
        }
        budget_.Learn(head.answered - head.from, head.output.size());
        if (!writer_.Flush() || !writer_.Write(head.output)) {
            pool_->Abandon();
            DropInFlight();
            return false;
        }
        if (head.cut == Cut::kStop) {
            // A stop cut this chunk short: what follows cannot be written in
            // order.
            DropInFlight();
            return true;
        }
        if (head.cut == Cut::kFull) {
            pool_->Submit(&head);
            continue;
        }
        if (head.cut == Cut::kMemory &&
            !AnswerHere(head.input.data() + head.answered, head.lineEnd - head.answered)) {
            DropInFlight();
            return false;
        }
        ring_.Recycle(ring_.TakeOldest());
    }
    return true;
}

// Waits for every chunk in flight and forgets their answers.
void Stream::DropInFlight() {
    while (ring_.Count() > 0) {
        pool_->WaitDone(&ring_.Oldest());
        ring_.TakeOldest().reset();
    }
}

}  // namespace vesk::batch
