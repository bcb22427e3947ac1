#pragma once
// The whole numbers that the civil calendar's pages read from a field, by
// the one rule for numbers: ASCII or full-width digits and signs, as in dates
// and periods (WidthFold.h).

#include <cstdint>
#include <optional>
#include <string_view>

namespace vesk::japanese {

// A whole number of business days: an optional sign and decimal digits
// ("10", "-3", "＋５"). Raises CalendarError ("'x' is not a whole number of
// business days") for anything else, a number outside int64 included.
std::int64_t ParseBusinessDayCount(std::string_view text);

}  // namespace vesk::japanese
