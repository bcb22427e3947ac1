#pragma once
// Dates written by a FORMAT as `date +FORMAT` writes them: every conversion
// that depends on the date alone, with the flags (_ - 0 + ^ #), widths and
// the E and O modifiers, in the C or the Japanese locale. Built from the
// locale tables of TimeLocale.h, never from the C library, so the output is
// the same on every platform.

#include <chrono>
#include <string>
#include <string_view>

#include "formats/TimeLocale.h"

namespace vesk::formats {

// The widest field a conversion may ask for; a wider one is refused.
inline constexpr std::size_t kMaxFormatWidth = 4096;

// The longest text a format may write for one date; a longer one is refused.
inline constexpr std::size_t kMaxFormattedBytes = 65536;

// Appends `date` (ok(), years 1 to 9999) written by `format`:
// %Y %C %y %G %g %m %d %e %j %u %w %U %W %V %q %a %A %b %B %h %F %D %x %n %t
// %%, %EC %Ey %EY %Ex, and %O on the numbers (the locale's alternative digits)
// and month names. A conversion it does not know, time-of-day ones included,
// is copied as written, as date copies a malformed one: padded to its width
// and in capitals under ^; a '%' after its flags or width is not part of it
// but starts the next conversion. Raises japanese::CalendarError, leaving
// `out` as it was, for a width over kMaxFormatWidth or a text that would be
// longer than kMaxFormattedBytes (refused before it is written out, with at
// most one conversion's bytes past the bound built).
void AppendFormattedDate(std::string& out, std::string_view format,
                         std::chrono::year_month_day date, const TimeLocale& locale);

std::string FormattedDate(std::string_view format, std::chrono::year_month_day date,
                          TimeLocaleId locale);

}  // namespace vesk::formats
