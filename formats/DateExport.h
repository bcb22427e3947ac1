#pragma once
// Lists of named days written for calendar programs and spreadsheets:
// iCalendar (RFC 5545) with one all-day event a day, and CSV (RFC 4180).

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vesk::formats {

struct NamedDay {
    std::chrono::year_month_day date;  // ok(), years 1 to 9999
    std::string_view name;             // UTF-8, "元日"
    // The instant of an event of a moment (a 節気), in UTC to the second,
    // whose date in JST is `date`; none for an all-day event.
    std::optional<std::chrono::sys_seconds> instant = {};
};

// Appends a VCALENDAR (VERSION 2.0, PRODID) with a VEVENT per day: UID
// "<yyyymmdd>-<kind>@vesk310.zelmoro.org" (stable, so a second import
// updates the first; the second and later events of one date add "-2",
// "-3", ... to the kind), DTSTAMP `stamp` (a UTC time "20240105T000000Z"),
// DTSTART and DTEND (the next day) as VALUE=DATE, or for a day with an
// instant DTSTART alone as a UTC time ("20250203T141028Z": an event of a
// moment, which ends as it begins), SUMMARY the name (escaped
// as TEXT), TRANSP:TRANSPARENT. Every line ends in CRLF and is folded at 75
// octets, never inside a UTF-8 character. `kind` is ASCII ("holidays").
// Raises nothing but for memory.
void AppendICalendar(std::string& out, std::span<const NamedDay> days, std::string_view kind,
                     std::string_view stamp);

// Appends a CSV table: the header "date,name", then one row a day, the ISO
// date and the name, quoted where it holds a comma, a quote or a line
// break; lines end in CRLF. Where any day has an instant, a third column
// "instant" gives it in JST, "2025-02-03T23:10:28+09:00" (empty for a day
// without). Raises nothing but for memory.
void AppendCsv(std::string& out, std::span<const NamedDay> days);

// Appends a CSV table of two dates a row: the header `header`
// ("closing,payment", ASCII names without commas), then the ISO dates of each
// row; lines end in CRLF. Raises nothing but for memory.
using DatePair = std::pair<std::chrono::year_month_day, std::chrono::year_month_day>;
void AppendDatePairsCsv(std::string& out, std::string_view header, std::span<const DatePair> rows);

// "20240105T000000Z": midnight UTC of `date`, as DTSTAMP takes it.
std::string ICalendarStamp(std::chrono::year_month_day date);

}  // namespace vesk::formats
