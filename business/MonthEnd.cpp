#include "business/MonthEnd.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/KanjiNumerals.h"
#include "japanese/MonthRule.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::business {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;
using japanese::CalendarError;

[[noreturn]] void RefuseRule(std::string_view typed) {
    std::string quoted;
    japanese::AppendQuoted(quoted, typed);
    throw CalendarError{
        TrFormat("%s is not a payment rule (rules are written 月末締め翌月末払い, "
                 "20日締め翌月10日払い, 15日締め当月末払い, 10日締め3ヶ月後末払い, or "
                 "CLOSING/MONTHS/PAYMENT as end/1/end, 20/1/10)",
                 {quoted})};
}

// A rule whose parts are all there, with one of them out of range: the
// refusal names that part ("the closing day must be from 1 to 31 or 月末").
[[noreturn]] void RefusePart(std::string_view typed, const char* part) {
    std::string quoted;
    japanese::AppendQuoted(quoted, typed);
    throw CalendarError{TrFormat("%s is not a payment rule", {quoted}) + Tr(": ") + Tr(part)};
}

// The day of the month `day` names (0: its end), cut to the month's last day.
year_month_day DayOfMonth(year_month y, unsigned dayNumber) {
    const year_month_day_last last{y.year(), month_day_last{y.month()}};
    if (dayNumber == 0 || day{dayNumber} > last.day()) return year_month_day{last};
    return year_month_day{y.year(), y.month(), day{dayNumber}};
}

class RuleReader {
  public:
    explicit RuleReader(std::string_view text) noexcept : text_(text) {}
    bool atEnd() const noexcept { return pos_ == text_.size(); }
    bool take(std::string_view token) noexcept {
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    // The first of `tokens` the text goes on with.
    bool takeAny(std::initializer_list<std::string_view> tokens) noexcept {
        for (std::string_view token : tokens) {
            if (take(token)) return true;
        }
        return false;
    }
    // Decimal digits, held at 1000 once past it, which is enough to refuse
    // them; false when there are none.
    bool number(unsigned& value) noexcept {
        value = 0;
        std::size_t count = 0;
        for (; pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; ++count)
            value = std::min(value * 10 + static_cast<unsigned>(text_[pos_++] - '0'), 1000u);
        return count != 0;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// What reading one part of a rule found.
enum class Part { kRead, kMissing, kOutOfRange };

// "N日", "月末", "末日" or "末": a day, 0 for the end.
Part ReadDay(RuleReader& in, unsigned& dayNumber) {
    if (in.takeAny({"月末"sv, "末日"sv, "末"sv})) return (dayNumber = 0, Part::kRead);
    if (!in.number(dayNumber) || !in.take("日"sv)) return Part::kMissing;
    return dayNumber >= 1 && dayNumber <= 31 ? Part::kRead : Part::kOutOfRange;
}

Part ReadMonths(RuleReader& in, unsigned& months) {
    if (in.take("当月"sv)) return (months = 0, Part::kRead);
    if (in.takeAny({"翌々月"sv, "翌翌月"sv})) return (months = 2, Part::kRead);
    if (in.take("翌月"sv)) return (months = 1, Part::kRead);
    if (!in.number(months) ||
        !in.takeAny({"ヶ月後"sv, "ケ月後"sv, "ヵ月後"sv, "カ月後"sv, "か月後"sv, "箇月後"sv}))
        return Part::kMissing;
    return months <= kMaxPaymentMonths ? Part::kRead : Part::kOutOfRange;
}

// The rule as contracts write it: 締め also as 締 or 〆, 払い also as 払,
// 支払い or 支払. A part out of range is refused by name once the rest of
// the rule reads.
bool ReadJapaneseRule(std::string_view text, std::string_view typed, DueRule& rule) {
    RuleReader in(text);
    const Part closing = ReadDay(in, rule.closingDay);
    if (closing == Part::kMissing || !in.takeAny({"締め"sv, "締"sv, "〆め"sv, "〆"sv}))
        return false;
    const Part months = ReadMonths(in, rule.paymentMonths);
    if (months == Part::kMissing) return false;
    const Part payment = ReadDay(in, rule.paymentDay);
    if (payment == Part::kMissing || !in.takeAny({"支払い"sv, "支払"sv, "払い"sv, "払"sv}) ||
        !in.atEnd())
        return false;
    if (closing == Part::kOutOfRange)
        RefusePart(typed, "the closing day must be from 1 to 31 or 月末");
    if (months == Part::kOutOfRange)
        RefusePart(typed, "the payment must come from 0 to 120 months after the closing month");
    if (payment == Part::kOutOfRange)
        RefusePart(typed, "the payment day must be from 1 to 31 or 月末");
    return true;
}

Part ReadAsciiDay(RuleReader& in, unsigned& dayNumber) {
    if (in.takeAny({"end"sv, "END"sv})) return (dayNumber = 0, Part::kRead);
    if (!in.number(dayNumber)) return Part::kMissing;
    return dayNumber >= 1 && dayNumber <= 31 ? Part::kRead : Part::kOutOfRange;
}

bool ReadAsciiRule(std::string_view text, std::string_view typed, DueRule& rule) {
    RuleReader in(text);
    const Part closing = ReadAsciiDay(in, rule.closingDay);
    if (closing == Part::kMissing || !in.take("/"sv) || !in.number(rule.paymentMonths) ||
        !in.take("/"sv))
        return false;
    const Part payment = ReadAsciiDay(in, rule.paymentDay);
    if (payment == Part::kMissing || !in.atEnd()) return false;
    if (closing == Part::kOutOfRange)
        RefusePart(typed, "the closing day must be from 1 to 31 or end");
    if (rule.paymentMonths > kMaxPaymentMonths)
        RefusePart(typed, "the payment must come from 0 to 120 months after the closing month");
    if (payment == Part::kOutOfRange)
        RefusePart(typed, "the payment day must be from 1 to 31 or end");
    return true;
}

}  // namespace

year_month_day MonthEnd(year_month_day date, std::int64_t months) {
    const auto moved =
        japanese::AddMonths(year_month_day{date.year(), date.month(), day{1}}, months);
    if (!moved || !japanese::InDateRange(*moved)) {
        throw CalendarError{Tr("the month end lies outside 0001-01-01 to 9999-12-31")};
    }
    return year_month_day{year_month_day_last{moved->year(), month_day_last{moved->month()}}};
}

DueRule ParseDueRule(std::string_view typed) {
    std::string folded;
    japanese::AppendFolded(folded, typed);
    std::string compact;
    for (char c : folded) {
        if (c != ' ' && c != '\t') compact += c;
    }
    std::string digits;  // 二十日締め翌月十日払い: 20日締め翌月10日払い
    if (!japanese::AppendKanjiAsDigits(compact, digits)) RefuseRule(typed);
    DueRule rule;
    if (ReadJapaneseRule(digits, typed, rule)) return rule;
    rule = DueRule{};
    if (ReadAsciiRule(digits, typed, rule)) return rule;
    RefuseRule(typed);
}

DueDates DueDatesOf(year_month_day date, const DueRule& rule) {
    japanese::RequireDateRange(date);
    const year_month thisMonth{date.year(), date.month()};
    year_month_day closing = DayOfMonth(thisMonth, rule.closingDay);
    if (closing < date) {
        // The closing day of this month has passed: the next month's.
        if (thisMonth == year{9999} / December) MonthEnd(date, 1);  // raises
        closing = DayOfMonth(thisMonth + months{1}, rule.closingDay);
    }
    const year_month_day paymentMonth = MonthEnd(closing, rule.paymentMonths);
    DueDates due{closing, DayOfMonth(year_month{paymentMonth.year(), paymentMonth.month()},
                                     rule.paymentDay)};
    if (due.payment < closing) {
        // 20日締め当月10日払い: an invoice is paid after it is closed, so the
        // payment goes to the next month, where it falls after the closing.
        const year_month_day next = MonthEnd(closing, 1);  // raises past 9999-12
        due.payment = DayOfMonth(year_month{next.year(), next.month()}, rule.paymentDay);
        due.paymentMoved = true;
    }
    return due;
}

std::vector<DueDates> DueCalendar(year_month_day date, const DueRule& rule, std::size_t count) {
    std::vector<DueDates> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            date = year_month_day{sys_days{rows.back().closing} + days{1}};
            japanese::RequireDateRange(date);  // a closing on 9999-12-31 has no next
        }
        rows.push_back(DueDatesOf(date, rule));
    }
    return rows;
}

std::string DueRuleText(const DueRule& rule) {
    const auto day = [](unsigned d) { return d == 0 ? std::string("end") : std::to_string(d); };
    return day(rule.closingDay) + '/' + std::to_string(rule.paymentMonths) + '/' +
           day(rule.paymentDay);
}

}  // namespace vesk::business
