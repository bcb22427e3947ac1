/*
 * Reads the local calendar date and a boot-relative millisecond tick, each through the platform's
 * own clock calls.
 */
#include "userlocale/SystemClock.h"

#include <ctime>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace vesk {

std::chrono::sys_days LocalToday() {
    using namespace std::chrono;
#if defined(_WIN32)
    SYSTEMTIME now;
    GetLocalTime(&now);
    return sys_days{year{now.wYear} / now.wMonth / now.wDay};
#else
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted before building the date.
    return sys_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
#endif
}

std::uint32_t SystemTickCount() {
#if defined(_WIN32)
    // Truncating the 64-bit count is what makes it wrap every 2^32 ms.
    return static_cast<std::uint32_t>(GetTickCount64());
#else
    timespec since{};
    // CLOCK_BOOTTIME also counts time spent suspended.
    clock_gettime(CLOCK_BOOTTIME, &since);
    // Whole milliseconds since boot, wrapped to 32 bits through unsigned arithmetic.
    const auto ms = static_cast<std::uint64_t>(since.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(since.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
#endif
}

}  // namespace vesk
