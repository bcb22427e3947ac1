#pragma once
// The pages of the Japanese civil calendar: era, holidays, days, add,
// workdays, workday, age.

#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "json/Json.h"
#include "pages/Pages.h"

namespace vesk::cli {

// The civil calendar's pages, each computing into `answer` as RunPage does,
// for the field counts its row takes (PageTable.cpp).
using CivilFields = std::span<const std::string_view>;
void EraPage(CivilFields fields, std::size_t count, const PageOptions& options, PageAnswer& answer);
void HolidaysPage(CivilFields fields, std::size_t count, const PageOptions& options,
                  PageAnswer& answer);
void DaysPage(CivilFields fields, std::size_t count, const PageOptions& options,
              PageAnswer& answer);
void AddPage(CivilFields fields, std::size_t count, const PageOptions& options, PageAnswer& answer);
void WorkdaysPage(CivilFields fields, std::size_t count, const PageOptions& options,
                  PageAnswer& answer);
void WorkdayPage(CivilFields fields, std::size_t count, const PageOptions& options,
                 PageAnswer& answer);
void AgePage(CivilFields fields, std::size_t count, const PageOptions& options, PageAnswer& answer);

// Appends the members "holidays" and "holidaysKnown" to `values`: the
// national holidays of the month of `date`, [{"date": ISO, "name": ...},
// ...], and whether they are known for every day of the month
// (japanese::HolidaysKnownOn), so that a script tells an empty list of a month
// without holidays from one of a month whose holidays are not known.
void AppendMonthHolidays(JsonMembers& values, std::chrono::year_month_day date);

}  // namespace vesk::cli
