#pragma once
// The almanac's pages: koyomi DATE (旧暦, 六曜, 干支, 節気, 雑節 and 月齢 of
// one day), sekki YEAR (the 24 節気), kyureki YEAR (the lunar months that
// begin in the year) and zassetsu YEAR (the 雑節), for 1873 to 2100.

#include <cstddef>
#include <span>
#include <string_view>

#include "pages/Pages.h"

namespace vesk::cli {

// Each takes one field (the page table checks the count): a date in every
// form the civil pages read, or a year (four digits). Raises
// japanese::CalendarError (one line) for a text that is no date or year and
// for one outside 1873..2100; leaves no text then.
void KoyomiPage(std::span<const std::string_view> fields, std::size_t count,
                const PageOptions& options, PageAnswer& answer);
void SekkiPage(std::span<const std::string_view> fields, std::size_t count,
               const PageOptions& options, PageAnswer& answer);
void KyurekiPage(std::span<const std::string_view> fields, std::size_t count,
                 const PageOptions& options, PageAnswer& answer);
void ZassetsuPage(std::span<const std::string_view> fields, std::size_t count,
                  const PageOptions& options, PageAnswer& answer);

}  // namespace vesk::cli
