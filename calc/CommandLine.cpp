#include "calc/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "batch/Batch.h"
#include "calc/ArgumentScanner.h"
#include "calc/Help.h"
#include "failures/Failures.h"
#include "formats/TimeLocale.h"
#include "japanese/CalendarError.h"
#include "json/Json.h"
#include "pages/ClosedDaysFile.h"
#include "pages/FailureMap.h"
#include "pages/KeyTable.h"
#include "pages/PageTable.h"
#include "textconv/ErrorText.h"
#include "textconv/MessageText.h"
#include "userlocale/DayAbbreviations.h"
#include "userlocale/NumberFormat.h"
#include "userlocale/SystemClock.h"
#include "userlocale/Translation.h"
#include "version/Version.h"

namespace vesk::cli {
namespace {

using namespace std::string_view_literals;

constexpr const char* kProgram = "vesk310-calc";

constexpr const char* kVersion =
    "vesk310-calc " VESK310_VERSION
    "\n"
    "Copyright (C) 2026 the VESK_310 developers\n"
    "License MIT: <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Writes to the output stream and keeps the first failure, with its errno.
class Output {
  public:
    explicit Output(std::FILE* stream) : stream_(stream) {}

    void Write(std::string_view text) {
        if (error_ != 0 || text.empty()) return;
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) Fail();
    }

    // Flushes; gives 0 when everything written has arrived, else the errno
    // of the first failure.
    int Finish() {
        errno = 0;
        if (error_ == 0 && (std::fflush(stream_) != 0 || std::ferror(stream_) != 0)) Fail();
        return error_;
    }

  private:
    void Fail() { error_ = errno != 0 ? errno : EIO; }

    std::FILE* stream_;
    int error_ = 0;
};

void WriteError(std::FILE* err, const std::string& text) {
    // Whatever the message quotes, no control character reaches the terminal.
    const std::string line = std::string(kProgram) + ": " + PrintableLine(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), err);
    std::fflush(err);
}

int Usage(std::FILE* err, const std::string& problem) {
    WriteError(err, problem);
    const std::string hint = TrFormat("Try '%s --help' for more information.", {kProgram}) + "\n";
    std::fwrite(hint.data(), 1, hint.size(), err);
    std::fflush(err);
    return kUsageExit;
}

// Ends a run that produced output: 0, or 1 with the write error.
int Finish(Output& out, std::FILE* err, int code) {
    if (const int error = out.Finish(); error != 0) {
        WriteError(err, TrFormat("write error: %s", {std::strerror(error)}));
        return kRefusedExit;
    }
    return code;
}

// Whether the request takes the option: every request the program's own
// and the key table's for every page; --batch its own; a page the keys its
// row names (the terminal calendar's only without --json) and --json.
bool Takes(const Arguments& arguments, std::string_view option) {
    if (option == "help" || option == "version" || option == "color") return true;
    if (option == "batch" || option == "threads") return arguments.Has("batch");
    const KeyRow* const key = FindOptionKey(option);
    if (key != nullptr && key->scope == KeyScope::kEveryPage) return true;
    if (arguments.Has("batch")) return false;
    if (key == nullptr) return true;  // --json
    const PageRow* const page = FindPage(*arguments.page);
    if (page == nullptr || !TakesKey(*page, key->name)) return false;
    return key->scope != KeyScope::kTerminal || !arguments.Has("json");
}

// Whether a page takes options of the terminal calendar, which --json does not.
bool TakesTerminalKeys(std::string_view name) {
    const PageRow* const page = FindPage(name);
    for (const KeyRow& key : Keys()) {
        if (key.scope == KeyScope::kTerminal && page != nullptr && TakesKey(*page, key.name))
            return true;
    }
    return false;
}

// Refuses the first option given that the request does not take.
void CheckOptions(const Arguments& arguments) {
    for (const std::string_view option : arguments.given) {
        if (Takes(arguments, option)) continue;
        if (arguments.Has("batch")) {
            throw UsageError{TrFormat("option '--%s' does not apply to %s", {option, "--batch"})};
        }
        const std::string page = BoundedText(*arguments.page);
        const bool json = arguments.Has("json") && TakesTerminalKeys(*arguments.page);
        const std::initializer_list<std::string_view> args = {option, page};
        if (option == "threads") {
            throw UsageError{
                json ? TrFormat("option '--%s' does not apply to %s with --json (only to --batch)",
                                args)
                     : TrFormat("option '--%s' does not apply to %s (only to --batch)", args)};
        }
        throw UsageError{json ? TrFormat("option '--%s' does not apply to %s with --json", args)
                              : TrFormat("option '--%s' does not apply to %s", args)};
    }
}

// The page options of the arguments, each key row applied in the order
// given; reads the --closed files.
PageOptions ReadPageOptions(const Arguments& arguments, TodayFunction today) {
    PageOptions options;
    options.today = today;
    for (const auto& [key, value] : arguments.keys) key->fromArgument(value, options);
    // A format's words: --format-locale's; for a person reading the terminal,
    // the locale's, as date's; for a program (--json, --batch), C's in every
    // locale.
    if (!arguments.Has("format-locale") && !arguments.Has("json") && !arguments.Has("batch")) {
        options.timeLocale = formats::LocaleFromEnvironment(
            [](const char* name) -> const char* { return std::getenv(name); });
    }
    return options;
}

// +FORMAT among the fields of a page that takes a format, as date takes it:
// the first argument that starts with "+" and holds a "%" (no period or
// number does) is the format, not a field. With --format too, there are two
// output formats, which is usage, as in date.
void TakeFormatField(const std::string& page, std::vector<std::string>& fields,
                     PageOptions& options) {
    const PageRow* const row = FindPage(page);
    if (row == nullptr || !TakesKey(*row, "format")) return;
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (field->starts_with('+') && field->find('%') != std::string::npos) {
            if (options.format)
                throw UsageError{Tr("multiple output formats specified: +FORMAT and --format")};
            FindOptionKey("format")->fromArgument(std::string_view(*field).substr(1), options);
            fields.erase(field);
            return;
        }
    }
}

// The --batch run: no page, and the options that every page takes.
int RunBatchMode(const Arguments& arguments, std::FILE* out, std::FILE* err) {
    if (arguments.page) {
        return Usage(err, TrFormat("--batch takes no page, but was given %s",
                                   {QuotedText(*arguments.page)}));
    }
    CheckOptions(arguments);
    const PageOptions options = ReadPageOptions(arguments, &LocalToday);
    if (options.separator) SetDecimalSeparator(*options.separator);
    std::fflush(out);
    BatchOptions batch;
    batch.threads = arguments.threads;
    return RunBatch(0, fileno(out), err, batch);
}

// The terminal calendar of the command line's calendar forms.
int RunTerminalCalendar(const Arguments& arguments, const std::vector<std::string>& fields,
                        const PageOptions& options, Output& output, std::FILE* out, std::FILE* err,
                        const CalculatorSystem& system) {
    const CalendarSheet sheet = ReadCalendarFields(fields, options.three, system.today);
    CalendarLook look;
    look.color = UseColor(arguments.color, system.isTerminal(out), std::getenv("NO_COLOR"));
    look.mondayFirst = options.monday || system.weekStartsOnMonday();
    look.koyomi = options.koyomi;
    look.rokuyo = options.rokuyo;
    look.weekNumbers = options.weekNumbers;
    look.holidays = system.holidays;
    output.Write(CalendarSheetText(sheet, look));
    return Finish(output, err, kAnsweredExit);
}

// A page's answer as one JSON line, with the exit code of the same request
// without --json.
int RunJsonPage(const std::string& page, std::vector<std::string> fields, PageOptions& options,
                Output& output, std::FILE* err, const CalculatorSystem& system) {
    // A month as the terminal calendar takes it (Y M): the dialog's grid of
    // its first day.
    if (page == "calendar" && fields.size() == 2) {
        try {
            const std::chrono::year_month month =
                ReadCalendarFields(fields, false, system.today).first;
            options.start = month / 1;
            // Typed into the dialog as read (２０２４ as 2024): its first day.
            fields = {std::to_string(static_cast<int>(month.year())),
                      std::to_string(static_cast<unsigned>(month.month())), "1"};
        } catch (const japanese::CalendarError& e) {
            std::string answer = "{\"ok\": false, \"error\": ";
            AppendQuoted(answer, Describe(e).errorClass);
            answer += ", \"message\": ";
            AppendQuoted(answer, e.message);
            answer += "}\n";
            output.Write(answer);
            return Finish(output, err, Describe(e).exitCode);
        }
    }
    // The grid starts from the day the fields name, so that the answer is
    // the same on every day, as the terminal calendar's.
    if (page == "calendar" && (fields.size() == 1 || fields.size() == 3)) {
        try {
            const CalendarSheet sheet = ReadCalendarFields(fields, false, system.today);
            if (!sheet.wholeYear) options.start = sheet.highlight;
        } catch (const japanese::CalendarError&) {
            // the page refuses the fields, or takes them by its own rules
        }
    }
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    const auto kept = std::span(views).first(std::min(views.size(), kMaxPageFields));
    std::string answer;
    const int code = AppendPageAnswer(answer, page, kept, views.size(), options);
    output.Write(answer);
    return Finish(output, err, code);
}

// A page's texts, a line each.
void RunPlainPage(const std::string& page, const std::vector<std::string>& fields,
                  const PageOptions& options, Output& output) {
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    const auto kept = std::span(views).first(std::min(views.size(), kMaxPageFields));
    PageAnswer answer;
    RunPage(page, kept, views.size(), options, answer);
    for (std::size_t i = 0; i < answer.TextCount(); ++i) {
        output.Write(answer.Text(i));
        output.Write("\n");
    }
}

// A page on the command line: the terminal calendar, the --json line, or the
// page's texts.
int RunPageMode(const Arguments& arguments, Output& output, std::FILE* out, std::FILE* err,
                const CalculatorSystem& system) {
    if (!arguments.page) return Usage(err, TrFormat("no page given: %s", {PageNames()}));
    const std::string& page = *arguments.page;
    if (FindPage(page) == nullptr)
        return Usage(err, TrFormat("unknown page %s", {QuotedText(page)}));
    CheckOptions(arguments);
    PageOptions options = ReadPageOptions(arguments, system.today);
    if (options.separator) SetDecimalSeparator(*options.separator);
    std::vector<std::string> fields = arguments.fields;
    if (page == "uptime" && fields.empty()) fields.push_back(std::to_string(SystemTickCount()));
    TakeFormatField(page, fields, options);
    const bool json = arguments.Has("json");
    if (page == "calendar" && !json)
        return RunTerminalCalendar(arguments, fields, options, output, out, err, system);
    if (json) return RunJsonPage(page, fields, options, output, err, system);
    RunPlainPage(page, fields, options, output);
    return Finish(output, err, kAnsweredExit);
}

// The messages in the user's language: the catalog installed beside the
// program (or the system's), else the one the program carries.
void UseMessagesOfTheUser(const CalculatorSystem& system) {
    BindMessageCatalog(system.localeDir);
    if (system.builtInCatalog == nullptr || InstalledCatalogFound()) return;
    const auto get = [](const char* name) -> const char* { return std::getenv(name); };
    if (MessagesLanguageIsJapanese(get)) UseMessageCatalog(system.builtInCatalog);
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                  const CalculatorSystem& system) {
    ReadNumberFormatFromLocale();
    ReadDayAbbreviations();
    if (system.localeDir != nullptr) UseMessagesOfTheUser(system);
    Output output(out);
    std::string failure;
    try {
        const Arguments arguments = ScanArguments(args);
        if (arguments.Has("help")) {
            output.Write(HelpText());
            return Finish(output, err, kAnsweredExit);
        }
        if (arguments.Has("version")) {
            output.Write(kVersion);
            return Finish(output, err, kAnsweredExit);
        }
        // Answers a program reads (--batch, --json) are the same in every locale.
        if (arguments.Has("batch") || arguments.Has("json")) UseEnglishMessages();
        if (arguments.Has("batch")) return RunBatchMode(arguments, out, err);
        return RunPageMode(arguments, output, out, err, system);
    } catch (const UsageError& e) {
        return Usage(err, e.message);
    } catch (const japanese::CalendarError& e) {
        failure = Describe(e).message;  // one line, as it stands
    } catch (const FileReadError& e) {
        WriteError(err, e.message);
        return kRefusedExit;
    } catch (const Exception& e) {
        failure = ShowFailureText(e.Message());
    } catch (const std::bad_alloc&) {
        failure = ShowFailureText(OutOfMemoryFailure().Message());
    }
    // What was written goes out before the failure is told.
    const int code = Finish(output, err, failure.empty() ? kAnsweredExit : kRefusedExit);
    if (!failure.empty()) WriteError(err, failure);
    return code;
}

}  // namespace vesk::cli
