#include "termcal/TerminalCalendar.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "almanac/Almanac.h"
#include "business/EraTitle.h"
#include "termcal/DisplayWidth.h"
#include "userlocale/DayAbbreviations.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;

// Select Graphic Rendition parameters, and those that end them.
constexpr std::string_view kRed = "31";
constexpr std::string_view kBlue = "34";
constexpr std::string_view kReverse = "7";
constexpr std::string_view kEndColor = "39";
constexpr std::string_view kEndReverse = "27";

// The line under a sheet that shows days whose holidays are not known.
constexpr std::string_view kUnknownHolidaysNote =
    "祝日がわかるのは1948年7月20日から2099年12月31日までです。\n";

constexpr int kWeekRows = 6;
constexpr int kGap = 2;             // blanks between months side by side
constexpr unsigned kPerRow = 3;     // months side by side, at most
constexpr int kTerminalWidth = 80;  // no line of a sheet is wider
constexpr int kRokuyoWidth = 4;     // "先勝": two full-width characters
constexpr int kNameWidth = 2;       // a day's name is cut to two columns: "Su", "日"
constexpr int kWeekColumns = 3;     // "12 " before a week row

// A line of text and the columns it takes, escape sequences not counted.
struct Line {
    std::string text;
    int width = 0;

    void Add(std::string_view plain) {
        text += plain;
        width += DisplayWidth(plain);
    }
    // `plain` in the rendition of `on` (SGR parameters joined by ";"), ended
    // by `off`; plain as it is when `on` is empty.
    void Add(std::string_view plain, std::string_view on, std::string_view off) {
        if (on.empty()) return Add(plain);
        text += "\x1b[";
        text += on;
        text += 'm';
        Add(plain);
        text += "\x1b[";
        text += off;
        text += 'm';
    }
};

std::string Blanks(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// What every month of a sheet shares.
struct Geometry {
    int cellWidth = 2;      // the day numbers and the names (and 六曜): two columns, or four
    unsigned firstDay = 0;  // the weekday of the first column: 0 Sunday, 1 Monday
    int weekColumns = 0;    // before each row: the week number, or none
    bool marks = false;     // without colour: brackets and holiday marks

    // A day's columns. With colour: its cell and a blank, after one blank
    // that opens the row. With marks: "[", the cell, "*" and "]", each a
    // blank when not wanted, so that the two days' columns between two
    // numbers always hold a blank (only one day is in brackets).
    int DayWidth() const { return marks ? cellWidth + 3 : cellWidth + 1; }
    int Lead() const { return marks ? 0 : 1; }
    int CellsWidth() const { return Lead() + 7 * DayWidth(); }
    int Width() const { return weekColumns + CellsWidth(); }
    // The blanks of a day's columns before its cell, and after it.
    int Before() const { return marks ? 1 : 0; }
    int After() const { return DayWidth() - cellWidth - Before(); }
    unsigned WeekdayOf(int column) const { return (firstDay + static_cast<unsigned>(column)) % 7; }
};

// A locale's abbreviated day name cut to `width` columns, whole characters
// only: "Sun" "Su", "日" "日".
std::string CutName(std::string_view name, int width) {
    std::string cut;
    std::size_t i = 0;
    while (i < name.size()) {
        std::size_t next = i + 1;
        while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80)
            ++next;
        const std::string candidate = cut + std::string(name.substr(i, next - i));
        if (DisplayWidth(candidate) > width) break;
        cut = candidate;
        i = next;
    }
    return cut;
}

// The colour of a weekday's column, or of a holiday.
std::string_view DayColor(unsigned weekday, bool holiday) {
    if (holiday || weekday == 0) return kRed;
    return weekday == 6 ? kBlue : std::string_view();
}

Line TitleLine(const std::string& title, const Geometry& geometry) {
    const int width = DisplayWidth(title);
    Line line;
    line.Add(Blanks(geometry.weekColumns + (geometry.CellsWidth() + width) / 2 - width));
    line.Add(title);
    return line;
}

Line HeaderLine(const CalendarLook& look, const Geometry& geometry) {
    Line line;
    line.Add(Blanks(geometry.weekColumns + geometry.Lead()));
    for (int column = 0; column < 7; ++column) {
        const unsigned weekday = geometry.WeekdayOf(column);
        const std::string name =
            PadLeft(CutName(DayAbbreviations()[weekday], kNameWidth), geometry.cellWidth);
        line.Add(Blanks(geometry.Before()));
        line.Add(name, look.color ? DayColor(weekday, false) : std::string_view(), kEndColor);
        line.Add(Blanks(geometry.After()));
    }
    return line;
}

// One week row of a month: the day number of each column (0 for a blank cell)
// and which of them are holidays.
struct WeekRow {
    std::array<unsigned, 7> days{};
    std::array<bool, 7> holidays{};
};

// A week row of a month in colour: a blank, then each cell and a blank.
void AddColouredCells(Line& line, const WeekRow& row, const std::array<std::string, 7>& cells,
                      std::optional<unsigned> highlight, const Geometry& geometry) {
    line.Add(" ");
    for (std::size_t column = 0; column < 7; ++column) {
        std::string on, off;
        if (row.days[column] != 0) {
            on = DayColor(geometry.WeekdayOf(static_cast<int>(column)), row.holidays[column]);
            off = on.empty() ? "" : kEndColor;
            if (highlight == row.days[column]) {
                on = on.empty() ? std::string(kReverse) : on + ";" + std::string(kReverse);
                off = off.empty() ? std::string(kEndReverse) : std::string(kEndReverse) + ";" + off;
            }
        }
        line.Add(cells[column], on, off);
        line.Add(" ");
    }
}

// A week row without colour: each day "[", its number, "*" for a holiday and
// "]", the brackets next to the number ("  [4*]", " [12] ", "   3* ").
void AddMarkedCells(Line& line, const WeekRow& row, std::optional<unsigned> highlight,
                    const Geometry& geometry) {
    for (std::size_t column = 0; column < 7; ++column) {
        if (row.days[column] == 0) {
            line.Add(Blanks(geometry.DayWidth()));
            continue;
        }
        const bool bracketed = highlight == row.days[column];
        const bool holiday = row.holidays[column];
        std::string day = bracketed ? "[" : " ";
        day += std::to_string(row.days[column]);
        day += bracketed ? (holiday ? "*]" : "] ") : (holiday ? "* " : "  ");
        line.Add(PadLeft(day, geometry.DayWidth()));
    }
}

// `rowStart`: the date of the row's first column, in the month or not.
Line WeekLine(const WeekRow& row, sys_days rowStart, std::optional<unsigned> highlight,
              const CalendarLook& look, const Geometry& geometry) {
    Line line;
    if (geometry.weekColumns != 0) {
        const bool empty =
            std::all_of(row.days.begin(), row.days.end(), [](unsigned d) { return d == 0; });
        line.Add(PadLeft(empty ? "" : std::to_string(RowWeekNumber(rowStart)), 2) + " ");
    }
    if (!look.color) {
        AddMarkedCells(line, row, highlight, geometry);
        return line;
    }
    std::array<std::string, 7> cells;
    for (std::size_t column = 0; column < 7; ++column) {
        cells[column] = PadLeft(row.days[column] == 0 ? "" : std::to_string(row.days[column]),
                                geometry.cellWidth);
    }
    AddColouredCells(line, row, cells, highlight, geometry);
    return line;
}

bool InAlmanac(year_month_day date) {
    return date >= almanac::kFirstAlmanacDate && date <= almanac::kLastAlmanacDate;
}

// The 六曜 of a week row's days, each under its day; blank outside the
// almanac's dates.
Line RokuyoLine(const WeekRow& row, year_month month, const Geometry& geometry) {
    Line line;
    line.Add(Blanks(geometry.weekColumns + geometry.Lead()));
    for (std::size_t column = 0; column < 7; ++column) {
        const year_month_day date = month / day{row.days[column]};
        std::string_view name;
        if (row.days[column] != 0 && InAlmanac(date))
            name = almanac::RokuyoName(almanac::RokuyoIndex(almanac::LunarDateOf(date)));
        line.Add(Blanks(geometry.Before()));
        line.Add(PadLeft(std::string(name), geometry.cellWidth));
        line.Add(Blanks(geometry.After()));
    }
    return line;
}

// What the list under a month names: its holidays, and with the almanac its
// 節気 and 雑節, by day (holidays first on a day).
std::vector<MonthHoliday> MonthList(year_month month, std::vector<MonthHoliday> holidays,
                                    bool koyomi) {
    const int year = static_cast<int>(month.year());
    if (!koyomi || year < almanac::kFirstTableYear || year > almanac::kLastTableYear)
        return holidays;
    for (const almanac::SolarTerm& term : almanac::SolarTermsOfYear(year))
        if (term.date.month() == month.month())
            holidays.push_back({static_cast<unsigned>(term.date.day()), term.name});
    for (const almanac::Zassetsu& entry : almanac::ZassetsuOfYear(year))
        if (entry.date.month() == month.month())
            holidays.push_back({static_cast<unsigned>(entry.date.day()), entry.name});
    std::stable_sort(holidays.begin(), holidays.end(),
                     [](const MonthHoliday& a, const MonthHoliday& b) { return a.day < b.day; });
    return holidays;
}

std::vector<Line> MonthLines(year_month month, const std::vector<std::string>& titles,
                             std::optional<unsigned> highlight, const CalendarLook& look,
                             const Geometry& geometry) {
    std::vector<Line> lines;
    for (const std::string& title : titles) lines.push_back(TitleLine(title, geometry));
    lines.push_back(HeaderLine(look, geometry));
    const std::vector<MonthHoliday> holidays =
        look.holidays(static_cast<int>(month.year()), static_cast<unsigned>(month.month()));
    // [0, 6]: the column of the first day.
    const unsigned offset = (weekday{sys_days{month / 1}}.c_encoding() + 7 - geometry.firstDay) % 7;
    const unsigned lastDay = static_cast<unsigned>((month / last).day());
    for (unsigned row = 0; row < kWeekRows; ++row) {
        WeekRow week;
        for (unsigned column = 0; column < 7; ++column) {
            const unsigned cell = row * 7 + column;  // [0, 41]
            if (cell < offset || cell - offset >= lastDay) continue;
            week.days[column] = cell - offset + 1;
            week.holidays[column] =
                std::any_of(holidays.begin(), holidays.end(),
                            [&](const MonthHoliday& h) { return h.day == week.days[column]; });
        }
        const sys_days rowStart =
            sys_days{month / 1} + days{static_cast<int>(row * 7) - static_cast<int>(offset)};
        lines.push_back(WeekLine(week, rowStart, highlight, look, geometry));
        if (look.koyomi || look.rokuyo) lines.push_back(RokuyoLine(week, month, geometry));
    }
    for (const MonthHoliday& holiday : MonthList(month, holidays, look.koyomi)) {
        Line line;
        line.Add(" " + PadLeft(std::to_string(holiday.day), 2) + "日 ");
        line.Add(holiday.name);
        lines.push_back(std::move(line));
    }
    return lines;
}

void AppendStripped(std::string& out, std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
}

// The months' titles: "5月" in a whole year, else "2019年（令和元年）5月"
// with the 和暦. Where months stand side by side and one title is wider than
// its month (an era changed in it: 1989年（昭和64年・平成元年）1月), every title
// takes two lines, "1989年1月" over "（昭和64年・平成元年）", so that a row of
// three keeps within 80 columns.
std::vector<std::vector<std::string>> MonthTitles(const CalendarSheet& sheet,
                                                  const Geometry& geometry) {
    std::vector<std::vector<std::string>> titles;
    bool split = false;
    for (unsigned i = 0; i < sheet.months; ++i) {
        const year_month month = sheet.first + std::chrono::months{i};
        std::string title = std::to_string(static_cast<unsigned>(month.month())) + "月";
        if (!sheet.wholeYear) title = business::JapaneseMonthTitle(month);
        split = split || (sheet.months > 1 && DisplayWidth(title) > geometry.Width());
        titles.push_back({std::move(title)});
    }
    if (!split) return titles;
    for (unsigned i = 0; i < sheet.months; ++i) {
        const year_month month = sheet.first + std::chrono::months{i};
        titles[i] = {std::to_string(static_cast<int>(month.year())) + "年" +
                         std::to_string(static_cast<unsigned>(month.month())) + "月",
                     business::MonthEraText(month)};
    }
    return titles;
}

// Whether a shown day lies where the holidays are not known, so that a
// month without marks would seem to have no holidays.
bool ShowsUnknownHolidays(const CalendarSheet& sheet) {
    const year_month last = sheet.first + std::chrono::months{sheet.months - 1};
    return !japanese::HolidaysKnownOn(sheet.first / 1) ||
           !japanese::HolidaysKnownOn(year_month_day{last / std::chrono::last});
}

}  // namespace

std::string CalendarSheetText(const CalendarSheet& sheet, const CalendarLook& look) {
    Geometry geometry;
    geometry.marks = !look.color;
    if (look.koyomi || look.rokuyo) geometry.cellWidth = std::max(geometry.cellWidth, kRokuyoWidth);
    geometry.firstDay = look.mondayFirst ? 1 : 0;
    geometry.weekColumns = look.weekNumbers ? kWeekColumns : 0;

    std::vector<std::vector<Line>> months;
    const std::vector<std::vector<std::string>> titles = MonthTitles(sheet, geometry);
    int width = 0;  // every month as wide as the widest
    for (unsigned i = 0; i < sheet.months; ++i) {
        const year_month month = sheet.first + std::chrono::months{i};
        std::optional<unsigned> highlight;
        if (sheet.highlight && sheet.highlight->year() / sheet.highlight->month() == month) {
            highlight = static_cast<unsigned>(sheet.highlight->day());
        }
        months.push_back(MonthLines(month, titles[i], highlight, look, geometry));
        for (const Line& line : months.back()) width = std::max(width, line.width);
    }

    // As many months side by side as fit in the terminal's 80 columns, at most three.
    unsigned perRow = kPerRow;
    while (perRow > 1 && static_cast<int>(perRow) * (width + kGap) - kGap > kTerminalWidth)
        --perRow;
    std::string out;
    if (sheet.wholeYear) {
        const std::string heading = std::to_string(static_cast<int>(sheet.first.year())) + "年" +
                                    business::YearEraText(sheet.first.year());
        const int rowWidth = static_cast<int>(perRow) * (width + kGap) - kGap;
        const int headingWidth = DisplayWidth(heading);
        AppendStripped(out, Blanks((rowWidth + headingWidth) / 2 - headingWidth) + heading);
        out += '\n';
    }
    for (std::size_t first = 0; first < months.size(); first += perRow) {
        if (first != 0) out += '\n';
        const std::size_t end = std::min<std::size_t>(first + perRow, months.size());
        std::size_t height = 0;
        for (std::size_t m = first; m < end; ++m) height = std::max(height, months[m].size());
        for (std::size_t i = 0; i < height; ++i) {
            std::string line;
            for (std::size_t m = first; m < end; ++m) {
                if (m != first) line += Blanks(kGap);
                const Line& part = i < months[m].size() ? months[m][i] : Line{};
                line += part.text + Blanks(width - part.width);
            }
            AppendStripped(out, std::move(line));
        }
    }
    if (ShowsUnknownHolidays(sheet)) out += kUnknownHolidaysNote;
    return out;
}

}  // namespace vesk::cli
