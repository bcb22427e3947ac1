#pragma once
// The pages of the calculator, declared once: each row gives the page's name,
// the field counts it takes and how the usage message says them, the keys it
// takes (KeyTable.h), its lines in the help, what the completions offer for
// its fields, and the function that answers it. RunPage, the command line,
// the batch lines' keys, the help and the completions read this table.
//
// Adding a page: its function and one row in kPages (PageTable.cpp).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pages/Pages.h"

namespace vesk::cli {

// What a page computes its answer with, from its field texts (the first
// kMaxPageFields of `count`, a count the row takes) and options.
using PageFunction = void (*)(std::span<const std::string_view> fields, std::size_t count,
                              const PageOptions& options, PageAnswer& answer);

// The field counts a page takes, one bit each: Counts(1, 3) for 1 or 3.
template <typename... N>
constexpr std::uint32_t Counts(N... counts) {
    return ((std::uint32_t{1} << counts) | ...);
}

struct PageRow {
    std::string_view name;
    std::uint32_t counts;       // the field counts taken (Counts)
    std::string_view takes;     // "PAGE takes TAKES, not N"
    std::string_view keys;      // the names of its keys, blank-separated
    std::string_view synopsis;  // the help's "weekday Y M D"
    std::string_view help;      // the help's description, which the help wraps
    // What the completions offer for each field, blank-separated, one word a
    // field: "date" (the date words), "-" (nothing); the last word holds for
    // the fields after it.
    std::string_view complete;
    PageFunction compute;
};

// Every page, in the help's order.
std::span<const PageRow> Pages() noexcept;

// The row of a page; nullptr for none. Never fails.
const PageRow* FindPage(std::string_view name) noexcept;

// Whether the row takes the key named `key` (its name in the key table).
bool TakesKey(const PageRow& page, std::string_view key) noexcept;

// The names of the pages as a message lists them: "weekday, span, ... or age".
std::string PageNames();

// The usage message of a request of `page` with `count` fields that the row
// does not take.
std::string FieldCountMessage(const PageRow& page, std::size_t count);

// Raises the UsageError of a request of the page named `name`, whose row is
// `row` (nullptr for none), with `count` fields, which the row does not take.
[[noreturn]] void RefusePage(std::string_view name, const PageRow* row, std::size_t count);

// RunPage (Pages.h) for the page named `name` whose row, FindPage's, is `row`:
// for the batch, which answers it inline.
inline void RunPageRow(const PageRow* row, std::string_view name,
                       std::span<const std::string_view> fields, std::size_t count,
                       const PageOptions& options, PageAnswer& answer) {
    answer.Clear();
    if (row == nullptr || count >= 32 || (row->counts >> count & 1) == 0)
        RefusePage(name, row, count);
    row->compute(fields, count, options, answer);
}

}  // namespace vesk::cli
