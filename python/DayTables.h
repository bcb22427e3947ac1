#pragma once
// Tables of the days 1948-01-01 to 2099-12-31 that the module's loops over
// large arrays read instead of asking the core day by day. Each is built
// for one call from the core's own answers (its holiday table, its
// IsBusinessDay), so that no rule is written twice; the tests hold the
// module's answers against the batch mode's.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "japanese/BusinessDays.h"

namespace vesk::python {

// Day numbers (days since 1970-01-01) of the table's first and last day.
inline constexpr std::int64_t kTableFirstDay = -8036;  // 1948-01-01
inline constexpr std::int64_t kTableLastDay = 47481;   // 2099-12-31

// The holiday of every day: 0 for none, else 1 + the index of its name.
class HolidayTable {
  public:
    HolidayTable();
    // Raises japanese::CalendarError, as the holidays page does, for a day
    // outside the table.
    std::uint8_t NameIndex(std::int64_t day) const {
        const auto offset = static_cast<std::uint64_t>(day - kTableFirstDay);
        if (offset >= names_.size()) Refuse(day);
        return names_[offset];
    }
    // The names by index - 1, in the order first met.
    const std::vector<std::string_view>& Names() const { return distinct_; }

  private:
    [[noreturn]] static void Refuse(std::int64_t day);
    std::vector<std::uint8_t> names_;
    std::vector<std::string_view> distinct_;
};

// The business days of one set of rules, counted from the table's first day.
class BusinessTable {
  public:
    explicit BusinessTable(const japanese::BusinessRules& rules);
    // NthBusinessDay's answer for a day number and n; none where the day or
    // the answer lies outside the table (the core then answers or refuses).
    std::optional<std::int64_t> Nth(std::int64_t day, std::int64_t n) const;

  private:
    std::vector<std::int32_t> before_;  // business days before each day, and in all at the end
    std::vector<std::int32_t> order_;   // the business days' offsets, in order
};

}  // namespace vesk::python
