#include "batch/Budget.h"

#include <algorithm>

#include "batch/Lines.h"

namespace vesk::batch {
namespace {

// The smallest chunk given to a thread; the budget starts no more threads than
// can each have two of them.
constexpr std::size_t kMinChunk = 16u << 10;
// Answer bytes for each input byte, as the budget expects them until the
// answers written tell (span answers take about 2, calendars 4).
constexpr std::size_t kAnswerRatio = 3;

}  // namespace

Budget::Budget(const cli::BatchOptions& options, unsigned threads) {
    chunkBytes_ = std::max<std::size_t>(options.chunkBytes, 16);
    // Each thread is worth two chunks of at least kMinChunk and their answers.
    const std::size_t affordable = options.memoryBudget / (2 * kMinChunk * (1 + kAnswerRatio));
    threads =
        static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(affordable, 2)));
    threads_ = threads < 2 ? 0 : threads;  // one: no pool
    // A buffer holds a chunk of lines and half as much again to read into.
    const std::size_t buffer = chunkBytes_ + chunkBytes_ / 2;
    if (threads_ == 0) {
        UseSizes(buffer);
        return;
    }
    // The chunks in flight (two for each thread), the one being filled and
    // the one that takes its place share the budget.
    share_ = options.memoryBudget / (2 * std::size_t{threads_} + 2);
    UseSizes(std::clamp(share_ / (1 + kAnswerRatio), std::min(kMinChunk, buffer), buffer));
}

void Budget::UseSizes(std::size_t size) {
    normal_ = size;
    minRoom_ = size / 3;
    fillLimit_ = size;
    threshold_ = std::min(chunkBytes_, size - minRoom_);
    answerRoom_ = std::max(share_ > normal_ ? share_ - normal_ : 0, 4 * kRoomForAnswer);
}

void Budget::Learn(std::size_t lines, std::size_t answers) {
    if (lines == 0) return;
    const std::size_t ratio = std::max<std::size_t>((answers + lines - 1) / lines, 1);
    fillLimit_ = std::clamp(share_ / (1 + ratio), 2 * minRoom_, normal_);
}

}  // namespace vesk::batch
