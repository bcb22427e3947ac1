/*
 * Hands quoting to AppendQuotedText and builds from it the opening of each refusal of a date text.
 */
#include "japanese/CalendarError.h"

#include "textconv/MessageText.h"

namespace vesk::japanese {

void AppendQuoted(std::string& out, std::string_view text) { AppendQuotedText(out, text); }

std::string NotADate(std::string_view text) {
    std::string message;
    AppendQuoted(message, text);
    message += " is not a date";
    return message;
}

}  // namespace vesk::japanese
