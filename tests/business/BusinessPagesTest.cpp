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
    _putenv_s("LC_ALL", value != nullptr ? value : "");
#else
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
    void SetUp() override {
        if (const char* all = std::getenv("LC_ALL")) saved_ = all;
        SetLocaleVariable("C.UTF-8");
    }
    void TearDown() override { SetLocaleVariable(saved_ ? saved_->c_str() : nullptr); }
    std::optional<std::string> saved_;
};

json Answer(const json& request) { return json::parse(AnswerBatchLine(request.dump())); }

std::string Repeated(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

TEST_F(BusinessPages, AnswerWithTextsAndValues) {
    const struct {
        const char* name;
        json request;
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
         {{"page", "due"}, {"fields", {"2024-01-15", "20日締め当月10日払い"}}, {"count", 2},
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
          "ISO週　2024-W01-1", "通日　1日目", "六曜　赤口", "干支　甲辰年　甲子日"},
         {{"date", "2024-01-01"},
          {"era", "令和"},
          {"eraYear", 6},
          {"weekday", 1},
          {"holiday", "元日"},
          {"holidayKnown", true},
          {"businessDay", false},
          {"isoWeek", "2024-W01-1"},
          {"dayOfYear", 1},
          {"rokuyo", "赤口"},
          {"kanshi", {{"year", "甲辰"}, {"day", "甲子"}}}}},
        {"a card before 和暦 and the holiday law",
         {{"page", "day"}, {"fields", {"1872-12-31"}}},
         {"西暦　1872年12月31日（火）", "和暦　なし（1873年1月1日より前）",
          "祝日　不明（1948年7月20日から2099年12月31日まで）",
          "営業日　不明（1948年7月20日から2099年12月31日まで）", "ISO週　1873-W01-2",
          "通日　366日目", "六曜　不明（1873年から2100年まで）", "干支　壬申年　壬子日"},
         {{"date", "1872-12-31"},
          {"era", nullptr},
          {"eraYear", nullptr},
          {"weekday", 2},
          {"holiday", nullptr},
          {"holidayKnown", false},
          {"businessDay", nullptr},
          {"isoWeek", "1873-W01-2"},
          {"dayOfYear", 366},
          {"rokuyo", nullptr},
          {"kanshi", {{"year", "壬申"}, {"day", "壬子"}}}}},
        {"past the holiday table: the holiday is not known, not none",
         {{"page", "day"}, {"fields", {"2100-01-01"}}},
         {"西暦　2100年1月1日（金）", "和暦　令和82年1月1日（金）",
          "祝日　不明（1948年7月20日から2099年12月31日まで）",
          "営業日　不明（1948年7月20日から2099年12月31日まで）", "ISO週　2099-W53-5", "通日　1日目",
          "六曜　先勝", "干支　庚申年　癸卯日"},
         nullptr},
        {"before the holiday law took effect",
         {{"page", "day"}, {"fields", {"1948-07-19"}}, {"format", "%F"}},
         {"1948-07-19"},
         nullptr},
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json answer = Answer(c.request);
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        EXPECT_EQ(answer["texts"], c.texts);
        if (!c.values.is_null()) {
            EXPECT_EQ(answer["values"], c.values);
        }
    }
}

// A batch answer is the same bytes in every locale: the format's words are
// C's unless the line names its locale.
TEST_F(BusinessPages, TheFormatsWordsComeFromTheLineNotTheLocale) {
    const json c = {"2019|19|05/01/19|Wed"};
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
    for (const char* environment : {"C.UTF-8", "ja_JP.UTF-8"}) {
        SetLocaleVariable(environment);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(environment) + " " +
                         (row.formatLocale ? row.formatLocale : "-"));
            json request = {
                {"page", "day"}, {"fields", {"2019-05-01"}}, {"format", "%EY|%Ey|%Ex|%a"}};
            if (row.formatLocale) request["formatLocale"] = row.formatLocale;
            EXPECT_EQ(Answer(request)["texts"], row.texts);
        }
    }
}

TEST_F(BusinessPages, RefusesWhatTheyCannotTake) {
    const struct {
        const char* name;
        json request;
        const char* error;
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
        EXPECT_EQ(answer["error"], c.error) << answer.dump();
        if (c.message) {
            EXPECT_EQ(answer["message"], c.message);
        }
    }
    // The refusal is one short line, however long the text would have been.
    const json huge = {
        {"page", "day"}, {"fields", {"2024-01-05"}}, {"format", Repeated("%4096Y", 174763)}};
    EXPECT_EQ(
        AnswerBatchLine(huge.dump()),
        R"({"ok": false, "error": "ECalendarError", "message": "a formatted date is at most 65536 bytes long"})");
}

}  // namespace
}  // namespace vesk::cli
