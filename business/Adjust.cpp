/*
 * Turns typed adjustment words into an Adjust, names one back, and moves a date onto a business
 * day under the given rules, leaving all day counting to NthBusinessDay.
 */
#include "business/Adjust.h"

#include "japanese/WidthFold.h"

namespace vesk::business {

using namespace std::chrono;
using namespace std::string_view_literals;

std::optional<Adjust> ParseAdjust(std::string_view typed) noexcept {
    // Width folding and trimming come first, so padded or full-width input such as " ＮＥＸＴ "
    // matches the English words in any case; the Japanese words must match exactly once folded.
    const japanese::FoldedText folded(typed);
    const std::string_view text = japanese::TrimBlanks(folded.view());
    if (japanese::EqualsIgnoringCase(text, "prev"sv) || text == "前営業日"sv)
        return Adjust::Previous;
    if (japanese::EqualsIgnoringCase(text, "next"sv) || text == "翌営業日"sv) return Adjust::Next;
    return std::nullopt;
}

std::string_view AdjustName(Adjust adjust) noexcept {
    switch (adjust) {
        case Adjust::Previous:
            return "prev"sv;
        case Adjust::Next:
            return "next"sv;
        case Adjust::None:
            break;
    }
    // None, and any value outside the enum, give an empty view.
    return {};
}

year_month_day AdjustDate(const japanese::BusinessRules& rules, year_month_day date,
                          Adjust adjust) {
    if (adjust == Adjust::None) return date;
    // NthBusinessDay with 0 gives the day itself or the next business day.
    if (adjust == Adjust::Next) return japanese::NthBusinessDay(rules, date, 0);
    // Previous has no zero-offset form: a business day stays as it is, and any other day steps
    // back one business day with -1.
    if (japanese::IsBusinessDay(rules, sys_days{date})) return date;
    return japanese::NthBusinessDay(rules, date, -1);
}

}  // namespace vesk::business
