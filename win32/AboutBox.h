#pragma once
// The about box: names the product. The lasting instance is shown modally
// from the main dialog and hidden, not destroyed, when closed; a short-lived
// instance serves as the splash at start-up.

#include "win32/Form.h"

namespace vesk::win32 {

class AboutBox : public Form {
public:
    static void Register(HINSTANCE instance);
    static constexpr const wchar_t* kClassName = L"Vesk310AboutBox";

    // Makes the box, hidden. A splash box destroys its window when asked to
    // close; the lasting box hides it. Raises std::runtime_error.
    AboutBox(HINSTANCE instance, HWND owner, bool splash);

    // Shows the box modally over owner (disabled meanwhile) and returns when
    // it has been closed; the owner is enabled and active again. The first
    // showing is centred on the screen, later ones keep the last position.
    void ShowModal(HWND owner);
    // The splash: shown centred without being modal and without its OK
    // button, painted at once; then the wait; then the OK button again and
    // the request to destroy the window posted to it.
    void ShowAsSplash(void (*wait)());

    void OKButtonClick();

protected:
    HWND ParentWindow(Parent parent) const override;
    LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    bool splash_;
    bool placed_ = false;
    bool modal_ = false;
    HICON icon_ = nullptr;
};

}  // namespace vesk::win32
