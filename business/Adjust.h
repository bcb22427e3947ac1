#pragma once
// Moving a date that is not a business day to the previous (前営業日) or the
// next (翌営業日) one, under the business-day rules of japanese/BusinessDays.h.

#include <chrono>
#include <optional>
#include <string_view>

#include "japanese/BusinessDays.h"

namespace vesk::business {

enum class Adjust { None, Previous, Next };

// "prev" or "next" (any case), "前営業日" or "翌営業日" (full-width forms
// folded). None for any other text.
std::optional<Adjust> ParseAdjust(std::string_view text) noexcept;

// "prev", "next" or "" for None.
std::string_view AdjustName(Adjust adjust) noexcept;

// `date` itself when it is a business day or `adjust` is None; else the
// business day before or after it. Raises japanese::CalendarError as
// NthBusinessDay does (outside 1948-07-20 to 2099-12-31, a weekend of seven days).
std::chrono::year_month_day AdjustDate(const japanese::BusinessRules& rules,
                                       std::chrono::year_month_day date, Adjust adjust);

}  // namespace vesk::business
