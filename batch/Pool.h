#pragma once
// The thread pool: threads that answer the chunks handed to them, each chunk
// whole or, when its answers reach the chunk's limit, a turn at a time.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "batch/ChunkRing.h"
#include "batch/Lines.h"

namespace vesk::batch {

class Pool {
  public:
    // Starts up to `threads` threads, as many as the system gives (Size()).
    // Raises std::bad_alloc when there is no memory to keep them.
    Pool(unsigned threads, const Answering& answering);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    std::size_t Size() const { return threads_.size(); }

    // Queues a chunk: its lines from `answered` on are answered, into its
    // output, until their answers reach `full` bytes.
    void Submit(Chunk* chunk);
    bool Done(Chunk* chunk);
    void WaitDone(Chunk* chunk);
    // Makes the threads drop their work at the next line (a write error).
    void Abandon() { abandon_.store(true); }

  private:
    void Work();
    Chunk* Next();
    void Answer(Chunk& chunk);

    const Answering& answering_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable work_, finished_;
    Chunk* first_ = nullptr;  // the queue, linked through Chunk::next: it never needs memory
    Chunk* last_ = nullptr;
    Chunk* awaited_ = nullptr;  // the chunk WaitDone waits for: only its end wakes the waiter
    bool closing_ = false;
    std::atomic<bool> abandon_{false};
};

}  // namespace vesk::batch
