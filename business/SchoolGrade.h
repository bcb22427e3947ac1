#pragma once
// 学年 under 学校教育法第17条 (a child starts 小学校 at the first school year
// that begins on or after the day after the day they reach 満6歳) and the
// age law (年齢計算ニ関スル法律: one reaches an age at the end of the day
// before the birthday), and the day one reaches an age.

#include <chrono>
#include <string>

namespace vesk::business {

enum class SchoolStage { Preschool, Elementary, JuniorHigh, HighSchool, Left };

struct SchoolGrade {
    SchoolStage stage;
    // The grade within the stage (1 to 6 or 1 to 3); 0 for Preschool and Left.
    int grade;
    // For Left the school year (年度) at whose end high school was left; 0
    // for the other stages.
    int leftIn;
    bool earlyBorn;  // 早生まれ: born 1月1日 through 4月1日
    // The 4月1日 of entering 小学1年; past 9999-12-31 for one born late in
    // 9993 or after, who is Preschool on every day the calculator takes.
    std::chrono::year_month_day entered;
};

// The grade on `on` of a child born on `birth`. Raises japanese::CalendarError
// when `on` lies before `birth`, or either date lies outside 0001-01-01 to
// 9999-12-31.
SchoolGrade GradeOn(std::chrono::year_month_day birth, std::chrono::year_month_day on);

// "未就学", "小学", "中学", "高校", "卒業".
std::string_view StageName(SchoolStage stage) noexcept;

// "小学1年", "未就学", "高校卒業（2035年度）".
std::string GradeText(const SchoolGrade& grade);

// The day one born on `birth` reaches 満`years`歳: the day before the
// birthday, 2月28日 for one born on 2月29日 in a common year. Raises
// japanese::CalendarError when years is below 1 or over 9998 or the day
// lies outside 0001-01-01 to 9999-12-31.
std::chrono::year_month_day ReachDate(std::chrono::year_month_day birth, long long years);

}  // namespace vesk::business
