/*
 * Serialises lists of NamedDay into iCalendar and CSV text, appending to a caller's string.
 * AppendICalendar writes the calendar frame and numbers the events that share a date. AppendEvent
 * builds each property in a scratch string and passes it to AppendLine, which folds it and ends it
 * in CRLF. The CSV writers emit a header, then one row per entry, quoting names only where needed.
 */
#include "formats/DateExport.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "japanese/CivilDate.h"

namespace vesk::formats {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

constexpr std::size_t kLineOctets = 75;

// "20240105" (a year past 9999 in all its digits).
void AppendBasicDate(std::string& out, year_month_day date) {
    const auto y = static_cast<std::uint64_t>(int{date.year()});
    // This pads the year to four digits: 5 becomes "0005" and 42 becomes "0042"; from 1000 up no
    // zeros are added.
    if (y < 1000) out.append(y < 10 ? 3 : y < 100 ? 2 : 1, '0');
    japanese::AppendUnsigned(out, y);
    for (const unsigned part : {unsigned{date.month()}, unsigned{date.day()}}) {
        // Month and day always get two digits: 1 becomes "01".
        if (part < 10) out += '0';
        japanese::AppendUnsigned(out, part);
    }
}

// Two digits of a time's part, [0, 59].
void AppendTwoDigits(std::string& out, long long part) {
    // This gives two correct digits only for values 0 to 99; 14 gives '1' then '4'.
    out += static_cast<char>('0' + part / 10);
    out += static_cast<char>('0' + part % 10);
}

// "20250203T141028" for the instant's date and time of day.
void AppendBasicDateTime(std::string& out, sys_seconds instant) {
    const sys_days day = floor<days>(instant);
    AppendBasicDate(out, year_month_day{day});
    out += 'T';
    // floor rounds toward negative infinity, so the seconds into the day stay non-negative even
    // before 1970.
    const long long seconds = (instant - day).count();  // [0, 86399]
    AppendTwoDigits(out, seconds / 3600);
    // 51028 seconds gives 14, 10 and 28.
    AppendTwoDigits(out, seconds / 60 % 60);
    AppendTwoDigits(out, seconds % 60);
}

// "2025-02-03T23:10:28+09:00": the instant in JST.
void AppendJstInstant(std::string& out, sys_seconds instant) {
    // The date is taken after the nine-hour shift: 14:10:28Z stays on its day as 23:10:28, but
    // 15:00:00Z moves to the next day at 00:00:00.
    const sys_seconds jst = instant + hours{9};
    const sys_days day = floor<days>(jst);
    japanese::AppendIsoDate(out, year_month_day{day});
    out += 'T';
    const long long seconds = (jst - day).count();  // [0, 86399]
    AppendTwoDigits(out, seconds / 3600);
    out += ':';
    AppendTwoDigits(out, seconds / 60 % 60);
    out += ':';
    AppendTwoDigits(out, seconds % 60);
    out += "+09:00"sv;
}

// Appends one content line folded at 75 octets: each continuation starts
// with a blank, and no cut falls inside a UTF-8 character.
void AppendLine(std::string& out, std::string_view line) {
    std::size_t room = kLineOctets;
    // A 200-octet ASCII line becomes 75 octets, then a blank and 74, then a blank and the last 51.
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out += line.substr(0, cut);
        out += "\r\n "sv;
        line.remove_prefix(cut);
        room = kLineOctets - 1;  // the blank counts
    }
    out += line;
    out += "\r\n"sv;
}

// A TEXT value: backslash, semicolon, comma and line breaks escaped.
void AppendText(std::string& out, std::string_view text) {
    for (char c : text) {
        // "a,b" becomes "a\,b". A line feed becomes the two characters backslash and n, and a
        // carriage return is dropped.
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n"sv;
        } else if (c != '\r') {
            out += c;
        }
    }
}

void AppendEvent(std::string& out, const NamedDay& day, std::string_view kind,
                 std::string_view stamp) {
    // One scratch string is reused for every property line of the event.
    std::string line;
    AppendLine(out, "BEGIN:VEVENT"sv);
    line = "UID:"sv;
    AppendBasicDate(line, day.date);
    line += '-';
    line += kind;
    line += "@vesk310.zelmoro.org"sv;
    AppendLine(out, line);
    line = "DTSTAMP:"sv;
    line += stamp;
    AppendLine(out, line);
    if (day.instant) {
        line = "DTSTART:"sv;
        AppendBasicDateTime(line, *day.instant);
        line += 'Z';
        AppendLine(out, line);
    } else {
        line = "DTSTART;VALUE=DATE:"sv;
        AppendBasicDate(line, day.date);
        AppendLine(out, line);
        line = "DTEND;VALUE=DATE:"sv;
        // Adding one day through sys_days carries across month and year ends: 2024-12-31 gives
        // DTEND 20250101.
        AppendBasicDate(line, year_month_day{sys_days{day.date} + days{1}});
        AppendLine(out, line);
    }
    line = "SUMMARY:"sv;
    AppendText(line, day.name);
    AppendLine(out, line);
    AppendLine(out, "TRANSP:TRANSPARENT"sv);
    AppendLine(out, "END:VEVENT"sv);
}

void AppendCsvField(std::string& out, std::string_view field) {
    // A field is quoted only when it holds a comma, a quote or a line break.
    if (field.find_first_of(",\"\r\n"sv) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        // Each quote is doubled inside the quoted field: he said "hi" becomes "he said ""hi""".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void AppendICalendar(std::string& out, std::span<const NamedDay> days, std::string_view kind,
                     std::string_view stamp) {
    AppendLine(out, "BEGIN:VCALENDAR"sv);
    AppendLine(out, "VERSION:2.0"sv);
    AppendLine(out, "PRODID:-//zelmoro//vesk310-calc//JA"sv);
    AppendLine(out, "CALSCALE:GREGORIAN"sv);
    // The second and later events of one date take "-2", "-3", ... after the
    // kind, so that every UID of the file is its own (two 雑節 may share a day).
    std::string numbered;
    unsigned onDate = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Only neighbouring entries are compared, so the numbering relies on equal dates being
        // next to each other. Three entries on one date get the kinds "holidays", "holidays-2" and
        // "holidays-3".
        onDate = i > 0 && days[i - 1].date == days[i].date ? onDate + 1 : 1;
        numbered = kind;
        if (onDate > 1) {
            numbered += '-';
            numbered += std::to_string(onDate);
        }
        AppendEvent(out, days[i], numbered, stamp);
    }
    AppendLine(out, "END:VCALENDAR"sv);
}

void AppendCsv(std::string& out, std::span<const NamedDay> days) {
    // If any entry has an instant, every row gets the third column. Rows without an instant then
    // end in a trailing comma, which leaves their third field empty.
    const bool instants = std::any_of(days.begin(), days.end(),
                                      [](const NamedDay& day) { return day.instant.has_value(); });
    out += instants ? "date,name,instant\r\n"sv : "date,name\r\n"sv;
    for (const NamedDay& day : days) {
        japanese::AppendIsoDate(out, day.date);
        out += ',';
        AppendCsvField(out, day.name);
        if (instants) out += ',';
        if (day.instant) AppendJstInstant(out, *day.instant);
        out += "\r\n"sv;
    }
}

void AppendDatePairsCsv(std::string& out, std::string_view header, std::span<const DatePair> rows) {
    out += header;
    out += "\r\n"sv;
    for (const DatePair& row : rows) {
        japanese::AppendIsoDate(out, row.first);
        out += ',';
        japanese::AppendIsoDate(out, row.second);
        out += "\r\n"sv;
    }
}

std::string ICalendarStamp(year_month_day date) {
    std::string stamp;
    AppendBasicDate(stamp, date);
    // Midnight UTC of the date: 2024-01-05 gives "20240105T000000Z".
    stamp += "T000000Z"sv;
    return stamp;
}

}  // namespace vesk::formats
