#include "batch/Stream.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "batch/Batch.h"
#include "batch/Processors.h"
#include "batch/StopSignals.h"
#include "failures/Failures.h"

#if !defined(_WIN32)
#include <poll.h>
#endif

namespace vesk::batch {
namespace {

constexpr unsigned kAutoThreads = 8;  // the most threads started unasked

unsigned ThreadsAsked(const cli::BatchOptions& options) {
    return options.threads != 0 ? options.threads : std::min(UsableProcessors(), kAutoThreads);
}

}  // namespace

Stream::Stream(int input, int output, std::FILE* err, const cli::BatchOptions& options, int wakeFd)
    : input_(input),
      err_(err),
      wakeFd_(wakeFd),
      maxLine_(options.maxLine),
      budget_(options, ThreadsAsked(options)),
      writer_(output, err, kRoomForAnswer) {
    answering_.maxLine = options.maxLine;
    answering_.overlong =
        "{\"ok\": false, \"error\": \"usage\", \"message\": \"the line is longer than " +
        std::to_string(options.maxLine) + " bytes\"}\n";
    outOfMemoryAnswer_ = std::string("{\"ok\": false, \"error\": \"") +
                         OutOfMemoryFailure().ClassName() + "\", \"message\": \"" +
                         OutOfMemoryFailure().Message() + "\"}\n";
    filling_ = std::make_unique<Chunk>();
    // Short of memory, a smaller buffer still answers ordinary lines.
    for (std::size_t size = budget_.Normal(); !filling_->input.Resize(size); size /= 2) {
        if (size / 2 < 4 * kRoomForAnswer) throw std::bad_alloc();
        budget_.NoThreads();
        budget_.UseSizes(size / 2);
    }
}

int Stream::Run() {
    for (;;) {
        if (!MakeRoom()) return Finish(1);
#if !defined(_WIN32)
        if (!InputWaiting(input_)) {
            // Nothing waiting: what is complete is answered and written now,
            // for the tool that sends a line and waits for its answer.
            if (!AnswerHere() || !writer_.Flush()) return Finish(1);
            if (WaitFor(input_, POLLIN, wakeFd_) == Wait::kStopped) return Finish(1);
        }
#else
        // No poll for every kind of input here: a read that came back short
        // means the writer has nothing more for now.
        if (!lastReadFull_ && (!AnswerHere() || !writer_.Flush())) return Finish(1);
#endif
        const Read read = ReadMore();
        if (read == Read::kStopped) return Finish(1);
        if (read == Read::kError) {
            const int error = errno;
            // The lines read whole before the error are answered.
            if (!AnswerHere() || !writer_.Flush() || StopSignal() != 0) return Finish(1);
            Report(err_, "read", error);
            return Finish(1);
        }
        if (read == Read::kEnd) return AtEnd();
        if (!Dispatch()) return Finish(1);
    }
}

// The end of input: the lines left, and a last line without its line break.
int Stream::AtEnd() {
    if (!AnswerHere()) return Finish(1);
    const Chunk& c = *filling_;
    if (skipping_ || c.used > 0) {
        if (StopSignal() != 0) return Finish(1);
        if (!AnswerLast(std::string_view(c.input.data(), c.used))) return Finish(1);
    }
    return Finish(writer_.Flush() ? 0 : 1);
}

// The exit code once everything answered is written: a stop signal's code
// wins over `code` unless a write failed.
int Stream::Finish(int code) {
    if (writer_.Failed()) return 1;
    if (StopSignal() != 0) {
        // Lines answered by the pool before the stop, in order.
        if (!WriteFinished(0) || !writer_.Flush()) return 1;
        return 128 + StopSignal();
    }
    return code;
}

}  // namespace vesk::batch

namespace vesk::cli {

int RunBatch(int input, int output, std::FILE* err, const BatchOptions& options) {
    const batch::StopSignals signals;
    try {
        const BatchBuffersInUse buffers;
        batch::Stream stream(input, output, err, options, signals.WakeFd());
        return stream.Run();
    } catch (const std::bad_alloc&) {
        // Only the stream's own least buffers get here (each line's answer
        // catches its own): nothing more can be read.
        std::fputs("vesk310-calc: out of memory\n", err);
        std::fflush(err);
        return 1;
    }
}

}  // namespace vesk::cli
