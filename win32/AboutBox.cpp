/*
 * Shows the program's about box, either as a modal window or as a start-up splash. Register sets
 * the program icon on the window class. The constructor builds the form, its controls and a
 * DPI-scaled icon, which the box owns until WM_DESTROY. ShowModal runs its own message loop until
 * WM_CLOSE clears modal_. In splash mode, WM_CLOSE destroys the window instead.
 */
#include "win32/AboutBox.h"

#include "win32/Controls.h"
#include "win32/Resources.h"
#include "win32/Wide.h"

namespace vesk::win32 {

void AboutBox::Register(HINSTANCE instance) {
    // The program's icon, as the dialog's: the system's default one would
    // stand for another program in the window's menu and the task switcher.
    WNDCLASSEXW type = FormClass(instance, kClassName);
    type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId));
    // The 16x16 small icon is for the caption and the task switcher; hIcon takes the default large
    // size.
    type.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, 16, 16, 0));
    RegisterClassExW(&type);
}

AboutBox::AboutBox(HINSTANCE instance, HWND owner, bool splash)
    : Form(AboutControls(), kAboutFont), splash_(splash) {
    CreateTopLevel(instance, kClassName, Widen(kAboutCaption).c_str(),
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                   WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, kAboutWidth, kAboutHeight);
    CreateControls(instance);
    // 32 pixels at 96 DPI, scaled to the window's DPI, so the icon stays sharp on high-DPI
    // screens.
    const int size = Scale(32, Dpi());
    icon_ = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, size, size, 0));
    SetIcon("ProgramIcon", icon_);
}

HWND AboutBox::ParentWindow(Parent parent) const {
    // Controls of the AboutPanel1 parent are created inside the Panel1 control; all others go
    // directly on the box.
    return parent == Parent::AboutPanel1 ? Control("Panel1") : window_;
}

void AboutBox::ShowModal(HWND owner) {
    // The box is centred only on its first showing; later showings keep any place the user moved
    // it to.
    if (!placed_) {
        CentreOnScreen();
        placed_ = true;
    }
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(window_, SW_SHOW);
    SetFocus(Control("OKButton"));
    modal_ = true;
    MSG message;
    bool quit = false;
    // The thread's messages go on meanwhile: the uptime label keeps counting.
    while (modal_) {
        // GetMessageW gives 0 for WM_QUIT and -1 on error; either one ends the modal loop.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        // IsDialogMessageW handles Tab, Enter and Escape, so Enter reaches WM_COMMAND as the
        // default button.
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    modal_ = false;
    // The owner is re-enabled before the box hides, so activation returns to the owner and not to
    // another application.
    if (owner) EnableWindow(owner, TRUE);
    ShowWindow(window_, SW_HIDE);
    if (owner) SetActiveWindow(owner);
    // The WM_QUIT this loop took is posted again with its exit code, so the outer message loop
    // ends too.
    if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

void AboutBox::ShowAsSplash(void (*wait)()) {
    CentreOnScreen();
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    ShowWindow(Control("OKButton"), SW_HIDE);
    // Painted now, every control with it; nothing is painted during the wait.
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Flushes batched GDI drawing to the screen before wait blocks the thread.
    GdiFlush();
    wait();
    ShowWindow(Control("OKButton"), SW_SHOWNA);
    // Posted rather than sent, so the close is handled by the next message loop; with splash_ set,
    // it destroys the window.
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void AboutBox::OKButtonClick() { SendMessageW(window_, WM_CLOSE, 0, 0); }

LRESULT AboutBox::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (HandleCommon(message, wparam, lparam, result)) return result;
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window_, &paint);
            RECT client{};
            GetClientRect(window_, &client);
            // Bevel2: a lowered box over the whole client area.
            DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
            EndPaint(window_, &paint);
            return 0;
        }
        case WM_COMMAND:
            // Enter presses OKButton, the default button; Escape (IDCANCEL)
            // does nothing, as the box has no cancel button.
            if (LOWORD(wparam) == IDOK ||
                LOWORD(wparam) == kFirstControlId + FindControl(Table(), "OKButton"))
                OKButtonClick();
            return 0;
        case DM_GETDEFID:
            // Tells IsDialogMessageW which control is the default, so Enter sends that control's
            // id.
            return MAKELRESULT(kFirstControlId + FindControl(Table(), "OKButton"), DC_HASDEFID);
        case WM_CLOSE:
            if (splash_) {
                DestroyWindow(window_);
            } else {
                // Clearing modal_ ends ShowModal's loop; the window is only hidden, so it can be
                // shown again.
                modal_ = false;
            }
            return 0;
        case WM_DESTROY:
            if (icon_) DestroyIcon(icon_);
            icon_ = nullptr;
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace vesk::win32
