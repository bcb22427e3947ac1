#include <gtest/gtest.h>

#include <string>

#include "japanese/CalendarError.h"
#include "japanese/YearMonthText.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;

// "2019" for a year, "2019-05" for a month, "none", or the refusal.
std::string Read(std::string_view text) {
    try {
        const std::optional<YearMonthText> read = ParseYearMonthText(text);
        if (!read) return "none";
        std::string out = std::to_string(int{read->year});
        if (read->month)
            out +=
                (unsigned{*read->month} < 10 ? "-0" : "-") + std::to_string(unsigned{*read->month});
        return out;
    } catch (const CalendarError& error) {
        return error.message;
    }
}

// The eras' first and last days are those of their decrees: 明治 as the
// Gregorian calendar from 明治6年1月1日 (1873-01-01) to 1912-07-29, 大正 from
// 1912-07-30, 昭和 from 1926-12-25, 平成 from 1989-01-08, 令和 from 2019-05-01.
TEST(YearMonthText, YearsAndMonthsOfBothCalendars) {
    const struct {
        const char* text;
        const char* read;
    } rows[] = {
        // Gregorian years and months
        {"2024", "2024"},
        {"2024年", "2024"},
        {"２０２４年", "2024"},
        {"2024-01", "2024-01"},
        {"2024/1", "2024-01"},
        {"2024.12", "2024-12"},
        {"2024年2月", "2024-02"},
        {"二〇二四年二月", "2024-02"},
        // 和暦 years, by name, character and initial
        {"令和6年", "2024"},
        {"令和六年", "2024"},
        {"R6", "2024"},
        {"r6", "2024"},
        {"令6年", "2024"},
        {"令和元年", "2019"},
        // A year an era ended in, by either era
        {"平成31年", "2019"},
        {"平成元年", "1989"},
        {"昭和64年", "1989"},
        {"昭和元年", "1926"},
        {"大正15年", "1926"},
        {"大正元年", "1912"},
        {"明治45年", "1912"},
        {"明治6年", "1873"},
        // 和暦 months
        {"令和6年1月", "2024-01"},
        {"R6.1", "2024-01"},
        {"H31/4", "2019-04"},
        {"令和元年5月", "2019-05"},
        {"昭和64年1月", "1989-01"},
        {"平成元年1月", "1989-01"},
        // Not a year or month: the caller's to read
        {"24", "none"},
        {"2024/1/5", "none"},
        {"20240105", "none"},
        {"令和6年1月5日", "none"},
        {"abc", "none"},
        {"", "none"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Read(row.text), row.read);
    }
}

TEST(YearMonthText, EraYearsAndMonthsWithoutADayAreRefused) {
    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {"平成32年", "'平成32年' is not a year: 平成 ended with 平成31年4月30日 (2019-04-30)"},
        {"昭和65年", "'昭和65年' is not a year: 昭和 ended with 昭和64年1月7日 (1989-01-07)"},
        {"大正16年", "'大正16年' is not a year: 大正 ended with 大正15年12月24日 (1926-12-24)"},
        {"明治46年", "'明治46年' is not a year: 明治 ended with 明治45年7月29日 (1912-07-29)"},
        {"明治5年", "'明治5年' is not a year: 和暦 dates begin on 明治6年1月1日 (1873-01-01)"},
        {"令和0年", "'令和0年' is not a year: era years start at 1 (元年)"},
        {"令和元年4月", "'令和元年4月' is not a month: 令和 began on 令和元年5月1日 (2019-05-01)"},
        {"平成31年5月",
         "'平成31年5月' is not a month: 平成 ended with 平成31年4月30日 (2019-04-30)"},
        {"2024年13月", "'2024年13月' is not a month: there is no month 13"},
        {"R6.0", "'R6.0' is not a month: there is no month 0"},
        {"0000", "'0000' is not a year: years run from 1 to 9999"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(Read(row.text).starts_with(row.message)) << Read(row.text);
    }
}

}  // namespace
}  // namespace vesk::japanese
