#pragma once
// The pages the calculator computes, by name, shared by the command line and
// the batch mode: the dialog's pages (weekday, span, after, uptime, calendar)
// with the dialog's own arithmetic, and the pages of the Japanese civil
// calendar (era, holidays, days, add, workdays, workday, age) on the Gregorian
// calendar.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "business/Adjust.h"
#include "business/Yakudoshi.h"
#include "formats/TimeLocale.h"
#include "json/Json.h"
#include "userlocale/SystemClock.h"

namespace vesk::cli {

// A request that the calculator cannot take: unknown page, wrong number of
// fields, a malformed tick count. Not one of the program's own failures.
struct UsageError {
    std::string message;
};

// The most fields any page takes (span: two dates of three fields).
inline constexpr std::size_t kMaxPageFields = 6;

// Today's date for "today", "yesterday", "tomorrow", the calendar's start and
// the age's default day.
using TodayFunction = std::chrono::sys_days (*)();
// The local clock's date: vesk::LocalToday (userlocale/SystemClock.h).
using vesk::LocalToday;

// What the pages take beside their fields: the batch keys and the command
// line's options, one field for each row of the key table (KeyTable.h).
struct PageOptions {
    bool inclusive = false;  // days: the first day counts too
    bool yearEnd = false;    // workdays, workday: 29 December to 3 January closed
    std::vector<std::chrono::sys_days> closed;  // workdays, workday: closed days of one's own
    // workdays, workday: the weekdays that are no business days, Sunday first.
    std::array<bool, 7> weekend = {true, false, false, false, false, false, true};
    // calendar: the date the grid starts from; today when absent.
    std::optional<std::chrono::year_month_day> start;
    // Every page: the decimal separator of the request; the run's when absent.
    std::optional<char> separator;
    // The terminal calendar: -3, -m, -w.
    bool three = false, monday = false, weekNumbers = false, koyomi = false;
    bool rokuyo = false;  // the terminal calendar's 六曜 rows alone (--rokuyo)
    TodayFunction today = &LocalToday;
    // add, monthend, due: a result that is no business day moves (--adjust).
    business::Adjust adjust = business::Adjust::None;
    // age: the age whose day is asked for (--reach N).
    std::optional<std::int64_t> reach;
    // due: how many closing dates to list (--count N); 1 answers as without it.
    std::size_t count = 1;
    // The pages that answer a date: +FORMAT without the "+", and the locale
    // whose words it writes (LC_ALL, LC_TIME, LANG).
    std::optional<std::string> format;
    formats::TimeLocaleId timeLocale = formats::TimeLocaleId::C;
    // holidays: the list as an iCalendar or a CSV file (--ics, --csv).
    enum class DayExport : unsigned char { None, ICalendar, Csv } dayExport = DayExport::None;
    // fiscal, day: the month the fiscal year begins in (--fiscal-start), [1, 12].
    unsigned fiscalStart = 4;
    // yaku: the one sex answered (--sex); both when absent.
    std::optional<business::Sex> sex;
    // agetable: the first and last birth years of the rows (--from, --to).
    std::optional<int> fromYear, toYear;
    // rokuyo: the 六曜 listed (--only), one bit each by almanac::RokuyoIndex; all six when 0.
    unsigned onlyRokuyo = 0;
};

// A page's answer: its texts in display order and its machine-readable values.
// Kept from call to call, so that its buffers stay and a page allocates
// nothing in the common case. The texts are collected in the answer, or
// written into a JSON buffer as the quoted, comma-separated elements of an
// array, after a text given before them and followed by the values (see
// Values and Finish); such texts must be well-formed UTF-8. Short pieces are
// gathered in a stage of the answer's own and go into the buffer together.
class PageAnswer {
  public:
    // Collects the texts (nullptr), or writes them into `json` after
    // `before`, until the next call; `plain` when they are known to need no
    // escapes. Clears the answer.
    void WriteTextsTo(std::string* json, bool plain = false, std::string_view before = {}) {
        json_ = json;
        plain_ = plain;
        stage_.Reset(json);
        if (!before.empty()) stage_.Add(before);
        Clear();
    }
    // Clears the texts and values, but not what is staged for the buffer.
    void Clear() {
        count_ = 0;
        open_ = valuesOpen_ = unchecked_ = false;
        values_.clear();
    }
    // A new, empty text after the others, to be appended to (and only that:
    // the buffer may hold the answer's JSON before it).
    std::string& AddText();
    // The same for a text that may need escapes where the answer's texts are
    // known to need none (a formatted date: %n, %t).
    std::string& AddUncheckedText() {
        std::string& text = AddText();
        unchecked_ = json_ != nullptr;
        return text;
    }
    // A new text of at most kTextRoom bytes, written at the place returned
    // and ended by EndTextAt with its end: for a text that needs no escapes
    // in JSON (no quotes, backslashes or controls; well-formed UTF-8).
    static constexpr std::size_t kTextRoom = 512;
    char* TextRoom() {
        if (json_ == nullptr) return stage_.Scratch();
        if (open_) EndText();
        char* p = stage_.Room(kTextRoom + 4);  // ", \"" before, "\"" after
        if (count_ != 0) {
            *p++ = ',';
            *p++ = ' ';
        }
        *p++ = '"';
        return p;
    }
    void EndTextAt(char* end) {
        if (json_ == nullptr) return Collect(end);
        ++count_;
        *end++ = '"';
        stage_.Wrote(end);
    }
    // Whether the texts go into the buffer as they are, so that field texts
    // may be written with TextRoom.
    bool TextsAsTheyAre() const { return json_ == nullptr || plain_; }
    std::size_t TextCount() const { return count_; }
    // The collected texts.
    const std::string& Text(std::size_t i) const { return texts_[i]; }
    std::vector<std::string> Texts() const {
        return {texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(count_)};
    }
    // The writer of the members of "values", called once, after the last
    // text: into the JSON buffer, after the texts' array, as
    // `], "values": {members`, or into the answer.
    JsonMembers Values() {
        if (json_ == nullptr) return JsonMembers(values_);
        if (open_) EndText();
        stage_.Add("], \"values\": {");
        valuesOpen_ = true;
        return JsonMembers(stage_);
    }
    // The collected members of "values" as JSON text, without the braces;
    // empty when the page gives none.
    const std::string& ValuesText() const { return values_; }
    // Ends what was written into the JSON buffer: the texts' array, the
    // values' object when there are values, and then `after` (a short text).
    void Finish(std::string_view after = {}) {
        if (json_ == nullptr) return;
        if (open_) EndText();
        stage_.Add(valuesOpen_ ? "}" : "]");
        if (!after.empty()) stage_.Add(after);
        stage_.Flush();
    }
    // Drops buffers that a huge request left large.
    void Trim();

  private:
    void EndText();
    void Collect(const char* end);

    std::vector<std::string> texts_;
    std::size_t count_ = 0;
    std::string values_;
    std::string* json_ = nullptr;
    std::size_t textStart_ = 0;  // where the open text starts in json_
    bool open_ = false;          // a text is being written into json_
    bool valuesOpen_ = false;    // the values are being written into json_
    bool plain_ = false;
    bool unchecked_ = false;  // the open text is escaped even when plain_
    JsonStage stage_;
};

// Computes `page` from its field texts (the first kMaxPageFields of
// `fieldCount`) and options into `answer`, which it clears first: the
// function of its row in the page table (PageTable.h), for a field count
// that the row takes.
//
// The dialog's pages take their fields as the dialog does, or a date in one
// field for three (weekday DATE, span DATE DATE, after DATE N, calendar DATE):
// "2024-01-05", "2024/1/5", "20240105", "令和6年1月5日", "R6.1.5", "today", ...;
// such a date must exist in the Gregorian calendar.
//
// Raises UsageError for an unknown page or a wrong number of fields;
// japanese::CalendarError, one line that quotes the text, for a text that is
// no date, period, year or number of days where one is wanted and for
// whatever else the civil calendar refuses (a date outside its range); the
// dialog pages' own failures (EConvertError, EOverflow) come unchanged. A calendar failure leaves
// the grid's rows as the failure left them in `answer`'s texts; every other failure leaves no text.
void RunPage(std::string_view page, std::span<const std::string_view> fields,
             std::size_t fieldCount, const PageOptions& options, PageAnswer& answer);

// The same, for tests and one-off callers: the texts alone.
std::vector<std::string> RunPage(std::string_view page, const std::vector<std::string>& fields);

// A text printable and bounded (PrintableText, textconv/MessageText.h), as a
// message shows it where it gives its own quotes; a message that quotes a
// typed text uses QuotedText (ibid.).
std::string BoundedText(std::string_view text);

// A date field of a page in any form the date reader takes; the clock is read
// only for the words that name a day from today. Raises
// japanese::CalendarError as the reader does.
std::chrono::year_month_day PageDate(std::string_view text, const PageOptions& options);

// A year field of a page: four digits, or a year as YearMonthText.h reads it
// ("2024年", "令和6年", "R6", "平成31年"), full-width too. Raises
// japanese::CalendarError for anything else, a month included ("'x' is not a
// year (write it as 2024)"), and for an era year that does not exist.
int PageYear(std::string_view text);

// The tick count of the uptime page: a decimal text of 0 to 4294967295.
// Raises japanese::CalendarError for anything else (a refused field text).
std::uint32_t ParseTickCount(std::string_view text);

}  // namespace vesk::cli
