#include "python/DayTables.h"

#include <algorithm>
#include <chrono>

#include "japanese/CalendarError.h"
#include "japanese/Holidays.h"

namespace vesk::python {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::size_t kTableDays = kTableLastDay - kTableFirstDay + 1;
static_assert(sys_days{japanese::kFirstHolidayDate}.time_since_epoch().count() == kTableFirstDay);
static_assert(sys_days{japanese::kLastHolidayDate}.time_since_epoch().count() == kTableLastDay);

sys_days TableDay(std::int64_t offset) { return sys_days{days{kTableFirstDay + offset}}; }

// Business days are known from the holiday law's first day: the days of the
// table before it are none, and a day or a walk among them is the core's to
// refuse.
constexpr std::size_t kFirstKnownOffset = static_cast<std::size_t>(
    sys_days{japanese::kHolidayLawDate}.time_since_epoch().count() - kTableFirstDay);

}  // namespace

HolidayTable::HolidayTable() : names_(kTableDays, 0) {
    for (const japanese::Holiday& holiday :
         japanese::HolidaySpan(TableDay(0), TableDay(kTableDays - 1))) {
        auto found = std::find(distinct_.begin(), distinct_.end(), holiday.name);
        if (found == distinct_.end()) found = distinct_.insert(found, holiday.name);
        const auto offset = holiday.date.time_since_epoch().count() - kTableFirstDay;
        names_[static_cast<std::size_t>(offset)] =
            static_cast<std::uint8_t>(found - distinct_.begin() + 1);
    }
}

void HolidayTable::Refuse(std::int64_t day) {
    // The holidays page's refusal of the day, from the core.
    const year_month_day date{sys_days{days{std::clamp<std::int64_t>(day, -11000000, 11000000)}}};
    japanese::HolidaysBetween(date, date);
    throw japanese::CalendarError{"no holiday table for this day"};  // not reached
}

BusinessTable::BusinessTable(const japanese::BusinessRules& rules) : before_(kTableDays + 1, 0) {
    std::int32_t count = 0;
    for (std::size_t i = kFirstKnownOffset; i < kTableDays; ++i) {
        before_[i] = count;
        if (japanese::IsBusinessDay(rules, TableDay(static_cast<std::int64_t>(i)))) {
            order_.push_back(static_cast<std::int32_t>(i));
            ++count;
        }
    }
    before_[kTableDays] = count;
}

std::optional<std::int64_t> BusinessTable::Nth(std::int64_t day, std::int64_t n) const {
    const auto offset = static_cast<std::uint64_t>(day - kTableFirstDay);
    if (offset < kFirstKnownOffset || offset >= kTableDays) return std::nullopt;
    const std::int64_t total = before_[kTableDays];
    const std::int64_t before = before_[offset];
    const bool business = before_[offset + 1] != before;
    // The rank, among the business days, of the day wanted: n > 0 counts from
    // the day after `day`, n < 0 back from the day before it, n = 0 is the
    // first business day from `day` on.
    std::int64_t rank;
    if (n > 0) {
        if (n > total) return std::nullopt;
        rank = before + business + n - 1;  // [0, 2 total)
    } else if (n < 0) {
        if (n < -total) return std::nullopt;
        rank = before + n;  // [-total, total)
    } else {
        rank = before;
    }
    if (rank < 0 || rank >= total) return std::nullopt;
    return kTableFirstDay + order_[static_cast<std::size_t>(rank)];
}

}  // namespace vesk::python
