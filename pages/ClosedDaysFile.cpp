#include "pages/ClosedDaysFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "japanese/BusinessDays.h"
#include "japanese/CalendarError.h"
#include "pages/Pages.h"
#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using std::chrono::sys_days;

// A file's name as a message shows it: its control bytes escaped, its
// backslashes as they are, so that a Windows path reads as it was typed.
std::string FileName(const std::string& path) { return PrintableLine(path); }

// Takes a file's bytes a block at a time and gives its lines to the parser.
class ClosedDaysReader {
  public:
    // Keeps only a reference to path, so the reader must not outlive that string;
    // ReadClosedDaysFile's argument lasts the whole read.
    ClosedDaysReader(const std::string& path, sys_days today) : path_(path), today_(today) {}

    void Take(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            const std::string_view part = bytes.substr(0, end);
            // Checked before appending, so an overlong line fails as its bytes arrive, not at its
            // end: 4097 newline-free bytes fail on the 4097th, even in a second block.
            if (line_.size() + part.size() > kMaxClosedLineBytes) RefuseLongLine();
            line_ += part;
            // No newline in this block: the partial line waits in line_ for the next block or for
            // Finish.
            if (end == std::string_view::npos) return;
            EndLine();
            bytes.remove_prefix(end + 1);
        }
    }

    std::vector<sys_days> Finish() {
        // Parses a last line that has no final newline; after a final newline line_ is empty and
        // no extra line is counted.
        if (!line_.empty()) EndLine();
        japanese::SortClosedDays(days_);
        return std::move(days_);
    }

  private:
    void EndLine() {
        // Counted before parsing, so blank and comment lines count toward the limit; a CRLF line
        // reaches the parser with its '\r'.
        if (++lineNumber_ > kMaxClosedLines) {
            throw FileReadError{TrFormat("%s: more than %s lines",
                                         {FileName(path_), std::to_string(kMaxClosedLines)})};
        }
        std::string_view line = line_;
        if (lineNumber_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        try {
            if (const auto day = japanese::ParseClosedDayLine(line, lineNumber_, today_))
                days_.push_back(*day);
        } catch (const japanese::CalendarError& e) {
            throw japanese::CalendarError{FileName(path_) + ": " + e.message};
        }
        line_.clear();
    }

    // The line under way is not yet counted, hence lineNumber_ + 1.
    [[noreturn]] void RefuseLongLine() const {
        throw FileReadError{TrFormat("%s: line %s is longer than %s bytes",
                                     {FileName(path_), std::to_string(lineNumber_ + 1),
                                      std::to_string(kMaxClosedLineBytes)})};
    }

    const std::string& path_;
    const sys_days today_;
    std::string line_;
    std::size_t lineNumber_ = 0;
    std::vector<sys_days> days_;
};

}  // namespace

std::vector<sys_days> ReadClosedDaysFile(const std::string& path, sys_days (*today)()) {
    const auto fail = [&path](int error) {
        return FileReadError{FileName(path) + ": " + std::strerror(error != 0 ? error : EIO)};
    };
    // Cleared so a failure that sets no errno reports EIO through fail.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) throw fail(errno);
    ClosedDaysReader reader(path, today != nullptr ? today() : sys_days{});
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file.get())) > 0;)
        reader.Take(std::string_view(block, n));
    // fread returns 0 both at end of file and on error; ferror tells them apart.
    if (std::ferror(file.get()) != 0) throw fail(errno);
    return reader.Finish();
}

}  // namespace vesk::cli
