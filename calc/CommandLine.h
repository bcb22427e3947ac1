#pragma once
// The command-line calculator:
//   vesk310-calc [OPTION]... PAGE [FIELD]... [LONG-OPTION]...
//   vesk310-calc [OPTION]... --batch
// ArgumentScanner.h tells how the arguments are read, Pages.h what the pages
// take, CalendarCommand.h the terminal calendar's forms.
// Exit codes: 0 answered; 1 the page failed (the error box's text on stderr),
// the civil calendar refused a text (a date that is none, a bad --weekend or
// --closed line: its one line on stderr), a --closed file could not be read,
// or the output could not be written (or, with --batch, the input read); 2 bad
// usage; with --batch, 128 + N after a stop by signal N. With --json the
// page's answer line is printed whether it succeeded or not, and the exit code
// is the same as without.

#include <cstdio>
#include <string>
#include <vector>

#include "pages/Pages.h"
#include "termcal/CalendarCommand.h"
#include "termcal/TerminalCalendar.h"

namespace vesk {
class MessageCatalog;
}

namespace vesk::cli {

// What the calculator takes from the system, for tests to replace.
struct CalculatorSystem {
    TodayFunction today = &LocalToday;
    bool (*isTerminal)(std::FILE*) = &IsTerminal;
    bool (*weekStartsOnMonday)() = &LocaleWeekStartsOnMonday;
    HolidaysFunction holidays = &MonthHolidays;
    // Where the message catalogs are (".../share/locale"); none: the
    // messages stay English, as the tests read them.
    const char* localeDir = nullptr;
    // The Japanese catalog the program carries: with localeDir, the messages'
    // catalog when their language is Japanese and none is installed.
    const MessageCatalog* builtInCatalog = nullptr;
};

// Runs the calculator on its arguments (without the program name), writing
// to the given streams; returns the exit code. Every write to `out` and its
// final flush are checked. Reads NO_COLOR from the environment and the
// locale's number format and day names, and with system.localeDir the
// messages' language and catalog (the batch mode's answers stay English).
// Never raises.
int RunCalculator(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
                  const CalculatorSystem& system = {});

}  // namespace vesk::cli
