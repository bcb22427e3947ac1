#pragma once
// What the main dialog does, toolkit-free: what each handler reads, which
// computation it calls and what it writes; the uptime tick; how a failure
// reaches the error box; and the order of start-up. Every computing handler
// reads and converts all its inputs before it writes its first output, so a
// failure leaves the page's output fields as they were.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "dialog/DialogView.h"

namespace vesk::dialog {

// Creation: the splash, then today's year, month and day (month and day with
// a leading zero) into Edit1-3, Edit9-11 and Edit14-16, in that order. A
// failure of the splash leaves every field as it was and passes on.
void FormCreate(DialogView& view);

// Writes the three parts of a "yyyy mm dd" text as FormCreate does.
void FillTodayFields(DialogView& view, const std::string& today);

// 曜日計算: Ed1-3 through WeekdayPage into Ed4.
void Button1Click(DialogView& view);
// 日数計算: Edit1-6 through DaySpanPage into Edit7, then Edit8.
void Button2Click(DialogView& view);
// 年月日計算: Edit9-12 through DateAfterPage into Edit13.
void Button3Click(DialogView& view);
// 更 新: Edit14-16 into the grid's year, month and day, each step applied
// before the next text is read (a later failure keeps the earlier steps).
void Button6Click(DialogView& view);
// バージョン情報 and the image: the about box, modally.
void Button4Click(DialogView& view);
void Image1Click(DialogView& view);
// 終了: closes the dialog.
void Button5Click(DialogView& view);
// The one-second tick: Label19 := UptimeText of the tick count.
void Timer1Timer(DialogView& view, std::uint32_t tickCount);

// The text of the application error handler's box for a caught failure, or
// nothing for an EAbort, which is dropped silently. A std::bad_alloc counts as
// the memory failure, any other exception as a failure with its text. After a
// failure of the processor or the system the floating-point unit is put back
// to its start-up settings. Never fails.
std::optional<std::string> FailureBoxText(std::exception_ptr caught) noexcept;

// The application error handler: shows the failure's box, captioned with the
// application title, through the view (nothing for an EAbort). Never fails.
void ReportFailure(DialogView& view, std::exception_ptr caught) noexcept;

// Runs a handler; a failure ends it at once and is reported. Never fails.
template <class Handler>
void RunHandler(DialogView& view, Handler&& handler) noexcept {
    try {
        handler(view);
    } catch (...) {
        ReportFailure(view, std::current_exception());
    }
}

// The class name and message of a failure that escapes start-up, for the
// last-resort box ("Exception" and the text for anything not a failure).
struct EscapedFailure {
    std::string className;
    std::string message;
};
EscapedFailure DescribeEscapedFailure(std::exception_ptr caught) noexcept;

// The program's start-up and shut-down, in order, as a front-end provides them.
class ProgramSteps {
public:
    virtual ~ProgramSteps() = default;
    // The number format and the day abbreviations from the user's locale.
    virtual void ReadLocaleSettings() = 0;
    // The application title, before any form exists.
    virtual void SetTitle(const std::string& title) = 0;
    // Builds the main dialog (arming its timer) and runs FormCreate, whose
    // failures are reported and do not stop it. Raises when the dialog cannot
    // be built.
    virtual void CreateMainDialog() = 0;
    // The lasting about box, hidden. Raises when it cannot be built.
    virtual void CreateAboutBox() = 0;
    // Shows the dialog and handles messages until it is closed.
    virtual void RunLoop() = 0;
    // Hides the pop-ups and destroys the about box, then the dialog.
    virtual void DestroyForms() noexcept = 0;
    // Shows the last-resort box for a failure that escaped start-up.
    virtual void ShowLastResort(const EscapedFailure& failure) noexcept = 0;
};

// Start-up, the run loop and shut-down. Returns the exit code: 0 after the
// dialog has been closed, 1 after a failure escaped start-up (the forms are
// destroyed first and the last-resort box shown). Never fails.
int RunProgram(ProgramSteps& steps) noexcept;

}  // namespace vesk::dialog
