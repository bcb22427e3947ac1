#pragma once
// The batch mode's stream: lines read in large blocks and split in place,
// answered on this thread or, for large input, in chunks on a small pool of
// threads, and written in input order as whole lines. The chunks and their
// answers share one memory budget; a line longer than a chunk is read into a
// buffer of its own and answered on this thread, with nothing in flight
// beside it, so that a huge line is held once, whatever the number of
// threads.
//
// Its parts: line reading (Lines.h, Reading.cpp), the memory budget
// (Budget.h), the chunk ring and the thread pool (ChunkRing.h, Pool.h,
// Dispatch.cpp), stop signals (StopSignals.h) and the writer (Writer.h).

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "batch/Budget.h"
#include "batch/ChunkRing.h"
#include "batch/Lines.h"
#include "batch/Pool.h"
#include "batch/Writer.h"
#include "batch/Batch.h"

namespace vesk::batch {

class Stream {
  public:
    // Raises std::bad_alloc when there is not memory enough to read with.
    Stream(int input, int output, std::FILE* err, const cli::BatchOptions& options, int wakeFd);
    // The run's exit code (RunBatch's).
    int Run();

  private:
    enum class Read { kData, kEnd, kStopped, kError };

    // Stream.cpp: the run.
    int AtEnd();
    int Finish(int code);

    // Reading.cpp: line reading.
    std::size_t Room() const;
    bool MakeRoom();
    Read ReadMore();
    bool NewData(std::size_t from);

    // Dispatch.cpp: the chunks on the pool's threads, written in order.
    bool Dispatch();
    bool StartPool();
    bool WriteFinished(std::size_t keep);
    void DropInFlight();

    // Answering.cpp: lines answered on this thread.
    bool AnswerChunkHere();
    bool AnswerHere(const char* data, std::size_t size);
    bool AnswerHere();
    bool AnswerLast(std::string_view line);

    int input_;
    std::FILE* err_;
    int wakeFd_;
    std::size_t maxLine_;
    Answering answering_;
    Budget budget_;
    Writer writer_;
    std::unique_ptr<Chunk> filling_;  // the chunk that reads
    ChunkRing ring_;
    std::unique_ptr<Pool> pool_;
    StreamStart start_;
    bool skipping_ = false;  // inside a line longer than maxLine, or too long for the memory
    bool skippedForMemory_ = false;
    [[maybe_unused]] bool lastReadFull_ = false;  // the last read filled all the room it had
    // The answer for a line that memory could not hold, made while there is memory.
    std::string outOfMemoryAnswer_;
};

}  // namespace vesk::batch
