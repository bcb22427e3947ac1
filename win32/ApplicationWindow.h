#pragma once
// The application's own window: hidden from view (it has no size), it holds
// the application title, which the taskbar shows on the program's button,
// and it owns the program's forms, so that they have no buttons of their own.
// The error boxes are owned by it as well and shown on the monitor of the
// window that was active.

#include <windows.h>

#include <string>

namespace vesk::win32 {

class ApplicationWindow {
public:
    static void Register(HINSTANCE instance);
    static constexpr const wchar_t* kClassName = L"Vesk310Application";

    // Makes the window, not yet shown, with the title as its caption.
    // Raises std::runtime_error when the system refuses it.
    ApplicationWindow(HINSTANCE instance, const std::string& title);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Window() const { return window_; }
    // The main form: activating the application window activates it, and
    // closing the application from its taskbar button closes it.
    void SetMainForm(HWND form) { mainForm_ = form; }
    // Shows the taskbar button (the window stays without size), minimised
    // when asked.
    void Show(bool minimised);
    // Minimises the application: its forms go with it.
    void Minimise();

    // The application's message box: owned by this window, moved for the
    // time of the box to the monitor of the active window; every visible and
    // enabled window of the program disabled meanwhile, and the active window
    // active again afterwards. Returns the box's answer.
    int ShowMessageBox(const std::string& text, const std::string& caption, UINT flags);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_ = nullptr;
    HWND mainForm_ = nullptr;
};

}  // namespace vesk::win32
