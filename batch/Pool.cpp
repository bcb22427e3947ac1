/*
 * Worker threads take chunks from a queue linked through Chunk::next under one mutex, answer them
 * and mark them done. Submit appends and wakes one worker; Next blocks until there is work or the
 * pool closes; WaitDone blocks on finished_, which a worker signals only for the awaited chunk.
 * The destructor sets closing_ and joins, and workers still take what is queued before they stop.
 */
#include "batch/Pool.h"

#include <exception>

#include "batch/Batch.h"
#include "batch/StopSignals.h"

namespace vesk::batch {

Pool::Pool(unsigned threads, const Answering& answering) : answering_(answering) {
    threads_.reserve(threads);
    [[maybe_unused]] const SignalsBlocked blocked;  // nothing to block on Windows
    for (unsigned i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::exception&) {
            break;  // no more threads: those started answer
        }
    }
}

Pool::~Pool() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void Pool::Submit(Chunk* chunk) {
    {
        const std::lock_guard lock(mutex_);
        // A chunk sent back after a kFull turn was done before, so its flag is cleared here.
        chunk->done = false;
        chunk->next = nullptr;
        (last_ != nullptr ? last_->next : first_) = chunk;
        last_ = chunk;
    }
    work_.notify_one();
}

bool Pool::Done(Chunk* chunk) {
    const std::lock_guard lock(mutex_);
    return chunk->done;
}

void Pool::WaitDone(Chunk* chunk) {
    std::unique_lock lock(mutex_);
    awaited_ = chunk;
    // The predicate is checked under the lock first, so a chunk already done returns at once.
    finished_.wait(lock, [chunk] { return chunk->done; });
    awaited_ = nullptr;
}

// The next chunk of the queue, or nothing once the pool closes.
Chunk* Pool::Next() {
    std::unique_lock lock(mutex_);
    work_.wait(lock, [this] { return closing_ || first_ != nullptr; });
    Chunk* chunk = first_;
    // Null only when closing with an empty queue.
    if (chunk == nullptr) return nullptr;
    first_ = chunk->next;
    if (first_ == nullptr) last_ = nullptr;
    return chunk;
}

void Pool::Answer(Chunk& chunk) {
    chunk.output.clear();
    if (chunk.output.capacity() < chunk.room) {
        try {
            chunk.output.reserve(chunk.room);
        } catch (const std::exception&) {
            // Room is asked for line by line.
        }
    }
    // A chunk sent back after kFull resumes at the first line not yet answered, and its output
    // holds only this turn's answers.
    chunk.from = chunk.answered;
    chunk.answered += AnswerLines(chunk.input.data() + chunk.from, chunk.lineEnd - chunk.from,
                                  chunk.output, chunk.full, answering_, abandon_, chunk.cut);
}

void Pool::Work() {
    const cli::BatchBuffersInUse buffers;
    while (Chunk* chunk = Next()) {
        Answer(*chunk);
        bool awaited = false;
        {
            const std::lock_guard lock(mutex_);
            chunk->done = true;
            // Read under the same lock that WaitDone sets awaited_ under, so no wake-up is lost
            // and other chunks' ends wake nobody.
            awaited = chunk == awaited_;
        }
        if (awaited) finished_.notify_one();
    }
}

}  // namespace vesk::batch
