#pragma once
// Month ends (EOMONTH) and the closing-and-payment rules of invoices
// (締め日と支払日): 月末締め翌月末払い, 20日締め翌月10日払い, ...

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::business {

// The last day of the month `months` months after `date`'s month (negative:
// before it). Raises japanese::CalendarError when that month lies outside
// 0001-01 to 9999-12.
std::chrono::year_month_day MonthEnd(std::chrono::year_month_day date, std::int64_t months);

// The most months a payment may come after its closing month.
inline constexpr unsigned kMaxPaymentMonths = 120;

// A closing-and-payment rule. A day of 0 stands for the month's end.
struct DueRule {
    unsigned closingDay = 0;     // [0, 31]
    unsigned paymentMonths = 0;  // months after the closing date's month, [0, 120]
    unsigned paymentDay = 0;     // [0, 31]
    friend bool operator==(const DueRule&, const DueRule&) = default;
};

// A rule as people write it, full-width forms folded, blanks ignored and
// kanji numerals read (二十日, 十日: KanjiNumerals.h):
//   (N日|月末|末日|末)(締め|締|〆め|〆)(当月|翌月|翌々月|Nヶ月後)(N日|月末|末日|末)(払い|払|支払い|支払)
// (ヶ also as ケ, ヵ, カ, か or 箇), or its ASCII form
//   CLOSING/MONTHS/PAYMENT
// where CLOSING and PAYMENT are a day 1-31 or "end" and MONTHS is 0-120:
// "end/1/end" is 月末締め翌月末払い, "20/1/10" is 20日締め翌月10日払い.
// Raises japanese::CalendarError that quotes the text: for a rule of the
// right shape with a day or month count out of range, naming that part
// ("the closing day must be from 1 to 31 or 月末"); else showing both forms.
DueRule ParseDueRule(std::string_view text);

struct DueDates {
    std::chrono::year_month_day closing;
    std::chrono::year_month_day payment;
    // The rule's payment day fell before the closing date in the closing
    // month (20日締め当月10日払い) and was moved to the next month.
    bool paymentMoved = false;
};

// The closing date of a transaction on `date` (the first closing day on or
// after it; a closing day past a month's end is that month's last day) and
// its payment date (the payment day of the month `paymentMonths` after the
// closing date's month, the month's last day where the day is past it). A
// payment day before the closing date in the same month moves to the next
// month, as invoices are paid in practice: 20日締め当月10日払い closes on 1月20日
// and pays on 2月10日.
// Raises japanese::CalendarError when a date would pass 9999-12-31.
DueDates DueDatesOf(std::chrono::year_month_day date, const DueRule& rule);

// A payment calendar: the `count` closing dates from the first on or after
// `date` (each the first closing day after the one before it), each with
// its payment date as DueDatesOf gives it. Raises japanese::CalendarError
// when a date would pass 9999-12-31.
std::vector<DueDates> DueCalendar(std::chrono::year_month_day date, const DueRule& rule,
                                  std::size_t count);

// The rule in its ASCII form, "20/1/10" or "end/1/end". Raises nothing but
// for memory.
std::string DueRuleText(const DueRule& rule);

}  // namespace vesk::business
