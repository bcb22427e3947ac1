#include "win32/ApplicationWindow.h"

#include <stdexcept>
#include <vector>

#include "win32/Resources.h"
#include "win32/Wide.h"

namespace vesk::win32 {
namespace {

// The centre of the monitor that holds a window (the primary one when none).
POINT MonitorCentre(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcMonitor;
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

void MoveTo(HWND window, POINT place) {
    SetWindowPos(window, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Disables every visible and enabled top-level window of this thread but
// one, and returns them.
std::vector<HWND> DisableWindows(HWND except) {
    struct Collect {
        HWND except;
        std::vector<HWND> windows;
    } collect{except, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& into = *reinterpret_cast<Collect*>(data);
            if (window != into.except && IsWindowVisible(window) && IsWindowEnabled(window))
                into.windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&collect));
    for (HWND window : collect.windows) EnableWindow(window, FALSE);
    return collect.windows;
}

}  // namespace

void ApplicationWindow::Register(HINSTANCE instance) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Procedure;
    type.hInstance = instance;
    type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId));
    type.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, 16, 16, 0));
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
}

ApplicationWindow::ApplicationWindow(HINSTANCE instance, const std::string& title) {
    // No size, in the middle of the primary screen: the message boxes that it
    // owns are centred there.
    const POINT centre{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    window_ = CreateWindowExW(0, kClassName, Widen(title).c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              centre.x, centre.y, 0, 0, nullptr, nullptr, instance, nullptr);
    if (window_ == nullptr) throw std::runtime_error("CreateWindowEx");
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ApplicationWindow::~ApplicationWindow() {
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void ApplicationWindow::Show(bool minimised) {
    ShowWindow(window_, minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
}

void ApplicationWindow::Minimise() {
    // The forms it owns are hidden with it (also where the system would
    // leave them) and shown again when it is restored.
    ShowOwnedPopups(window_, FALSE);
    ShowWindow(window_, SW_MINIMIZE);
}

int ApplicationWindow::ShowMessageBox(const std::string& text, const std::string& caption,
                                      UINT flags) {
    HWND active = GetActiveWindow();
    RECT home{};
    GetWindowRect(window_, &home);
    const bool moved = active && MonitorFromWindow(active, MONITOR_DEFAULTTONEAREST) !=
                                     MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST);
    if (moved) MoveTo(window_, MonitorCentre(active));
    const std::vector<HWND> disabled = DisableWindows(window_);
    const int answer = MessageBoxW(window_, Widen(text).c_str(), Widen(caption).c_str(), flags);
    for (HWND window : disabled) EnableWindow(window, TRUE);
    if (moved) MoveTo(window_, POINT{home.left, home.top});
    if (active) SetActiveWindow(active);
    return answer;
}

LRESULT CALLBACK ApplicationWindow::Procedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    HWND main = self ? self->mainForm_ : nullptr;
    switch (message) {
        case WM_ACTIVATE:
        case WM_SETFOCUS:
            // The taskbar button activates this window: the form the user
            // last worked in (a box over the dialog, or the dialog) takes over.
            if (main && (message == WM_SETFOCUS || LOWORD(wparam) != WA_INACTIVE) &&
                !IsIconic(window)) {
                HWND popup = GetLastActivePopup(window);
                if (popup != window && IsWindowVisible(popup) && IsWindowEnabled(popup))
                    SetActiveWindow(popup);
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) == SC_RESTORE && IsIconic(window)) {
                DefWindowProcW(window, message, wparam, lparam);
                ShowOwnedPopups(window, TRUE);
                HWND popup = GetLastActivePopup(window);
                if (popup != window && IsWindowVisible(popup)) SetActiveWindow(popup);
                return 0;
            }
            break;
        case WM_CLOSE:
            // Closing from the taskbar closes the main form, as its close box.
            if (main) {
                PostMessageW(main, WM_CLOSE, 0, 0);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace vesk::win32
