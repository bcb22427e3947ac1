/*
 * Splits the command-line arguments into an Arguments record. AllSpecs builds one table that holds
 * the program's own options from kOwn and every key-table row that has a long name. ScanArguments
 * walks the arguments once and decides for each whether it is the page, a field, a long option or
 * a run of short options. Long names resolve first by exact match, then by unique prefix. Apply
 * stores each option's id in first-use order together with its value, and any refusal leaves
 * through Refuse as a UsageError.
 */
#include "calc/ArgumentScanner.h"

#include <algorithm>

#include "pages/KeyTable.h"
#include "pages/Pages.h"
#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

// kValueAfterEquals takes its value only after "=", so a bare --color takes no value and the
// argument after it is left for the page or a field.
enum class Takes { kNothing, kValue, kValueAfterEquals };

struct Spec {
    std::string_view name;
    char shortName;  // 0: none
    Takes takes;
    std::string_view id;          // the option's first long name
    // Null for the program's own options; Apply uses it to route a key-table option's value to
    // that row.
    const KeyRow* key = nullptr;  // the key table's row, for its options
};

// The program's own options; two names of one option (--color, --colour)
// share its id.
constexpr ProgramOption kOwn[] = {
    {"help", 'h', "", "show this help and exit"},
    {"version", 0, "", "show the version and exit"},
    {"color", 0, "WHEN",
     "colour the terminal calendar: WHEN is always (also yes, force; a bare --color), never (no, "
     "none) or auto (tty, if-tty; the default): on a terminal, unless NO_COLOR is set; or "
     "--colour"},
    {"json", 0, "",
     "print the page's answer as the batch mode gives it, one JSON line; the calendar's is the "
     "dialog's grid, started from the day given"},
    {"batch", 0, "", "answer JSON Lines on standard input, one line out for each line in"},
    {"threads", 0, "N",
     "answer --batch input on N threads (default: the processors the process may use, at most 8)"},
};

// Every option the scanner knows: the program's own and the key table's.
std::vector<Spec> AllSpecs() {
    std::vector<Spec> specs;
    for (const ProgramOption& own : kOwn) {
        // Only the value name "WHEN" takes its value after "="; any other non-empty value name,
        // such as "N", takes the next argument.
        const Takes takes = own.value.empty()     ? Takes::kNothing
                            : own.value == "WHEN" ? Takes::kValueAfterEquals
                                                  : Takes::kValue;
        specs.push_back({own.name, own.shortName, takes, own.name});
        // --colour shares the id "color", so Has("color") finds either spelling, and a prefix
        // matching both is not ambiguous.
        if (own.name == "color") specs.push_back({"colour", 0, takes, own.name});
    }
    for (const KeyRow& key : Keys()) {
        if (key.option.empty()) continue;
        specs.push_back({key.option, key.shortName,
                         key.value.empty() ? Takes::kNothing : Takes::kValue, key.option, &key});
    }
    return specs;
}

// Marked noreturn so that FindShort and ReadColorMode can end on it without returning a value.
[[noreturn]] void Refuse(std::string message) { throw UsageError{std::move(message)}; }

// The option a long name or an abbreviation of one names.
const Spec& FindLong(std::span<const Spec> specs, std::string_view name, std::string_view typed) {
    // An exact name wins before prefixes are tried, even when it is also the start of a longer
    // name.
    for (const Spec& spec : specs) {
        if (spec.name == name) return spec;
    }
    const Spec* found = nullptr;
    std::string candidates;
    bool ambiguous = false;
    for (const Spec& spec : specs) {
        // An empty name, as in "--=x", matches nothing and is refused as invalid, instead of
        // matching every option.
        if (name.empty() || !spec.name.starts_with(name)) continue;
        candidates += (candidates.empty() ? "--" : ", --") + std::string(spec.name);
        // Ambiguity needs two different ids: "--col" matches color and colour, both with id
        // "color", so the first one found is returned.
        if (found != nullptr && found->id != spec.id) ambiguous = true;
        if (found == nullptr) found = &spec;
    }
    if (found == nullptr) Refuse(TrFormat("invalid option %s", {QuotedText(typed)}));
    if (ambiguous)
        Refuse(TrFormat("option '--%s' is ambiguous: %s", {BoundedText(name), candidates}));
    return *found;
}

const Spec& FindShort(std::span<const Spec> specs, char letter, std::string_view typed) {
    for (const Spec& spec : specs) {
        if (spec.shortName != 0 && spec.shortName == letter) return spec;
    }
    // A byte that is no ASCII character is part of one: the argument names it.
    const bool ascii = letter > ' ' && letter < 0x7F;
    const std::string shown = QuotedText(ascii ? std::string{'-', letter} : typed);
    Refuse(TrFormat("invalid option %s", {shown}));
}

ColorMode ReadColorMode(std::string_view name, std::string_view when) {
    for (const std::string_view word : {"always", "yes", "force"}) {
        if (when == word) return ColorMode::Always;
    }
    for (const std::string_view word : {"never", "no", "none"}) {
        if (when == word) return ColorMode::Never;
    }
    for (const std::string_view word : {"auto", "tty", "if-tty"}) {
        if (when == word) return ColorMode::Auto;
    }
    Refuse(
        TrFormat("--%s takes always, never or auto (also yes, force, no, none, tty, if-tty), "
                 "not %s",
                 {name, QuotedText(when)}));
}

// Digits only: from_chars and strtoul would take a sign, and strtoul blanks and "0x".
unsigned ReadThreadCount(std::string_view text) {
    // Saturating at kMaxThreads + 1 = 1025 keeps the multiply from overflowing: "99999" runs 9,
    // 99, 999, then stays at 1025, which is refused.
    unsigned count = 0;  // held just above the limit, which is enough to refuse it
    // An empty text, "+4", "0x8" and " 4" are not numbers; "0" is refused by the lower bound.
    bool number = !text.empty();
    for (const char digit : text) {
        number = number && digit >= '0' && digit <= '9';
        if (!number) break;
        count = std::min(count * 10 + static_cast<unsigned>(digit - '0'), kMaxThreads + 1);
    }
    if (!number || count < 1 || count > kMaxThreads) {
        Refuse(TrFormat("--threads takes a whole number from 1 to %s, not %s",
                        {std::to_string(kMaxThreads), QuotedText(text)}));
    }
    return count;
}

// Applies an option with its value (empty for one that takes none).
void Apply(Arguments& arguments, const Spec& spec, std::string_view value, bool hasValue) {
    // Records the id once, not the typed spelling, so `given` keeps the order of first use.
    if (!arguments.Has(spec.id)) arguments.given.push_back(spec.id);
    if (spec.key != nullptr) {
        // Each occurrence is kept, so the rows see repeated options in order and decide for
        // themselves whether the last or all count.
        arguments.keys.emplace_back(spec.key, std::string(value));
    } else if (spec.id == "threads") {
        arguments.threads = ReadThreadCount(value);
    } else if (spec.id == "color") {
        // The spelling used is passed for the message; with no value, a bare --color means Always.
        arguments.color = hasValue ? ReadColorMode(spec.name, value) : ColorMode::Always;
    }
}

}  // namespace

// A view of the static kOwn array, which lives as long as the program.
std::span<const ProgramOption> ProgramOptions() noexcept { return kOwn; }

Arguments ScanArguments(const std::vector<std::string>& args) {
    const std::vector<Spec> specs = AllSpecs();
    Arguments arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is positional. After the page, "-400" is a field, while "--x" is still an
        // option.
        const bool positional =
            optionsEnded || arg.size() < 2 || arg[0] != '-' ||
            (arguments.page && arg[1] != '-');  // short options come before the page
        if (positional) {
            if (arguments.page) {
                arguments.fields.push_back(arg);
            } else {
                // After "--", the first positional argument still becomes the page when none came
                // before.
                arguments.page = arg;
            }
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg[1] == '-') {
            const std::string_view body = std::string_view(arg).substr(2);
            const std::size_t equals = body.find('=');
            // The whole argument goes along so that an invalid option is quoted as typed.
            const Spec& spec = FindLong(specs, body.substr(0, equals), arg);
            const std::string name = "--" + std::string(spec.name);
            if (equals != std::string_view::npos) {
                if (spec.takes == Takes::kNothing)
                    Refuse(TrFormat("option '%s' takes no value", {name}));
                Apply(arguments, spec, body.substr(equals + 1), true);
            } else if (spec.takes == Takes::kValue) {
                // The next argument is taken whatever it looks like: "--threads -3" passes "-3"
                // on, which ReadThreadCount refuses.
                if (i + 1 == args.size()) Refuse(TrFormat("option '%s' needs a value", {name}));
                Apply(arguments, spec, args[++i], true);
            } else {
                Apply(arguments, spec, {}, false);
            }
        } else {
            // A run of short options, none of which takes a value.
            for (std::size_t k = 1; k < arg.size(); ++k)
                Apply(arguments, FindShort(specs, arg[k], arg), {}, false);
        }
    }
    return arguments;
}

}  // namespace vesk::cli
