#pragma once
// A top-level window built from a layout table: its controls by row, its
// fonts at the window's resolution, and the re-layout when the resolution
// changes (per-monitor DPI awareness).

#include <windows.h>

#include <span>
#include <vector>

#include "win32/Fonts.h"
#include "win32/Layout.h"

namespace vesk::win32 {

class Form {
public:
    Form(std::span<const ControlSpec> table, FontSpec font) : table_(table), font_(font) {}
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND Window() const { return window_; }
    HWND Control(int row) const { return controls_[static_cast<std::size_t>(row)]; }
    HWND Control(const char* name) const { return Control(FindControl(table_, name)); }
    std::span<const ControlSpec> Table() const { return table_; }
    UINT Dpi() const { return dpi_; }

    // Gives an image control its icon, drawn at the icon's own size from the
    // control's top-left corner; the control keeps its layout size.
    void SetIcon(const char* name, HICON icon);

    // Centres the window on the screen that holds it (the primary one first).
    void CentreOnScreen();

    // The keyboard's place, kept across a modal box as a dialog box keeps it:
    // RememberFocus notes the control that has the focus (before a box
    // disables the window, which takes the focus away); RestoreFocus gives
    // it the focus again once the box has closed. Activating the window
    // restores it too. A control that has gone, or is hidden or disabled, is
    // not given the focus; RestoreFocus then returns false.
    void RememberFocus();
    bool RestoreFocus();

  protected:
    // Makes the top-level window with a client area of width x height at 96
    // dpi, scaled to the resolution of the screen it lands on. Raises
    // std::runtime_error when the system refuses a window.
    void CreateTopLevel(HINSTANCE instance, const wchar_t* type, const wchar_t* caption,
                        DWORD style, DWORD exStyle, HWND owner, int width, int height);
    // Makes every control of the table in order, each inside the window that
    // ParentWindow gives for its parent. Raises std::runtime_error.
    void CreateControls(HINSTANCE instance);
    virtual HWND ParentWindow(Parent parent) const = 0;
    // Resizes the window and every control for a new resolution.
    void Relayout(UINT dpi, const RECT* suggested);
    // A notification of a control: its row, or -1.
    int RowOf(HWND control) const;
    HFONT FontFor(const FontSpec& spec) { return fonts_.Get(spec, dpi_); }
    // Handles what every form handles alike: colours of its controls and the
    // change of resolution. Returns true when the message was handled.
    bool HandleCommon(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

    // A form's window class: this procedure, the arrow cursor and the button
    // face behind it; the caller adds an icon if it wants one and registers it.
    static WNDCLASSEXW FormClass(HINSTANCE instance, const wchar_t* name);
    // The window procedure of every form's class: passes the messages on to
    // HandleMessage of the form that made the window.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;

    HWND window_ = nullptr;

private:
    std::span<const ControlSpec> table_;
    FontSpec font_;
    std::vector<HWND> controls_;
    FontCache fonts_;
    UINT dpi_ = 96;
    HWND focus_ = nullptr;  // the control RestoreFocus gives the focus to
    int width_ = 0;
    int height_ = 0;
};

}  // namespace vesk::win32
