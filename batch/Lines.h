#pragma once
// Line reading: the bytes that lines are read into, the mark that may open
// the stream, and the answering of a block of whole lines.

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "batch/Batch.h"

namespace vesk::batch {

// Free room an output is given before each line: more than the memory
// failure's answer (without the id, where the id does not fit) and the answer
// to an overlong line take, so that neither needs memory.
inline constexpr std::size_t kRoomForAnswer = 2 * cli::kAnswerRoom;

// Bytes that grow where they lie when the system can (a large block is
// remapped, not copied, so a huge line never needs twice its size) and that
// are not written when they are made, so that room a read does not fill takes
// no memory. Never raises.
class Bytes {
  public:
    Bytes() = default;
    ~Bytes();
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // False, with the bytes as they were, when there is no memory for `size`.
    bool Resize(std::size_t size);

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The UTF-8 byte order mark that Windows editors and PowerShell write at the
// start of a text: skipped at the start of the stream, and only there.
class StreamStart {
  public:
    // `data` holds the stream's first `used` bytes. Takes away a whole mark
    // and returns the bytes that remain; until the first bytes tell whether
    // there is one, they are kept as they are.
    std::size_t Skip(char* data, std::size_t used);
    // True while the first bytes may still be the start of a mark.
    bool Open() const { return open_; }

  private:
    bool open_ = true;
};

// What answering a line needs beyond the line, the same for the whole run.
struct Answering {
    std::size_t maxLine;
    std::string overlong;  // the answer to a line longer than maxLine
};

enum class Cut { kNone, kStop, kMemory, kFull };

// Gives `out` room for the next answer (kRoomForAnswer free bytes); false when
// there is no memory for it.
bool RoomForAnswer(std::string& out);

// Answers the whole lines of [data, data + size) into `out`, in order, until a
// stop signal or `abandon` (kStop), until `out` holds `full` bytes (kFull) or
// until it cannot get room for another answer (kMemory). Returns the bytes of
// the lines answered.
std::size_t AnswerLines(const char* data, std::size_t size, std::string& out, std::size_t full,
                        const Answering& answering, const std::atomic<bool>& abandon, Cut& cut);

}  // namespace vesk::batch
