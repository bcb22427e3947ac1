#pragma once
// The closed days of --closed FILE, read line by line within stated limits.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace vesk::cli {

// A file that could not be read, or that is larger than the limits below:
// "FILE: reason".
struct FileReadError {
    std::string message;
};

// The limits of a file of closed days: a line of a date and a comment fits in
// far less, and the lines allow one closed day a day for over 270 years.
inline constexpr std::size_t kMaxClosedLineBytes = 4096;
inline constexpr std::size_t kMaxClosedLines = 100'000;

// The closed days in the file at `path`, one a line in any date form the
// pages take (japanese::ParseClosedDayLine; today's words from `today`), with
// a UTF-8 byte order mark at its start, CRLF line ends, blank lines and "#"
// comments: sorted, without repeats. Reads the file a block at a time,
// keeping one line and the dates, so that memory stays bounded whatever the
// file holds. Raises FileReadError when the file cannot be opened or read,
// or as soon as a line is longer than kMaxClosedLineBytes or the file has
// more than kMaxClosedLines lines; japanese::CalendarError "FILE: <what the
// reader says>", which names the line, for a line that holds no date.
std::vector<std::chrono::sys_days> ReadClosedDaysFile(const std::string& path,
                                                      std::chrono::sys_days (*today)() = nullptr);

}  // namespace vesk::cli
