#pragma once
// The chunk ring: chunks of whole lines on their way through the threads,
// oldest first, in a ring with a slot for each, so that handing a chunk over
// never needs memory; and the chunks written, kept for the next.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "batch/Lines.h"

namespace vesk::batch {

struct Chunk {
    Bytes input;              // [0, lineEnd) whole lines, then the start of the next
    std::size_t used = 0;     // bytes of input read
    std::size_t lineEnd = 0;  // one past the last line break
    std::string output;       // the answers of the lines from `from` to `answered`
    std::size_t from = 0;
    std::size_t answered = 0;
    std::size_t room = 0;         // the output's capacity, as the budget gives it
    std::size_t full = SIZE_MAX;  // the answer bytes a thread makes in one turn
    Cut cut = Cut::kNone;         // why the answering stopped before lineEnd
    bool done = false;            // under the pool's mutex
    Chunk* next = nullptr;        // the pool's queue
};

class ChunkRing {
  public:
    // Room for the chunks of `threads` threads: two each, and one more.
    // Raises std::bad_alloc. Until then the ring has no slots and keeps no
    // chunk.
    void Reserve(unsigned threads);

    std::size_t Count() const { return count_; }
    std::size_t Capacity() const { return slots_.size(); }
    // The oldest chunk in flight; Count() > 0.
    Chunk& Oldest() { return *slots_[first_]; }
    // Puts a chunk after the last; Count() < Capacity().
    Chunk& Add(std::unique_ptr<Chunk> chunk);
    // Takes the oldest chunk out.
    std::unique_ptr<Chunk> TakeOldest();

    // A chunk with a buffer of `size` bytes, or nothing without memory for it.
    std::unique_ptr<Chunk> NewChunk(std::size_t size);
    // Keeps a chunk for the next, or frees it when enough are kept.
    void Recycle(std::unique_ptr<Chunk> chunk);
    // Frees the chunks kept.
    void FreeSpare() { spare_.clear(); }

  private:
    std::vector<std::unique_ptr<Chunk>> slots_;
    std::size_t first_ = 0, count_ = 0;
    std::vector<std::unique_ptr<Chunk>> spare_;
};

}  // namespace vesk::batch
