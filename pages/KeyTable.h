#pragma once
// The keys of the pages: every option a page takes, declared once, with its
// command-line spelling, its batch key, what its value is, its help line and
// how it sets the page's options. The command line's scanner, the batch
// reader, the help and the completions read this table; a page's row names
// the keys it takes (PageTable.h).
//
// Adding a key: a field of PageOptions (Pages.h) and one row in kKeys.

#include <span>
#include <string>
#include <string_view>

#include "pages/Pages.h"

namespace vesk::cli {

// Which requests take a key beside the pages that name it.
enum class KeyScope : unsigned char {
    kPage,       // the pages that name it, on the command line and in batch lines
    kEveryPage,  // every request, --batch included (the decimal separator)
    kTerminal,   // the pages that name it, on the command line without --json
};

struct KeyRow {
    std::string_view name;    // the name page rows use: the batch key, or the option's
    std::string_view option;  // the long option without "--"; empty: batch lines only
    char shortName;           // 0: none
    std::string_view json;    // the batch key; empty: the command line only
    // The option's value as the help shows it ("FILE"); empty: a flag. The
    // completions offer files for "FILE" and day names for "LIST".
    std::string_view value;
    std::string_view jsonValue;  // the batch key's value as the help shows it: "[Y, M, D]"
    KeyScope scope;
    std::string_view help;  // after "PAGES: " in the help, which wraps it
    // Sets `options` from the command-line value (empty for a flag); called
    // in the order the options were given. Raises UsageError or
    // japanese::CalendarError; FileReadError for a file that cannot be read.
    void (*fromArgument)(std::string_view value, PageOptions& options);
    // Sets `options` from the raw text of the checked JSON value of the
    // batch key (this row's). Raises UsageError for a value of the wrong
    // kind, or what the civil calendar raises for a text it refuses.
    void (*fromJson)(std::string_view value, const KeyRow& key, PageOptions& options);
};

// Every key, in the order a batch line's keys are checked.
std::span<const KeyRow> Keys() noexcept;

// The row of a batch key, or of a long option; nullptr for none.
const KeyRow* FindJsonKey(std::string_view json) noexcept;
const KeyRow* FindOptionKey(std::string_view option) noexcept;

}  // namespace vesk::cli
