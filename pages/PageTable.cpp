/*
 * Holds the table of pages, binding each row to the function that answers it, and finds a row by
 * name. Lookup packs a name of up to eight bytes into one 64-bit number. That number is
 * precomputed for every row at compile time and read for the asked name with two 4-byte loads
 * where it can, so each row costs one integer compare and one length compare. A static_assert
 * keeps every name within the one to eight bytes the packing needs. TakesKey reads a row's
 * blank-separated key names, and PageNames and FieldCountMessage build usage-message text from the
 * rows.
 */
#include "pages/PageTable.h"

#include <array>
#include <bit>
#include <cstring>

#include "pages/AlmanacPages.h"
#include "pages/BusinessPages.h"
#include "pages/CivilPages.h"
#include "pages/DialogPages.h"
#include "pages/EverydayPages.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

// The counts column is a bit set: Counts(1, 3) is bits 1 and 3, 0b1010, so weekday takes 1 or 3
// fields and refuses 2, and Counts(0, 1) lets agetable take no field at all. Names must be
// distinct, because FindPage returns the first match. The keys column holds names from the key
// table's name column.
constexpr PageRow kPages[] = {
    // name, field counts, the usage message's "takes", keys, help synopsis,
    // help, completion of the fields, function
    {"weekday", Counts(1, 3), "3 fields (year, month, day) or a date", "", "weekday Y M D",
     "the day of the week of a date", "date -", WeekdayPage},
    {"span", Counts(2, 6), "6 fields (two dates of year, month, day) or 2 dates", "",
     "span Y1 M1 D1 Y2 M2 D2", "the days from date (1) to date (2)", "date date -", SpanPage},
    {"after", Counts(2, 4), "4 fields (year, month, day, days) or a date and the days", "",
     "after Y M D N", "the date N days after a date", "date -", AfterPage},
    {"uptime", Counts(1), "1 field (the tick count in milliseconds)", "", "uptime [MS]",
     "the uptime text of a tick count (default: now)", "-", UptimePage},
    {"calendar", Counts(1, 3), "3 fields (year, month, day) or a date",
     "start three monday week-numbers koyomi rokuyo", "calendar [Y [M [D]]]",
     "this month, the year Y or the month Y M; for a day (Y M D or DATE), its month, the day "
     "marked",
     "date -", CalendarPage},
    {"era", Counts(1), "1 field (a date)", "format formatLocale", "era DATE",
     "the date in 和暦, the Japanese era", "date", EraPage},
    {"holidays", Counts(1, 2), "1 field (a year) or 2 (two dates)", "ics csv",
     "holidays YEAR | FROM TO", "the national holidays of a year or a range", "- date",
     HolidaysPage},
    {"days", Counts(2), "2 fields (two dates)", "inclusive", "days FROM TO",
     "the days from FROM to TO", "date", DaysPage},
    {"add", Counts(2), "2 fields (a date and a period)",
     "adjust yearEnd closed weekend format formatLocale", "add DATE PERIOD",
     "the date PERIOD after DATE (PERIOD: 1y2m3d, +2w, -10d, 1年2ヶ月3日, 2週間, 100日)", "date -",
     AddPage},
    {"workdays", Counts(2), "2 fields (two dates)", "yearEnd closed weekend", "workdays FROM TO",
     "the business days from FROM to TO", "date", WorkdaysPage},
    {"workday", Counts(2), "2 fields (a date and a number of business days)",
     "yearEnd closed weekend format formatLocale", "workday DATE N",
     "the Nth business day after DATE (before it for a negative N)", "date -", WorkdayPage},
    {"age", Counts(1, 2), "1 or 2 fields (the birthday, and the day; default today)",
     "reach format formatLocale", "age BIRTH [ON]",
     "the age on ON (default: today); with --reach N, the day one reaches 満N歳", "date", AgePage},
    {"koyomi", Counts(1), "1 field (a date)", "", "koyomi DATE",
     "the almanac of a day (1873-2100): 旧暦, 六曜, 干支, 節気, 雑節 and 月齢", "date", KoyomiPage},
    {"sekki", Counts(1), "1 field (a year)", "ics csv", "sekki YEAR",
     "the 24 節気 of a year (1873-2100), to the second in JST", "-", SekkiPage},
    {"kyureki", Counts(1), "1 field (a year)", "", "kyureki YEAR",
     "the 旧暦 months that begin in a year (1873-2100)", "-", KyurekiPage},
    {"zassetsu", Counts(1), "1 field (a year)", "ics csv", "zassetsu YEAR",
     "the 雑節 of a year (1873-2100)", "-", ZassetsuPage},
    {"monthend", Counts(1, 2), "1 or 2 fields (a date, and a number of months)",
     "adjust yearEnd closed weekend format formatLocale", "monthend DATE [N]",
     "the last day of the month N months after DATE's (default 0)", "date -", MonthendPage},
    {"due", Counts(2), "2 fields (a date and a payment rule)",
     "adjust yearEnd closed weekend format formatLocale count ics csv", "due DATE RULE",
     "the closing and payment dates of a rule: 月末締め翌月末払い, 20日締め翌月10日払い, "
     "10日締め3ヶ月後末払い, or CLOSING/MONTHS/PAYMENT as end/1/end, 20/1/10",
     "date -", DuePage},
    {"grade", Counts(1, 2), "1 or 2 fields (the birthday, and the day; default today)", "",
     "grade BIRTH [ON]", "the school grade (学年) on ON (default: today)", "date", GradePage},
    {"day", Counts(1), "1 field (a date)", "yearEnd closed weekend format formatLocale fiscalStart",
     "day DATE",
     "the whole card of a date: 西暦, 和暦, weekday, holiday, business day, ISO week date, day "
     "of the year, 年度 and 四半期",
     "date", DayPage},
    {"fiscal", Counts(1), "1 field (a date)", "fiscalStart", "fiscal DATE",
     "the fiscal year (年度, April to March) and quarter (四半期) of a date, with their first "
     "and last days",
     "date", FiscalPage},
    {"yaku", Counts(1, 2),
     "1 or 2 fields (the birthday or birth year, and the year; default this "
     "year)",
     "sex", "yaku BIRTH [YEAR]",
     "the 数え年, 厄年 and 長寿祝い in YEAR (default: this year) of one born on BIRTH", "date -",
     YakuPage},
    {"agetable", Counts(0, 1), "0 or 1 field (the year; default this year)", "from to",
     "agetable [YEAR]",
     "the 年齢早見表 of YEAR (default: this year): for each birth year of the 100 before, its "
     "和暦, 干支, 満年齢, 数え年, 厄年 and 長寿祝い",
     "-", AgeTablePage},
    {"nth", Counts(3, 4), "3 or 4 fields (a month, N, a weekday, and the number of months)", "",
     "nth MONTH N WDAY [COUNT]",
     "the Nth (1-5, 最終 or last) weekday WDAY of MONTH (2024-01, 2024年1月, 令和6年1月, R6.1) and "
     "of "
     "the COUNT-1 months after it: nth 2024-01 3 水, nth 2024年2月 最終 金",
     "- - - -", NthPage},
    {"rokuyo", Counts(1, 2), "1 or 2 fields (a date or a month, and the number of days or months)",
     "only", "rokuyo DATE|MONTH [N]",
     "the 六曜 of N days from DATE or of N months from MONTH (default 1; 1873-2100); with "
     "--only 大安,友引, only those days: rokuyo 2025-04 --only 大安",
     "date -", RokuyoPage},
};

// A name of one to eight bytes as one number, its first byte lowest: with
// the name's length, it tells the names apart in a compare each.
constexpr std::uint64_t NameKey(std::string_view name) noexcept {
    // Byte i lands in bits 8i to 8i+7, so "day" packs to 0x796164 with 'd' (0x64) lowest. The
    // unused high bytes stay zero, which is why the length is compared too: "day" and "day\0" pack
    // alike.
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return key;
}

struct NameKeyRow {
    std::uint64_t key;
    std::size_t size;
};

// Built once at compile time from kPages, index for index, so a match at i is the row kPages[i].
constexpr std::array<NameKeyRow, std::size(kPages)> kNameKeys = [] {
    std::array<NameKeyRow, std::size(kPages)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = {NameKey(kPages[i].name), kPages[i].name.size()};
    return keys;
}();

// A name of nine bytes would shift by 64 in NameKey, and an empty one could never be found, since
// FindPage refuses empty names. The build fails instead of the lookup.
constexpr bool NamesFitKeys() {
    for (const PageRow& page : kPages) {
        if (page.name.empty() || page.name.size() > 8) return false;
    }
    return true;
}
static_assert(NamesFitKeys());

// NameKey of a name of one to eight bytes, read in two loads where it has
// four bytes or more.
std::uint64_t ReadNameKey(std::string_view name) noexcept {
    const std::size_t n = name.size();
    // The two loads give NameKey's first-byte-lowest order only on little-endian machines, so
    // other byte orders and names under four bytes take the byte loop.
    if (std::endian::native != std::endian::little || n < 4) return NameKey(name);
    std::uint32_t low = 0, high = 0;
    std::memcpy(&low, name.data(), 4);
    // For "uptime", n = 6: low holds bytes 0-3 "upti", and high holds bytes 2-5 "time" shifted up
    // 16 bits, so the OR equals NameKey("uptime"). At n = 8 the shift is 32 and the halves do not
    // overlap. memcpy permits any alignment of name.data().
    std::memcpy(&high, name.data() + n - 4, 4);  // the bytes they share are alike
    return low | std::uint64_t{high} << (8 * (n - 4));
}

}  // namespace

std::span<const PageRow> Pages() noexcept { return kPages; }

const PageRow* FindPage(std::string_view name) noexcept {
    // The size check comes before the loads, so memcpy never reads past the name, and a name too
    // long to pack is never compared.
    if (name.empty() || name.size() > 8) return nullptr;
    const std::uint64_t key = ReadNameKey(name);
    for (std::size_t i = 0; i < kNameKeys.size(); ++i) {
        if (kNameKeys[i].key == key && kNameKeys[i].size == name.size()) return &kPages[i];
    }
    return nullptr;
}

bool TakesKey(const PageRow& page, std::string_view key) noexcept {
    std::string_view keys = page.keys;
    // An empty keys column, such as weekday's, takes no key.
    while (!keys.empty()) {
        const std::size_t blank = keys.find(' ');
        // substr(0, npos) takes the whole remainder, so the last name is compared too. For "adjust
        // yearEnd closed" and the key "closed", the third pass matches. Whole names are compared,
        // so "week" never matches "weekend".
        if (keys.substr(0, blank) == key) return true;
        if (blank == std::string_view::npos) break;
        keys.remove_prefix(blank + 1);
    }
    return false;
}

std::string PageNames() {
    std::string names;
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        // ", " goes between names and " or " before the last, giving "weekday, span, ..., nth or
        // rokuyo". A table of one row would give its name alone.
        if (i != 0) names += i + 1 == std::size(kPages) ? " or " : ", ";
        names += kPages[i].name;
    }
    return names;
}

std::string FieldCountMessage(const PageRow& page, std::size_t count) {
    // `takes` goes through TrText so the field description is translated along with the sentence.
    // Untranslated, days with 3 fields reads "days takes 2 fields (two dates), not 3".
    return TrFormat("%s takes %s, not %s", {page.name, TrText(page.takes), std::to_string(count)});
}

}  // namespace vesk::cli
