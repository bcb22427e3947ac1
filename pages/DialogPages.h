#pragma once
// The dialog's pages, with the dialog's own arithmetic: weekday, span, after,
// uptime, calendar. Each takes its fields as the dialog does, or a date in one
// field for three, in the field counts its row takes (PageTable.cpp), and
// answers as RunPage (Pages.h) says.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datecalc/MonthModel.h"
#include "pages/Pages.h"

namespace vesk::cli {

using PageFields = std::span<const std::string_view>;
void WeekdayPage(PageFields fields, std::size_t count, const PageOptions& options,
                 PageAnswer& answer);
void SpanPage(PageFields fields, std::size_t count, const PageOptions& options, PageAnswer& answer);
void AfterPage(PageFields fields, std::size_t count, const PageOptions& options,
               PageAnswer& answer);
void UptimePage(PageFields fields, std::size_t count, const PageOptions& options,
                PageAnswer& answer);
void CalendarPage(PageFields fields, std::size_t count, const PageOptions& options,
                  PageAnswer& answer);

// The seven rows of the dialog's grid as the calendar page gives them: each
// the labels of one grid row joined by tabs, row 0 the header, the current
// cell's label in square brackets. Never fails but for memory.
std::vector<std::string> CalendarRowTexts(const TMonthModel& calendar);

}  // namespace vesk::cli
