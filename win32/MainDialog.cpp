#include "win32/MainDialog.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cstring>
#include <stdexcept>

#include "dialog/DialogBehaviour.h"
#include "failures/Failures.h"
#include "userlocale/DayAbbreviations.h"
#include "userlocale/NumberFormat.h"
#include "win32/Controls.h"
#include "win32/Resources.h"
#include "win32/Wide.h"

namespace vesk::win32 {
namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr const char* kPages[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
constexpr int kPageCount = 4;
constexpr UINT kTimerInterval = 1000;

// The controls of the fields, in the order of dialog::Field.
constexpr const char* kFieldNames[] = {
    "Ed1",    "Ed2",    "Ed3",    "Ed4",    "Edit1",  "Edit2",  "Edit3",
    "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit8",  "Edit9",  "Edit10",
    "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Label19",
};

// The handlers of the clickable controls.
struct Binding {
    const char* name;
    void (*handler)(dialog::DialogView&);
};
constexpr Binding kBindings[] = {
    {"Button1", dialog::Button1Click}, {"Button2", dialog::Button2Click},
    {"Button3", dialog::Button3Click}, {"Button6", dialog::Button6Click},
    {"Button4", dialog::Button4Click}, {"Image1", dialog::Image1Click},
    {"Button5", dialog::Button5Click},
};

}  // namespace

void MainDialog::Register(HINSTANCE instance) {
    WNDCLASSEXW type = FormClass(instance, kClassName);
    type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId));
    type.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, 16, 16, 0));
    RegisterClassExW(&type);
}

MainDialog::MainDialog(Program& program) : Form(DialogControls(), kDialogFont), program_(program) {
    CreateTopLevel(program.instance, kClassName, Widen(kDialogCaption).c_str(),
                   WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                   WS_EX_CONTROLPARENT, OwnerWindow(), kDialogWidth, kDialogHeight);
    if (program.application) program.application->SetMainForm(window_);
    CreateControls(program.instance);
    CreateTabControl();
    grid_.Attach(Control("Calen1"),
                 FontFor(Table()[static_cast<std::size_t>(FindControl(Table(), "Calen1"))].font),
                 kBlack);
    grid_.Start(Today());            // lays out today's month and names the grid
    grid_.SetUseCurrentDate(false);  // clears the flag; the date stays
    const int size = Scale(32, Dpi());
    catIcon_ = static_cast<HICON>(
        LoadImageW(program.instance, MAKEINTRESOURCEW(kCatIconId), IMAGE_ICON, size, size, 0));
    SetIcon("Image1", catIcon_);
    CreateTooltip();
    CentreOnScreen();
    ArmTimer();
    // A failure in FormCreate is reported; the dialog is still built.
    dialog::RunHandler(*this, dialog::FormCreate);
}

MainDialog::~MainDialog() {
    if (window_) KillTimer(window_, kTimer1);
    if (catIcon_) DestroyIcon(catIcon_);
}

void MainDialog::CreateTabControl() {
    // Below the pages in the z-order (made after them), so that the pages
    // stand over its page area; owner-drawn for the green captions. Last in
    // the tab order: Shift+Tab from the first field of a page reaches it, as
    // in a property sheet, and the arrow keys then change the page.
    const RECT place = Scale(kTabControlRect, Dpi());
    tabs_ =
        CreateWindowExW(0, WC_TABCONTROLW, L"",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_OWNERDRAWFIXED,
                        place.left, place.top, place.right - place.left, place.bottom - place.top,
                        window_, nullptr, program_.instance, nullptr);
    if (tabs_ == nullptr) throw std::runtime_error("CreateWindowEx");
    SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Drawn without the visual style, in the layout's button face: a styled
    // body is white around the page area (TCM_ADJUSTRECT's), whose pages
    // are of the button face.
    SetWindowTheme(tabs_, L" ", L" ");
    SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(kTabFont)), FALSE);
    for (int i = 0; i < 4; ++i) {
        std::wstring caption = Widen(kPageCaptions[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    FitPages();
}

void MainDialog::FitPages() {
    // The page area as the tab control draws it at its font and resolution:
    // a page on the layout's rectangle would leave a band of the control's
    // body between its border and the page, or cover the border.
    RECT area{};
    GetClientRect(tabs_, &area);
    SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(tabs_, window_, reinterpret_cast<POINT*>(&area), 2);
    for (const char* page : kPages)
        SetWindowPos(Control(page), nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainDialog::CreateTooltip() {
    // Image1's hint: after 500 ms of rest, gone again after 2500 ms.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, program_.instance, nullptr);
    if (tooltip_ == nullptr) return;
    std::wstring hint = Widen("猫の飾り物の写真 ");
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(Control("Image1"));
    tool.lpszText = hint.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 2500);
}

void MainDialog::ArmTimer() {
    // Attaching the tick handler arms the timer; a timer the system refuses
    // fails the building of the dialog.
    if (program_.refuseTimer || SetTimer(window_, kTimer1, kTimerInterval, nullptr) == 0)
        throw MakeReadError("Timer1", "OnTimer", kTimerRefusedMessage);
}

HWND MainDialog::ParentWindow(Parent parent) const {
    switch (parent) {
        case Parent::Page1:
            return Control("TabSheet1");
        case Parent::Page2:
            return Control("TabSheet2");
        case Parent::Page3:
            return Control("TabSheet3");
        case Parent::Page4:
            return Control("TabSheet4");
        case Parent::Panel3:
            return Control("Panel3");
        case Parent::Panel2:
            return Control("Panel2");
        default:
            return window_;
    }
}

HWND MainDialog::OwnerWindow() const {
    return program_.application ? program_.application->Window() : nullptr;
}

void MainDialog::Show() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    int mode = SW_SHOWNORMAL;
    bool minimised = false;
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        if (startup.wShowWindow == SW_SHOWMAXIMIZED) mode = SW_SHOWMAXIMIZED;
        minimised = startup.wShowWindow == SW_SHOWMINNOACTIVE;
    }
    // The taskbar button is the application window's; minimised, it takes
    // the dialog with it.
    if (program_.application) {
        program_.application->Show(minimised);
    } else if (minimised) {
        mode = SW_SHOWMINNOACTIVE;
    }
    ShowWindow(window_, mode);
    UpdateWindow(window_);
    SetFocus(Control("Ed1"));
    // The splash may still be the active window: when it goes, the dialog
    // is activated and the focus comes back here.
    RememberFocus();
}

bool MainDialog::PressFocusedButton(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) return false;
    HWND focus = GetFocus();
    const int row = RowOf(focus);
    if (row < 0 || Table()[static_cast<std::size_t>(row)].kind != Kind::Button) return false;
    SendMessageW(focus, BM_CLICK, 0, 0);
    return true;
}

bool MainDialog::SwitchPageByKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    int step = 0;
    if (message.wParam == VK_TAB) step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    if (message.wParam == VK_NEXT) step = 1;
    if (message.wParam == VK_PRIOR) step = -1;
    if (step == 0) return false;
    const auto current = static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
    SelectPage((current + step + kPageCount) % kPageCount);  // [0, kPageCount)
    return true;
}

void MainDialog::SelectPage(int index) {
    // Selecting from here sends no TCN_SELCHANGE.
    SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowPage(index);
}

void MainDialog::ShowPage(int index) {
    // A focused control on the page that goes would leave the keyboard
    // nowhere: the focus moves on to the first stop of the page shown. Focus
    // elsewhere (the tab control, the bottom strip) stays.
    HWND focus = GetFocus();
    bool onPage = false;
    for (const char* page : kPages) onPage = onPage || (focus && IsChild(Control(page), focus));
    HWND shown = Control(kPages[index]);
    ShowWindow(shown, SW_SHOW);
    for (const char* page : kPages)
        if (Control(page) != shown) ShowWindow(Control(page), SW_HIDE);
    if (onPage) SetFocus(FirstTabStop(shown));
}

HWND MainDialog::FirstTabStop(HWND page) const {
    for (std::size_t row = 0; row < Table().size(); ++row) {
        HWND control = Control(static_cast<int>(row));
        if ((Table()[row].flags & kTabStop) && IsChild(page, control)) return control;
    }
    return tabs_;
}

HWND MainDialog::FieldWindow(dialog::Field field) const {
    return Control(kFieldNames[static_cast<std::size_t>(field)]);
}

std::string MainDialog::Text(dialog::Field field) const {
    HWND control = FieldWindow(field);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return Narrow(text);
}

void MainDialog::SetText(dialog::Field field, const std::string& text) {
    HWND control = FieldWindow(field);
    SetWindowTextW(control, Widen(text).c_str());
    // An edit field the program writes shows its text from the first character.
    if (field != dialog::Field::Label19) SendMessageW(control, EM_SETSEL, 0, 0);
}

void MainDialog::ShowSplash() {
    program_.splash = std::make_unique<AboutBox>(program_.instance, OwnerWindow(), true);
    program_.aboutBox = program_.splash.get();
    program_.splash->ShowAsSplash(program_.splashWait);
}

void MainDialog::ShowAboutModal() {
    if (program_.aboutBox == nullptr) return;
    RememberFocus();
    program_.aboutBox->ShowModal(window_);
    RestoreFocus();
}

void MainDialog::CloseDialog() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void MainDialog::ShowError(const std::string& text, const std::string& caption) {
    // The box disables the dialog, which loses the focus meanwhile.
    RememberFocus();
    if (program_.application) {
        program_.application->ShowMessageBox(text, caption, MB_OK | MB_ICONSTOP);
    } else {
        HWND active = GetActiveWindow();
        HWND owner = active ? active : window_;
        MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONSTOP);
        if (active) SetActiveWindow(active);
    }
    if (GetActiveWindow() == window_) RestoreFocus();
}

void MainDialog::OnCommand(int row, int code) {
    if (row < 0) return;
    const char* name = Table()[static_cast<std::size_t>(row)].name;
    // STN_CLICKED is the same code. Enter in an edit field arrives as IDOK
    // from the dialog manager, with the field: nothing is bound to it.
    const bool clicked = code == BN_CLICKED;
    if (!clicked) return;
    for (const Binding& binding : kBindings)
        if (std::strcmp(binding.name, name) == 0) dialog::RunHandler(*this, binding.handler);
}

void MainDialog::OnSettingsChanged() {
    // Back to the user's default locale, then its settings again.
    SetThreadLocale(GetUserDefaultLCID());
    ReadNumberFormatFromLocale();
    ReadDayAbbreviations();
    InvalidateRect(grid_.Window(), nullptr, FALSE);
}

void MainDialog::Paint(HDC dc) {
    // Panel1: a lowered outer bevel around the upper area; Bevel1: a line on
    // the right of the tab control (covered by it, as in the layout).
    RECT panel = Scale(RECT{0, 0, kDialogWidth, 280}, Dpi());
    DrawEdge(dc, &panel, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&panel, -1, -1);
    DrawEdge(dc, &panel, BDR_SUNKENOUTER, BF_RECT);
}

void MainDialog::DrawTab(const DRAWITEMSTRUCT& item) {
    const int index = static_cast<int>(item.itemID);
    if (index < 0 || index >= 4) return;
    const std::wstring caption = Widen(kPageCaptions[index]);
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, kGreen);
    HGDIOBJ old = SelectObject(item.hDC, FontFor(kTabFont));
    DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, old);
    // The owner draws the focus too: on the selected tab while the control
    // has the keyboard.
    if (GetFocus() == tabs_ && (item.itemState & ODS_SELECTED)) {
        const int inset = Scale(2, Dpi());
        InflateRect(&area, -inset, -inset);
        DrawFocusRect(item.hDC, &area);
    }
}

LRESULT MainDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (HandleCommon(message, wparam, lparam, result)) {
        if (message == WM_DPICHANGED) {
            const RECT place = Scale(kTabControlRect, Dpi());
            SetWindowPos(tabs_, nullptr, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(kTabFont)), TRUE);
            FitPages();
            grid_.SetFont(
                FontFor(Table()[static_cast<std::size_t>(FindControl(Table(), "Calen1"))].font));
        }
        return result;
    }
    switch (message) {
        case WM_COMMAND:
            OnCommand(RowOf(reinterpret_cast<HWND>(lparam)), HIWORD(wparam));
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lparam);
            if (header->hwndFrom == tabs_ && header->code == TCN_SELCHANGE)
                ShowPage(static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        case WM_DRAWITEM:
            DrawTab(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
            return TRUE;
        case WM_TIMER:
            if (wparam == kTimer1)
                dialog::RunHandler(*this, [](dialog::DialogView& view) {
                    dialog::Timer1Timer(view, GetTickCount());
                });
            return 0;
        case WM_SETTINGCHANGE:
            OnSettingsChanged();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window_, &paint);
            Paint(dc);
            EndPaint(window_, &paint);
            return 0;
        }
        case WM_SYSCOMMAND:
            // The minimise box minimises the application, dialog and all.
            if ((wparam & 0xFFF0) == SC_MINIMIZE && program_.application) {
                program_.application->Minimise();
                return 0;
            }
            break;
        case WM_CLOSE:
            // The main window: closing it ends the program. Nothing can refuse.
            ShowWindow(window_, SW_HIDE);
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace vesk::win32
