#include "business/MonthEnd.h"

#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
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
    // 1 to 3 digits; false when there are none or more.
    bool number(unsigned& value) noexcept {
        value = 0;
        std::size_t count = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (++count > 3) return false;
            value = value * 10 + static_cast<unsigned>(text_[pos_++] - '0');
        }
        return count != 0;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// "N日", "月末" or "末日" (and "末" where `bareEnd`): a day, 0 for the end.
bool ReadDay(RuleReader& in, unsigned& dayNumber, bool bareEnd) {
    if (in.take("月末"sv) || in.take("末日"sv) || (bareEnd && in.take("末"sv))) {
        dayNumber = 0;
        return true;
    }
    return in.number(dayNumber) && dayNumber >= 1 && dayNumber <= 31 && in.take("日"sv);
}

bool ReadMonths(RuleReader& in, unsigned& months) {
    if (in.take("当月"sv)) return (months = 0, true);
    if (in.take("翌々月"sv) || in.take("翌翌月"sv)) return (months = 2, true);
    if (in.take("翌月"sv)) return (months = 1, true);
    if (!in.number(months) || months > 120) return false;
    for (std::string_view counter :
         {"ヶ月後"sv, "ケ月後"sv, "ヵ月後"sv, "カ月後"sv, "か月後"sv, "箇月後"sv}) {
        if (in.take(counter)) return true;
    }
    return false;
}

bool ReadJapaneseRule(std::string_view text, DueRule& rule) {
    RuleReader in(text);
    return ReadDay(in, rule.closingDay, false) && in.take("締め"sv) &&
           ReadMonths(in, rule.paymentMonths) && ReadDay(in, rule.paymentDay, true) &&
           in.take("払い"sv) && in.atEnd();
}

bool ReadAsciiDay(RuleReader& in, unsigned& dayNumber) {
    if (in.take("end"sv) || in.take("END"sv)) return (dayNumber = 0, true);
    return in.number(dayNumber) && dayNumber >= 1 && dayNumber <= 31;
}

bool ReadAsciiRule(std::string_view text, DueRule& rule) {
    RuleReader in(text);
    return ReadAsciiDay(in, rule.closingDay) && in.take("/"sv) && in.number(rule.paymentMonths) &&
           rule.paymentMonths <= 120 && in.take("/"sv) && ReadAsciiDay(in, rule.paymentDay) &&
           in.atEnd();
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
    DueRule rule;
    if (ReadJapaneseRule(compact, rule)) return rule;
    rule = DueRule{};
    if (ReadAsciiRule(compact, rule)) return rule;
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
    const year_month_day payment =
        DayOfMonth(year_month{paymentMonth.year(), paymentMonth.month()}, rule.paymentDay);
    return {closing, payment};
}

}  // namespace vesk::business
