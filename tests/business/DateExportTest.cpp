#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/DateExport.h"
#include "formats/DateFormat.h"
#include "japanese/CalendarError.h"

namespace vesk::formats {
namespace {

using namespace std::chrono;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last CRLF";
    return lines;
}

TEST(ICalendar, AllDayEventsInFoldedCrlfLines) {
    const std::string longName(40, 'x');  // with the multi-byte name below: folds
    const std::string name = "国民の祝日，休日；テスト" + longName + "元日元日元日";
    const NamedDay days[] = {{year{2025} / January / 1, "元日"},
                             {year{2025} / December / 31, name}};
    std::string out = "(kept)";
    AppendICalendar(out, days, "holidays", ICalendarStamp(year{2025} / May / 6));
    ASSERT_TRUE(out.starts_with("(kept)BEGIN:VCALENDAR\r\n"));
    const std::vector<std::string> lines = Lines(out.substr(6));
    std::string unfolded;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 75u) << line;
        // A fold never cuts a UTF-8 character: no line starts with a continuation byte.
        if (line.starts_with(' ')) {
            ASSERT_GT(line.size(), 1u);
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80);
            unfolded += line.substr(1);
        } else {
            unfolded += '\n' + line;
        }
    }
    EXPECT_EQ(
        unfolded,
        "\nBEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//zelmoro//vesk310-calc//JA\n"
        "CALSCALE:GREGORIAN\n"
        "BEGIN:VEVENT\nUID:20250101-holidays@vesk310.zelmoro.org\nDTSTAMP:20250506T000000Z\n"
        "DTSTART;VALUE=DATE:20250101\nDTEND;VALUE=DATE:20250102\nSUMMARY:元日\n"
        "TRANSP:TRANSPARENT\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:20251231-holidays@vesk310.zelmoro.org\nDTSTAMP:20250506T000000Z\n"
        "DTSTART;VALUE=DATE:20251231\nDTEND;VALUE=DATE:20260101\nSUMMARY:国民の祝日，休日；テスト" +
            longName +
            "元日元日元日\n"
            "TRANSP:TRANSPARENT\nEND:VEVENT\nEND:VCALENDAR");
}

TEST(ICalendar, EscapesTextValues) {
    const NamedDay days[] = {{year{2025} / January / 1, "a,b;c\\d"}};
    std::string out;
    AppendICalendar(out, days, "holidays", "20250101T000000Z");
    EXPECT_NE(out.find("SUMMARY:a\\,b\\;c\\\\d\r\n"), std::string::npos);
}

// 1873: 彼岸入り and 社日 of spring both fall on 3月17日.
TEST(ICalendar, EventsOfOneDateHaveUidsOfTheirOwn) {
    const NamedDay days[] = {{year{1873} / March / 17, "彼岸入り"},
                             {year{1873} / March / 17, "社日"},
                             {year{1873} / May / 1, "八十八夜"}};
    std::string out;
    AppendICalendar(out, days, "zassetsu", "20250101T000000Z");
    std::vector<std::string> uids;
    for (const std::string& line : Lines(out))
        if (line.starts_with("UID:")) uids.push_back(line);
    EXPECT_EQ(uids, (std::vector<std::string>{"UID:18730317-zassetsu@vesk310.zelmoro.org",
                                              "UID:18730317-zassetsu-2@vesk310.zelmoro.org",
                                              "UID:18730501-zassetsu@vesk310.zelmoro.org"}));
}

// An event of a moment (立春 2025, 2025-02-03T23:10:28+09:00 in the 暦要項 of
// the National Astronomical Observatory) starts at its instant in UTC, on the
// day before in UTC when JST is past midnight, and has no end; the CSV gives
// the instant in JST, and nothing for an all-day day beside it.
TEST(ICalendar, TimedEventsAtTheirInstants) {
    const sys_seconds risshun =
        sys_days{year{2025} / February / 3} + hours{14} + minutes{10} + seconds{28};
    const sys_seconds shoukan = sys_days{year{2025} / January / 4} + hours{15} + minutes{30};
    const NamedDay days[] = {{year{2025} / February / 3, "立春", risshun},
                             {year{2025} / January / 5, "小寒", shoukan},
                             {year{2025} / February / 2, "節分"}};
    std::string out;
    AppendICalendar(out, days, "sekki", "20250101T000000Z");
    const std::vector<std::string> lines = Lines(out);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("DTSTART:20250203T141028Z"));
    EXPECT_TRUE(has("DTSTART:20250104T153000Z"));  // 1月5日 0時30分 JST
    EXPECT_TRUE(has("DTSTART;VALUE=DATE:20250202"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("DTEND"); }),
              1);
    EXPECT_TRUE(has("UID:20250203-sekki@vesk310.zelmoro.org"));  // by the JST date
    out.clear();
    AppendCsv(out, days);
    EXPECT_EQ(out,
              "date,name,instant\r\n2025-02-03,立春,2025-02-03T23:10:28+09:00\r\n"
              "2025-01-05,小寒,2025-01-05T00:30:00+09:00\r\n2025-02-02,節分,\r\n");
}

TEST(Csv, HeaderRowsAndQuoting) {
    const NamedDay days[] = {{year{2025} / January / 1, "元日"},
                             {year{2025} / January / 2, "say \"hi\", all"},
                             {year{25} / March / 3, "early"}};
    std::string out;
    AppendCsv(out, days);
    EXPECT_EQ(out,
              "date,name\r\n2025-01-01,元日\r\n2025-01-02,\"say \"\"hi\"\", all\"\r\n"
              "0025-03-03,early\r\n");
}

TEST(DateFormat, RefusesHugeWidthsAndKeepsTheOutput) {
    std::string out = "kept";
    EXPECT_THROW(AppendFormattedDate(out, "%Y %5000d", year{2024} / January / 5,
                                     LocaleTable(TimeLocaleId::C)),
                 japanese::CalendarError);
    EXPECT_EQ(out, "kept");
}

// What GNU date 9.1 writes for conversions it does not know, on 2024-01-05
// (C.UTF-8 and ja_JP.UTF-8 alike): the conversion copied with its flags and
// width, padded to the width and in capitals under ^; a '%' after flags ends
// the copy and starts the next conversion; %Oq is handed to the C library,
// which writes back "%Oq" for date to pad and case.
TEST(DateFormat, CopiesUnknownConversionsAsGnuDateDoes) {
    const std::pair<const char*, const char*> cases[] = {
        // a '%' after flags or a width
        {"%#%%5U", "%#%5U"},
        {"%10%%10%", "       %10%10%"},
        {"%5%", "   %5%"},
        {"%_%5q", "%_00001"},
        {"%E%", "%E%"},
        {"%^E%", "%^E%"},
        // the copy in capitals under ^ (and under # before %Eb, %Eh)
        {"%^Ed", "%^ED"},
        {"%^10Ox", "    %^10OX"},
        {"%^Ea%", "%^EA%"},
        {"%#Eb", "%#EB"},
        {"%#Ea", "%#Ea"},
        {"%#Q", "%#Q"},
        {"%^5", "  %^5"},
        // %Oq as the C library writes it back
        {"%_6Oq", "   %Oq"},
        {"%^Oq", "%OQ"},
        {"%#Oq", "%Oq"},
        {"%-5Oq", "%Oq"},
        {"%05Oq", "00%Oq"},
    };
    for (const auto& [format, written] : cases) {
        SCOPED_TRACE(format);
        for (const TimeLocaleId locale : {TimeLocaleId::C, TimeLocaleId::Japanese}) {
            EXPECT_EQ(FormattedDate(format, year{2024} / January / 5, locale), written);
        }
    }
}

// A written text is bounded: exactly kMaxFormattedBytes is written, a byte
// more is refused, and a format that would write far more is refused with
// nothing kept, whatever makes it long.
TEST(DateFormat, RefusesATextLongerThanTheBound) {
    const year_month_day date = year{2024} / January / 5;
    const TimeLocale& c = LocaleTable(TimeLocaleId::C);
    const auto length = [&](const std::string& format) {
        std::string out = "kept";
        try {
            AppendFormattedDate(out, format, date, c);
        } catch (const japanese::CalendarError& e) {
            EXPECT_EQ(out, "kept");
            EXPECT_EQ(e.message, "a formatted date is at most 65536 bytes long");
            return std::size_t{0};
        }
        return out.size() - 4;
    };
    std::string sixteen;  // 16 conversions of 4096 bytes: the bound exactly
    for (int i = 0; i < 16; ++i) sixteen += "%4096Y";
    EXPECT_EQ(length(sixteen), kMaxFormattedBytes);
    EXPECT_EQ(length(sixteen + "x"), 0u);
    EXPECT_EQ(length(sixteen + "%d"), 0u);
    EXPECT_EQ(length(std::string(kMaxFormattedBytes, 'x')), kMaxFormattedBytes);
    EXPECT_EQ(length(std::string(kMaxFormattedBytes + 1, 'x')), 0u);
    std::string huge;
    for (int i = 0; i < 20000; ++i) huge += "%4096Y";
    EXPECT_EQ(length(huge), 0u);
    EXPECT_EQ(length("%" + std::string(kMaxFormattedBytes, '_') + "Q"), 0u);
    EXPECT_EQ(length(std::string(kMaxFormattedBytes, '%')), kMaxFormattedBytes / 2);
}

}  // namespace
}  // namespace vesk::formats
