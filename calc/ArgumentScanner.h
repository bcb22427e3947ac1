#pragma once
// The calculator's arguments taken apart into options, the page and its
// fields, in the forms that GNU tools and calendar programs take:
//
//   vesk310-calc [OPTION]... PAGE [FIELD | LONG-OPTION]...
//   vesk310-calc [OPTION]... --batch
//
// Before the page: short options ("-h", "-3", "-m", "-w", also run together
// as "-3mw") and long ones. After it: long options only, so that every other
// argument is a field ("-400", "-5.5", "-1e3", "-h"). A long option may be
// cut to any prefix that names one option; its value follows "=" or is the
// next argument, except --color/--colour, whose value only follows "=" (a
// bare --color means always). "--" ends the options wherever it stands: the
// argument after it is the page when none came before, and every argument
// after it is a field. Repeated options: the last value holds, except
// --closed, whose files all count.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "termcal/CalendarCommand.h"

namespace vesk::cli {

struct KeyRow;

struct Arguments {
    // The options given, each once by its long name (the first of an option
    // with two: "color"), in the order of their first use.
    std::vector<std::string_view> given;
    bool Has(std::string_view option) const {
        return std::find(given.begin(), given.end(), option) != given.end();
    }

    // The values of the program's own options: the last given.
    ColorMode color = ColorMode::Auto;
    unsigned threads = 0;  // --threads: 1 to kMaxThreads; 0 when not given
    // The options of the key table (pages/KeyTable.h), each time given, with
    // its value (empty for a flag), for the rows to apply in this order.
    std::vector<std::pair<const KeyRow*, std::string>> keys;

    std::optional<std::string> page;
    std::vector<std::string> fields;
};

// More threads would only cost memory and start-up time.
inline constexpr unsigned kMaxThreads = 1024;

// Takes the arguments (without the program's name) apart: the program's own
// options (help, version, batch, threads, color, json) and those of the key
// table. Raises UsageError (Pages.h) for an unknown or ambiguous option, a
// missing value, a value given to an option that takes none, and a value
// that the program's own option does not take (a colour mode or thread count
// that is none); the first such argument is named. The key table's rows
// check their values when they are applied.
Arguments ScanArguments(const std::vector<std::string>& args);

// The program's own long options and the key table's, for the help and the
// completions: name, short name (0: none), value ("" for none; "WHEN" for the
// colour's, which only follows "="), help.
struct ProgramOption {
    std::string_view name;
    char shortName;
    std::string_view value;
    std::string_view help;
};
std::span<const ProgramOption> ProgramOptions() noexcept;

}  // namespace vesk::cli
