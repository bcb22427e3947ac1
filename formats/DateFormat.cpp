#include "formats/DateFormat.h"

#include <cstdint>

#include "japanese/CalendarError.h"
#include "userlocale/Translation.h"

namespace vesk::formats {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// The numbers of a date that the conversions print.
struct DateFacts {
    int year;             // [1, 9999]
    unsigned month;       // [1, 12]
    unsigned day;         // [1, 31]
    unsigned weekday;     // [0, 6], Sunday 0
    unsigned yearDay;     // [1, 366]
    int isoYear;          // [1, 10000]
    unsigned isoWeek;     // [1, 53]
    unsigned sundayWeek;  // %U [0, 53]
    unsigned mondayWeek;  // %W [0, 53]
    year_month_day date;
};

DateFacts Facts(year_month_day date) {
    const sys_days day = date;
    const unsigned wd = weekday{day}.c_encoding();
    const unsigned yearDay =
        static_cast<unsigned>((day - sys_days{date.year() / January / 1}).count()) + 1;
    // The Thursday of the ISO week names its year.
    const sys_days thursday = day - days{weekday{day}.iso_encoding() - 1} + days{3};
    const year isoYear = year_month_day{thursday}.year();
    const auto isoWeek = (thursday - sys_days{isoYear / January / 1}).count() / 7 + 1;
    return {int{date.year()},
            unsigned{date.month()},
            unsigned{date.day()},
            wd,
            yearDay,
            int{isoYear},
            static_cast<unsigned>(isoWeek),
            (yearDay - 1 + 7 - wd) / 7,
            (yearDay - 1 + 7 - (wd + 6) % 7) / 7,
            date};
}

// One conversion as written: flags, width, modifier and letter.
struct Spec {
    char pad = 0;        // 0, '_', '-', '0' or '+'; the last one written counts
    bool upper = false;  // ^
    bool swap = false;   // #
    long width = -1;     // -1: none written
    char modifier = 0;   // 0, 'E' or 'O'
};

void AppendDecimal(std::string& out, std::uint64_t value, std::size_t digits, char fill) {
    char buffer[24];
    std::size_t n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = n; i < digits; ++i) out += fill;
    while (n != 0) out += buffer[--n];
}

std::size_t DecimalLength(std::uint64_t value) {
    std::size_t n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

// A number as date's own conversions write it: `digits` wide unless a width
// is given, zeros or blanks (`blank` for %e) before it; '+' signs a year-like
// number written wider than its digits.
void AppendNumber(std::string& out, std::uint64_t value, std::size_t digits, const Spec& spec,
                  bool yearLike, bool blank = false) {
    if (spec.pad == '-') return AppendDecimal(out, value, 0, '0');
    const std::size_t wide = spec.width >= 0 ? static_cast<std::size_t>(spec.width) : digits;
    const char fill = spec.pad == '_' || (spec.pad == 0 && blank) ? ' ' : '0';
    if (spec.pad == '+' && yearLike && wide > digits) {
        out += '+';
        return AppendDecimal(out, value, wide - 1, '0');
    }
    if (fill == ' ' && DecimalLength(value) < wide) {
        out.append(wide - DecimalLength(value), ' ');
        return AppendDecimal(out, value, 0, '0');
    }
    AppendDecimal(out, value, wide, '0');
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A text padded to the width (by bytes, as date counts them), in capitals
// for ^, and for # where `swapUpper` (the names).
void AppendText(std::string& out, std::string_view text, const Spec& spec, bool swapUpper = false) {
    if (spec.pad != '-' && spec.width > 0 && static_cast<std::size_t>(spec.width) > text.size()) {
        const char fill = spec.pad == '0' || spec.pad == '+' ? '0' : ' ';
        out.append(static_cast<std::size_t>(spec.width) - text.size(), fill);
    }
    const bool upper = spec.upper || (spec.swap && swapUpper);
    for (char c : text) out += upper ? Upper(c) : c;
}

// The C library's own number for %O: the locale's alternative digit up to
// 99, else decimal, `digits` wide (blanks for %Oe).
void AppendLocaleNumber(std::string& out, unsigned value, std::size_t digits,
                        const TimeLocale& locale, bool blank = false) {
    if (!locale.altDigits.empty() && value < locale.altDigits.size()) {
        out += locale.altDigits[value];
        return;
    }
    AppendDecimal(out, value, blank ? 0 : digits, '0');
    if (blank && value < 10) out.insert(out.size() - 1, 1, ' ');
}

const EraSegment* EraOf(const TimeLocale& locale, year_month_day date) {
    for (const EraSegment& era : locale.eras) {
        if (date >= era.first && date <= era.last) return &era;
    }
    return nullptr;
}

unsigned EraYear(const EraSegment& era, const DateFacts& f) {
    return static_cast<unsigned>(f.year - int{era.first.year()} + era.offset);
}

// %EY as the C library writes it.
void AppendEraFullYear(std::string& out, const DateFacts& f, const TimeLocale& locale) {
    const EraSegment* era = EraOf(locale, f.date);
    if (era == nullptr) return AppendDecimal(out, static_cast<unsigned>(f.year), 0, '0');
    out += era->name;
    if (era->gannen) {
        out += "元年"sv;
        return;
    }
    AppendDecimal(out, EraYear(*era, f), 2, '0');
    out += "年"sv;
}

// %x (or %Ex with `era`) as the C library writes it.
void AppendLocaleDate(std::string& out, const DateFacts& f, const TimeLocale& locale, bool era) {
    if (!locale.japaneseDateFormat) {
        AppendDecimal(out, f.month, 2, '0');
        out += '/';
        AppendDecimal(out, f.day, 2, '0');
        out += '/';
        return AppendDecimal(out, static_cast<unsigned>(f.year % 100), 2, '0');
    }
    if (era) {
        AppendEraFullYear(out, f, locale);
    } else {
        AppendDecimal(out, static_cast<unsigned>(f.year), 0, '0');
        out += "年"sv;
    }
    AppendDecimal(out, f.month, 2, '0');
    out += "月"sv;
    AppendDecimal(out, f.day, 2, '0');
    out += "日"sv;
}

// A conversion that writes a number of the date: its letter, the number,
// its width as date writes it and as the C library writes it under %O (0:
// no %O form), whether it is year-like (a '+' flag signs it), and whether
// blanks pad it (%e).
struct NumberConversion {
    char letter;
    unsigned (*value)(const DateFacts&);
    std::uint8_t digits;
    std::uint8_t localeDigits;
    bool yearLike;
    bool blank;
};

unsigned Year(const DateFacts& f) { return static_cast<unsigned>(f.year); }
unsigned IsoYear(const DateFacts& f) { return static_cast<unsigned>(f.isoYear); }

constexpr NumberConversion kNumberConversions[] = {
    {'Y', Year, 4, 0, true, false},
    {'C', [](const DateFacts& f) { return Year(f) / 100; }, 2, 1, true, false},
    {'y', [](const DateFacts& f) { return Year(f) % 100; }, 2, 2, true, false},
    {'G', IsoYear, 4, 1, true, false},
    {'g', [](const DateFacts& f) { return IsoYear(f) % 100; }, 2, 2, true, false},
    {'m', [](const DateFacts& f) { return f.month; }, 2, 2, false, false},
    {'d', [](const DateFacts& f) { return f.day; }, 2, 2, false, false},
    {'e', [](const DateFacts& f) { return f.day; }, 2, 2, false, true},
    {'j', [](const DateFacts& f) { return f.yearDay; }, 3, 3, false, false},
    {'u', [](const DateFacts& f) { return f.weekday == 0 ? 7 : f.weekday; }, 1, 1, false, false},
    {'w', [](const DateFacts& f) { return f.weekday; }, 1, 1, false, false},
    {'U', [](const DateFacts& f) { return f.sundayWeek; }, 2, 2, false, false},
    {'W', [](const DateFacts& f) { return f.mondayWeek; }, 2, 2, false, false},
    {'V', [](const DateFacts& f) { return f.isoWeek; }, 2, 2, false, false},
    {'q', [](const DateFacts& f) { return (f.month + 2) / 3; }, 1, 0, false, false},
};

const NumberConversion* FindNumberConversion(char letter) {
    for (const NumberConversion& conversion : kNumberConversions) {
        if (conversion.letter == letter) return &conversion;
    }
    return nullptr;
}

// The names of the locale's days and months (%a %A %b %h %B), with or
// without %O. False for another letter.
bool AppendName(std::string& out, char c, const Spec& spec, const DateFacts& f,
                const TimeLocale& locale) {
    switch (c) {
        case 'a':
            AppendText(out, locale.abday[f.weekday], spec, true);
            return true;
        case 'A':
            AppendText(out, locale.day[f.weekday], spec, true);
            return true;
        case 'b':
        case 'h':
            AppendText(out, locale.abmon[f.month - 1], spec, true);
            return true;
        case 'B':
            AppendText(out, locale.mon[f.month - 1], spec, true);
            return true;
        default:
            return false;
    }
}

// %EC, %Ey, %EY and %Ex: the C library's era forms, which date then pads as
// a text. False for another letter.
bool AppendEraForm(std::string& out, char conversion, const Spec& spec, const DateFacts& f,
                   const TimeLocale& locale) {
    std::string text;
    const EraSegment* era = EraOf(locale, f.date);
    const auto y = static_cast<unsigned>(f.year);
    switch (conversion) {
        case 'C':
            if (era != nullptr) {
                text = era->name;
            } else {
                AppendDecimal(text, y / 100, 0, '0');
            }
            break;
        case 'y':
            AppendDecimal(text, era ? EraYear(*era, f) : y % 100, 2, '0');
            break;
        case 'Y':
            AppendEraFullYear(text, f, locale);
            break;
        case 'x':
            AppendLocaleDate(text, f, locale, true);
            break;
        default:
            return false;
    }
    AppendText(out, text, spec);
    return true;
}

// %E and %O forms: the C library's text for the conversion, which date then
// pads as a text. False for a pair it does not know.
bool AppendAlternative(std::string& out, char conversion, const Spec& spec, const DateFacts& f,
                       const TimeLocale& locale) {
    if (spec.modifier == 'E') return AppendEraForm(out, conversion, spec, f, locale);
    // %Oa and %OA are not the C library's; its month names under %O are.
    if (conversion == 'a' || conversion == 'A') return false;
    // date hands %Oq to the C library, which does not know it and writes it
    // back as "%Oq" (without the flags and width date keeps for itself).
    if (conversion == 'q') {
        AppendText(out, "%Oq"sv, spec);
        return true;
    }
    const NumberConversion* number = FindNumberConversion(conversion);
    if (number == nullptr || number->localeDigits == 0) {
        return AppendName(out, conversion, spec, f, locale);
    }
    std::string text;
    AppendLocaleNumber(text, number->value(f), number->localeDigits, locale, number->blank);
    AppendText(out, text, spec);
    return true;
}

// %D and %F: their parts written as date writes them, the flag on the year
// only, the whole padded to the width.
void AppendComposite(std::string& out, char conversion, const Spec& spec, const DateFacts& f) {
    std::string text;
    Spec yearSpec;
    yearSpec.pad = spec.pad;
    const Spec plain;
    if (conversion == 'D') {
        AppendNumber(text, f.month, 2, plain, false);
        text += '/';
        AppendNumber(text, f.day, 2, plain, false);
        text += '/';
        AppendNumber(text, static_cast<unsigned>(f.year % 100), 2, yearSpec, true);
    } else {
        if (spec.pad == 0 && spec.width < 0) {
            yearSpec.pad = '+';
        } else {
            yearSpec.width = spec.width > 6 ? spec.width - 6 : 0;
        }
        AppendNumber(text, static_cast<unsigned>(f.year), 4, yearSpec, true);
        text += '-';
        AppendNumber(text, f.month, 2, plain, false);
        text += '-';
        AppendNumber(text, f.day, 2, plain, false);
    }
    AppendText(out, text, spec);
}

// A conversion date writes itself (no modifier). False for a letter it does
// not know.
bool AppendPlain(std::string& out, char c, const Spec& spec, const DateFacts& f,
                 const TimeLocale& locale) {
    if (const NumberConversion* number = FindNumberConversion(c)) {
        AppendNumber(out, number->value(f), number->digits, spec, number->yearLike, number->blank);
        return true;
    }
    if (AppendName(out, c, spec, f, locale)) return true;
    switch (c) {
        case 'n':
            AppendText(out, "\n"sv, spec);
            return true;
        case 't':
            AppendText(out, "\t"sv, spec);
            return true;
        case 'D':
        case 'F':
            AppendComposite(out, c, spec, f);
            return true;
        case 'x': {
            std::string text;
            AppendLocaleDate(text, f, locale, false);
            AppendText(out, text, spec);
            return true;
        }
        default:
            return false;
    }
}

// Whether the E or O modifier may stand before the letter; with E the
// number conversions %u and %q, and %n and %t, are written as without it.
bool PlainUnderModifier(char modifier, char c) {
    if (c == 'n' || c == 't') return true;
    return modifier == 'E' && (c == 'u' || c == 'q');
}

// Reads the flags and width after a '%' at format[i]; returns the index of
// the first character after them.
std::size_t ReadSpec(std::string_view format, std::size_t i, Spec& spec) {
    for (; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '_' || c == '-' || c == '0' || c == '+') {
            spec.pad = c;
        } else if (c == '^') {
            spec.upper = true;
        } else if (c == '#') {
            spec.swap = true;
        } else {
            break;
        }
    }
    if (i < format.size() && format[i] >= '1' && format[i] <= '9') {
        spec.width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            spec.width = spec.width * 10 + (format[i] - '0');
            if (spec.width > static_cast<long>(kMaxFormatWidth)) {
                throw japanese::CalendarError{Tr("a format's width is at most 4096")};
            }
            ++i;
        }
    }
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) spec.modifier = format[i++];
    return i;
}

// A conversion date does not know, copied as written from its '%' through
// the letter that ended it, padded to the width as date pads it and in
// capitals where `upper`.
void AppendMalformed(std::string& out, std::string_view written, const Spec& spec, bool upper) {
    if (spec.pad != '-' && spec.width > 0 &&
        static_cast<std::size_t>(spec.width) > written.size()) {
        out.append(static_cast<std::size_t>(spec.width) - written.size(),
                   spec.pad == '0' || spec.pad == '+' ? '0' : ' ');
    }
    for (const char c : written) out += upper ? Upper(c) : c;
}

// Whether date writes a malformed conversion in capitals: ^ always; # with E
// before the month's name letters, whose # date takes before it sees the E.
bool MalformedInCapitals(const Spec& spec, char letter) {
    return spec.upper || (spec.swap && spec.modifier == 'E' && (letter == 'b' || letter == 'h'));
}

// Refuses a written text that has grown past kMaxFormattedBytes. Each
// conversion adds at most kMaxFormatWidth bytes or a short fixed text, so
// the text is never built much past the bound.
void CheckLength(std::size_t length) {
    if (length > kMaxFormattedBytes) {
        throw japanese::CalendarError{Tr("a formatted date is at most 65536 bytes long")};
    }
}

}  // namespace

void AppendFormattedDate(std::string& out, std::string_view format, year_month_day date,
                         const TimeLocale& locale) {
    const DateFacts facts = Facts(date);
    const std::size_t before = out.size();
    // A malformed conversion is as long as it was written: checked before it
    // is copied.
    const auto malformed = [&](std::string_view written, const Spec& spec, bool upper) {
        CheckLength(out.size() - before + written.size());
        AppendMalformed(out, written, spec, upper);
    };
    try {
        std::size_t i = 0;
        while (i < format.size()) {
            CheckLength(out.size() - before);
            if (format[i] != '%') {
                out += format[i++];
                continue;
            }
            const std::size_t start = i;
            Spec spec;
            i = ReadSpec(format, i + 1, spec);
            if (i == format.size()) {
                malformed(format.substr(start), spec, spec.upper);
                break;
            }
            const char c = format[i++];
            if (c == '%' && i - start > 2) {
                // A '%' after flags, a width or a modifier ends the malformed
                // conversion before it and starts the next one.
                --i;
                malformed(format.substr(start, i - start), spec, spec.upper);
                continue;
            }
            bool done = false;
            if (c == '%') {
                out += '%';
                done = true;
            } else if (spec.modifier == 0 || PlainUnderModifier(spec.modifier, c)) {
                done = AppendPlain(out, c, spec, facts, locale);
            } else {
                done = AppendAlternative(out, c, spec, facts, locale);
            }
            if (!done) {
                malformed(format.substr(start, i - start), spec, MalformedInCapitals(spec, c));
            }
        }
        CheckLength(out.size() - before);
    } catch (...) {
        out.resize(before);
        throw;
    }
}

std::string FormattedDate(std::string_view format, year_month_day date, TimeLocaleId locale) {
    std::string out;
    AppendFormattedDate(out, format, date, LocaleTable(locale));
    return out;
}

}  // namespace vesk::formats
