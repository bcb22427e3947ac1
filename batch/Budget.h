#pragma once
// The memory budget: how many threads a run starts, and how the one budget is
// shared among the chunks of lines and their answers. A thread's answers to a
// chunk are counted as they are made, byte for byte: a thread that has made
// its share hands the chunk back, and is given the rest once they are written.

#include <cstddef>

#include "batch/Batch.h"

namespace vesk::batch {

class Budget {
  public:
    // The sizes for a run with `threads` threads asked for, at most as many as
    // the budget can give two chunks each.
    Budget(const cli::BatchOptions& options, unsigned threads);

    // Threads for the pool; 0: every line is answered on the reading thread.
    unsigned Threads() const { return threads_; }
    void NoThreads() { threads_ = 0; }
    // A normal buffer's size, and the least room a read is given.
    std::size_t Normal() const { return normal_; }
    std::size_t MinRoom() const { return minRoom_; }
    // The bytes of whole lines that make a chunk for the pool.
    std::size_t Threshold() const { return threshold_; }
    // How far a normal buffer is filled: less where answers weigh more than
    // their lines, so that a thread's chunk takes few turns.
    std::size_t FillLimit() const { return fillLimit_; }
    // The answer bytes a chunk's output is given room for, and those a
    // thread makes before it hands the chunk back: together with the chunk's
    // lines, one share of the budget.
    std::size_t AnswerRoom() const { return answerRoom_; }
    std::size_t AnswerLimit() const { return answerRoom_ - answerRoom_ / 4; }

    // A buffer of `size` bytes (short of memory: a smaller one, no threads).
    void UseSizes(std::size_t size);
    // The answers of a written piece of a chunk: `answers` bytes for `lines`
    // bytes of lines. Later chunks are filled so that theirs fit one turn.
    void Learn(std::size_t lines, std::size_t answers);

  private:
    unsigned threads_ = 0;
    std::size_t chunkBytes_ = 0;
    std::size_t share_ = 0;  // of each chunk in flight, for its lines and answers
    std::size_t normal_ = 0, minRoom_ = 0, threshold_ = 0, fillLimit_ = 0, answerRoom_ = 0;
};

}  // namespace vesk::batch
