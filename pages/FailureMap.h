#pragma once
// What a failure becomes, in one map for the command line and the batch mode
// alike: its exit code and the error class of its batch answer.
//
// The rule: 2 (class "usage") when the request is not one the calculator
// takes: an unknown page or option, a wrong number of fields, a key or option
// value of the wrong kind. 1 when a request it takes cannot be answered: a
// field text the page refuses (a date that is none, a year outside the
// holidays' table; class ECalendarError, or the dialog's own failure classes
// EConvertError, EOverflow, ...), a file that cannot be read, memory.

#include <string_view>

#include "japanese/CalendarError.h"
#include "pages/Pages.h"
#include "failures/Failures.h"

namespace vesk::cli {

inline constexpr int kAnsweredExit = 0;
inline constexpr int kRefusedExit = 1;
inline constexpr int kUsageExit = 2;

// The failure class of the answers to what the civil calendar refuses.
inline constexpr const char* kCalendarErrorClass = "ECalendarError";
inline constexpr const char* kUsageClass = "usage";

struct FailureAnswer {
    int exitCode;
    std::string_view errorClass;
    std::string_view message;  // as the failure holds it
};

inline FailureAnswer Describe(const UsageError& e) noexcept {
    return {kUsageExit, kUsageClass, e.message};
}
inline FailureAnswer Describe(const japanese::CalendarError& e) noexcept {
    return {kRefusedExit, kCalendarErrorClass, e.message};
}
inline FailureAnswer Describe(const Exception& e) noexcept {
    return {kRefusedExit, e.ClassName(), e.Message()};
}

}  // namespace vesk::cli
