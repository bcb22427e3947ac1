// The command-line calculator and its batch format, as outside tools use them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/Batch.h"
#include "calc/ArgumentScanner.h"
#include "calc/CommandLine.h"
#include "japanese/CalendarError.h"
#include "pages/ClosedDaysFile.h"
#include "pages/KeyTable.h"
#include "pages/PageTable.h"
#include "termcal/DisplayWidth.h"
#include "userlocale/NumberFormat.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;

// Reads a temporary stream back from its start, so a caller can fetch everything a run wrote once
// the run has finished. The loop below ends when fread returns 0, which happens both at end of
// file and on a read error.
std::string ReadAll(std::FILE* file) {
    // Writing leaves the position at the end, so without the rewind fread would start there and
    // return nothing.
    std::rewind(file);
    std::string text;
    char chunk[4096];
    // Appends in chunks of up to 4096 bytes until fread returns 0. n is declared in the loop
    // header and set inside the condition, so each pass appends exactly the bytes just read.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    return text;
}

// What one run left behind: its exit code and the whole text it wrote to standard output and to
// standard error.
struct Outcome {
    int code;
    std::string out, err;
};

// The clock and the terminal of the runs below.
sys_days theToday = sys_days{2024y / February / 15};
// Read through the isTerminal hook of every system that TestSystem builds. A test that sets it
// clears it again right after its run, so other runs see no terminal and write no colour escapes.
bool onTerminal = false;

// Builds the hooks a run consults instead of the machine: the clock returns theToday, the terminal
// check returns onTerminal, weeks do not start on Monday and no month has holidays. The lambdas
// read the globals when called, not when built, so a later change to theToday or onTerminal still
// reaches a system built earlier.
CalculatorSystem TestSystem() {
    CalculatorSystem system;
    system.today = [] { return theToday; };
    system.isTerminal = [](std::FILE*) { return onTerminal; };
    system.weekStartsOnMonday = [] { return false; };
    // Every year and month gets an empty list, so the terminal calendar carries no holiday marks.
    // Sheet uses this same hook, so its expected text matches.
    system.holidays = [](int, unsigned) { return std::vector<MonthHoliday>{}; };
    return system;
}

// Runs the calculator once with two fresh temporary files as its output and error streams, then
// returns the exit code and both texts. The default argument builds a new TestSystem on each call,
// so the current values of theToday and onTerminal apply.
Outcome Calculate(const std::vector<std::string>& args,
                  const CalculatorSystem& system = TestSystem()) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // RunCalculator runs first and the streams are read only afterwards. A braced initializer
    // evaluates its elements in order, and the two empty strings are replaced below.
    Outcome run{RunCalculator(args, out, err, system), "", ""};
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    std::fclose(out);
    std::fclose(err);
    // The decimal separator is process-wide state that --decimal-separator changes during a run.
    // Putting it back to '.' after every run keeps one row's separator, such as ',', out of the
    // next run.
    SetDecimalSeparator('.');
    return run;
}

// Runs with the clock set to the given day and then puts the previous day back, so tests that pin
// a date leave the default of 2024-02-15 for the rest.
Outcome CalculateOn(sys_days today, const std::vector<std::string>& args) {
    const sys_days kept = theToday;
    theToday = today;
    Outcome run = Calculate(args);
    theToday = kept;
    return run;
}

// Written after every usage message on standard error. ExpectRuns splits it off the end of the
// stream, and BadUsageExitsTwo requires it on a line of its own.
const std::string kHint = "Try 'vesk310-calc --help' for more information.\n";
// Standard output of the weekday page for 2001-01-01. The rows that name that date in other forms
// (dashes, slashes, eight digits, a Japanese era) expect exactly this line.
const std::string kWeekday = "  2001年1月1日は（月）曜日です。\n";

// A row of a table of runs: the arguments, the exit code and the two
// streams, each exact, or only its beginning when it ends in "...". A usage
// error's hint is added to `err` unless that is empty.
struct Run {
    // Shown by SCOPED_TRACE, so a failing row can be told apart from the others in the table.
    const char* name;
    std::vector<std::string> args;
    int code;
    // Compared through Expect, so an empty string here requires that nothing at all was written.
    std::string out;
    std::string err;
};

// Compares the texts exactly, or only as a prefix when the expected text ends in three dots. For
// example, "Usage: vesk310-calc ..." accepts any help that starts with "Usage: vesk310-calc ". A
// text that really ends in "..." can therefore only be matched as a prefix.
void Expect(const std::string& actual, const std::string& expected) {
    if (expected.ends_with("...")) {
        // The prefix is the expected text without its last three characters; the actual text is
        // printed when it does not match.
        EXPECT_TRUE(actual.starts_with(expected.substr(0, expected.size() - 3))) << actual;
    } else {
        EXPECT_EQ(actual, expected);
    }
}

// Runs each row with the default test system and checks the exit code, standard output and
// standard error. A failure names the row through the trace.
void ExpectRuns(std::initializer_list<Run> runs) {
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const Outcome run = Calculate(r.args);
        EXPECT_EQ(run.code, r.code);
        Expect(run.out, r.out);
        // The hint is split off only for usage errors (exit 2) whose row gives a message. Rows
        // with exit 0 or 1, or with an empty err, compare the whole stream, so an empty err means
        // nothing was written.
        if (r.code == 2 && !r.err.empty()) {
            // Cuts kHint's length off the end and compares what is left with the row's message.
            // std::min keeps the cut from going below zero when the stream is shorter than the
            // hint. Example: "vesk310-calc: unknown page 'moon'\n" followed by the hint leaves
            // just that first line.
            Expect(run.err.substr(0, run.err.size() - std::min(run.err.size(), kHint.size())),
                   r.err);
            // The cut above removes as many bytes as the hint has, whatever they are; this check
            // confirms that those bytes really were the hint.
            EXPECT_TRUE(run.err.ends_with(kHint)) << run.err;
        } else {
            Expect(run.err, r.err);
        }
    }
}

// A page's texts go to standard output one per line, with nothing on standard error.
TEST(Calculator, PrintsThePageTextsOneALine) {
    EXPECT_EQ(Calculate({"weekday", "2001", "1", "1"}).out, kWeekday);
    // A year of -400 still gets an answer, with nothing between the weekday brackets.
    EXPECT_EQ(Calculate({"weekday", "-400", "3", "1"}).out, "  -400年3月1日は（）曜日です。\n");
    EXPECT_EQ(Calculate({"span", "2001", "1", "1", "2001", "12", "31"}).out,
              "(１)から(２)までの日数は  364日です。\n およそ  1年  0ヶ月...です。\n");
    EXPECT_EQ(Calculate({"after", "2001", "1", "1", "270"}).out, "  2001年 9月 28日です。\n");
    // 3723999 ms is 3723 s plus 999 ms, which is 1 hour, 2 minutes and 3 seconds; the leftover
    // milliseconds do not show.
    EXPECT_EQ(Calculate({"uptime", "3723999"}).out, "1時間 2分 3秒 \n");
    // Without a tick count the test does not fix the number, so only the exit code and the shape
    // of the text are checked.
    const Outcome now = Calculate({"uptime"});
    EXPECT_EQ(now.code, 0);
    EXPECT_NE(now.out.find("時間 "), std::string::npos);
    // With ',' as the separator, "0,5" is half a day, and the resulting day prints with a comma as
    // 1,5.
    EXPECT_EQ(Calculate({"--decimal-separator", ",", "after", "2001", "1", "1", "0,5"}).out,
              "  2001年 1月 1,5日です。\n");
}

// A page's own failure writes only to standard error and exits with 1. The message ends in a full
// stop and no usage hint follows it.
TEST(Calculator, FailuresPrintTheBoxTextAndExitOne) {
    const Outcome bad = Calculate({"weekday", "abc", "1", "1"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "vesk310-calc: 'abc' は数値ではありません.\n");
    // The first field, 1e400, is too large for a double, and the overflow is what gets reported
    // rather than the later field "x".
    EXPECT_EQ(Calculate({"span", "1e400", "1", "1", "x", "1", "1"}).err,
              "vesk310-calc: 浮動小数点数のオーバーフロー.\n");
}

// One rule: what a field holds is refused with 1, whichever page reads it;
// only the request's shape (page, options, count of fields) is usage, 2.
TEST(Calculator, RefusedFieldTextsExitOneWithoutTheHint) {
    // Each case has a known page and a field count that page takes, but a field value it refuses.
    // The values include a negative or over-large tick count, a tick count with a trailing blank,
    // a year or text the holidays page refuses, a month 13 and a 30 February.
    const std::vector<std::vector<std::string>> cases = {
        {"uptime", "-1"},           {"uptime", "4294967296"}, {"uptime", "12 "},
        {"holidays", "2100"},       {"holidays", "abc"},      {"workday", "2024-01-01", "x"},
        {"calendar", "2024", "13"}, {"era", "2024-02-30"},
    };
    for (const auto& args : cases) {
        const Outcome run = Calculate(args);
        // Every case has at least two arguments, so args[1] exists.
        EXPECT_EQ(run.code, 1) << args[0] << " " << args[1];
        EXPECT_TRUE(run.err.starts_with("vesk310-calc: ")) << run.err;
        // A refused value is no usage error, so no hint may follow the message.
        EXPECT_FALSE(run.err.ends_with(kHint)) << run.err;
    }
    // 4294967296 is one more than the largest tick count allowed, which the message gives as
    // 4294967295.
    EXPECT_EQ(Calculate({"uptime", "4294967296"}).err,
              "vesk310-calc: the tick count must be a whole number of milliseconds from 0 to "
              "4294967295\n");
}

// Anything wrong with the request's shape exits with 2, writing one message line and then the hint
// on standard error. This covers a missing or unknown page, a wrong field count, an unknown
// option, a bad option value and two output formats at once.
TEST(Calculator, BadUsageExitsTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"nope"},
        {"weekday", "1", "1"},
        {"span", "1"},
        {"--decimal-separator"},
        {"--decimal-separator", "ab", "weekday", "1", "1", "1"},
        {"--frobnicate"},
        {"--batch", "weekday"},
        {"weekday", "2001", "1", "1", "--frobnicate"},
        // separators that could be read as part of a number, or are no character
        {"--decimal-separator", "e", "after", "2001", "1", "1", "1e5"},
        {"--decimal-separator", "5", "--batch"},
        {"--decimal-separator", "-", "--batch"},
        {"--decimal-separator", " ", "--batch"},
        {"--decimal-separator", std::string(1, '\0'), "--batch"},
        {"--decimal-separator", "\xC3", "--batch"},
        // an option's value of the wrong kind, whichever option
        {"workdays", "2024-01-01", "2024-01-05", "--weekend", "xyz"},
        {"workdays", "2024-01-01", "2024-01-05", "--weekend", "sat,sun,mon,tue,wed,thu,fri"},
        {"add", "2024-01-01", "1d", "--adjust", "sideways"},
        {"age", "1960-04-01", "--reach", "x"},
        {"day", "2024-01-05", "+%A", "--format-locale", "de_DE"},
        {"--threads", "0", "--batch"},
        {"--color=sometimes", "calendar"},
        // two output formats at once, as in date
        {"monthend", "2024-01-05", "+%F", "--format", "%D"},
        {"monthend", "2024-01-05", "--format", "%D", "+%F"},
        {"holidays", "2025", "--ics", "--csv"},
        {"sekki", "2025", "--csv", "--ics"},
    };
    // An empty argument list is one of the cases, so the trace prints an empty name for it.
    for (const auto& args : cases) {
        const Outcome run = Calculate(args);
        EXPECT_EQ(run.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(run.err.starts_with("vesk310-calc: ")) << run.err;
        // Prefixing "\n" makes sure the hint starts a line of its own, after a message that ended
        // in a line break.
        EXPECT_TRUE(run.err.ends_with("\n" + kHint)) << run.err;
    }
    // Help needs no page, so a run with only --help succeeds while an empty argument list does
    // not.
    EXPECT_EQ(Calculate({"--help"}).code, 0);
}

TEST(Calculator, OptionsAndFieldsFromTheArgumentList) {
    // Every row runs with the test clock at 2024-02-15, which the "today" and "tomorrow" rows
    // depend on. Before the page, anything starting with a dash is an option. After the page,
    // numbers and short options are fields, while unknown long options are still refused. "--"
    // ends the options at any point.
    ExpectRuns({
        // help and version on standard output, wherever they stand
        {"short help", {"-h"}, 0, "Usage: vesk310-calc [OPTION]... PAGE [FIELD]...", ""},
        {"long help",
         {"--help", "weekday"},
         0,
         "Usage: vesk310-calc [OPTION]... PAGE [FIELD]...",
         ""},
        {"help after the fields",
         {"weekday", "2001", "1", "1", "--help"},
         0,
         "Usage: vesk310-calc ...",
         ""},
        {"help after a wrong count",
         {"weekday", "2001", "--help"},
         0,
         "Usage: vesk310-calc ...",
         ""},
        {"version", {"--version"}, 0, "vesk310-calc 3.10\n...", ""},
        {"abbreviated long option", {"--vers"}, 0, "vesk310-calc 3.10\n...", ""},
        {"version after the page", {"calendar", "--version"}, 0, "vesk310-calc 3.10\n...", ""},
        // a value after "=" or as the next argument, before or after the page
        {"separator after =",
         {"--decimal-separator=,", "after", "2001", "1", "1", "0,5"},
         0,
         "  2001年 1月 1,5日です。\n",
         ""},
        {"separator as next argument",
         {"--decimal-separator", ",", "after", "2001", "1", "1", "0,5"},
         0,
         "  2001年 1月 1,5日です。\n",
         ""},
        {"separator after the fields",
         {"after", "2001", "1", "1", "0,5", "--decimal-separator", ","},
         0,
         "  2001年 1月 1,5日です。\n",
         ""},
        {"separator between the fields",
         {"after", "2001", "--decimal-separator=,", "1", "1", "0,5"},
         0,
         "  2001年 1月 1,5日です。\n",
         ""},
        {"colour after =", {"--color=never", "weekday", "2001", "1", "1"}, 0, kWeekday, ""},
        {"bare colour, then the page", {"--color", "weekday", "2001", "1", "1"}, 0, kWeekday, ""},
        {"bare colour takes no next argument",
         {"--color", "never", "weekday"},
         2,
         "",
         "vesk310-calc: unknown page 'never'\n"},
        // "--" ends the options wherever it stands
        {"double dash", {"--", "weekday", "2001", "1", "1"}, 0, kWeekday, ""},
        {"option after double dash is a page",
         {"--", "--version"},
         2,
         "",
         "vesk310-calc: unknown page '--version'\n"},
        {"double dash after the page",
         {"weekday", "--", "-400", "3", "1"},
         0,
         "  -400年3月1日は（）曜日です。\n",
         ""},
        {"option after double dash is a field",
         {"weekday", "--", "--help", "1", "1"},
         1,
         "",
         "vesk310-calc: '--help' は数値ではありません.\n"},
        {"a second double dash is a field",
         {"--", "weekday", "--", "1", "1"},
         1,
         "",
         "vesk310-calc: '--' は数値ではありません.\n"},
        // after the page, numbers and short options are fields
        {"negative year", {"weekday", "-400", "3", "1"}, 0, "  -400年3月1日は（）曜日です。\n", ""},
        {"negative day count",
         {"after", "2001", "1", "1", "-1"},
         0,
         "  2000年 12月 31日です。\n",
         ""},
        {"negative fraction",
         {"after", "2001", "1", "1", "-.5"},
         0,
         "  2001年 1月 0.5日です。\n",
         ""},
        {"negative exponent form",
         {"after", "2001", "1", "1", "-1e3"},
         0,
         "  1998年 4月 7日です。\n",
         ""},
        {"negative hexadecimal form",
         {"after", "2001", "1", "1", "-0x10"},
         1,
         "",
         "vesk310-calc: '-0x10' は浮動小数点数ではありません.\n"},
        {"short option after the page",
         {"weekday", "-h", "1", "1"},
         1,
         "",
         "vesk310-calc: '-h' は数値ではありません.\n"},
        // a date in one field for three
        {"ISO date with dashes", {"weekday", "2001-01-01"}, 0, kWeekday, ""},
        {"ISO date with slashes", {"weekday", "2001/1/1"}, 0, kWeekday, ""},
        {"ISO date before the count",
         {"after", "2001-01-01", "270"},
         0,
         "  2001年 9月 28日です。\n",
         ""},
        {"two ISO dates",
         {"span", "2001-01-01", "2001/12/31"},
         0,
         "(１)から(２)までの日数は  364日です。\n およそ  1年  0ヶ月...です。\n",
         ""},
        {"today", {"after", "today", "0"}, 0, "  2024年 2月 15日です。\n", ""},
        {"a date that does not exist",
         {"weekday", "2023-02-29"},
         1,
         "",
         "vesk310-calc: '2023-02-29' is not a date: February 2023 has 28 days\n"},
        {"a date of the year 1",
         {"weekday", "0001-03-01"},
         0,
         "  1年3月1日は（木）曜日です。\n",
         ""},
        {"year 0 is none", {"weekday", "0-3-1"}, 1, "", "vesk310-calc: '0-3-1' is not a date..."},
        {"a 和暦 date", {"weekday", "平成13年1月1日"}, 0, kWeekday, ""},
        {"a date of eight digits", {"weekday", "20010101"}, 0, kWeekday, ""},
        {"tomorrow", {"after", "tomorrow", "0"}, 0, "  2024年 2月 16日です。\n", ""},
        {"mixed separators are no date",
         {"weekday", "2001-01/01"},
         1,
         "",
         "vesk310-calc: '2001-01/01' is not a date..."},
        {"a text that is no date",
         {"weekday", "20240105x"},
         1,
         "",
         "vesk310-calc: '20240105x' is not a date (dates are written 2024-01-05, 2024/1/5, "
         "20240105, 令和6年1月5日, R6.1.5, today, yesterday or tomorrow)\n"},
        {"three fields keep the page's rules",
         {"weekday", "20011-01-01", "1", "1"},
         1,
         "",
         "vesk310-calc: '20011-01-01' は数値ではありません.\n"},
        // wrong counts and bad options: one line, then the hint
        {"no page",
         {},
         2,
         "",
         "vesk310-calc: no page given: weekday, span, after, uptime, calendar, era, holidays, "
         "days, add, "
         "workdays, workday, age, koyomi, sekki, kyureki, zassetsu, monthend, due, grade, day, "
         "fiscal, yaku, agetable, nth or rokuyo\n"},
        {"too few fields",
         {"span", "2001-01-01"},
         2,
         "",
         "vesk310-calc: span takes 6 fields (two dates of year, month, day) or 2 dates, not 1\n"},
        {"too many fields",
         {"weekday", "today", "1"},
         2,
         "",
         "vesk310-calc: weekday takes 3 fields (year, month, day) or a date, not 2\n"},
        {"unknown page", {"moon"}, 2, "", "vesk310-calc: unknown page 'moon'\n"},
        {"unknown option",
         {"--frobnicate", "weekday"},
         2,
         "",
         "vesk310-calc: invalid option '--frobnicate'\n"},
        {"unknown option after the page",
         {"weekday", "2001", "1", "1", "--frobnicate"},
         2,
         "",
         "vesk310-calc: invalid option '--frobnicate'\n"},
        {"unknown short option", {"-x"}, 2, "", "vesk310-calc: invalid option '-x'\n"},
        {"number before the page",
         {"-400", "weekday"},
         2,
         "",
         "vesk310-calc: invalid option '-4'\n"},
        {"short option of a character",
         {"-\xC3\xA9", "weekday"},
         2,
         "",
         "vesk310-calc: invalid option '-\xC3\xA9'\n"},
        {"ambiguous abbreviation",
         {"weekday", "--we"},
         2,
         "",
         "vesk310-calc: option '--we' is ambiguous: --weekend, --week-numbers\n"},
        {"abbreviation of one option's two names",
         {"--colo=never", "weekday", "2001", "1", "1"},
         0,
         kWeekday,
         ""},
        {"value for a flag",
         {"--version=2"},
         2,
         "",
         "vesk310-calc: option '--version' takes no value\n"},
        {"missing value",
         {"--decimal-separator"},
         2,
         "",
         "vesk310-calc: option '--decimal-separator' needs a value\n"},
        {"missing value after the page",
         {"workdays", "2024-01-01", "2024-01-31", "--closed"},
         2,
         "",
         "vesk310-calc: option '--closed' needs a value\n"},
        {"separator of two bytes",
         {"--decimal-separator=ab", "weekday", "1", "1", "1"},
         2,
         "",
         "vesk310-calc: --decimal-separator takes one printable ASCII character other than a "
         "digit, a sign, a blank, e, E, $, x or X, not 'ab'\n"},
        {"unknown colour",
         {"--color=sometimes", "calendar"},
         2,
         "",
         "vesk310-calc: --color takes always, never or auto (also yes, force, no, none, tty, "
         "if-tty), "
         "not 'sometimes'\n"},
        {"empty colour",
         {"--colour=", "calendar"},
         2,
         "",
         "vesk310-calc: --colour takes always, never or auto..."},
        {"no weekend",
         {"--weekend", "xyz", "workdays", "2024-01-01", "2024-01-31"},
         2,
         "",
         "vesk310-calc: 'xyz' is not a list of weekend days..."},
        {"no thread count",
         {"--threads", "0", "--batch"},
         2,
         "",
         "vesk310-calc: --threads takes a whole number from 1 to 1024, not '0'\n"},
        {"thread count with a sign",
         {"--threads=+2", "--batch"},
         2,
         "",
         "vesk310-calc: --threads takes a whole number from 1 to 1024, not '+2'\n"},
        // options that the request does not take
        {"batch with a page",
         {"--batch", "weekday"},
         2,
         "",
         "vesk310-calc: --batch takes no page, but was given 'weekday'\n"},
        {"batch option after the page",
         {"weekday", "--batch", "1", "1"},
         2,
         "",
         "vesk310-calc: --batch takes no page, but was given 'weekday'\n"},
        {"a page's option with the batch",
         {"--batch", "--json"},
         2,
         "",
         "vesk310-calc: option '--json' does not apply to --batch\n"},
        {"threads with a page",
         {"--threads", "2", "weekday", "2001", "1", "1"},
         2,
         "",
         "vesk310-calc: option '--threads' does not apply to weekday (only to --batch)\n"},
        {"days' option for another page",
         {"weekday", "2001", "1", "1", "--inclusive"},
         2,
         "",
         "vesk310-calc: option '--inclusive' does not apply to weekday\n"},
        {"business days' option for another page",
         {"days", "2024-01-01", "2024-01-02", "--year-end"},
         2,
         "",
         "vesk310-calc: option '--year-end' does not apply to days\n"},
        {"calendar's option for another page",
         {"-3", "weekday", "2001", "1", "1"},
         2,
         "",
         "vesk310-calc: option '--three' does not apply to weekday\n"},
        {"calendar's option with --json",
         {"--json", "-w", "calendar", "2024-02-29"},
         2,
         "",
         "vesk310-calc: option '--week-numbers' does not apply to calendar with --json\n"},
        {"the first of them is named",
         {"-m", "--inclusive", "weekday", "2001", "1", "1"},
         2,
         "",
         "vesk310-calc: option '--monday' does not apply to weekday\n"},
    });
    // The pages that take an option are not refused it (they may refuse
    // their fields).
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"days", "2024-01-01", "2024-01-31", "--inclusive"},
             {"workdays", "2024-01-01", "2024-01-31", "--year-end", "--weekend", "fri"},
             {"--year-end", "workday", "2024-01-01", "5"},
             {"-3mw", "calendar"},
             {"--json", "--inclusive", "days", "2024-01-01", "2024-01-31"}}) {
        // Only the "does not apply" refusal is looked for. The exit code is not checked, because
        // these runs may still fail on something else.
        const Outcome run = Calculate(args);
        EXPECT_EQ(run.err.find("does not apply"), std::string::npos)
            << args[0] << " " << args[1] << run.err;
    }
}

// Calls ScanArguments directly. "-3m" is split into two short options, values come either after
// "=" or as the next argument, and everything after "--" is kept as fields.
TEST(Calculator, ArgumentsTakenApart) {
    const Arguments a =
        ScanArguments({"-3m", "--closed", "a.txt", "calendar", "2024", "--closed=b.txt",
                       "--weekend", "fri", "-1", "--three", "--", "--json", "-w"});
    // given lists each option once, in the order it first appears: --three shows up twice in the
    // arguments, first as -3, but only once here.
    EXPECT_EQ(a.given, (std::vector<std::string_view>{"three", "monday", "closed", "weekend"}));
    EXPECT_EQ(a.page, "calendar");
    // "-1" after the page is a field, and so are "--json" and "-w" because they follow "--".
    EXPECT_EQ(a.fields, (std::vector<std::string>{"2024", "-1", "--json", "-w"}));
    // The key table's options, each time given, in order, for their rows to apply.
    std::vector<std::pair<std::string_view, std::string>> keys;
    // key points at a row of the key table; only the row's name and the value are compared.
    for (const auto& [key, value] : a.keys) keys.emplace_back(key->name, value);
    // Unlike given, keys keeps every occurrence with its value in argument order, so --closed
    // appears twice. Options that take no value carry an empty string.
    EXPECT_EQ(keys, (std::vector<std::pair<std::string_view, std::string>>{{"three", ""},
                                                                           {"monday", ""},
                                                                           {"closed", "a.txt"},
                                                                           {"closed", "b.txt"},
                                                                           {"weekend", "fri"},
                                                                           {"three", ""}}));
    // The last value holds; an option's two names are one option.
    const Arguments b =
        ScanArguments({"--color=never", "--threads", "3", "--colour", "--threads=4", "--batch"});
    // --colour is a second name for color, so given records that option once under "color".
    EXPECT_EQ(b.given, (std::vector<std::string_view>{"color", "threads", "batch"}));
    // The bare --colour comes after --color=never and sets Always; the later setting holds.
    EXPECT_EQ(b.color, ColorMode::Always);
    // Of "3" and "4", the later value is kept.
    EXPECT_EQ(b.threads, 4u);
    // Only --batch was given as a request, and no page argument was, so page holds nothing.
    EXPECT_FALSE(b.page);
}

// NO_COLOR as the environment holds it; empty counts as unset.
void SetNoColor(const char* value) {
#if defined(_WIN32)
    // On Windows the variable is set through _putenv_s, with the same name and value.
    _putenv_s("NO_COLOR", value);
#else
    // The third argument, 1, replaces any value already there.
    setenv("NO_COLOR", value, 1);
#endif
}

// Each case runs the February 2024 calendar with the 9th named, then checks how that day is
// marked. With colour it is drawn in reverse video (ESC [7m); without colour it is written as
// "[9]". Exactly one of the two marks must appear.
TEST(Calculator, ColourModesInGnuForms) {
    // NO_COLOR is emptied before the cases, so the environment does not veto colour for them.
    SetNoColor("");
    const struct {
        std::vector<std::string> options;
        bool terminal;
        bool colour;
    } cases[] = {
        {{}, true, true},
        {{}, false, false},
        {{"--color"}, false, true},
        {{"--colour"}, false, true},
        {{"--color=always"}, false, true},
        {{"--color=yes"}, false, true},
        {{"--colour=force"}, false, true},
        {{"--color=never"}, true, false},
        {{"--color=no"}, true, false},
        {{"--color=none"}, true, false},
        {{"--color=auto"}, true, true},
        {{"--color=tty"}, false, false},
        {{"--color=if-tty"}, true, true},
        {{"--color=never", "--color"}, false, true},
    };
    // With NO_COLOR set, even a terminal gets no escape at all. The check looks for any sequence
    // starting with ESC [, not only reverse video.
    SetNoColor("1");
    onTerminal = true;
    EXPECT_EQ(Calculate({"calendar", "2024", "2", "9"}).out.find("\x1b["), std::string::npos);
    onTerminal = false;
    // Emptied again before the table, so that in the auto cases the terminal alone decides.
    SetNoColor("");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options) + (c.terminal ? " on a terminal" : ""));
        // The run reads onTerminal when it asks the test system whether its output is a terminal.
        // It is reset right after the run, so no later run inherits it.
        onTerminal = c.terminal;
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"calendar", "2024", "2", "9"});
        const Outcome run = Calculate(args);
        onTerminal = false;
        EXPECT_EQ(run.code, 0);
        // Reverse video appears exactly in the cases whose colour flag is set. For example,
        // "--color=tty" off a terminal gives no colour, and "--color=never" followed by a bare
        // "--color" gives colour.
        EXPECT_EQ(run.out.find("\x1b[7m") != std::string::npos, c.colour) << run.out;
        EXPECT_EQ(run.out.find("[9]") != std::string::npos, !c.colour) << run.out;
    }
}

// The version block is compared byte for byte, down to the final line break.
TEST(Calculator, VersionIsTheGnuBlock) {
    EXPECT_EQ(Calculate({"--version"}).out,
              "vesk310-calc 3.10\n"
              "Copyright (C) 2026 the VESK_310 developers\n"
              "License MIT: <https://opensource.org/license/mit>\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Checks that the help names every page synopsis, every option and some JSON keys, that it holds
// every row of the page and key tables, and that no line is wider than 80 columns.
TEST(Calculator, HelpNamesEveryPageAndOptionAndWhereToReportBugs) {
    const std::string help = Calculate({"--help"}).out;
    for (const char* part : {"weekday Y M D",
                             "span Y1 M1 D1 Y2 M2 D2",
                             "after Y M D N",
                             "uptime [MS]",
                             "calendar [Y [M [D]]]",
                             "era DATE",
                             "holidays YEAR | FROM TO",
                             "days FROM TO",
                             "add DATE PERIOD",
                             "workdays FROM TO",
                             "workday DATE N",
                             "age BIRTH [ON]",
                             "-h, --help",
                             "--version",
                             "--decimal-separator C",
                             "--color[=WHEN]",
                             "--colour",
                             "--json",
                             "--batch",
                             "--threads N",
                             "--inclusive",
                             "--year-end",
                             "--closed FILE",
                             "--weekend LIST",
                             "-3, --three",
                             "-m, --monday",
                             "-w, --week-numbers",
                             "Exit status: 0",
                             "\"separator\"",
                             "\"id\"",
                             "\"start\"",
                             "man vesk310-calc"}) {
        // Each part is looked for anywhere in the help; its position is not checked.
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    // It is made from the tables: every row is in it.
    for (const PageRow& page : Pages())
        EXPECT_NE(help.find("  " + std::string(page.synopsis) + " "), std::string::npos)
            << page.name;
    // A key row with a command-line option must appear in the help as "--" plus that option. A row
    // with a JSON name must appear in double quotes.
    for (const KeyRow& key : Keys()) {
        if (!key.option.empty()) {
            EXPECT_NE(help.find("--" + std::string(key.option)), std::string::npos) << key.name;
        }
        if (!key.json.empty()) {
            EXPECT_NE(help.find("\"" + std::string(key.json) + "\""), std::string::npos)
                << key.name;
        }
    }
    // The line that says where to report bugs must be the last line, ending in a line break.
    EXPECT_TRUE(help.ends_with("\nReport bugs to: vesk310@zelmoro.org\n"));
    // Walks the help line by line. The loop stops after the final line break only because the help
    // ends in '\n', as checked above: at then equals the size. Each line's width is measured
    // without its line break.
    for (std::size_t at = 0, end; at < help.size(); at = end + 1) {
        end = help.find('\n', at);
        // Each line is measured with DisplayWidth rather than by its byte count, against a limit
        // of 80.
        EXPECT_LE(DisplayWidth(help.substr(at, end - at)), 80) << help.substr(at, end - at);
    }
}

// With --json, the page's answer is written on standard output as one JSON object per run, and
// standard error stays empty. The exit code still follows the usual rule: 0 on success, 1 when the
// page fails, 2 for a usage error.
TEST(Calculator, JsonPrintsTheBatchAnswerWithTheExitCode) {
    ExpectRuns({
        {"answer",
         {"--json", "weekday", "2001", "1", "1"},
         0,
         "{\"ok\": true, \"texts\": [\"  2001年1月1日は（月）曜日です。\"], \"values\": "
         "{\"weekday\": 1}}\n",
         ""},
        {"after the fields",
         {"uptime", "3723999", "--json"},
         0,
         "{\"ok\": true, \"texts\": [\"1時間 2分 3秒 \"], \"values\": {\"hours\": 1, \"minutes\": "
         "2, "
         "\"seconds\": 3}}\n",
         ""},
        {"with the separator",
         {"--json", "--decimal-separator=,", "after", "2001", "1", "1", "0,5"},
         0,
         "{\"ok\": true, \"texts\": [\"  2001年 1月 1,5日です。\"], \"values\": {\"year\": 2001, "
         "\"month\": 1, "
         "\"day\": 1.5, \"date\": null}}\n",
         ""},
        {"page failure",
         {"weekday", "abc", "1", "1", "--json"},
         1,
         "{\"ok\": false, \"error\": \"EConvertError\", \"message\": \"'abc' "
         "は数値ではありません\"}\n",
         ""},
        {"refused fields",
         {"--json", "weekday", "1", "1"},
         2,
         "{\"ok\": false, \"error\": \"usage\", \"message\": \"weekday takes 3 fields (year, "
         "month, day) or a date, "
         "not 2\"}\n",
         ""},
        // a month, as the terminal calendar takes it: the grid of its first day
        {"a month",
         {"--json", "calendar", "2024", "12"},
         0,
         "{\"ok\": true, \"texts\": [\"Sun\\tMon\\tTue\\tWed\\tThu\\tFri\\tSat\", "
         "\"[1]\\t2\\t3\\t4\\t5\\t6\\t7\",...",
         ""},
        {"no month",
         {"--json", "calendar", "2024", "13"},
         1,
         "{\"ok\": false, \"error\": \"ECalendarError\", \"message\": \"'13' is not a month "
         "from 1 to 12\"}\n",
         ""},
        {"a tick count refused as a field, as a month is",
         {"--json", "uptime", "4294967296"},
         1,
         "{\"ok\": false, \"error\": \"ECalendarError\", \"message\": \"the tick count must "
         "be a whole number of milliseconds from 0 to 4294967295\"}\n",
         ""},
    });
    // A bad option is not the page's answer.
    EXPECT_EQ(Calculate({"--json", "--frobnicate", "weekday"}).out, "");
    // The calendar's grid starts from the day the fields name: the same answer
    // on every day, the 30th and 31st of a month too.
    for (const std::vector<std::string>& fields :
         std::vector<std::vector<std::string>>{{"2024-02-29"}, {"2024", "2", "29"}}) {
        // Each field form is run on two different days. The grid must start at the month the
        // fields name, whatever today is.
        std::vector<std::string> args{"--json", "calendar"};
        args.insert(args.end(), fields.begin(), fields.end());
        // Today is a 31st, a day February does not have, yet the grid must still be February 2024
        // with the 29th bracketed.
        const Outcome first = CalculateOn(sys_days{2024y / January / 31}, args);
        EXPECT_EQ(first.code, 0) << first.out;
        // The last week of February 2024 runs from Sunday the 25th to Thursday the 29th, which is
        // bracketed. Two empty cells follow for Friday and Saturday.
        EXPECT_NE(first.out.find("\"25\\t26\\t27\\t28\\t[29]\\t\\t\""), std::string::npos)
            << first.out;
        // A day in another month and year gives the identical answer.
        EXPECT_EQ(CalculateOn(sys_days{2025y / March / 30}, args).out, first.out);
    }
}

// The terminal calendar as CalendarCommand.h lays it out, with the day names
// that the last run read.
std::string Sheet(CalendarSheet sheet, bool mondayFirst = false) {
    // Builds the expected text through CalendarSheetText, using the test system's holiday hook.
    // Any difference from a run therefore comes from the sheet the page picks or from its week
    // start.
    CalendarLook look;
    look.mondayFirst = mondayFirst;
    look.holidays = TestSystem().holidays;
    return CalendarSheetText(sheet, look);
}

// Each case names the sheet its arguments should give: the first month shown, a month count, a
// flag set here only for the whole-year sheets, and the day to mark, if any. "-3" with January
// 2024 starts from December 2023, one month before the named month.
TEST(Calculator, TerminalCalendarInCalsFormsTheSameOnEveryDay) {
    const struct {
        std::vector<std::string> args;
        CalendarSheet sheet;
    } cases[] = {
        {{"calendar", "2024", "2"}, {2024y / February, 1, false, std::nullopt}},
        {{"calendar", "2024", "2", "29"}, {2024y / February, 1, false, 2024y / February / 29}},
        {{"calendar", "2024-02-29"}, {2024y / February, 1, false, 2024y / February / 29}},
        {{"calendar", "2022"}, {2022y / January, 12, true, std::nullopt}},
        {{"-3", "calendar", "2024", "1", "31"}, {2023y / December, 3, false, 2024y / January / 31}},
        {{"--three", "calendar", "2024", "3"}, {2024y / February, 3, false, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Two clock days in different years must both give the sheet the fields name, so today
        // changes nothing when today falls in none of the months shown.
        const Outcome early = CalculateOn(sys_days{2023y / June / 30}, c.args);
        const Outcome late = CalculateOn(sys_days{2025y / January / 31}, c.args);
        // The error stream is printed when the run fails, since it holds the page's message.
        EXPECT_EQ(early.code, 0) << early.err;
        EXPECT_EQ(early.out, Sheet(c.sheet));
        EXPECT_EQ(late.out, early.out);
    }
    // Today is marked where no day is given and today is shown.
    EXPECT_EQ(CalculateOn(sys_days{2024y / March / 31}, {"calendar"}).out,
              Sheet({2024y / March, 1, false, 2024y / March / 31}));
    // Today, 31 March 2024, falls in the named month and is marked even though no day was named.
    EXPECT_EQ(CalculateOn(sys_days{2024y / March / 31}, {"calendar", "2024", "3"}).out,
              Sheet({2024y / March, 1, false, 2024y / March / 31}));
    // A whole-year sheet also marks today when today falls in that year.
    EXPECT_EQ(CalculateOn(sys_days{2024y / March / 31}, {"calendar", "2024"}).out,
              Sheet({2024y / January, 12, true, 2024y / March / 31}));
    // Weeks from Monday by -m or by the locale.
    const CalendarSheet february{2024y / February, 1, false, 2024y / February / 15};
    // The "-m" option and a locale hook that starts weeks on Monday must each give the same
    // Monday-first sheet.
    EXPECT_EQ(Calculate({"-m", "calendar", "2024", "2"}).out, Sheet(february, true));
    CalculatorSystem monday = TestSystem();
    monday.weekStartsOnMonday = [] { return true; };
    // The second argument replaces the test system for this one run only; the default still starts
    // weeks on Sunday.
    EXPECT_EQ(Calculate({"calendar", "2024", "2"}, monday).out, Sheet(february, true));

    // A calendar's refused fields exit with 1 and no hint. After the page, "-3" is a field, read
    // as a date and refused.
    ExpectRuns({
        {"a day that February does not have",
         {"calendar", "2024", "2", "30"},
         1,
         "",
         "vesk310-calc: '2024-02-30' is not a date: February 2024 has 29 days\n"},
        {"a month that is none",
         {"calendar", "2024", "13"},
         1,
         "",
         "vesk310-calc: '13' is not a month from 1 to 12\n"},
        {"a year beyond 9999",
         {"calendar", "10000", "1", "1"},
         1,
         "",
         "vesk310-calc: '10000' is not a year from 1 to 9999\n"},
        {"-3 after the page is a field",
         {"calendar", "-3"},
         1,
         "",
         "vesk310-calc: '-3' is not a date..."},
    });
}

// The closed-days file reader skips a leading byte-order mark, comment text after '#', blank
// lines, CRLF endings and surrounding blanks. Duplicates are merged and the dates come back in
// ascending order. For example, 2024-12-27, 2024-08-13, 2024-12-27 and 2024-08-14 give three
// dates, August 13 first.
TEST(Calculator, ClosedDaysFromAFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "vesk310-closed-test";
    std::filesystem::create_directories(dir);
    // Writes the text in binary mode, so "\r\n" stays as written, and returns the path. The stream
    // is a temporary that closes at the end of the statement, before anything reads the file.
    const auto write = [&dir](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string good = write("good.txt",
                                   "\xEF\xBB\xBF"
                                   "# company holidays\n"
                                   "2024-12-27\r\n"
                                   "\n"
                                   "  2024-08-13   # summer\n"
                                   "2024-12-27\n"
                                   "2024-08-14");
    EXPECT_EQ(ReadClosedDaysFile(good),
              (std::vector<sys_days>{sys_days{2024y / August / 13}, sys_days{2024y / August / 14},
                                     sys_days{2024y / December / 27}}));
    // An empty file gives an empty list, not an error.
    EXPECT_TRUE(ReadClosedDaysFile(write("empty.txt", "")).empty());
    // Every date form the pages take, today's words from the clock given.
    const std::string forms = write("forms.txt",
                                    "\xEF\xBB\xBF"
                                    "2024/12/30\r\n"
                                    "令和6年12月31日 # 大晦日\r\n"
                                    "20250102\r\n"
                                    "ｔｏｄａｙ\r\n");
    // The second argument is the clock used for date words. The full-width "today" resolves to
    // 2025-01-06, which also sorts last.
    EXPECT_EQ(
        ReadClosedDaysFile(forms, [] { return sys_days{2025y / January / 6}; }),
        (std::vector<sys_days>{sys_days{2024y / December / 30}, sys_days{2024y / December / 31},
                               sys_days{2025y / January / 2}, sys_days{2025y / January / 6}}));

    // Past its limits a file is refused at once, whatever it holds.
    const auto refusal = [](const std::string& path) {
        // Returns the message of a FileReadError, or "not refused" when the read returns normally.
        // Any other exception passes through and fails the test.
        try {
            ReadClosedDaysFile(path);
        } catch (const FileReadError& e) {
            return e.message;
        }
        return std::string("not refused");
    };
    const std::string longLine =
        write("long.txt", "2024-01-01\n" + std::string(kMaxClosedLineBytes + 1, ' ') + "\n");
    EXPECT_EQ(refusal(longLine), longLine + ": line 2 is longer than 4096 bytes");
    std::string manyLines;
    // Writes kMaxClosedLines + 1 lines, since the loop runs while i is at most the limit. Comment
    // lines alone count toward it.
    for (std::size_t i = 0; i <= kMaxClosedLines; ++i) manyLines += "# a comment line\n";
    const std::string many = write("many.txt", manyLines);
    EXPECT_EQ(refusal(many), many + ": more than 100000 lines");
#if !defined(_WIN32)
    // An endless device never yields a line break, so the first line passes the length limit and
    // the read ends there with a refusal.
    EXPECT_EQ(refusal("/dev/zero"), "/dev/zero: line 1 is longer than 4096 bytes");
#endif

    const std::string bad = write("bad.txt", "2024-01-02\n# next\n2024-13-01\n2024-99-99\n");
    // Thirteen bytes with NULs among them. The explicit length keeps every byte, where the
    // constructor taking a plain C string would stop at the first NUL.
    const std::string binary = write("binary.txt", std::string("\x7F"
                                                               "ELF\x02\x01\0\0\x1B[31m",
                                                               13));
    // A line that is no date throws japanese::CalendarError rather than FileReadError. Its message
    // names the file and the line number.
    try {
        ReadClosedDaysFile(bad);
        ADD_FAILURE() << "not refused";
    } catch (const japanese::CalendarError& e) {
        EXPECT_TRUE(
            e.message.starts_with(bad + ": closed days, line 3: '2024-13-01' is not a date"))
            << e.message;
    }
    const std::string missing = (dir / "missing.txt").string();
    // A missing file throws FileReadError, whose message is the path followed by the system's
    // reason.
    try {
        ReadClosedDaysFile(missing);
        ADD_FAILURE() << "not refused";
    } catch (const FileReadError& e) {
        EXPECT_EQ(e.message, missing + ": No such file or directory");
    }
#if !defined(_WIN32)
    // A name's backslashes stay as typed (C:\Users\...); its control bytes are escaped.
    // (Windows takes neither in a file's name.)
    try {
        ReadClosedDaysFile((dir / "a\\b\x1B.txt").string());
        ADD_FAILURE() << "not refused";
    } catch (const FileReadError& e) {
        // The backslash stays single while the ESC byte is written as the octal escape \033.
        EXPECT_TRUE(e.message.ends_with("a\\b\\033.txt: No such file or directory")) << e.message;
    }
#endif

    // On the command line: a file that cannot be read, or a line that is no
    // date, fails the run.
    const Outcome unread = Calculate({"workdays", "2024-01-01", "2024-01-31", "--closed", missing});
    // On the command line, a --closed file that cannot be read exits with 1 and no hint. The
    // message is the path and the system's reason.
    EXPECT_EQ(unread.code, 1);
    EXPECT_EQ(unread.err, "vesk310-calc: " + missing + ": No such file or directory\n");
#if !defined(_WIN32)
    // A directory given as the file fails with the system's own reason.
    const Outcome directory = Calculate({"workday", "2024-01-01", "3", "--closed", dir.string()});
    EXPECT_EQ(directory.code, 1);
    EXPECT_EQ(directory.err, "vesk310-calc: " + dir.string() + ": Is a directory\n");
#endif
    // With two --closed options, the first file reads well and the second one's bad line fails the
    // whole run.
    const Outcome refused =
        Calculate({"workdays", "2024-01-01", "2024-01-31", "--closed", good, "--closed", bad});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.starts_with("vesk310-calc: " + bad +
                                        ": closed days, line 3: '2024-13-01' is not a date"))
        << refused.err;
    // A binary file's bytes are quoted, never sent to the terminal.
    const Outcome binaryRun =
        Calculate({"workdays", "2024-01-01", "2024-01-31", "--closed", binary});
    // The binary file's bytes appear in the message only as octal escapes, so no control byte
    // reaches the terminal.
    EXPECT_EQ(binaryRun.code, 1);
    EXPECT_TRUE(binaryRun.err.starts_with(
        "vesk310-calc: " + binary +
        ": closed days, line 1: '\\177ELF\\002\\001\\000\\000\\033[31m' is not a date"))
        << binaryRun.err;
#if !defined(_WIN32)
    // So are a C1 control or a bidirectional override, in a file's name or in its lines.
    const std::string c1 = write("c1\xC2\x9B\u202E.txt", "2024-01-02\n\xC2\x85\u2066x\n");
    const Outcome c1Run = Calculate({"workdays", "2024-01-01", "2024-01-31", "--closed", c1});
    EXPECT_EQ(c1Run.code, 1);
    EXPECT_TRUE(
        c1Run.err.starts_with("vesk310-calc: " + (dir / "c1\\302\\233\\u202e.txt").string() +
                              ": closed days, line 2: '\\302\\205\\u2066x' is not a date"))
        << c1Run.err;
#endif
    // Removes the temporary directory and every file written into it.
    std::filesystem::remove_all(dir);
}

// The words "today" and "tomorrow" resolve against the system's clock hook, so pinning the day
// fixes the answer.
TEST(Calculator, TodayIsTodaysDate) {
    // One day after 29 February 2024 is 1 March, since 2024 is a leap year.
    EXPECT_EQ(CalculateOn(sys_days{2024y / February / 29}, {"after", "today", "1"}).out,
              "  2024年 3月 1日です。\n");
    EXPECT_EQ(CalculateOn(sys_days{2024y / February / 29}, {"weekday", "today"}).out,
              "  2024年2月29日は（木）曜日です。\n");
    // and by the system's clock
    EXPECT_EQ(Calculate({"span", "today", "today"}, CalculatorSystem{}).out,
              "(１)から(２)までの日数は  0日です。\n およそ  0年  0ヶ月...です。\n");
}

TEST(Batch, AnswersEachLineInTheDocumentedFormat) {
    // AnswerBatchLine turns one JSON request into one JSON answer. Worked numbers: 2147483648 ms
    // is 2147483 s, which is 596 hours (2145600 s) with 1883 s left, or 31 minutes 23 seconds.
    // From 2001-01-01 back to 1998-11-01 is -792 days (61 + 365 + 366). A day that is not whole,
    // such as 1.0999…, or a date the Gregorian calendar lacks gives "date": null.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"page": "weekday", "fields": ["2001", "1", "1"]})",
         R"({"ok": true, "texts": ["  2001年1月1日は（月）曜日です。"], "values": {"weekday": 1}})"},
        {R"({"page": "weekday", "fields": ["-400", "3", "1"]})",
         R"({"ok": true, "texts": ["  -400年3月1日は（）曜日です。"], "values": {"weekday": -4}})"},
        {R"({"page": "span", "fields": ["2001", "1", "1", "2001", "1", "1,5"], "separator": ","})",
         R"({"ok": true, "texts": ["(１)から(２)までの日数は  0,5日です。", " およそ  0年  0ヶ月...です。"], "values": {"days": 0.5, "years": 0, "months": 0}})"},
        {R"({"page": "span", "fields": ["2001", "1", "1", "1998", "11", "1"]})",
         R"({"ok": true, "texts": ["(１)から(２)までの日数は  -792日です。", " およそ  -2年  -1ヶ月...です。"], "values": {"days": -792, "years": -2, "months": -1}})"},
        {R"({"page": "after", "fields": ["2001", "1", "1", "0.1"]})",
         R"({"ok": true, "texts": ["  2001年 1月 1.09999999997672日です。"], "values": {"year": 2001, "month": 1, "day": 1.099999999976717, "date": null}})"},
        {R"({"page": "after", "fields": ["2001", "1", "1", "270"]})",
         R"({"ok": true, "texts": ["  2001年 9月 28日です。"], "values": {"year": 2001, "month": 9, "day": 28, "date": "2001-09-28"}})"},
        // a four-year-rule date that the Gregorian calendar does not have
        {R"({"page": "after", "fields": ["2100", "2", "28", "1"]})",
         R"({"ok": true, "texts": ["  2100年 2月 29日です。"], "values": {"year": 2100, "month": 2, "day": 29, "date": null}})"},
        {R"({"page": "uptime", "fields": ["2147483648"]})",
         R"({"ok": true, "texts": ["596時間 31分 23秒 "], "values": {"hours": 596, "minutes": 31, "seconds": 23}})"},
        // the page's failures, message as created (no box full stop), its
        // controls escaped as on the terminal
        {R"({"page": "weekday", "fields": ["abc", "1", "x"]})",
         R"({"ok": false, "error": "EConvertError", "message": "'abc' は数値ではありません"})"},
        {R"({"page": "after", "fields": ["1e400", "1", "1", "1"]})",
         R"({"ok": false, "error": "EOverflow", "message": "浮動小数点数のオーバーフロー"})"},
        {R"({"page": "weekday", "fields": ["\"q\"\n", "1", "1"]})",
         R"({"ok": false, "error": "EConvertError", "message": "'\"q\"\\n' は数値ではありません"})"},
    };
    // Each line is answered on its own, with no state carried from the cases before it.
    for (const auto& [line, answer] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(AnswerBatchLine(line), answer);
        EXPECT_EQ(DecimalSeparator(), '.');  // a line's separator does not outlive it
    }
}

// Anything other than a single object with a string page, an array of strings as fields in a count
// the page takes, and known members only, gets the usage answer. That covers a misspelled member,
// an empty separator, bytes that are not UTF-8 and text after the object.
TEST(Batch, MalformedLinesGetAUsageAnswer) {
    const char* const lines[] = {
        "",
        "garbage",
        "[]",
        "42",
        "{}",
        R"({"page": "weekday"})",
        R"({"fields": []})",
        R"({"page": 1, "fields": ["1", "1", "1"]})",
        R"({"page": "weekday", "fields": [1, 2, 3]})",
        R"({"page": "weekday", "fields": ["1", "1"]})",
        R"({"page": "moon", "fields": []})",
        R"({"page": "weekday", "fields": ["1", "1", "1"], "separator": ""})",
        R"({"page": "weekday", "fields": ["1", "1", "1"], "seperator": "."})",
        "{\"page\": \"weekday\", \"fields\": [\"\xff\"]}",
        R"({"page": "weekday", "fields": ["1", "1", "1"]} trailing)",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // rfind starting at position 0 can only match at the start, so this checks whether the
        // answer begins with the usage prefix.
        EXPECT_EQ(AnswerBatchLine(line).rfind(R"({"ok": false, "error": "usage", "message": ")", 0),
                  0u);
    }
}

// Runs the batch mode over the input through a file descriptor, as with a
// redirected standard input.
std::string BatchOver(const std::string& input) {
    // Writes the input to a temporary file and hands RunBatch raw descriptors, as with a
    // redirected standard input. The flush puts the bytes in the file, and the rewind puts the
    // shared offset back to 0, before RunBatch reads through the descriptor.
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    std::FILE* out = std::tmpfile();
    // Lines that fail are answered on the output descriptor, so the run as a whole is still
    // expected to exit with 0. Its messages, if any, go to the process's standard error.
    EXPECT_EQ(RunBatch(fileno(in), fileno(out), stderr), 0);
    std::fclose(in);
    // ReadAll rewinds through the FILE* and reads what RunBatch wrote directly to the descriptor.
    std::string text = ReadAll(out);
    std::fclose(out);
    return text;
}

TEST(Batch, OneAnswerLineForEveryInputLineInOrder) {
    const std::string good = R"({"page": "uptime", "fields": ["0"]})";
    std::string input;
    // Every third line, where i % 3 == 0 (i = 0, 3, …, 1998), is "bad": that is 667 of the 2000
    // lines.
    for (int i = 0; i < 2000; ++i) input += (i % 3 == 0 ? std::string("bad") : good) + "\n";
    // The 2001st line has no line break, yet it must still get an answer line that ends in one.
    input += good;  // a last line without its line break
    const std::string out = BatchOver(input);
    std::size_t lines = 0, failures = 0;
    // Counts line breaks; the ++at in the loop header moves the search past each one found.
    for (std::size_t at = 0; (at = out.find('\n', at)) != std::string::npos; ++at) ++lines;
    for (std::size_t at = 0; (at = out.find("\"usage\"", at)) != std::string::npos; ++at)
        ++failures;
    EXPECT_EQ(lines, 2001u);
    EXPECT_EQ(failures, 667u);
    // The first input line is "bad", so its answer names byte 1 and the letter found there.
    EXPECT_EQ(
        out.substr(0, out.find('\n')),
        R"({"ok": false, "error": "usage", "message": "malformed JSON at byte 1: expected a JSON value, found 'b'"})");
}

TEST(Batch, AnOverlongLineIsRefusedAndTheRunGoesOn) {
    // The first line's field alone is 10 bytes past kMaxBatchLine, so the whole line is refused.
    const std::string input = "{\"page\": \"weekday\", \"fields\": [\"" +
                              std::string(kMaxBatchLine + 10, '7') + "\", \"1\", \"1\"]}\n" +
                              R"({"page": "uptime", "fields": ["0"]})" + "\n";
    const std::string out = BatchOver(input);
    // The overlong line gets exactly one usage answer naming the limit, and the following line is
    // still read and answered normally.
    EXPECT_EQ(
        out,
        "{\"ok\": false, \"error\": \"usage\", \"message\": \"the line is longer than " +
            std::to_string(kMaxBatchLine) + " bytes\"}\n" +
            R"({"ok": true, "texts": ["0時間 0分 0秒 "], "values": {"hours": 0, "minutes": 0, "seconds": 0}})" +
            "\n");
}

}  // namespace
// Typed bytes are quoted in every message: no control character, escape
// sequence or broken UTF-8 reaches the terminal, and a message stays one line.
TEST(Calculator, MessagesQuoteWhatIsNotPrintable) {
    // These tests are outside the unnamed namespace but still use its helpers, which this file can
    // see. Rules shown below: control bytes and bytes that are not UTF-8 are written in octal,
    // newline and CR as \n and \r, and a backslash in a field is doubled. A text with a single
    // quote goes in double quotes, unless it also holds a double quote, $, a backquote or an
    // escape; then each single quote is closed and reopened as '\''.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"era", "\x1B[31mred"}, "vesk310-calc: '\\033[31mred' is not a date"},
        {{"era", "2024\n01"}, "vesk310-calc: '2024\\n01' is not a date"},
        {{"era", "\xFF\xFE 日付"}, "vesk310-calc: '\\377\\376 日付' is not a date"},
        {{"era", "C:\\2024"}, "vesk310-calc: 'C:\\\\2024' is not a date"},
        {{"moon\r"}, "vesk310-calc: unknown page 'moon\\r'"},
        // C1 controls (CSI, NEL) byte by byte, as C0 controls
        {{"koyomi",
          "\xC2\x9B"
          "31m\xC2\x85"},
         "vesk310-calc: '\\302\\23331m\\302\\205' is not a date"},
        // the characters that reorder a line unseen, by their code points
        {{"era",
          "\u202E"
          "1202\u202C\u2066\u2067\u2068\u2069\u200E\u200F\u2028\u2029\u202A\u202B"
          "\u202D\u061C"},
         "vesk310-calc: '\\u202e1202\\u202c\\u2066\\u2067\\u2068\\u2069\\u200e\\u200f\\u2028\\u2029"
         "\\u202a\\u202b\\u202d\\u061c' is not a date"},
        // their printable neighbours pass as they are
        {{"era", "\u00A0\u200D\u2030\u2065\u00A1"},
         "vesk310-calc: '\u00A0\u200D\u2030\u2065\u00A1' is not a date"},
        // a quote inside: double quotes, or each quote closed and reopened
        // when the text also holds what double quotes would read otherwise
        {{"koyomi", "2024' is fine, '2024-01-05"},
         "vesk310-calc: \"2024' is fine, '2024-01-05\" is not a date ("},
        {{"koyomi", "2024' \x1B '"}, "vesk310-calc: '2024'\\'' \\033 '\\''' is not a date ("},
        {{"era", "it's \"1\""}, "vesk310-calc: 'it'\\''s \"1\"' is not a date ("},
        {{"era", "a'$b"}, "vesk310-calc: 'a'\\''$b' is not a date ("},
        {{"era", "a'`b"}, "vesk310-calc: 'a'\\''`b' is not a date ("},
        {{"calendar", "20'24"}, "vesk310-calc: \"20'24\" is not a date"},
        {{"calendar", "2024", "1'"}, "vesk310-calc: \"1'\" is not a month from 1 to 12"},
        {{"moon'"}, "vesk310-calc: unknown page \"moon'\""},
        {{"--colr'"}, "vesk310-calc: invalid option \"--colr'\""},
        {{"age", "2000-01-01", "--reach='\\"},
         "vesk310-calc: --reach takes an age from 1 to 9998, not ''\\''\\\\'"},
        // the dialog's own messages keep their text, with the terminal's escapes
        {{"weekday", "\x1B[31m", "1", "1"}, "vesk310-calc: '\\033[31m' は数値ではありません"},
        {{"weekday", "\xC2\x9B\u202E", "1", "1"},
         "vesk310-calc: '\\302\\233\\u202e' は数値ではありません"},
    };
    // args[1 % args.size()] picks the second argument, or the only one when the case has just one,
    // such as "moon\r".
    for (const auto& [args, start] : cases) {
        SCOPED_TRACE(args[1 % args.size()]);
        const Outcome run = Calculate(args);
        EXPECT_TRUE(run.err.starts_with(start)) << run.err;
        // No raw ESC, C1 control or right-to-left override may survive into the message, whichever
        // page reported it.
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
        EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos);
        EXPECT_EQ(run.err.find("\u202E"), std::string::npos);
        // one line, and the usage hint after a usage message
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), run.code == 2 ? 2 : 1)
            << run.err;
    }
    // The batch mode's message quotes alike (and JSON escapes what is left),
    // and its answers stay JSON.
    const std::pair<std::string, std::string> lines[] = {
        {R"({"page": "era", "fields": ["\u001b[31m\n"]})",
         R"({"ok": false, "error": "ECalendarError", "message": "'\\033[31m\\n' is not a date)"},
        {R"({"page": "koyomi", "fields": ["\u009b31m\u0085\u202e"]})",
         R"({"ok": false, "error": "ECalendarError", "message": "'\\302\\23331m\\302\\205\\u202e' is)"},
        {R"({"page": "koyomi", "fields": ["2024' is fine, '2024-01-05"]})",
         R"({"ok": false, "error": "ECalendarError", "message": "\"2024' is fine, '2024-01-05\" is)"},
        {R"({"page": "era", "fields": ["it's \"1\""]})",
         R"({"ok": false, "error": "ECalendarError", "message": "'it'\\''s \"1\"' is not a date)"},
        {R"({"page": "weekday", "fields": ["\u009b\u001b\u2066", "1", "1"]})",
         R"({"ok": false, "error": "EConvertError", "message": "'\\302\\233\\033\\u2066' は数値ではありません"})"},
    };
    // Each answer must begin as shown and still be valid JSON after the quoting and JSON's own
    // escaping are applied on top of each other.
    for (const auto& [line, start] : lines) {
        SCOPED_TRACE(line);
        const std::string answer = AnswerBatchLine(line);
        EXPECT_TRUE(answer.starts_with(start)) << answer;
        EXPECT_TRUE(nlohmann::json::accept(answer)) << answer;
    }
}

// A format whose text would pass 64 KiB is refused in one line, exit 1, with
// nothing on standard output (82 MB would have been written).
TEST(Calculator, AFormatThatBlowsUpIsRefused) {
    // Builds 20000 conversions, each asking for the year padded to width 4096: 20000 × 4096 =
    // 81,920,000 bytes, far past the 65536-byte limit.
    std::string format = "+";
    for (int i = 0; i < 20000; ++i) format += "%4096Y";
    const Outcome run = Calculate({"day", "2024-01-05", format});
    EXPECT_EQ(run.code, 1);
    // The refusal comes before any output, so nothing at all reaches standard output.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vesk310-calc: a formatted date is at most 65536 bytes long\n");
}

// Full-width digits and signs are read wherever a page reads a number, as in
// dates and periods.
TEST(Calculator, FullWidthNumbersEverywhere) {
    // Each full-width run must exit with 0 and give the same output as its ASCII twin. One case
    // mixes an ASCII minus with full-width digits, and one gives the month before the year, which
    // must give the same sheet as year then month.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"workday", "2024-01-01", "５"}, {"workday", "2024-01-01", "5"}},
        {{"workday", "2024-01-01", "－１２"}, {"workday", "2024-01-01", "-12"}},
        {{"workday", "2024-01-01", "＋３"}, {"workday", "2024-01-01", "+3"}},
        {{"holidays", "２０２４"}, {"holidays", "2024"}},
        {{"monthend", "2024-01-31", "２"}, {"monthend", "2024-01-31", "2"}},
        {{"monthend", "2024-01-31", "-１"}, {"monthend", "2024-01-31", "-1"}},
        {{"monthend", "2024-01-31", "－１"}, {"monthend", "2024-01-31", "-1"}},
        {{"age", "1960-04-01", "--reach", "６５"}, {"age", "1960-04-01", "--reach", "65"}},
        {{"calendar", "２０２４", "２"}, {"calendar", "2024", "2"}},
        {{"calendar", "２", "２０２４"}, {"calendar", "2024", "2"}},
        {{"calendar", "２０２４"}, {"calendar", "2024"}},
        {{"--json", "calendar", "２０２４", "２"}, {"--json", "calendar", "2024", "2"}},
    };
    for (const auto& [fullWidth, ascii] : cases) {
        // fullWidth.back() is the last argument, and every case has at least two.
        SCOPED_TRACE(fullWidth.back());
        const Outcome a = Calculate(fullWidth), b = Calculate(ascii);
        EXPECT_EQ(a.code, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
    }
}

// LC_ALL as the environment holds it; empty counts as unset.
void SetLocaleVariable(const char* value) {
#if defined(_WIN32)
    _putenv_s("LC_ALL", value);
#else
    setenv("LC_ALL", value, 1);
#endif
}

// The words of +FORMAT: --format-locale's; else on the terminal the locale's,
// as date's; with --json, C's in every locale, so that a program reads the
// same bytes everywhere.
TEST(Calculator, TheFormatsWordsFollowTheOptionThenTheLocaleButNeverInJson) {
    // Saves LC_ALL so it can be put back at the end. The text is copied into a string because the
    // setenv calls below may change what the getenv pointer refers to.
    const char* const kept = std::getenv("LC_ALL");
    const std::optional<std::string> saved =
        kept != nullptr ? std::optional<std::string>(kept) : std::nullopt;
    const std::vector<std::string> day = {"day", "2024-01-05", "+%A"};
    // Builds front, then the day request, then back, so options can be tested both before the page
    // and after the format.
    const auto with = [&](std::vector<std::string> front, std::vector<std::string> back) {
        front.insert(front.end(), day.begin(), day.end());
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    const struct {
        const char* environment;
        std::vector<std::string> args;
        std::string out;
    } rows[] = {
        {"C.UTF-8", day, "Friday\n"},
        {"ja_JP.UTF-8", day, "金曜日\n"},
        {"ja_JP.UTF-8", with({}, {"--format-locale", "C"}), "Friday\n"},
        {"C.UTF-8", with({}, {"--format-locale=ja_JP.UTF-8"}), "金曜日\n"},
        {"C.UTF-8", with({"--json"}, {}), "{\"ok\": true, \"texts\": [\"Friday\"]..."},
        {"ja_JP.UTF-8", with({"--json"}, {}), "{\"ok\": true, \"texts\": [\"Friday\"]..."},
        {"ja_JP.UTF-8", with({"--json"}, {"--format-locale", "ja"}),
         "{\"ok\": true, \"texts\": [\"金曜日\"]..."},
    };
    // Each row sets LC_ALL and runs once. With --json, the weekday stays in English in either
    // locale unless --format-locale names another one.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.environment) + " " + row.args.back());
        // Every row sets the variable itself, so no row depends on the one before it.
        SetLocaleVariable(row.environment);
        const Outcome run = Calculate(row.args);
        EXPECT_EQ(run.code, 0) << run.err;
        Expect(run.out, row.out);
    }
    // Puts the saved LC_ALL back, or sets it empty when it was unset before, which
    // SetLocaleVariable's comment counts as unset.
    SetLocaleVariable(saved ? saved->c_str() : "");
}

// The tables are whole: every key a page names is declared, each page and key
// once, and the usage message of a field count comes from the page's row.
TEST(Calculator, PageAndKeyTablesAreWhole) {
    // Gathers the key names, command-line option names and JSON names; inserting a name that is
    // already there fails the test.
    std::set<std::string_view> names, options, jsonKeys;
    for (const KeyRow& key : Keys()) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        if (!key.option.empty()) {
            EXPECT_TRUE(options.insert(key.option).second) << key.option;
        }
        if (!key.json.empty()) {
            EXPECT_TRUE(jsonKeys.insert(key.json).second) << key.json;
        }
        // A key has a command-line reader exactly when it has an option name, and a JSON reader
        // exactly when it has a JSON name.
        EXPECT_EQ(key.fromArgument == nullptr, key.option.empty()) << key.name;
        EXPECT_EQ(key.fromJson == nullptr, key.json.empty()) << key.name;
    }
    std::set<std::string_view> pages;
    for (const PageRow& page : Pages()) {
        EXPECT_TRUE(pages.insert(page.name).second) << page.name;
        // page.keys is a list of key names separated by blanks, and each one must be a key
        // declared above.
        std::istringstream keys{std::string(page.keys)};
        for (std::string key; keys >> key;)
            EXPECT_TRUE(names.contains(key)) << page.name << ": " << key;
        // page.counts is a bit mask with bit n set when the page takes n fields. Every count from
        // 0 to kMaxPageFields + 1 whose bit is clear must get the batch usage answer with
        // FieldCountMessage's text. For example, weekday takes 3 fields or a date, so counts such
        // as 0, 2 and 4 are tried.
        for (std::size_t count = 0; count <= kMaxPageFields + 1; ++count) {
            if ((page.counts >> count & 1) != 0) continue;
            std::string fields;
            // Builds a JSON list of count copies of "1", such as "1", "1" for two fields.
            for (std::size_t i = 0; i < count; ++i) fields += i == 0 ? "\"1\"" : ", \"1\"";
            EXPECT_EQ(AnswerBatchLine("{\"page\": \"" + std::string(page.name) +
                                      "\", \"fields\": [" + fields + "]}"),
                      "{\"ok\": false, \"error\": \"usage\", \"message\": \"" +
                          FieldCountMessage(page, count) + "\"}");
        }
    }
}

// FindPage must return the table's own row for an exact name and turn down near misses.
TEST(Calculator, APageIsFoundByItsWholeNameAlone) {
    for (const PageRow& page : Pages()) {
        const std::string name(page.name);
        EXPECT_EQ(FindPage(name), &page) << name;
        // Near misses: one byte more, less or changed, a NUL after the name.
        std::string changed = name;
        // XOR with 0x20 flips the case of an ASCII letter, 'r' to 'R' for example, so the name
        // differs only in case.
        changed.back() = static_cast<char>(changed.back() ^ 0x20);
        for (const std::string& other : {name + "s", name.substr(0, name.size() - 1),
                                         name.substr(1), changed, name + '\0', "x" + name}) {
            const PageRow* const found = FindPage(other);
            // A near miss may be another page's real name, such as a name with its last byte
            // dropped, so the only row allowed back is one whose name equals the text exactly.
            EXPECT_TRUE(found == nullptr || found->name == other) << other;
        }
    }
    // An empty name finds no page, and neither does "calendars", one letter longer than a real
    // page's name.
    EXPECT_EQ(FindPage(""), nullptr);
    EXPECT_EQ(FindPage("calendars"), nullptr);
}

}  // namespace vesk::cli
