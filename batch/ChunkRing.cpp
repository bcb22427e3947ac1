/*
 * Chunks in flight sit in a fixed ring of slots, oldest at first_ and the next free slot at
 * (first_ + count_) modulo the slot count, so Add and TakeOldest only move pointers once Reserve
 * has sized it. Written chunks go to a spare list that NewChunk takes from before allocating.
 */
#include "batch/ChunkRing.h"

#include <new>
#include <utility>

namespace vesk::batch {

void ChunkRing::Reserve(unsigned threads) {
    // Three threads give 7 slots: with first_ 5 and count_ 3, Add writes slot (5 + 3) % 7 = 1.
    slots_.resize(2 * std::size_t{threads} + 1);
    spare_.reserve(slots_.size() + 1);
}

Chunk& ChunkRing::Add(std::unique_ptr<Chunk> chunk) {
    std::unique_ptr<Chunk>& slot = slots_[(first_ + count_) % slots_.size()];
    slot = std::move(chunk);
    ++count_;
    return *slot;
}

std::unique_ptr<Chunk> ChunkRing::TakeOldest() {
    std::unique_ptr<Chunk> oldest = std::move(slots_[first_]);
    first_ = (first_ + 1) % slots_.size();
    --count_;
    return oldest;
}

std::unique_ptr<Chunk> ChunkRing::NewChunk(std::size_t size) {
    std::unique_ptr<Chunk> chunk;
    if (!spare_.empty()) {
        chunk = std::move(spare_.back());
        spare_.pop_back();
    } else {
        try {
            chunk = std::make_unique<Chunk>();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    if (!chunk->input.Resize(size)) {
        Recycle(std::move(chunk));
        return nullptr;
    }
    chunk->used = chunk->lineEnd = chunk->from = chunk->answered = 0;
    chunk->cut = Cut::kNone;
    return chunk;
}

void ChunkRing::Recycle(std::unique_ptr<Chunk> chunk) {
    // The spare list has room for one chunk more than the slots, so push_back never allocates;
    // past that, the chunk is freed on return.
    if (spare_.size() == spare_.capacity()) return;  // freed
    if (chunk->output.capacity() > 2 * (chunk->room + kRoomForAnswer)) {
        std::string().swap(chunk->output);
    }
    spare_.push_back(std::move(chunk));
}

}  // namespace vesk::batch
