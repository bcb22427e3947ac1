#pragma once
// What the start-up measurements read on Linux: the time since this process
// started, by the kernel's record of it, and the peak resident memory.

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace vesk::measure {

// Milliseconds since this process started.
inline double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started) *
           1000.0;
}

// A line of /proc/self/status ("VmHWM:   31234 kB"), or empty.
inline std::string StatusLine(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return line;
    return {};
}

// The line every start-up measurement prints once its window is first exposed.
inline std::string ExposedLine(double ms) {
    std::ostringstream line;
    line.precision(1);
    line << std::fixed << "first expose after " << ms << " ms; " << StatusLine("VmHWM") << "; "
         << StatusLine("VmRSS");
    return line.str();
}

}  // namespace vesk::measure

// Called once at the first expose: app/measure-startup has callgrind dump its
// instruction count when it is entered (--dump-before).
extern "C" __attribute__((noinline)) inline void vesk310_first_expose() { asm volatile(""); }
