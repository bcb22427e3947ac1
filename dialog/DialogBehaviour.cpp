/*
 * Connects the dialog's handlers to the page computations through DialogView: each handler reads
 * field texts, hands them to one computation and writes the results back. Failures take two
 * routes. FailureBoxText rethrows the captured exception to sort it by type, and ReportFailure
 * shows the text it gives. DescribeEscapedFailure sorts the same way for the last-resort box.
 * RunProgram calls the ProgramSteps in a fixed order and destroys the forms on both its paths.
 */
#include "dialog/DialogBehaviour.h"

#include <new>

#include "datecalc/CalendarUpdate.h"
#include "datecalc/PageComputations.h"
#include "textconv/Conversions.h"
#include "textconv/ErrorText.h"
#include "failures/Failures.h"
#include "failures/FloatEnvironment.h"

namespace vesk::dialog {

void FormCreate(DialogView& view) {
    view.ShowSplash();
    FillTodayFields(view, TodayAsText());
}

// For "2024 01 05" the three parts are "2024", "01" and "05". Each substr throws std::out_of_range
// when its start lies past the text's end, so a text shorter than eight characters fails before
// any field is written.
void FillTodayFields(DialogView& view, const std::string& today) {
    // "yyyy mm dd": characters 1-4 the year, 6-7 the month, 9-10 the day.
    const std::string year = today.substr(0, 4);
    const std::string month = today.substr(5, 2);
    const std::string day = today.substr(8, 2);
    // One row per page (2, 3 and 4), each holding the year, month and day fields in that order.
    const Field rows[3][3] = {{Field::Edit1, Field::Edit2, Field::Edit3},
                              {Field::Edit9, Field::Edit10, Field::Edit11},
                              {Field::Edit14, Field::Edit15, Field::Edit16}};
    for (const auto& row : rows) {
        view.SetText(row[0], year);
        view.SetText(row[1], month);
        view.SetText(row[2], day);
    }
}

void Button1Click(DialogView& view) {
    // All three texts are read and converted inside WeekdayPage before Ed4 is touched, so a
    // conversion failure leaves Ed4 unchanged.
    const std::string sentence =
        WeekdayPage(view.Text(Field::Ed1), view.Text(Field::Ed2), view.Text(Field::Ed3));
    view.SetText(Field::Ed4, sentence);
}

void Button2Click(DialogView& view) {
    // Every input is converted before either output is written; Edit7 gets the count, then Edit8
    // the span.
    const DaySpanTexts texts =
        DaySpanPage(view.Text(Field::Edit1), view.Text(Field::Edit2), view.Text(Field::Edit3),
                    view.Text(Field::Edit4), view.Text(Field::Edit5), view.Text(Field::Edit6));
    view.SetText(Field::Edit7, texts.count);
    view.SetText(Field::Edit8, texts.span);
}

void Button3Click(DialogView& view) {
    const std::string sentence = DateAfterPage(view.Text(Field::Edit9), view.Text(Field::Edit10),
                                               view.Text(Field::Edit11), view.Text(Field::Edit12));
    view.SetText(Field::Edit13, sentence);
}

void Button6Click(DialogView& view) {
    // The grid is changed in place through the reference the view returns.
    CalendarUpdate(view.Calendar(), view.Text(Field::Edit14), view.Text(Field::Edit15),
                   view.Text(Field::Edit16));
}

void Button4Click(DialogView& view) { view.ShowAboutModal(); }

// The image and the about button share one behaviour.
void Image1Click(DialogView& view) { Button4Click(view); }

void Button5Click(DialogView& view) { view.CloseDialog(); }

void Timer1Timer(DialogView& view, std::uint32_t tickCount) {
    // The tick count is supplied by the caller; this reads no clock itself.
    view.SetText(Field::Label19, UptimeText(tickCount));
}

std::optional<std::string> FailureBoxText(std::exception_ptr caught) noexcept {
    // The outer try catches failures that happen while the text is being composed, such as
    // ShowFailureText running out of memory. The inner try sorts the rethrown exception by type.
    try {
        try {
            std::rethrow_exception(caught);
        } catch (const EAbort&) {
            return std::nullopt;
        } catch (const Exception& failure) {
            // Failures of the processor or the system leave the unit as at start-up.
            if (dynamic_cast<const EExternal*>(&failure) ||
                dynamic_cast<const EHeapException*>(&failure))
                ResetFloatEnvironment();
            return ShowFailureText(failure.Message());
        } catch (const std::bad_alloc&) {
            ResetFloatEnvironment();
            return ShowFailureText(OutOfMemoryFailure().Message());
        } catch (const std::exception& other) {
            return ShowFailureText(other.what());
        } catch (...) {
            // An exception of unknown type still gets a box, with empty text.
            return std::string();
        }
    } catch (...) {
        // Composing the text failed (no memory left): an empty box still tells.
        return std::string();
    }
}

void ReportFailure(DialogView& view, std::exception_ptr caught) noexcept {
    const std::optional<std::string> text = FailureBoxText(std::move(caught));
    // Only an EAbort gives no text, so it is the only failure that shows nothing.
    if (!text) return;
    try {
        view.ShowError(*text, kApplicationTitle);
    } catch (...) {
        // Showing the box failed as well; there is nobody left to tell.
    }
}

EscapedFailure DescribeEscapedFailure(std::exception_ptr caught) noexcept {
    EscapedFailure out;
    try {
        // Set before the rethrow so that anything that is not an Exception keeps this name. If a
        // later assignment throws, out returns whatever was already set.
        out.className = "Exception";
        try {
            std::rethrow_exception(caught);
        } catch (const Exception& failure) {
            out.className = failure.ClassName();
            out.message = failure.Message();
        } catch (const std::bad_alloc&) {
            out.className = OutOfMemoryFailure().ClassName();
            out.message = OutOfMemoryFailure().Message();
        } catch (const std::exception& other) {
            out.message = other.what();
        } catch (...) {
        }
    } catch (...) {
    }
    return out;
}

int RunProgram(ProgramSteps& steps) noexcept {
    // A failure in any step skips the steps after it, so, for example, a failing CreateMainDialog
    // means no about box is built.
    try {
        steps.ReadLocaleSettings();
        steps.SetTitle(kApplicationTitle);
        steps.CreateMainDialog();
        steps.CreateAboutBox();
    } catch (...) {
        const EscapedFailure failure = DescribeEscapedFailure(std::current_exception());
        // The forms are destroyed before the last-resort box is shown, so no half-built dialog
        // stays alive behind it.
        steps.DestroyForms();
        steps.ShowLastResort(failure);
        return 1;
    }
    try {
        // Anything escaping the loop is swallowed, so shut-down and the exit code 0 still follow.
        steps.RunLoop();
    } catch (...) {
        // The loop reports its handlers' failures itself; nothing reaches here.
    }
    steps.DestroyForms();
    return 0;
}

}  // namespace vesk::dialog
