/*
 * Turns dates and numbers into the text that messages show. Dates are written as ISO text padded
 * with zeros. Integers go through the numeric decimal writers into stack buffers of kIntegerRoom
 * bytes. Month and day are written with 月 and 日, and weekday and month names are looked up by
 * index. RequireDateRange refuses a date that InDateRange rejects, and tells a date that does not
 * exist from one outside the range.
 */
#include "japanese/CivilDate.h"

#include <array>

#include "japanese/CalendarError.h"
#include "numeric/Decimal.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

// Indexed by c_encoding, so 日 is Sunday.
constexpr std::array<std::string_view, 7> kWeekdayNames = {"日", "月", "火", "水",
                                                           "木", "金", "土"};
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// At least `width` digits, zeros in front.
void AppendPadded(std::string& out, std::int64_t value, std::int64_t width) {
    // Example: 7 at width 4 passes powers 10, 100 and 1000, adding three zeros for "0007"; 12 at
    // width 2 adds none. Negative values get no zeros.
    for (std::int64_t power = 10; --width > 0; power *= 10) {
        if (value >= 0 && value < power) out += '0';
    }
    AppendInteger(out, value);
}

}  // namespace

void RequireDateRange(std::chrono::year_month_day date) {
    if (InDateRange(date)) return;
    // A date that is not ok() gets the plain refusal, not the range message.
    throw CalendarError{TrFormat(
        date.ok() ? "%s lies outside the dates this calculator takes (0001-01-01 to 9999-12-31)"
                  : "%s is not a date",
        {IsoDate(date)})};
}

void AppendIsoDate(std::string& out, std::chrono::year_month_day date) {
    AppendPadded(out, static_cast<int>(date.year()), 4);
    out += '-';
    AppendPadded(out, static_cast<unsigned>(date.month()), 2);
    out += '-';
    AppendPadded(out, static_cast<unsigned>(date.day()), 2);
}

std::string IsoDate(std::chrono::year_month_day date) {
    std::string text;
    AppendIsoDate(text, date);
    return text;
}

char* WriteUnsigned(char* p, std::uint64_t value) noexcept { return WriteDecimal(p, value); }

char* WriteInteger(char* p, std::int64_t value) noexcept { return WriteSignedDecimal(p, value); }

void AppendUnsigned(std::string& out, std::uint64_t value) {
    char text[kIntegerRoom];
    out.append(text, static_cast<std::size_t>(WriteUnsigned(text, value) - text));
}

void AppendInteger(std::string& out, std::int64_t value) {
    char text[kIntegerRoom];
    out.append(text, static_cast<std::size_t>(WriteInteger(text, value) - text));
}

void AppendMonthDay(std::string& out, unsigned month, unsigned day) {
    // Room for two numbers and the two kanji, which take three bytes each in UTF-8.
    char text[2 * kIntegerRoom + 6];
    char* p = WriteUnsigned(text, month);
    for (const char c : std::string_view("月")) *p++ = c;
    p = WriteUnsigned(p, day);
    for (const char c : std::string_view("日")) *p++ = c;
    out.append(text, static_cast<std::size_t>(p - text));
}

std::string_view WeekdayName(std::chrono::weekday weekday) noexcept {
    // The % 7 keeps the index inside the table even for a weekday that is not ok().
    return kWeekdayNames[weekday.c_encoding() % 7];
}

std::string_view EnglishMonthName(std::chrono::month month) noexcept {
    return month.ok() ? kMonthNames[static_cast<unsigned>(month) - 1] : std::string_view{};
}

}  // namespace vesk::japanese
