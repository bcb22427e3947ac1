#include "calc/Help.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "calc/ArgumentScanner.h"
#include "pages/KeyTable.h"
#include "pages/PageTable.h"
#include "termcal/DisplayWidth.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

// Where the descriptions start.
constexpr int kTextColumn = 28;

// The columns of a word too short to break: a Japanese word of four characters.
constexpr int kShortWord = 8;

// Whether a text is written mostly in wide (Japanese) characters: its words
// may then break between them, as Japanese lines do; the Japanese terms of
// an English text stay whole.
bool MostlyWide(std::string_view text) {
    const auto narrow = std::count_if(text.begin(), text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return DisplayWidth(text) - narrow > narrow;
}

// The bytes of the UTF-8 character that `text` starts with.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size());
}

// The longest start of `word` at most `room` columns wide that ends where a
// line may break inside a word: between two wide (Japanese) characters, but
// not before closing punctuation nor after opening; 0 where there is none.
// Numbers and words of narrow characters never break.
std::size_t WideBreak(std::string_view word, int room) {
    constexpr std::string_view kNoStart[] = {"、", "。", "）", "」", "』", "・",
                                             "ー", ")",  ",",  ".",  ":"};
    constexpr std::string_view kNoEnd[] = {"（", "「", "『", "("};
    const auto in = [](std::span<const std::string_view> set, std::string_view c) {
        return std::find(set.begin(), set.end(), c) != set.end();
    };
    std::size_t best = 0;
    int width = 0;
    std::string_view before;
    for (std::size_t at = 0; at < word.size();) {
        const std::string_view c = word.substr(at, CharacterLength(word.substr(at)));
        if (at != 0 && DisplayWidth(before) == 2 && DisplayWidth(c) == 2 && !in(kNoStart, c) &&
            !in(kNoEnd, before)) {
            best = at;
        }
        width += DisplayWidth(c);
        if (width > room) break;
        before = c;
        at += c.size();
    }
    return best;
}

// Appends `head` and `text` wrapped at the help's width, `text` from
// `textColumn` on (on a line of its own when `head` reaches it).
void AppendItem(std::string& out, std::string_view head, std::string_view text,
                int textColumn = kTextColumn) {
    out += head;
    int column = DisplayWidth(head);
    bool lineStart = true;
    if (textColumn > 0 && column >= textColumn) {
        out += '\n';
        column = 0;
    }
    const auto indent = [&] {
        out.append(static_cast<std::size_t>(textColumn - column), ' ');
        column = textColumn;
    };
    const bool japanese = MostlyWide(text);
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        int width = DisplayWidth(word);
        const int room = kHelpWidth - std::max(column + (lineStart ? 0 : 1), textColumn);
        if (width > room && japanese && width > kShortWord) {
            // A Japanese phrase breaks where the line ends, the rest read on
            // as the next word; a short word moves whole.
            if (const std::size_t cut = WideBreak(word, room); cut != 0) {
                const std::string_view rest = word.substr(cut);
                text = text.empty()
                           ? rest
                           : std::string_view(
                                 rest.data(),
                                 static_cast<std::size_t>(text.data() + text.size() - rest.data()));
                word = word.substr(0, cut);
                width = DisplayWidth(word);
            }
        }
        if (!lineStart && column + 1 + width > kHelpWidth) {
            out += '\n';
            column = 0;
            lineStart = true;
        }
        if (lineStart) {
            indent();
        } else {
            out += ' ';
            ++column;
        }
        out += word;
        column += width;
        lineStart = false;
    }
    out += '\n';
}

// "workdays, workday": the pages that take a key.
std::string PagesTaking(const KeyRow& key) {
    std::string names;
    for (const PageRow& page : Pages()) {
        if (!TakesKey(page, key.name)) continue;
        if (!names.empty()) names += ", ";
        names += page.name;
    }
    return names;
}

std::string OptionHead(char shortName, std::string_view name, std::string_view value) {
    std::string head = shortName != 0 ? std::string("  -") + shortName + ", --" : "      --";
    head += name;
    if (value == "WHEN") {
        head += "[=WHEN]";
    } else if (!value.empty()) {
        head += ' ';
        head += value;
    }
    return head;
}

void AppendPages(std::string& out) {
    out += Tr("Pages:\n");
    for (const PageRow& page : Pages())
        AppendItem(out, "  " + std::string(page.synopsis), TrText(page.help));
    out +=
        Tr("The dialog's pages (weekday to calendar) take its fields as typed, or a\n"
           "date in one field for three; the calendar's must name a real month or day.\n"
           "A date in one field: 2024-01-05, 2024/1/5, 20240105, 令和6年1月5日, R6.1.5,\n"
           "today, yesterday, tomorrow, 明日, 3日後, 来週月曜, 今月末 (see the\n"
           "manual); it must exist in the Gregorian calendar. A YEAR may be 令和6年\n"
           "or R6.\n");
}

void AppendOptions(std::string& out) {
    out += Tr("\nOptions (before PAGE; the long ones may also follow it):\n");
    // The program's own, with the options of every page after --version.
    for (const ProgramOption& option : ProgramOptions()) {
        AppendItem(out, OptionHead(option.shortName, option.name, option.value),
                   TrText(option.help));
        if (option.name != "version") continue;
        for (const KeyRow& key : Keys()) {
            if (key.scope == KeyScope::kEveryPage)
                AppendItem(out, OptionHead(key.shortName, key.option, key.value), TrText(key.help));
        }
    }
    AppendItem(out, "  --", Tr("end of the options, before or after PAGE"));
    out += Tr("\nOptions of some pages:\n");
    for (const KeyRow& key : Keys()) {
        if (key.scope == KeyScope::kEveryPage || key.option.empty()) continue;
        AppendItem(out, OptionHead(key.shortName, key.option, key.value),
                   PagesTaking(key) + ": " + TrText(key.help));
    }
    out +=
        Tr("Short options come before PAGE only: after it, \"-400\", \"-5.5\" and \"-h\"\n"
           "are fields. A long option may be cut to a prefix that names only it.\n");
}

// The batch lines' keys: "start": [Y, M, D] (calendar), ...
std::string BatchKeys() {
    std::string keys;
    for (const KeyRow& key : Keys()) {
        if (key.json.empty() || key.scope == KeyScope::kEveryPage) continue;
        if (!keys.empty()) keys += ", ";
        keys += '"';
        keys += key.json;
        keys += "\": ";
        keys += key.jsonValue;
        keys += " (";
        keys += PagesTaking(key);
        keys += ')';
    }
    return keys;
}

}  // namespace

std::string HelpText() {
    std::string out =
        Tr("Usage: vesk310-calc [OPTION]... PAGE [FIELD]... [LONG-OPTION]...\n"
           "       vesk310-calc [OPTION]... --batch\n"
           "Computes a page of the VESK_310 date calculator from its field texts.\n"
           "\n");
    AppendPages(out);
    AppendOptions(out);
    out +=
        Tr("\n"
           "The terminal calendar shows Sundays and holidays in red, Saturdays in\n"
           "blue and the day in reverse video; without colour, the day in [brackets]\n"
           "and a \"*\" after a holiday. Each month's holidays are listed under it.\n"
           "\n");
    const std::string batch = TrFormat(
        "Batch lines: {\"page\": PAGE, \"fields\": [TEXT, ...]} with the optional keys "
        "\"separator\" (as --decimal-separator, which it wins over), \"id\" (any JSON value, "
        "copied into the answer) and those of the pages that take them: %s.",
        {BatchKeys()});
    AppendItem(out, "", batch, 0);
    out +=
        Tr("Answers: {\"ok\": true, \"texts\": [...], \"values\": {...}} or\n"
           "         {\"ok\": false, \"error\": CLASS, \"message\": TEXT}.\n"
           "\n"
           "Exit status: 0 answered, 1 the page failed or refused what a field holds\n"
           "(a date that is none, a year outside the holidays' table, a tick count\n"
           "over 32 bits, ...) or a file or the input could not be read or the output\n"
           "written, 2 bad usage (an unknown page or option, a wrong number of\n"
           "fields), 128+N after signal N (--batch).\n"
           "With --json the answer is printed either way, with the same status.\n"
           "\n"
           "Full manual: man vesk310-calc\n"
           "Report bugs to: vesk310@zelmoro.org\n");
    return out;
}

}  // namespace vesk::cli
