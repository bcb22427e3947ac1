#include "business/SchoolGrade.h"

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "userlocale/Translation.h"

namespace vesk::business {

using namespace std::chrono;
using namespace std::string_view_literals;
using japanese::CalendarError;

SchoolGrade GradeOn(year_month_day birth, year_month_day on) {
    japanese::RequireDateRange(birth);
    japanese::RequireDateRange(on);
    if (on < birth) {
        throw CalendarError{TrFormat("%s lies before the birth date %s",
                                     {japanese::IsoDate(on), japanese::IsoDate(birth)})};
    }
    // The day after reaching 満6歳 is the sixth birthday (1 March for 29
    // February in a common year); school starts on the first 4月1日 on or
    // after it, so 4月1日 births go with the year before.
    const month_day birthday{birth.month(), birth.day()};
    const bool earlyBorn = birthday <= April / 1;
    const int entryYear = int{birth.year()} + (earlyBorn ? 6 : 7);
    // [7, 10006]: past 9999 the entering day lies after every `on`.
    const year_month_day entered{year{entryYear}, April, day{1}};
    // The school year (年度) of `on`: April to March.
    const int schoolYear = int{on.year()} - (on.month() < April ? 1 : 0);
    const int count = schoolYear - entryYear + 1;  // 1 in 小学1年
    SchoolGrade grade{SchoolStage::Preschool, 0, 0, earlyBorn, entered};
    if (count >= 13) {
        grade.stage = SchoolStage::Left;
        grade.leftIn = entryYear + 11;
    } else if (count >= 10) {
        grade.stage = SchoolStage::HighSchool;
        grade.grade = count - 9;
    } else if (count >= 7) {
        grade.stage = SchoolStage::JuniorHigh;
        grade.grade = count - 6;
    } else if (count >= 1) {
        grade.stage = SchoolStage::Elementary;
        grade.grade = count;
    }
    return grade;
}

std::string_view StageName(SchoolStage stage) noexcept {
    switch (stage) {
        case SchoolStage::Preschool:
            return "未就学"sv;
        case SchoolStage::Elementary:
            return "小学"sv;
        case SchoolStage::JuniorHigh:
            return "中学"sv;
        case SchoolStage::HighSchool:
            return "高校"sv;
        case SchoolStage::Left:
            break;
    }
    return "卒業"sv;
}

std::string GradeText(const SchoolGrade& grade) {
    std::string text;
    if (grade.stage == SchoolStage::Preschool) return std::string(StageName(grade.stage));
    if (grade.stage == SchoolStage::Left) {
        text = "高校卒業（"sv;
        japanese::AppendInteger(text, grade.leftIn);
        text += "年度）"sv;
        return text;
    }
    text = StageName(grade.stage);
    japanese::AppendInteger(text, grade.grade);
    text += "年"sv;
    return text;
}

year_month_day ReachDate(year_month_day birth, long long years) {
    japanese::RequireDateRange(birth);
    if (years < 1 || years > 9998) throw CalendarError{Tr("an age to reach runs from 1 to 9998")};
    const year target = birth.year() + std::chrono::years{years};
    // The birthday of that year: 1 March for 29 February in a common year.
    const year_month_day birthday =
        birth.month() == February && birth.day() == day{29} && !target.is_leap()
            ? year_month_day{target, March, day{1}}
            : year_month_day{target, birth.month(), birth.day()};
    const year_month_day reached{sys_days{birthday} - days{1}};
    japanese::RequireDateRange(reached);
    return reached;
}

}  // namespace vesk::business
