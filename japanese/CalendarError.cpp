#include "japanese/CalendarError.h"

#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {

void AppendQuoted(std::string& out, std::string_view text) { AppendQuotedText(out, text); }

std::string NotADate(std::string_view text) {
    std::string quoted;
    AppendQuoted(quoted, text);
    return TrFormat("%s is not a date", {quoted});
}

}  // namespace vesk::japanese
