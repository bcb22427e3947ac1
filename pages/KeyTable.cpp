/*
 * Defines the table of option keys that the command-line scanner and the batch reader share, with
 * two setters per key: one reads a command-line value, the other reads the raw text of a checked
 * JSON value, and both write a field of PageOptions. Every setter either writes its field or
 * throws. A value of the wrong kind or out of range becomes a UsageError through Refuse, while
 * texts handed to the calendar's parsers may raise what those parsers raise. Setters run once per
 * given key, so a later call overwrites an earlier field, except for the closed days, which are
 * appended. Keys() and the two Find functions are the only way from outside this file to the rows.
 */
#include "pages/KeyTable.h"

#include <array>
#include <charconv>

#include "almanac/RokuyoList.h"
#include "business/Adjust.h"
#include "formats/TimeLocale.h"
#include "japanese/BusinessDays.h"
#include "japanese/CalendarError.h"
#include "japanese/DateText.h"
#include "japanese/WidthFold.h"
#include "json/CheckedJson.h"
#include "pages/ClosedDaysFile.h"
#include "pages/Separator.h"
#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using namespace std::string_view_literals;

// Every refusal of a value goes through here, so it maps to exit code 2 and class "usage"
// (FailureMap.h). Because of [[noreturn]], callers can use the optional after a failed check
// without an else.
[[noreturn]] void Refuse(std::string message) { throw UsageError{std::move(message)}; }

// A batch key's string value, unescaped; none for a value of another kind.
std::optional<std::string> JsonString(std::string_view value) {
    // Anything but a JSON string (a number, true, an array) yields none, and each caller turns
    // that into its own usage message. The string's escapes are undone into a fresh std::string.
    if (!IsJsonString(value)) return std::nullopt;
    std::string text;
    UnescapeChecked(value.data(), text);
    return text;
}

// Flags: given on the command line, true or false in a batch line.
template <bool PageOptions::*Field>
void SetFlag(std::string_view, PageOptions& options) {
    // A command-line flag carries no value, so its presence alone turns the field on. ReadFlag is
    // the batch form.
    options.*Field = true;
}

template <bool PageOptions::*Field>
void ReadFlag(std::string_view value, const KeyRow& key, PageOptions& options) {
    // The value is raw JSON text, so after the boolean check it is exactly true or false. A 1 or a
    // quoted "true" is refused, and the message names the row's batch key.
    if (!IsJsonBoolean(value)) Refuse("\"" + std::string(key.json) + "\" must be true or false");
    options.*Field = value == "true"sv;
}

// The decimal separator: checked by the scanner's own rule on the command
// line, by the batch format's in a line.
void SeparatorArgument(std::string_view value, PageOptions& options) {
    // The whole command-line value goes to IsUsableSeparator, and only its first byte is kept.
    if (!IsUsableSeparator(value)) {
        Refuse(
            TrFormat("--decimal-separator takes one printable ASCII character other than a "
                     "digit, a sign, a blank, e, E, $, x or X, not %s",
                     {QuotedText(value)}));
    }
    options.separator = value[0];
}

void SeparatorJson(std::string_view value, const KeyRow&, PageOptions& options) {
    const std::optional<std::string> text = JsonString(value);
    // The length check runs first, so a text such as "ab" gets the message about one byte rather
    // than the one about the character's kind. The check is made on the unescaped text.
    if (!text || text->size() != 1) Refuse("\"separator\" must be a string of one byte");
    if (!IsUsableSeparator(*text)) {
        Refuse(
            "\"separator\" must be a printable ASCII character other than a digit, a sign, a "
            "blank, e, E, $, x or X");
    }
    options.separator = (*text)[0];
}

// The closed days: every file given counts; in a batch line, ISO dates.
void ClosedArgument(std::string_view path, PageOptions& options) {
    // Each --closed reads its own file in turn. Days are appended, not assigned, so --closed a
    // --closed b keeps both files' dates, duplicates included, in the order read.
    const std::vector<std::chrono::sys_days> days =
        ReadClosedDaysFile(std::string(path), options.today);
    options.closed.insert(options.closed.end(), days.begin(), days.end());  // the pages sort them
}

// Calls `each` with every string of a batch key's array of strings, or
// refuses the value with `problem`.
template <typename Each>
void ForEachString(std::string_view value, const char* problem, Each&& each) {
    // A first pass checks that the value is an array whose every element is a string. A mixed
    // array such as ["2025-01-01", 3] is therefore refused before `each` sees any element. An
    // empty array passes, and `each` is never called.
    bool strings = IsJsonArray(value);
    if (strings)
        ForEachElement(value, [&](std::string_view e) { strings = strings && IsJsonString(e); });
    if (!strings) Refuse(problem);
    // One buffer is reused for every element, so the view passed to `each` is valid only during
    // that call, and `each` must copy anything it keeps. A throw from `each` stops the walk with
    // the earlier elements already applied.
    std::string text;
    ForEachElement(value, [&](std::string_view element) {
        text.clear();
        UnescapeChecked(element.data(), text);
        each(std::string_view(text));
    });
}

void ClosedJson(std::string_view value, const KeyRow&, PageOptions& options) {
    ForEachString(value, "\"closed\" must be an array of dates", [&](std::string_view text) {
        // Each string must be an ISO date. What ParseIsoDateText raises for a text it refuses is
        // not caught here, so a bad date answers with exit 1 rather than usage.
        options.closed.push_back(std::chrono::sys_days{japanese::ParseIsoDateText(text)});
    });
}

// The weekend: the last list given on the command line; in a batch line,
// every day that one of the array's lists names.
void WeekendArgument(std::string_view list, PageOptions& options) {
    try {
        options.weekend = japanese::ParseWeekend(list);
    } catch (const japanese::CalendarError& error) {
        Refuse(error.message);  // an option's value, not a field's: usage
    }
}

void WeekendJson(std::string_view value, const KeyRow&, PageOptions& options) {
    // The array starts with no day off, so an empty array means no weekend at all. Each list's
    // days are OR-ed in, so ["sat", "sun"] and ["sat,sun"] give the same seven flags.
    std::array<bool, 7> weekend{};
    ForEachString(value, "\"weekend\" must be an array of day names", [&](std::string_view names) {
        // Unlike WeekendArgument, this does not turn a CalendarError from ParseWeekend into a
        // UsageError, so a bad day name in a batch line keeps the calendar's class.
        const std::array<bool, 7> days = japanese::ParseWeekend(names);
        for (std::size_t i = 0; i < days.size(); ++i) weekend[i] = weekend[i] || days[i];
    });
    options.weekend = weekend;
}

// The calendar's start: [year, month, day], a valid date.
void StartJson(std::string_view value, const KeyRow&, PageOptions& options) {
    using namespace std::chrono;
    const char* problem =
        "\"start\" must be a date [year, month, day] from [1, 1, 1] to [9999, 12, 31]";
    // Only the first three numbers are stored, but every element is counted. [2025, 1, 1, 1] is
    // therefore refused by the count instead of writing past parts.
    std::int64_t parts[3] = {};
    std::size_t count = 0;
    bool whole = IsJsonArray(value);
    if (whole) {
        ForEachElement(value, [&](std::string_view element) {
            // A number token starts with '-' or a digit. Anything else (a string, true, null, a
            // nested array) fails without calling WholeNumber, and one such element clears `whole`
            // for the rest of the walk.
            const char c = element.front();
            const auto number =
                c == '-' || (c >= '0' && c <= '9') ? WholeNumber(element) : std::nullopt;
            whole = whole && number.has_value();
            if (count < 3) parts[count] = number.value_or(0);
            ++count;
        });
    }
    if (!whole || count != 3) Refuse(problem);
    const auto [y, m, d] = parts;
    // The ranges are checked on the 64-bit values before any cast, so a month of -1 cannot wrap to
    // a huge unsigned. A day up to 31 still lets [2023, 2, 30] through to ok().
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) Refuse(problem);
    const year_month_day date{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    // ok() refuses days past the month's end: [2024, 2, 29] passes, while [2023, 2, 29] is refused
    // with the same message as every other bad start.
    if (!date.ok()) Refuse(problem);
    options.start = date;
}

// --adjust prev|next (前営業日, 翌営業日).
void AdjustArgument(std::string_view value, PageOptions& options) {
    const std::optional<business::Adjust> adjust = business::ParseAdjust(value);
    if (!adjust) {
        Refuse(TrFormat("--adjust takes prev or next (前営業日, 翌営業日), not %s",
                        {QuotedText(value)}));
    }
    options.adjust = *adjust;
}

void AdjustJson(std::string_view value, const KeyRow&, PageOptions& options) {
    const std::optional<std::string> text = JsonString(value);
    // The batch text goes to the same parser as the command line, so the two accept the same
    // spellings. A value that is not a string never reaches the parser.
    const std::optional<business::Adjust> adjust =
        text ? business::ParseAdjust(*text) : std::nullopt;
    if (!adjust) Refuse("\"adjust\" must be \"prev\" or \"next\"");
    options.adjust = *adjust;
}

// An option's whole number from `low` to `high`, in ASCII or full-width
// digits (６５); none for anything else.
std::optional<std::int64_t> ArgumentNumber(std::string_view value, std::int64_t low,
                                           std::int64_t high) {
    std::string folded;
    // Full-width digits are folded to ASCII first, so ６５ reads as 65. from_chars must then consume
    // every byte, so any byte left after the digits refuses the value. A leading + is refused
    // because from_chars takes none.
    japanese::AppendFolded(folded, value);
    std::int64_t number = 0;
    // A value beyond int64 gives result_out_of_range and an empty one gives invalid_argument. Both
    // end as none, as does a number outside [low, high].
    const auto [end, error] = std::from_chars(folded.data(), folded.data() + folded.size(), number);
    if (error != std::errc() || end != folded.data() + folded.size() || number < low ||
        number > high) {
        return std::nullopt;
    }
    return number;
}

// A batch key's whole number from `low` to `high`; none for anything else.
std::optional<std::int64_t> JsonNumber(std::string_view value, std::int64_t low,
                                       std::int64_t high) {
    // The first byte decides. A quoted "12", true or an array is refused without being parsed, so
    // a batch number must be a bare JSON number.
    const char c = value.front();
    const std::optional<std::int64_t> number =
        c == '-' || (c >= '0' && c <= '9') ? WholeNumber(value) : std::nullopt;
    if (!number || *number < low || *number > high) return std::nullopt;
    return number;
}

// --reach N: an age of 1 to 9998.
void ReachArgument(std::string_view value, PageOptions& options) {
    // The optional is stored before the check, so a refused value leaves reach empty rather than
    // holding an earlier --reach. The throw ends the request either way.
    options.reach = ArgumentNumber(value, 1, 9998);
    if (!options.reach)
        Refuse(TrFormat("--reach takes an age from 1 to 9998, not %s", {QuotedText(value)}));
}

// --count N: 1 to 1200 closing dates (a hundred years of monthly ones).
constexpr std::int64_t kMaxCount = 1200;

// The messages of CountArgument and CountJson spell 1200 as text, so changing kMaxCount means
// editing them too.
void CountArgument(std::string_view value, PageOptions& options) {
    const std::optional<std::int64_t> count = ArgumentNumber(value, 1, kMaxCount);
    if (!count)
        Refuse(TrFormat("--count takes a number from 1 to 1200, not %s", {QuotedText(value)}));
    // The range check makes the cast to size_t exact.
    options.count = static_cast<std::size_t>(*count);
}

void CountJson(std::string_view value, const KeyRow&, PageOptions& options) {
    const std::optional<std::int64_t> count = JsonNumber(value, 1, kMaxCount);
    if (!count) Refuse("\"count\" must be a number from 1 to 1200");
    options.count = static_cast<std::size_t>(*count);
}

void ReachJson(std::string_view value, const KeyRow&, PageOptions& options) {
    options.reach = JsonNumber(value, 1, 9998);
    if (!options.reach) Refuse("\"reach\" must be an age from 1 to 9998");
}

// The format; its words are those of --format-locale, else on the command
// line without --json the process's locale's (calc/CommandLine.cpp), else C's.
void FormatArgument(std::string_view value, PageOptions& options) {
    // Any text is taken, including the empty one, and a later --format replaces an earlier one.
    options.format = std::string(value);
}

void FormatJson(std::string_view value, const KeyRow&, PageOptions& options) {
    std::optional<std::string> text = JsonString(value);
    if (!text) Refuse("\"format\" must be a string (a FORMAT without the +)");
    options.format = std::move(text);
}

// --format-locale C|ja_JP: the locale whose words a format writes.
void FormatLocaleArgument(std::string_view value, PageOptions& options) {
    // TimeLocaleNamed decides which spellings are accepted. Both messages list the aliases by
    // hand, so they must stay in step with it.
    const std::optional<formats::TimeLocaleId> id = formats::TimeLocaleNamed(value);
    if (!id) {
        Refuse(
            TrFormat("--format-locale takes C or ja_JP (also POSIX, C.UTF-8, ja, "
                     "ja_JP.UTF-8), not %s",
                     {QuotedText(value)}));
    }
    options.timeLocale = *id;
}

void FormatLocaleJson(std::string_view value, const KeyRow&, PageOptions& options) {
    const std::optional<std::string> text = JsonString(value);
    const std::optional<formats::TimeLocaleId> id =
        text ? formats::TimeLocaleNamed(*text) : std::nullopt;
    if (!id) {
        Refuse(
            "\"formatLocale\" must be \"C\" or \"ja_JP\" (also \"POSIX\", \"C.UTF-8\", \"ja\", "
            "\"ja_JP.UTF-8\")");
    }
    options.timeLocale = *id;
}

// --ics and --csv: one of them; both at once are two output formats.
// --fiscal-start M: the month the fiscal year begins in, 1 to 12.
void FiscalStartArgument(std::string_view value, PageOptions& options) {
    const std::optional<std::int64_t> month = ArgumentNumber(value, 1, 12);
    if (!month) {
        Refuse(TrFormat("--fiscal-start takes a month from 1 to 12, not %s", {QuotedText(value)}));
    }
    // After the 1 to 12 check, the cast to unsigned is exact.
    options.fiscalStart = static_cast<unsigned>(*month);
}

void FiscalStartJson(std::string_view value, const KeyRow&, PageOptions& options) {
    const std::optional<std::int64_t> month = JsonNumber(value, 1, 12);
    if (!month) Refuse("\"fiscalStart\" must be a month from 1 to 12");
    options.fiscalStart = static_cast<unsigned>(*month);
}

// --sex m|f (also 男, 女): the one sex whose 厄年 the yaku page gives.
std::optional<business::Sex> SexOf(std::string_view text) {
    // The ASCII letter and the kanji are compared as exact bytes, so "M" or "male" yield none.
    if (text == "m"sv || text == "男"sv) return business::Sex::Male;
    if (text == "f"sv || text == "女"sv) return business::Sex::Female;
    return std::nullopt;
}

void SexArgument(std::string_view value, PageOptions& options) {
    const std::optional<business::Sex> sex = SexOf(value);
    if (!sex) Refuse(TrFormat("--sex takes m or f (男, 女), not %s", {QuotedText(value)}));
    // options.sex holds a single value, so a later --sex replaces the earlier one.
    options.sex = sex;
}

void SexJson(std::string_view value, const KeyRow&, PageOptions& options) {
    const std::optional<std::string> text = JsonString(value);
    const std::optional<business::Sex> sex = text ? SexOf(*text) : std::nullopt;
    if (!sex) Refuse("\"sex\" must be \"m\" or \"f\"");
    options.sex = sex;
}

// --from YEAR, --to YEAR: a year from 1 to 9999.
template <std::optional<int> PageOptions::*Field>
void YearArgument(std::string_view value, PageOptions& options) {
    // One template serves both --from and --to, with the field pointer choosing fromYear or toYear
    // at compile time. The message names both options because it is shared.
    const std::optional<std::int64_t> year = ArgumentNumber(value, 1, 9999);
    if (!year) {
        Refuse(TrFormat("--from and --to take a year from 1 to 9999, not %s", {QuotedText(value)}));
    }
    options.*Field = static_cast<int>(*year);
}

template <std::optional<int> PageOptions::*Field>
void YearJson(std::string_view value, const KeyRow& key, PageOptions& options) {
    const std::optional<std::int64_t> year = JsonNumber(value, 1, 9999);
    // The batch message names the key actually read, taken from the row passed in.
    if (!year) Refuse("\"" + std::string(key.json) + "\" must be a year from 1 to 9999");
    options.*Field = static_cast<int>(*year);
}

// --only 大安,友引: the 六曜 the rokuyo page lists; in a batch line, an array
// of such lists.
void OnlyArgument(std::string_view list, PageOptions& options) {
    // The names become a bit set of 六曜, and each --only replaces the set rather than adding to it.
    options.onlyRokuyo = almanac::ParseRokuyoNames(list);
}

void OnlyJson(std::string_view value, const KeyRow&, PageOptions& options) {
    // Each element's bit set is OR-ed in, so ["大安", "友引"] equals ["大安,友引"]. An empty array leaves
    // wanted at 0 and is refused with the same message.
    unsigned wanted = 0;
    ForEachString(value, "\"only\" must be an array of 六曜 names",
                  [&](std::string_view names) { wanted |= almanac::ParseRokuyoNames(names); });
    if (wanted == 0) Refuse("\"only\" must be an array of 六曜 names");
    options.onlyRokuyo = wanted;
}

template <PageOptions::DayExport Export>
void SetExport(std::string_view, PageOptions& options) {
    // Repeating the same format (--csv --csv) is allowed; only the other format after one is set
    // is refused. In this file, this is the only setter of dayExport.
    if (options.dayExport != PageOptions::DayExport::None && options.dayExport != Export)
        Refuse(Tr("multiple output formats specified: --ics and --csv"));
    options.dayExport = Export;
}

// A row's pointer columns match its names. A null fromArgument goes with an empty option (start,
// batch lines only), and a null fromJson goes with an empty batch key (three, monday, ics, ...:
// the command line only). The row order is the order in which a batch line's keys are checked.
constexpr KeyRow kKeys[] = {
    // name, option, short, batch key, value, batch value, scope, help,
    // from the command line, from a batch line
    {"separator", "decimal-separator", 0, "separator", "C", "C", KeyScope::kEveryPage,
     "use C as the decimal separator instead of the locale's (also with --batch): one printable "
     "ASCII character, not a digit, sign, blank, e, E, $, x or X",
     SeparatorArgument, SeparatorJson},
    {"start", "", 0, "start", "", "[Y, M, D]", KeyScope::kPage,
     "the date the dialog's grid starts from (default: today)", nullptr, StartJson},
    {"inclusive", "inclusive", 0, "inclusive", "", "true|false", KeyScope::kPage,
     "count the first day too", SetFlag<&PageOptions::inclusive>,
     ReadFlag<&PageOptions::inclusive>},
    {"yearEnd", "year-end", 0, "yearEnd", "", "true|false", KeyScope::kPage,
     "29 December to 3 January are closed", SetFlag<&PageOptions::yearEnd>,
     ReadFlag<&PageOptions::yearEnd>},
    {"closed", "closed", 0, "closed", "FILE", "[DATE, ...]", KeyScope::kPage,
     "the closed days in FILE, one date a line, \"#\" to the line's end a comment", ClosedArgument,
     ClosedJson},
    {"weekend", "weekend", 0, "weekend", "LIST", "[LIST, ...]", KeyScope::kPage,
     "the days off each week, as sat,sun (the default), fri, 土,日 or \"\" (none)", WeekendArgument,
     WeekendJson},
    {"three", "three", '3', "", "", "", KeyScope::kTerminal, "the months before and after too",
     SetFlag<&PageOptions::three>, nullptr},
    {"monday", "monday", 'm', "", "", "", KeyScope::kTerminal,
     "weeks from Monday (default: as the locale says, else from Sunday)",
     SetFlag<&PageOptions::monday>, nullptr},
    {"week-numbers", "week-numbers", 'w', "", "", "", KeyScope::kTerminal, "ISO week numbers",
     SetFlag<&PageOptions::weekNumbers>, nullptr},
    {"koyomi", "koyomi", 0, "", "", "", KeyScope::kTerminal,
     "each day's 六曜, and the month's 節気 and 雑節 under it (1873-2100)",
     SetFlag<&PageOptions::koyomi>, nullptr},
    {"rokuyo", "rokuyo", 0, "", "", "", KeyScope::kTerminal,
     "each day's 六曜 under it, as --koyomi without the 節気 and 雑節 (1873-2100)",
     SetFlag<&PageOptions::rokuyo>, nullptr},
    {"adjust", "adjust", 0, "adjust", "prev|next", "\"prev\"|\"next\"", KeyScope::kPage,
     "a result that is no business day moves to the one before or after it (also 前営業日, "
     "翌営業日)",
     AdjustArgument, AdjustJson},
    {"reach", "reach", 0, "reach", "N", "N", KeyScope::kPage, "the day one reaches the age N",
     ReachArgument, ReachJson},
    {"format", "format", 0, "format", "FORMAT", "\"FORMAT\"", KeyScope::kPage,
     "the date as date +FORMAT writes it (also +FORMAT as a field)", FormatArgument, FormatJson},
    {"formatLocale", "format-locale", 0, "formatLocale", "LOCALE", "\"LOCALE\"", KeyScope::kPage,
     "the words of FORMAT: C or ja_JP (default: C with --json and --batch, else the locale's)",
     FormatLocaleArgument, FormatLocaleJson},
    {"count", "count", 0, "count", "N", "N", KeyScope::kPage,
     "the N closing dates from DATE on, each with its payment date", CountArgument, CountJson},
    {"ics", "ics", 0, "", "", "", KeyScope::kTerminal, "the days as an iCalendar file (RFC 5545)",
     SetExport<PageOptions::DayExport::ICalendar>, nullptr},
    {"csv", "csv", 0, "", "", "", KeyScope::kTerminal, "the days as a CSV file with a header",
     SetExport<PageOptions::DayExport::Csv>, nullptr},
    {"fiscalStart", "fiscal-start", 0, "fiscalStart", "M", "M", KeyScope::kPage,
     "the fiscal year begins in month M, 1 to 12 (default 4: the 年度 from April); another "
     "month names the year by the month it ends in, as 2025年3月期",
     FiscalStartArgument, FiscalStartJson},
    {"sex", "sex", 0, "sex", "m|f", "\"m\"|\"f\"", KeyScope::kPage,
     "only the 厄年 of men (m, 男) or of women (f, 女)", SexArgument, SexJson},
    {"from", "from", 0, "from", "YEAR", "YEAR", KeyScope::kPage,
     "the rows from the birth year YEAR", YearArgument<&PageOptions::fromYear>,
     YearJson<&PageOptions::fromYear>},
    {"to", "to", 0, "to", "YEAR", "YEAR", KeyScope::kPage, "the rows up to the birth year YEAR",
     YearArgument<&PageOptions::toYear>, YearJson<&PageOptions::toYear>},
    {"only", "only", 0, "only", "NAMES", "[NAMES, ...]", KeyScope::kPage,
     "only the days of these 六曜, as 大安 or 大安,友引", OnlyArgument, OnlyJson},
};

}  // namespace

std::span<const KeyRow> Keys() noexcept { return kKeys; }

// This is a linear scan over the rows. Rows with an empty batch key are skipped, so an empty name
// never finds a command-line-only row.
const KeyRow* FindJsonKey(std::string_view json) noexcept {
    for (const KeyRow& key : kKeys) {
        if (!key.json.empty() && key.json == json) return &key;
    }
    return nullptr;
}

// Rows with an empty option are skipped, so start is found only through FindJsonKey.
const KeyRow* FindOptionKey(std::string_view option) noexcept {
    for (const KeyRow& key : kKeys) {
        if (!key.option.empty() && key.option == option) return &key;
    }
    return nullptr;
}

}  // namespace vesk::cli
