#pragma once
// The main dialog as its behaviour sees it, without any toolkit: fields that
// hold texts, the month grid, and the few things a front-end does on request
// (the splash, the modal about box, closing, an error box). The Qt front-end
// and the Windows front-end each implement it; the handlers in
// DialogBehaviour.h are written once against it.

#include <cstdint>
#include <string>

#include "datecalc/MonthModel.h"

namespace vesk::dialog {

// The fields that the handlers read or write, by their control names.
enum class Field : std::uint8_t {
    Ed1,
    Ed2,
    Ed3,
    Ed4,  // page 1
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,  // page 2
    Edit9,
    Edit10,
    Edit11,
    Edit12,
    Edit13,  // page 3
    Edit14,
    Edit15,
    Edit16,   // page 4
    Label19,  // the uptime text
};

class DialogView {
public:
    virtual ~DialogView() = default;

    // The text of a field as it stands (UTF-8). Never fails.
    virtual std::string Text(Field field) const = 0;
    // Replaces the whole text of a field; an edit field then shows it from its
    // first character. Never fails.
    virtual void SetText(Field field, const std::string& text) = 0;
    // The month grid of page 4.
    virtual TMonthModel& Calendar() = 0;

    // Shows an about box without being modal and without its OK button,
    // paints it at once, waits the fixed count-down, shows the OK button again
    // and asks for the box to be destroyed at the run loop's first messages.
    virtual void ShowSplash() = 0;
    // Shows the lasting about box modally; returns when it has been closed.
    virtual void ShowAboutModal() = 0;
    // Closes the dialog, which ends the program. Nothing can refuse.
    virtual void CloseDialog() = 0;
    // A modal box owned by the application: text, caption, stop icon, one OK
    // button. Returns when the user has closed it.
    virtual void ShowError(const std::string& text, const std::string& caption) = 0;
};

}  // namespace vesk::dialog
