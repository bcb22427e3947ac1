// The civil calendar's texts on any bytes: a date text, a period, a weekend
// list and a file of closed days are read or refused with the calendar's own
// failure, nothing else; a date read is the date its ISO text and its 和暦
// text read as; a +FORMAT writes a bounded text or is refused; and every page
// of the civil calendar, the almanac and the business dates answers or
// refuses, with and without a +FORMAT.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/DateFormat.h"
#include "japanese/BusinessDays.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/Era.h"
#include "japanese/Period.h"
#include "japanese/YearMonthText.h"
#include "pages/Pages.h"

namespace japanese = vesk::japanese;

namespace {

using namespace std::chrono;

sys_days Today() { return sys_days{2024y / January / 5}; }

void ReadsBack(year_month_day date) {
    if (japanese::ParseDateText(japanese::IsoDate(date), Today()) != date) std::abort();
    if (const auto japanese = japanese::ToJapanese(date)) {
        std::string text;
        japanese::AppendJapaneseDate(text, *japanese);
        if (japanese::ParseDateText(text, Today()) != date) std::abort();
    }
}

// A format writes at most kMaxFormattedBytes, or is refused with the text
// it was appended to left as it was.
void WritesABoundedText(std::string_view format) {
    std::string out = "kept";
    const auto& locale =
        vesk::formats::LocaleTable(format.size() % 2 != 0 ? vesk::formats::TimeLocaleId::Japanese
                                                          : vesk::formats::TimeLocaleId::C);
    try {
        vesk::formats::AppendFormattedDate(out, format, 2024y / January / 5, locale);
        if (out.size() - 4 > vesk::formats::kMaxFormattedBytes) std::abort();
    } catch (const japanese::CalendarError&) {
        if (out != "kept") std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Fields are separated by newlines.
    std::vector<std::string_view> fields;
    for (std::size_t at = 0; at <= input.size() && fields.size() < 4;) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        fields.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    try {
        ReadsBack(japanese::ParseDateText(fields[0], Today()));
    } catch (const japanese::CalendarError&) {
    }
    try {
        const japanese::Period period = japanese::ParsePeriod(fields[0]);
        japanese::AddPeriod(2024y / January / 31, period);
    } catch (const japanese::CalendarError&) {
    }
    try {
        japanese::ParseYearMonthText(fields[0]);
    } catch (const japanese::CalendarError&) {
    }
    try {
        japanese::ParseWeekend(fields[0]);
    } catch (const japanese::CalendarError&) {
    }
    try {
        japanese::ParseClosedDays(input);
    } catch (const japanese::CalendarError&) {
    }
    if (fields.size() > 2) WritesABoundedText(fields[2]);
    vesk::cli::PageOptions options;
    options.today = &Today;
    // The third field, when there is one, is a +FORMAT for the pages that
    // answer a date, in the Japanese words when it is of odd length; the
    // fourth's first byte moves a result that is no business day.
    if (fields.size() > 2) {
        options.format = std::string(fields[2]);
        if (fields[2].size() % 2 != 0) options.timeLocale = vesk::formats::TimeLocaleId::Japanese;
    }
    if (fields.size() > 3 && !fields[3].empty()) {
        options.adjust =
            fields[3][0] % 2 != 0 ? vesk::business::Adjust::Previous : vesk::business::Adjust::Next;
    }
    vesk::cli::PageAnswer answer;
    // Every page of the civil calendar, the almanac and the business dates,
    // with each count of fields the input has.
    for (const char* page :
         {"era", "holidays", "days", "add", "workdays", "workday", "age", "koyomi", "sekki",
          "kyureki", "zassetsu", "monthend", "due", "grade", "day", "fiscal", "yaku", "agetable",
          "nth", "rokuyo"}) {
        for (std::size_t count = 0; count <= fields.size(); ++count) {
            try {
                vesk::cli::RunPage(page, std::span(fields).first(count), count, options, answer);
            } catch (const japanese::CalendarError&) {
            } catch (const vesk::cli::UsageError&) {
            }
        }
    }
    return 0;
}
