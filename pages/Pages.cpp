/*
 * Implements PageAnswer's text handling and the small field readers the pages share. A PageAnswer
 * either collects its texts in a vector or writes them into a JSON buffer through its stage as
 * quoted array elements. AddText opens a text, EndText closes and escapes it, and TextRoom with
 * Collect copies a fixed-room text. The field readers return a value or throw CalendarError.
 */
#include "pages/Pages.h"

#include <charconv>

#include "japanese/CalendarError.h"
#include "japanese/DateText.h"
#include "japanese/YearMonthText.h"
#include "json/Json.h"
#include "pages/PageTable.h"
#include "textconv/MessageText.h"
#include "userlocale/SystemClock.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;
using Fields = std::span<const std::string_view>;

// TextRoom asks the stage for kTextRoom plus four bytes (", \"" before, "\"" after), so the stage
// must hold that much.
static_assert(PageAnswer::kTextRoom + 4 <= JsonStage::kSize);

}  // namespace

std::string& PageAnswer::AddText() {
    if (json_ != nullptr) {
        // A text left open must get its escapes and closing quote before the next comma is staged.
        EndText();
        if (count_++ == 0) {
            stage_.Add("\"");
        } else {
            stage_.Add(", \"");
        }
        std::string& json = stage_.Out();
        // EndText escapes only from here on, so the JSON already in the buffer is left untouched.
        textStart_ = json.size();
        open_ = true;
        return json;
    }
    // texts_ only grows, and its strings are reused across calls with their capacity kept.
    if (count_ == texts_.size()) texts_.emplace_back();
    std::string& text = texts_[count_++];
    text.clear();
    return text;
}

void PageAnswer::EndText() {
    if (!open_) return;
    open_ = false;
    // Escapes unless the texts are known plain, and always for a text added unchecked.
    if (!plain_ || unchecked_) EscapeTail(*json_, textStart_);
    unchecked_ = false;
    stage_.Add("\"");
}

void PageAnswer::Collect(const char* end) {
    if (count_ == texts_.size()) texts_.emplace_back();
    // In collect mode TextRoom handed out the stage's scratch, so the text runs from there to
    // `end`.
    const char* const text = stage_.Scratch();
    texts_[count_++].assign(text, static_cast<std::size_t>(end - text));
}

void PageAnswer::Trim() {
    constexpr std::size_t kKept = 4096;
    for (std::string& text : texts_) {
        if (text.capacity() > kKept) std::string().swap(text);
    }
    if (values_.capacity() > kKept) std::string().swap(values_);
}

std::uint32_t ParseTickCount(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // For example, "12a" leaves ptr short of end, and "4294967296" gives result_out_of_range.
    if (text.empty() || error != std::errc() || ptr != end) {
        // A field text the page takes but refuses, as a year outside the
        // holiday table: exit status 1, not a usage error.
        throw japanese::CalendarError{
            Tr("the tick count must be a whole number of milliseconds from 0 to 4294967295")};
    }
    return value;
}

std::string BoundedText(std::string_view text) { return PrintableText(text); }

std::chrono::year_month_day PageDate(std::string_view text, const PageOptions& options) {
    return japanese::ParseDateText(text, options.today);
}

int PageYear(std::string_view text) {
    const std::optional<japanese::YearMonthText> read = japanese::ParseYearMonthText(text);
    // A year with a month, such as "2024年1月", is refused like any other non-year.
    if (!read || read->month) {
        throw japanese::CalendarError{
            TrFormat("%s is not a year (write it as 2024)", {QuotedText(text)})};
    }
    return int{read->year};
}

void RefusePage(std::string_view name, const PageRow* row, std::size_t count) {
    if (row == nullptr) throw UsageError{TrFormat("unknown page %s", {QuotedText(name)})};
    throw UsageError{FieldCountMessage(*row, count)};
}

void RunPage(std::string_view page, Fields fields, std::size_t count, const PageOptions& options,
             PageAnswer& answer) {
    RunPageRow(FindPage(page), page, fields, count, options, answer);
}

std::vector<std::string> RunPage(std::string_view page, const std::vector<std::string>& fields) {
    std::vector<std::string_view> views(fields.begin(), fields.end());
    PageAnswer answer;
    // Only the first kMaxPageFields views are passed, but the full count lets the row refuse a
    // wrong number of fields.
    RunPage(page, std::span(views).first(std::min(views.size(), kMaxPageFields)), views.size(),
            PageOptions{}, answer);
    return answer.Texts();
}

}  // namespace vesk::cli
