#pragma once
// The pages of everyday business dates: monthend, due, grade and day; the
// age page's --reach; and what every page that answers a date shares: the
// move to a business day (--adjust) and the one formatted line (+FORMAT),
// and the .ics and .csv exports of the pages that answer a list of days.

#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>

#include "formats/DateExport.h"
#include "japanese/BusinessDays.h"
#include "japanese/Holidays.h"
#include "json/Json.h"
#include "pages/Pages.h"

namespace vesk::cli {

// monthend DATE [N]: the last day of the month N months after DATE's.
void MonthendPage(std::span<const std::string_view> fields, std::size_t count,
                  const PageOptions& options, PageAnswer& answer);
// due DATE RULE: the closing and payment dates (business/MonthEnd.h).
void DuePage(std::span<const std::string_view> fields, std::size_t count,
             const PageOptions& options, PageAnswer& answer);
// grade BIRTH [ON]: 学年 on ON (default today).
void GradePage(std::span<const std::string_view> fields, std::size_t count,
               const PageOptions& options, PageAnswer& answer);
// day DATE: the whole card of a date.
void DayPage(std::span<const std::string_view> fields, std::size_t count,
             const PageOptions& options, PageAnswer& answer);
// age BIRTH --reach N: the day one reaches 満N歳. Raises UsageError for a
// second field.
void ReachPage(std::span<const std::string_view> fields, std::size_t count,
               const PageOptions& options, PageAnswer& answer);

// After a holiday's "date" and "name": a 振替休日's "substituteFor": {"date",
// "name"}, the 国民の祝日 it stands for, or a 国民の休日's "between": [{"date",
// "name"}, {"date", "name"}], the two around it; nothing for other holidays.
void AddHolidayRefValues(JsonMembers& values, const japanese::Holiday& holiday);

// The business-day rules of the options (weekend, year end, closed days).
japanese::BusinessRules BusinessRulesOf(const PageOptions& options);

// `date` moved by the options' --adjust (unchanged without it). Raises as
// business::AdjustDate does.
std::chrono::year_month_day AdjustedDate(std::chrono::year_month_day date,
                                         const PageOptions& options);

// With a format in the options, adds the one text of `date` written by it
// and returns true; else adds nothing and returns false. Raises
// japanese::CalendarError for a width the formats refuse.
bool AddFormattedText(PageAnswer& answer, const PageOptions& options,
                      std::chrono::year_month_day date);

// After a page's sentence of a result that --adjust moved: "…は営業日でない
// ため翌営業日の2025年8月12日（火）とします。" as a text of its own. Adds nothing
// when `adjusted` is `date`.
void AddAdjustedText(PageAnswer& answer, const PageOptions& options,
                     std::chrono::year_month_day date, std::chrono::year_month_day adjusted);

// With --ics or --csv in the options, adds the export of the days as the
// answer's texts, one a line of the file, each ending in "\r" so that the
// printed lines end in CRLF, and returns true; else returns false. `kind`
// names the list in the events' UIDs ("holidays").
bool AddExportTexts(PageAnswer& answer, const PageOptions& options,
                    std::span<const formats::NamedDay> days, std::string_view kind);

}  // namespace vesk::cli
