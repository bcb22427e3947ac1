// The business dates' pages and keys as the calculator answers batch lines:
// texts and values by name, the keys adjust, reach and format, and refusals.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "batch/Batch.h"

namespace vesk::cli {
namespace {

using nlohmann::json;

// Sets LC_ALL, or removes it for null.
void SetLocaleVariable(const char* value) {
#if defined(_WIN32)
    // On Windows, _putenv_s with an empty value removes the variable, so null maps to "".
    _putenv_s("LC_ALL", value != nullptr ? value : "");
#else
    // The last argument 1 makes setenv overwrite a value that is already set.
    if (value != nullptr) {
        ::setenv("LC_ALL", value, 1);
    } else {
        ::unsetenv("LC_ALL");
    }
#endif
}

// The process's locale, set for each test: no batch answer may follow it.
class BusinessPages : public ::testing::Test {
  protected:
    // saved_ is filled only when LC_ALL exists, so TearDown either restores that value or removes
    // a variable that was absent before. Forcing C.UTF-8 makes every test start from the same
    // environment.
    void SetUp() override {
        if (const char* all = std::getenv("LC_ALL")) saved_ = all;
        SetLocaleVariable("C.UTF-8");
    }
    void TearDown() override { SetLocaleVariable(saved_ ? saved_->c_str() : nullptr); }
    std::optional<std::string> saved_;
};

// Sends the request as one JSON line and parses the reply. A reply that is not JSON throws from
// parse and fails the test.
json Answer(const json& request) { return json::parse(AnswerBatchLine(request.dump())); }

// Builds long formats for the size refusals: "%4096Y" is 6 bytes of format, and each copy asks for
// a year 4096 bytes wide.
std::string Repeated(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Each case checks the texts exactly and in order, and checks the values only when the case gives
// them. With adjust, values.date is the moved date: for example, monthend 2025-08-01 ends on
// Sunday 08-31 and prev gives 08-29. In due answers, closing stays unmoved and paymentMoved speaks
// only of the month rule, not of a business-day move.
TEST_F(BusinessPages, AnswerWithTextsAndValues) {
    const struct {
        const char* name;
        // With count above 1, due answers with one line per row, says the month move once at the
        // end, and puts the rows under values.rows. A count of 1 gives the plain single answer. A
        // rule written with kanji and 〆 reads like the plain form.
        json request;
        // In grade values, grade is null outside school, leftIn is null until leaving, and entered
        // is null when school would start past 9999-12-31, even though the text still names
        // 10006年. Card values use null where the era, holiday, business day or 六曜 is unknown, and
        // the card at 9999-12-31 has no 年度 or 四半期 lines.
        json texts, values;
    } cases[] = {
        {"EOMONTH",
         {{"page", "monthend"}, {"fields", {"2024-01-31", "1"}}},
         {"2024年1月31日の1ヶ月後の月末は2024年2月29日（木）です。"},
         {{"date", "2024-02-29"}}},
        {"month end moved back",
         {{"page", "monthend"}, {"fields", {"2025-08-01"}}, {"adjust", "prev"}},
         {"2025年8月1日の月末は2025年8月31日（日）です。",
          "2025年8月31日（日）は営業日でないため前営業日の2025年8月29日（金）とします。"},
         {{"date", "2025-08-29"}}},
        {"payment on a Sunday before 山の日, moved on",
         {{"page", "due"}, {"fields", {"2025-06-25", "20日締め翌月10日払い"}}, {"adjust", "next"}},
         {"2025年6月25日の取引は2025年7月20日（日）締め、2025年8月10日（日）払いです。",
          "2025年8月10日（日）は営業日でないため翌営業日の2025年8月12日（火）とします。"},
         {{"closing", "2025-07-20"}, {"date", "2025-08-12"}, {"paymentMoved", false}}},
        {"月末締め翌月末払い",
         {{"page", "due"}, {"fields", {"2025-06-10", "end/1/end"}}},
         {"2025年6月10日の取引は2025年6月30日（月）締め、2025年7月31日（木）払いです。"},
         {{"closing", "2025-06-30"}, {"date", "2025-07-31"}, {"paymentMoved", false}}},
        {"a payment day before the closing date, in the next month",
         {{"page", "due"}, {"fields", {"2024-01-15", "20日締め当月10日払い"}}},
         {"2024年1月15日の取引は2024年1月20日（土）締め、2024年2月10日（土）払いです。",
          "支払日が締め日より前になるため、翌月払いとします。"},
         {{"closing", "2024-01-20"}, {"date", "2024-02-10"}, {"paymentMoved", true}}},
        {"a rule as a contract writes it",
         {{"page", "due"}, {"fields", {"2024-01-05", "二十日〆翌月十日支払"}}},
         {"2024年1月5日の取引は2024年1月20日（土）締め、2024年2月10日（土）払いです。"},
         {{"closing", "2024-01-20"}, {"date", "2024-02-10"}, {"paymentMoved", false}}},
        {"a payment calendar, the moved payment said once",
         {{"page", "due"},
          {"fields", {"2024-01-15", "20日締め当月10日払い"}},
          {"count", 2},
          {"adjust", "next"}},
         {"2024年1月20日（土）締め、2024年2月13日（火）払い（翌営業日）",
          "2024年2月20日（火）締め、2024年3月11日（月）払い（翌営業日）",
          "支払日が締め日より前になるため、翌月払いとします。"},
         {{"rows",
           {{{"closing", "2024-01-20"}, {"date", "2024-02-13"}, {"paymentMoved", true}},
            {{"closing", "2024-02-20"}, {"date", "2024-03-11"}, {"paymentMoved", true}}}}}},
        {"a payment calendar of one is the plain answer",
         {{"page", "due"}, {"fields", {"2025-06-10", "end/1/end"}}, {"count", 1}},
         {"2025年6月10日の取引は2025年6月30日（月）締め、2025年7月31日（木）払いです。"},
         {{"closing", "2025-06-30"}, {"date", "2025-07-31"}, {"paymentMoved", false}}},
        {"4月1日 births go with the year before",
         {{"page", "grade"}, {"fields", {"2018-04-01", "2024-04-01"}}},
         {"2018年4月1日生まれの人は2024年4月1日に小学1年です。",
          "早生まれで、小学校入学は2024年4月1日です。"},
         {{"stage", "小学"},
          {"grade", 1},
          {"leftIn", nullptr},
          {"earlyBorn", true},
          {"entered", "2024-04-01"}}},
        {"not yet at school",
         {{"page", "grade"}, {"fields", {"2018-04-02", "2024-04-01"}}},
         {"2018年4月2日生まれの人は2024年4月1日に未就学です。", "小学校入学は2025年4月1日です。"},
         {{"stage", "未就学"},
          {"grade", nullptr},
          {"leftIn", nullptr},
          {"earlyBorn", false},
          {"entered", "2025-04-01"}}},
        {"after school: the school year of leaving, no grade",
         {{"page", "grade"}, {"fields", {"1984-05-01", "2024-01-01"}}},
         {"1984年5月1日生まれの人は2024年1月1日に高校卒業（2002年度）です。",
          "小学校入学は1991年4月1日です。"},
         {{"stage", "卒業"},
          {"grade", nullptr},
          {"leftIn", 2002},
          {"earlyBorn", false},
          {"entered", "1991-04-01"}}},
        {"school would start past the range's end",
         {{"page", "grade"}, {"fields", {"9999-12-31", "9999-12-31"}}},
         {"9999年12月31日生まれの人は9999年12月31日に未就学です。",
          "小学校入学は10006年4月1日です。"},
         {{"stage", "未就学"},
          {"grade", nullptr},
          {"leftIn", nullptr},
          {"earlyBorn", false},
          {"entered", nullptr}}},
        {"the day one reaches 65",
         {{"page", "age"}, {"fields", {"1960-04-01"}}, {"reach", 65}},
         {"1960年4月1日生まれの人が満65歳に達するのは2025年3月31日（月）です。"},
         {{"date", "2025-03-31"}}},
        {"a holiday's card",
         {{"page", "day"}, {"fields", {"2024-01-01"}}},
         {"西暦　2024年1月1日（月）", "和暦　令和6年1月1日（月）", "祝日　元日", "営業日　いいえ",
          "ISO週　2024-W01-1", "通日　1日目", "年度　令和5年度（2023年度）", "四半期　第4四半期",
          "六曜　赤口", "干支　甲辰年　甲子日"},
         {{"date", "2024-01-01"},
          {"era", "令和"},
          {"eraYear", 6},
          {"weekday", 1},
          {"holiday", "元日"},
          {"holidayKnown", true},
          {"businessDay", false},
          {"isoWeek", "2024-W01-1"},
          {"dayOfYear", 1},
          {"fiscal",
           {{"year", 2023}, {"name", "2023年度"}, {"japanese", "令和5年度"}, {"quarter", 4}}},
          {"rokuyo", "赤口"},
          {"kanshi", {{"year", "甲辰"}, {"day", "甲子"}}}}},
        {"a card before 和暦 and the holiday law",
         {{"page", "day"}, {"fields", {"1872-12-31"}}},
         {"西暦　1872年12月31日（火）", "和暦　なし（1873年1月1日より前）",
          "祝日　不明（1948年7月20日から2099年12月31日まで）",
          "営業日　不明（1948年7月20日から2099年12月31日まで）", "ISO週　1873-W01-2",
          "通日　366日目", "年度　1872年度", "四半期　第3四半期",
          "六曜　不明（1873年から2100年まで）", "干支　壬申年　壬子日"},
         {{"date", "1872-12-31"},
          {"era", nullptr},
          {"eraYear", nullptr},
          {"weekday", 2},
          {"holiday", nullptr},
          {"holidayKnown", false},
          {"businessDay", nullptr},
          {"isoWeek", "1873-W01-2"},
          {"dayOfYear", 366},
          {"fiscal", {{"year", 1872}, {"name", "1872年度"}, {"japanese", nullptr}, {"quarter", 3}}},
          {"rokuyo", nullptr},
          {"kanshi", {{"year", "壬申"}, {"day", "壬子"}}}}},
        {"past the holiday table: the holiday is not known, not none",
         {{"page", "day"}, {"fields", {"2100-01-01"}}},
         {"西暦　2100年1月1日（金）", "和暦　令和82年1月1日（金）",
          "祝日　不明（1948年7月20日から2099年12月31日まで）",
          "営業日　不明（1948年7月20日から2099年12月31日まで）", "ISO週　2099-W53-5", "通日　1日目",
          "年度　令和81年度（2099年度）", "四半期　第4四半期", "六曜　先勝",
          "干支　庚申年　癸卯日"},
         nullptr},
        {"before the holiday law took effect",
         {{"page", "day"}, {"fields", {"1948-07-19"}}, {"format", "%F"}},
         {"1948-07-19"},
         nullptr},
        {"a company's year on the card",
         {{"page", "day"}, {"fields", {"2024-05-20"}}, {"fiscalStart", 11}},
         {"西暦　2024年5月20日（月）", "和暦　令和6年5月20日（月）", "祝日　なし", "営業日　はい",
          "ISO週　2024-W21-1", "通日　141日目", "期　令和6年10月期（2024年10月期）",
          "四半期　第3四半期", "六曜　仏滅", "干支　甲辰年　甲申日"},
         nullptr},
        {"the card at the calendar's end has no fiscal year",
         {{"page", "day"}, {"fields", {"9999-12-31"}}},
         {"西暦　9999年12月31日（金）", "和暦　令和7981年12月31日（金）",
          "祝日　不明（1948年7月20日から2099年12月31日まで）",
          "営業日　不明（1948年7月20日から2099年12月31日まで）", "ISO週　9999-W52-5",
          "通日　365日目", "六曜　不明（1873年から2100年まで）", "干支　己亥年　丁巳日"},
         nullptr},
        // fiscal: the government's 年度, named by the era holding most of its days
        {"令和6年度",
         {{"page", "fiscal"}, {"fields", {"2024-05-20"}}},
         {"2024年5月20日は令和6年度（2024年度）第1四半期です。",
          "2024年度は2024年4月1日（月）から2025年3月31日（月）までです。",
          "第1四半期は2024年4月1日（月）から2024年6月30日（日）までです。"},
         {{"fiscalYear", 2024},
          {"name", "2024年度"},
          {"japanese", "令和6年度"},
          {"quarter", 1},
          {"start", "2024-04-01"},
          {"end", "2025-03-31"},
          {"quarterStart", "2024-04-01"},
          {"quarterEnd", "2024-06-30"}}},
        {"令和元年度 from its 平成 days",
         {{"page", "fiscal"}, {"fields", {"平成31年4月10日"}}},
         {"2019年4月10日は令和元年度（2019年度）第1四半期です。",
          "2019年度は2019年4月1日（月）から2020年3月31日（火）までです。",
          "第1四半期は2019年4月1日（月）から2019年6月30日（日）までです。"},
         nullptr},
        {"昭和63年度 in 平成",
         {{"page", "fiscal"}, {"fields", {"1989-01-20"}}},
         {"1989年1月20日は昭和63年度（1988年度）第4四半期です。",
          "1988年度は1988年4月1日（金）から1989年3月31日（金）までです。",
          "第4四半期は1989年1月1日（日）から1989年3月31日（金）までです。"},
         nullptr},
        {"a 期 from October",
         {{"page", "fiscal"}, {"fields", {"2024-10-01"}}, {"fiscalStart", 10}},
         {"2024年10月1日は令和7年9月期（2025年9月期）第1四半期です。",
          "2025年9月期は2024年10月1日（火）から2025年9月30日（火）までです。",
          "第1四半期は2024年10月1日（火）から2024年12月31日（火）までです。"},
         {{"fiscalYear", 2024},
          {"name", "2025年9月期"},
          {"japanese", "令和7年9月期"},
          {"quarter", 1},
          {"start", "2024-10-01"},
          {"end", "2025-09-30"},
          {"quarterStart", "2024-10-01"},
          {"quarterEnd", "2024-12-31"}}},
        // yaku and agetable: the keys past the sixteenth row of the key table
        {"a man's 本厄",
         {{"page", "yaku"}, {"fields", {"1984-06-01", "2025"}}},
         {"1984年6月1日生まれの人は2025年に数え42歳です。", "男性の厄年　本厄", "女性の厄年　なし",
          "長寿祝い　なし"},
         {{"kazoe", 42}, {"yaku", {{"men", "本厄"}, {"women", nullptr}}}, {"choju", nullptr}}},
        {"還暦 and a woman's 本厄, one sex",
         {{"page", "yaku"}, {"fields", {"1965", "2025"}}, {"sex", "f"}},
         {"1965年生まれの人は2025年に数え61歳です。", "女性の厄年　本厄", "長寿祝い　還暦"},
         {{"kazoe", 61}, {"yaku", {{"women", "本厄"}}}, {"choju", "還暦"}}},
        {"the rows of a 年齢早見表",
         {{"page", "agetable"}, {"fields", {"2025"}}, {"from", 1960}, {"to", 1961}},
         {"西暦  和暦               干支  満年齢  数え年   男性  女性  長寿祝い",
          "1960  昭和35年           庚子  満65    数え66",
          "1961  昭和36年           辛丑  満64    数え65"},
         {{"year", 2025},
          {"rows",
           {{{"year", 1960},
             {"japanese", "昭和35年"},
             {"kanshi", "庚子"},
             {"age", 65},
             {"kazoe", 66},
             {"yaku", {{"men", nullptr}, {"women", nullptr}}},
             {"choju", nullptr}},
            {{"year", 1961},
             {"japanese", "昭和36年"},
             {"kanshi", "辛丑"},
             {"age", 64},
             {"kazoe", 65},
             {"yaku", {{"men", nullptr}, {"women", nullptr}}},
             {"choju", nullptr}}}}}},
        {"two eras, 厄年 of both sexes",
         {{"page", "agetable"}, {"fields", {"2025"}}, {"from", 1989}, {"to", 1989}},
         {"西暦  和暦               干支  満年齢  数え年   男性  女性  長寿祝い",
          "1989  昭和64年/平成元年  己巳  満36    数え37         本厄"},
         nullptr},
        {"還暦 in the table",
         {{"page", "agetable"}, {"fields", {"2025"}}, {"from", 1965}, {"to", 1965}},
         {"西暦  和暦               干支  満年齢  数え年   男性  女性  長寿祝い",
          "1965  昭和40年           乙巳  満60    数え61   本厄  本厄  還暦"},
         nullptr},
        // nth: the Nth weekday of months
        {"第3水曜日",
         {{"page", "nth"}, {"fields", {"2024-01", "3", "水"}}},
         {"2024年1月の第3水曜日は2024年1月17日（水）です。"},
         {{"dates", {"2024-01-17"}}}},
        {"最終金曜日",
         {{"page", "nth"}, {"fields", {"2024年2月", "最終", "金曜日"}}},
         {"2024年2月の最終金曜日は2024年2月23日（金）です。"},
         {{"dates", {"2024-02-23"}}}},
        {"months without a fifth Monday said and skipped",
         {{"page", "nth"}, {"fields", {"R6.1", "5", "Monday", "3"}}},
         {"2024年1月の第5月曜日は2024年1月29日（月）です。", "2024年2月に第5月曜日はありません。",
          "2024年3月に第5月曜日はありません。"},
         {{"dates", {"2024-01-29"}}}},
        // rokuyo: the 大安 of a month, the 六曜 of days
        {"the 大安 of a month",
         {{"page", "rokuyo"}, {"fields", {"2025-04"}}, {"only", {"大安"}}},
         {"2025年4月6日（日）　大安", "2025年4月12日（土）　大安", "2025年4月18日（金）　大安",
          "2025年4月24日（木）　大安", "2025年4月29日（火）　大安"},
         nullptr},
        {"the 六曜 of two days",
         {{"page", "rokuyo"}, {"fields", {"2024-01-01", "2"}}},
         {"2024年1月1日（月）　赤口", "2024年1月2日（火）　先勝"},
         {{"days",
           {{{"date", "2024-01-01"}, {"rokuyo", "赤口"}},
            {{"date", "2024-01-02"}, {"rokuyo", "先勝"}}}}}},
        {"no such day",
         {{"page", "rokuyo"}, {"fields", {"2024-01-01"}}, {"only", {"大安", "友引"}}},
         {"2024年1月1日から2024年1月1日までにその六曜の日はありません。"},
         {{"days", json::array()}}},
        // format: the one line, values as without it
        {"day formats its date",
         {{"page", "day"}, {"fields", {"2024-01-05"}}, {"format", "%F %a %j"}},
         {"2024-01-05 Fri 005"},
         nullptr},
        {"add, moved and formatted",
         {{"page", "add"}, {"fields", {"2025-07-10", "1m"}}, {"adjust", "prev"}, {"format", "%D"}},
         {"08/08/25"},
         {{"date", "2025-08-08"}}},
        {"era formatted",
         {{"page", "era"}, {"fields", {"R1.5.1"}}, {"format", "%Y%%%n"}},
         {"2019%\n"},
         nullptr},
        {"workday formatted (1月8日 is 成人の日)",
         {{"page", "workday"}, {"fields", {"2024-01-05", "1"}}, {"format", "%A"}},
         {"Tuesday"},
         {{"date", "2024-01-09"}}},
        {"date texts as people type them",
         {{"page", "day"}, {"fields", {"令和六年一月五日（金）"}}, {"format", "%F"}},
         {"2024-01-05"},
         nullptr},
    };
    // Fiscal cases: fiscalStart 10 runs 2024-10-01 to 2025-09-30 and is named by its ending month,
    // 2025年9月期, while values.fiscalYear is 2024. The government 年度 is named by the era holding
    // most of its days: 1988年度 reads 昭和63年度 and 2019年度 reads 令和元年度. On the card, fiscalStart 11
    // puts 2024-05-20 in 令和6年10月期.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The nth page's optional fourth field is a number of months: R6.1 with 3 covers January
        // to March 2024. Months lacking a fifth Monday still get a line, but only the dates found
        // go into values.dates.
        const json answer = Answer(c.request);
        // A failed answer stops the case, since texts and values would be missing.
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        // With format, texts is the single formatted line, while values keep their usual form. For
        // example, add 2025-07-10 plus 1m lands on Sunday 08-10, prev gives Friday 08-08, shown as
        // 08/08/25. For workday, 2024-01-05 plus 1 skips the weekend and 1月8日 to reach Tuesday
        // 01-09.
        EXPECT_EQ(answer["texts"], c.texts);
        // A null values field skips the values check, for cases that only test texts.
        if (!c.values.is_null()) {
            EXPECT_EQ(answer["values"], c.values);
        }
    }
}

// A batch answer is the same bytes in every locale: the format's words are
// C's unless the line names its locale.
TEST_F(BusinessPages, TheFormatsWordsComeFromTheLineNotTheLocale) {
    // The four directives as read with C's words, where %EY, %Ey and %Ex fall back to the plain
    // year and date.
    const json c = {"2019|19|05/01/19|Wed"};
    // The same directives with Japanese era words: 令和元年 for the era year, 01 for its number, and 水
    // for the weekday.
    const json japanese = {"令和元年|01|令和元年05月01日|水"};
    const struct {
        const char* formatLocale;  // nullptr: none
        const json& texts;
    } rows[] = {
        {nullptr, c},        {"C", c},
        {"POSIX", c},        {"C.UTF-8", c},
        {"ja_JP", japanese}, {"ja_JP.UTF-8", japanese},
        {"ja", japanese},
    };
    // Runs the whole table under two process locales. The same row must give the same texts both
    // times, so LC_ALL never affects the answer; TearDown restores the variable afterwards.
    for (const char* environment : {"C.UTF-8", "ja_JP.UTF-8"}) {
        SetLocaleVariable(environment);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(environment) + " " +
                         (row.formatLocale ? row.formatLocale : "-"));
            json request = {
                {"page", "day"}, {"fields", {"2019-05-01"}}, {"format", "%EY|%Ey|%Ex|%a"}};
            // The key is left out for nullptr rows, which must answer as C does.
            if (row.formatLocale) request["formatLocale"] = row.formatLocale;
            EXPECT_EQ(Answer(request)["texts"], row.texts);
        }
    }
}

// The card's holiday line and values say what a 休日 of article 3 stands for.
TEST_F(BusinessPages, TheCardNamesWhatAKyujitsuStandsFor) {
    const struct {
        const char* date;
        const char* line;
        // Either a substituteFor object or a between array of the two neighbouring holidays, or no
        // such member for a plain holiday.
        json refs;  // the members after "holiday"
    } rows[] = {
        {"2024-02-12",
         "祝日　振替休日（2月11日 建国記念の日の振替）",
         {{"substituteFor", {{"date", "2024-02-11"}, {"name", "建国記念の日"}}}}},
        {"2009-05-06",
         "祝日　振替休日（5月3日 憲法記念日の振替）",  // past two holidays
         {{"substituteFor", {{"date", "2009-05-03"}, {"name", "憲法記念日"}}}}},
        {"2019-04-30",
         "祝日　国民の休日（4月29日 昭和の日と5月1日 天皇の即位の日の間）",
         {{"between",
           {{{"date", "2019-04-29"}, {"name", "昭和の日"}},
            {{"date", "2019-05-01"}, {"name", "天皇の即位の日"}}}}}},
        {"2024-02-11", "祝日　建国記念の日", json::object()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        const json answer = Answer({{"page", "day"}, {"fields", {row.date}}});
        // Index 2 is the card's holiday line, the third after the 西暦 and 和暦 lines.
        EXPECT_EQ(answer["texts"][2], row.line);
        for (const char* key : {"substituteFor", "between"}) {
            // Presence is checked for both keys on every row, so 建国記念の日 itself must carry neither;
            // contains on the empty object is false.
            EXPECT_EQ(answer["values"].contains(key), row.refs.contains(key)) << key;
            if (row.refs.contains(key)) {
                EXPECT_EQ(answer["values"][key], row.refs[key]);
            }
        }
    }
}

// Each case expects ok false and the error kind. As the rows show, usage covers keys that are
// wrong, mistyped or unknown to the page, and ECalendarError covers inputs the calendar cannot
// take. A count of 1200 months is one hundred years, and 1201 is refused.
TEST_F(BusinessPages, RefusesWhatTheyCannotTake) {
    const struct {
        const char* name;
        json request;
        const char* error;
        // A null message leaves the message unchecked, for cases where only the error kind is
        // pinned.
        const char* message;
    } cases[] = {
        {"adjust not a direction",
         {{"page", "due"}, {"fields", {"2025-06-10", "end/1/end"}}, {"adjust", "later"}},
         "usage",
         "\"adjust\" must be \"prev\" or \"next\""},
        {"adjust on a page without it",
         {{"page", "day"}, {"fields", {"2025-06-10"}}, {"adjust", "next"}},
         "usage",
         nullptr},
        {"reach 0",
         {{"page", "age"}, {"fields", {"2000-01-01"}}, {"reach", 0}},
         "usage",
         "\"reach\" must be an age from 1 to 9998"},
        {"count 0",
         {{"page", "due"}, {"fields", {"2025-06-10", "end/1/end"}}, {"count", 0}},
         "usage",
         "\"count\" must be a number from 1 to 1200"},
        {"count past a hundred years",
         {{"page", "due"}, {"fields", {"2025-06-10", "end/1/end"}}, {"count", 1201}},
         "usage",
         "\"count\" must be a number from 1 to 1200"},
        {"count on another page",
         {{"page", "monthend"}, {"fields", {"2025-06-10"}}, {"count", 2}},
         "usage",
         nullptr},
        {"reach with a second day",
         {{"page", "age"}, {"fields", {"2000-01-01", "2020-01-01"}}, {"reach", 20}},
         "usage",
         "age --reach takes 1 field (the birthday), not 2"},
        {"a locale whose words the formats do not have",
         {{"page", "day"}, {"fields", {"2025-06-10"}}, {"format", "%A"}, {"formatLocale", "de_DE"}},
         "usage",
         "\"formatLocale\" must be \"C\" or \"ja_JP\" (also \"POSIX\", \"C.UTF-8\", \"ja\", "
         "\"ja_JP.UTF-8\")"},
        {"formatLocale not a string",
         {{"page", "day"}, {"fields", {"2025-06-10"}}, {"formatLocale", 1}},
         "usage",
         nullptr},
        {"formatLocale on a page without a format",
         {{"page", "days"}, {"fields", {"2025-06-10", "2025-06-11"}}, {"formatLocale", "C"}},
         "usage",
         nullptr},
        {"a rule with a day out of range names it",
         {{"page", "due"}, {"fields", {"2025-06-10", "32日締め翌月末払い"}}},
         "ECalendarError",
         "'32日締め翌月末払い' is not a payment rule: the closing day must be from 1 to 31 or "
         "月末"},
        {"format not a string",
         {{"page", "day"}, {"fields", {"2025-06-10"}}, {"format", 5}},
         "usage",
         nullptr},
        {"a rule that is none",
         {{"page", "due"}, {"fields", {"2025-06-10", "月末払い"}}},
         "ECalendarError",
         nullptr},
        {"a wrong weekday",
         {{"page", "day"}, {"fields", {"2024年1月5日（木）"}}},
         "ECalendarError",
         "'2024年1月5日（木）' is not a date: 2024-01-05 is a Friday (金), not 木"},
        {"fiscalStart 13",
         {{"page", "fiscal"}, {"fields", {"2024-05-20"}}, {"fiscalStart", 13}},
         "usage",
         "\"fiscalStart\" must be a month from 1 to 12"},
        {"fiscalStart as a text",
         {{"page", "fiscal"}, {"fields", {"2024-05-20"}}, {"fiscalStart", "4"}},
         "usage",
         "\"fiscalStart\" must be a month from 1 to 12"},
        {"a fiscal year past 9999",
         {{"page", "fiscal"}, {"fields", {"9999-05-01"}}},
         "ECalendarError",
         "10000-03-31 lies outside the dates this calculator takes (0001-01-01 to 9999-12-31)"},
        {"sex neither",
         {{"page", "yaku"}, {"fields", {"1984"}}, {"sex", "x"}},
         "usage",
         "\"sex\" must be \"m\" or \"f\""},
        {"from on another page",
         {{"page", "yaku"}, {"fields", {"1984"}}, {"from", 1900}},
         "usage",
         "unknown key \"from\""},
        {"a year before the birth",
         {{"page", "yaku"}, {"fields", {"2000-01-01", "1999"}}},
         "ECalendarError",
         "the year 1999 lies before the year of birth 2000"},
        {"rows after the table's year",
         {{"page", "agetable"}, {"fields", {"2025"}}, {"to", 2026}},
         "ECalendarError",
         "the birth years 1925 to 2026 do not lie within 1 to 2025, in order"},
        {"no year",
         {{"page", "agetable"}, {"fields", {"X7"}}},
         "ECalendarError",
         "'X7' is not a year (write it as 2024)"},
        {"a 13th month",
         {{"page", "nth"}, {"fields", {"2024-13", "1", "月"}}},
         "ECalendarError",
         "'2024-13' is not a month: there is no month 13"},
        {"months past 9999",
         {{"page", "nth"}, {"fields", {"9999-12", "1", "月", "2"}}},
         "ECalendarError",
         "2 months from 9999-12 pass 9999-12"},
        {"no number of months",
         {{"page", "nth"}, {"fields", {"2024-01", "1", "月", "0"}}},
         "ECalendarError",
         "'0' is not a number of months from 1 to 1200"},
        {"only a name that is none",
         {{"page", "rokuyo"}, {"fields", {"2025-04"}}, {"only", {"吉日"}}},
         "ECalendarError",
         "'吉日' is no 六曜 (大安, 赤口, 先勝, 友引, 先負 or 仏滅, with commas between)"},
        {"only not an array",
         {{"page", "rokuyo"}, {"fields", {"2025-04"}}, {"only", "大安"}},
         "usage",
         "\"only\" must be an array of 六曜 names"},
        {"rokuyo past the almanac",
         {{"page", "rokuyo"}, {"fields", {"2100-12", "2"}}},
         "ECalendarError",
         nullptr},
        {"business days unknown",
         {{"page", "monthend"}, {"fields", {"2100-01-01"}}, {"adjust", "next"}},
         "ECalendarError",
         nullptr},
        {"business days unknown before the holiday law",
         {{"page", "monthend"}, {"fields", {"1948-06-01"}}, {"adjust", "next"}},
         "ECalendarError",
         "1948-06-30 lies outside the days business days are known for (1948-07-20 to "
         "2099-12-31)"},
        // a format whose text would pass 64 KiB (82 MB here) is refused
        {"a format that blows up",
         {{"page", "day"}, {"fields", {"2024-01-05"}}, {"format", Repeated("%4096Y", 20000)}},
         "ECalendarError",
         "a formatted date is at most 65536 bytes long"},
        {"a long format of plain text",
         {{"page", "add"}, {"fields", {"2024-01-05", "1d"}}, {"format", std::string(65537, 'x')}},
         "ECalendarError",
         "a formatted date is at most 65536 bytes long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json answer = Answer(c.request);
        EXPECT_EQ(answer["ok"], false) << answer.dump();
        // The dump is printed on failure so the whole answer shows.
        EXPECT_EQ(answer["error"], c.error) << answer.dump();
        if (c.message) {
            EXPECT_EQ(answer["message"], c.message);
        }
    }
    // The refusal is one short line, however long the text would have been.
    const json huge = {
        {"page", "day"}, {"fields", {"2024-01-05"}}, {"format", Repeated("%4096Y", 174763)}};
    // The format here is 174763 × 6 = 1,048,578 bytes. The raw line is compared rather than the
    // parsed JSON, so the refusal's exact bytes, including the space after each colon, are fixed
    // too.
    EXPECT_EQ(
        AnswerBatchLine(huge.dump()),
        R"({"ok": false, "error": "ECalendarError", "message": "a formatted date is at most 65536 bytes long"})");
}

}  // namespace
}  // namespace vesk::cli
