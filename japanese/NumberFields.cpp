/*
 * Reads a signed whole number of business days from text that may use full-width characters,
 * folding it first and throwing CalendarError on anything that is not a complete int64.
 */
#include "japanese/NumberFields.h"

#include <charconv>
#include <string>

#include "japanese/CalendarError.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {

std::int64_t ParseBusinessDayCount(std::string_view text) {
    std::string folded;  // full-width digits and signs, as in dates and periods
    AppendFolded(folded, text);
    std::string_view digits = folded;
    // std::from_chars accepts a leading '-' but no '+', so a '+' is dropped here; a lone "+"
    // leaves the text empty and is refused.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Refuses empty text, a value outside int64 (result_out_of_range) and anything left after the
    // digits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        std::string quoted;
        AppendQuoted(quoted, text);
        throw CalendarError{TrFormat("%s is not a whole number of business days", {quoted})};
    }
    return value;
}

}  // namespace vesk::japanese
