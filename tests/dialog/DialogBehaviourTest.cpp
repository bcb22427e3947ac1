// The dialog's behaviour against a fake view: what each handler reads and
// writes, what a failure leaves and shows, and the order of start-up.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog/DialogBehaviour.h"
#include "failures/Failures.h"
#include "userlocale/NumberFormat.h"

namespace vesk::dialog {
namespace {

// The fields with the layout's start-up texts; every call is logged.
class FakeView : public DialogView {
  public:
    // Seeds only the fields that have a start-up text in the layout. Ed4, Edit1 to Edit3, Edit7 to
    // Edit11 and Edit13 are not in the map, so Text reads them as empty until a test sets them.
    FakeView() {
        fields_ = {{Field::Ed1, "2001"},     {Field::Ed2, "1"},         {Field::Ed3, "1"},
                   {Field::Edit4, "2001"},   {Field::Edit5, "1"},       {Field::Edit6, "1"},
                   {Field::Edit12, "270"},   {Field::Edit14, "EDIT14"}, {Field::Edit15, "Edit15"},
                   {Field::Edit16, "Edit16"}};
        // 31 January 2024 is the grid date that the calendar-update test starts from.
        calendar_.Start(MakeDateValue(2024, 1, 31));
    }
    std::string Text(Field field) const override {
        const auto found = fields_.find(field);
        return found == fields_.end() ? std::string() : found->second;
    }
    void SetText(Field field, const std::string& text) override {
        // Each write is logged as the field's enum value, so a test can check which outputs a
        // handler writes and in what order.
        log.push_back("set " + std::to_string(static_cast<int>(field)));
        fields_[field] = text;
    }
    TMonthModel& Calendar() override { return calendar_; }
    void ShowSplash() override {
        log.push_back("splash");
        // With failSplash set, the splash throws, so a test can see where the form's start-up
        // handler stops.
        if (failSplash) throw EConvertError("splash");
    }
    void ShowAboutModal() override { log.push_back("about"); }
    void CloseDialog() override { log.push_back("close"); }
    // Caption and text are joined with '|' so that one string holds a whole box. Tests compare it
    // with kCaption followed by the box text.
    void ShowError(const std::string& text, const std::string& caption) override {
        errors.push_back(caption + "|" + text);
    }

    std::vector<std::string> log;
    std::vector<std::string> errors;
    bool failSplash = false;

  private:
    std::map<Field, std::string> fields_;
    TMonthModel calendar_;
};

// The application title followed by the '|' that ShowError puts between caption and text.
constexpr const char* kCaption = "  Zelmoro VESK_310|";

TEST(DialogBehaviourTest, TheComputingHandlersWriteTheirSentences) {
    SetDecimalSeparator('.');
    FakeView view;
    view.SetText(Field::Ed4, "stale");
    // Ed1 to Ed3 keep their start-up texts 2001, 1 and 1, so the weekday sentence replaces the
    // stale text.
    RunHandler(view, Button1Click);
    EXPECT_EQ(view.Text(Field::Ed4), "  2001年1月1日は（月）曜日です。");

    view.SetText(Field::Edit1, "2000");
    view.SetText(Field::Edit2, "1");
    view.SetText(Field::Edit3, "1");
    // Cleared after the three input writes so that only the handler's own writes are counted.
    view.log.clear();
    RunHandler(view, Button2Click);
    // Edit7 first, then Edit8.
    ASSERT_EQ(view.log.size(), 2u);
    EXPECT_EQ(view.log[0], "set " + std::to_string(static_cast<int>(Field::Edit7)));
    EXPECT_EQ(view.log[1], "set " + std::to_string(static_cast<int>(Field::Edit8)));
    // 2000 is a leap year, so 1 January 2000 to 1 January 2001 is 366 days.
    EXPECT_NE(view.Text(Field::Edit7).find("366日"), std::string::npos) << view.Text(Field::Edit7);

    view.SetText(Field::Edit9, "2001");
    view.SetText(Field::Edit10, "1");
    view.SetText(Field::Edit11, "1");
    RunHandler(view, Button3Click);
    // Edit12 keeps its start-up 270. 31+28+31+30+31+30+31+31 = 243 days reach 1 September 2001,
    // and 27 more give 28 September.
    EXPECT_NE(view.Text(Field::Edit13).find("2001年 9月 28日"), std::string::npos)
        << view.Text(Field::Edit13);
    EXPECT_TRUE(view.errors.empty());
}

// A text that does not convert reports its message and changes no output.
TEST(DialogBehaviourTest, AFailureShowsItsBoxAndLeavesTheOutputs) {
    SetDecimalSeparator('.');
    struct Case {
        const char* what;
        Field input;
        const char* text;
        void (*handler)(DialogView&);
        Field output;
        const char* box;
    };
    const Case cases[] = {
        {"weekday year", Field::Ed1, "abc", Button1Click, Field::Ed4,
         "'abc' は数値ではありません."},
        {"span day", Field::Edit3, "1,5", Button2Click, Field::Edit7,
         "'1,5' は浮動小数点数ではありません."},
        {"span overflow", Field::Edit1, "1e400", Button2Click, Field::Edit8,
         "浮動小数点数のオーバーフロー."},
        {"after days", Field::Edit12, "x", Button3Click, Field::Edit13,
         "'x' は浮動小数点数ではありません."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeView view;
        // Every date field gets a valid date first, so the only text that fails is the case's own
        // input.
        for (Field f : {Field::Edit1, Field::Edit9}) view.SetText(f, "2001");
        for (Field f : {Field::Edit2, Field::Edit3, Field::Edit10, Field::Edit11})
            view.SetText(f, "1");
        // This seeded text must survive, because the handler writes no output once a conversion
        // throws.
        view.SetText(c.output, "earlier sentence");
        view.SetText(c.input, c.text);
        RunHandler(view, c.handler);
        EXPECT_EQ(view.Text(c.output), "earlier sentence");
        ASSERT_EQ(view.errors.size(), 1u);
        EXPECT_EQ(view.errors[0], std::string(kCaption) + c.box);
    }
}

TEST(DialogBehaviourTest, TheCalendarUpdateKeepsTheStepsBeforeAFailure) {
    FakeView view;  // shows 31 January 2024
    view.SetText(Field::Edit14, "2025");
    view.SetText(Field::Edit15, "4");
    view.SetText(Field::Edit16, "30");
    RunHandler(view, Button6Click);
    // The year step moves the grid to 31 January 2025, which exists. The month step would make 31
    // April, so it fails: the month stays 1, the day stays 31, and the day step with 30 is never
    // reached.
    EXPECT_EQ(view.Calendar().Year(), 2025);
    EXPECT_EQ(view.Calendar().Month(), 1);
    EXPECT_EQ(view.Calendar().Day(), 31);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0], std::string(kCaption) + "日付に変換できない値が渡されました.");
}

TEST(DialogBehaviourTest, FormCreateShowsTheSplashThenFillsTodaysFields) {
    FakeView view;
    // The text is split at blanks into year, month and day. These are copied as written ("03",
    // "05") into the date fields of pages 2, 3 and 4. Ed1, Edit4 and Edit12 keep their texts.
    FillTodayFields(view, "2024 03 05");
    for (Field f : {Field::Edit1, Field::Edit9, Field::Edit14}) EXPECT_EQ(view.Text(f), "2024");
    for (Field f : {Field::Edit2, Field::Edit10, Field::Edit15}) EXPECT_EQ(view.Text(f), "03");
    for (Field f : {Field::Edit3, Field::Edit11, Field::Edit16}) EXPECT_EQ(view.Text(f), "05");
    EXPECT_EQ(view.Text(Field::Ed1), "2001");
    EXPECT_EQ(view.Text(Field::Edit4), "2001");
    EXPECT_EQ(view.Text(Field::Edit12), "270");

    FakeView failing;
    failing.failSplash = true;
    // ShowSplash throws first; RunHandler catches the failure and reports it in one box.
    RunHandler(failing, FormCreate);
    // The rest of FormCreate is skipped: the design texts stay.
    EXPECT_EQ(failing.Text(Field::Edit14), "EDIT14");
    EXPECT_EQ(failing.errors.size(), 1u);
}

TEST(DialogBehaviourTest, TheTickWritesTheUptimeAndTheOtherButtonsAskTheView) {
    FakeView view;
    // The tick is taken in milliseconds with the remainder dropped: 3723999 ms is 3723 s, which is
    // 1 h, 2 min and 3 s.
    Timer1Timer(view, 3723999);
    EXPECT_EQ(view.Text(Field::Label19), "1時間 2分 3秒 ");
    // This is the largest 32-bit unsigned count. 4294967 s is 1193 h (4294800 s) plus 167 s, which
    // is 2 min 47 s.
    Timer1Timer(view, 4294967295u);
    EXPECT_EQ(view.Text(Field::Label19), "1193時間 2分 47秒 ");
    view.log.clear();
    RunHandler(view, Button4Click);
    RunHandler(view, Image1Click);
    RunHandler(view, Button5Click);
    // Button4 and the image both open the about box; Button5 closes the dialog.
    EXPECT_EQ(view.log, (std::vector<std::string>{"about", "about", "close"}));
}

TEST(DialogBehaviourTest, TheBoxTextOfEveryKindOfFailure) {
    auto text = [](auto failure) { return FailureBoxText(std::make_exception_ptr(failure)); };
    // An EAbort yields no text at all, so no box is shown.
    EXPECT_FALSE(text(EAbort("quiet")).has_value());
    EXPECT_EQ(text(EConvertError("ends in a blank ")).value(), "ends in a blank ");
    EXPECT_EQ(text(Exception("")).value(), "");
    EXPECT_EQ(text(std::bad_alloc()).value(), "メモリが足りません.");
    // A plain message gets a full stop added. A message ending in a blank is kept as it is, and an
    // empty one stays empty.
    EXPECT_EQ(text(std::runtime_error("other")).value(), "other.");
    // A thrown value that is not an exception still gets a box, with empty text.
    EXPECT_EQ(FailureBoxText(std::make_exception_ptr(42)).value(), "");
}

// A front-end's steps, logged; one of them may fail.
class FakeSteps : public ProgramSteps {
  public:
    void ReadLocaleSettings() override { Step("locale"); }
    void SetTitle(const std::string& title) override { Step("title " + title); }
    void CreateMainDialog() override { Step("dialog"); }
    void CreateAboutBox() override { Step("about"); }
    void RunLoop() override { Step("loop"); }
    // These two cannot throw, so they log directly instead of going through Step.
    void DestroyForms() noexcept override { log.push_back("destroy"); }
    void ShowLastResort(const EscapedFailure& failure) noexcept override {
        log.push_back("last resort " + failure.className + " " + failure.message);
    }
    std::vector<std::string> log;
    std::string failAt;

  private:
    // Logs before throwing, so the failing step itself appears in the log.
    void Step(const std::string& name) {
        log.push_back(name);
        if (name == failAt) throw MakeReadError("Timer1", "OnTimer", kTimerRefusedMessage);
    }
};

TEST(DialogBehaviourTest, StartUpRunsInOrderAndAFailureEndsWithExitCodeOne) {
    FakeSteps steps;
    // When no step fails, the steps run in this fixed order, the forms are destroyed after the
    // loop, and the exit code is 0.
    EXPECT_EQ(RunProgram(steps), 0);
    EXPECT_EQ(steps.log, (std::vector<std::string>{"locale", "title   Zelmoro VESK_310", "dialog",
                                                   "about", "loop", "destroy"}));
    FakeSteps refused;
    refused.failAt = "dialog";
    // A failure while creating the dialog skips the about box and the loop. The forms are still
    // destroyed, then the last resort shows the failure's class and its message, which begins with
    // component and property joined by a dot. The exit code is 1.
    EXPECT_EQ(RunProgram(refused), 1);
    EXPECT_EQ(refused.log,
              (std::vector<std::string>{"locale", "title   Zelmoro VESK_310", "dialog", "destroy",
                                        "last resort EReadError Timer1.OnTimer "
                                        "の読み込み中のエラー : タイマーを取得できません"}));
}

}  // namespace
}  // namespace vesk::dialog
