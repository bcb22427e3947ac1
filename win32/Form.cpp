/*
 * Base of the top-level forms built from a control table. CreateTopLevel makes the window with
 * this object as its creation parameter; Procedure binds the object at WM_NCCREATE and hands each
 * message to the virtual HandleMessage until WM_NCDESTROY unbinds it. CreateControls then makes
 * one child per row, and Relayout resizes the frame and every control when the resolution changes;
 * HandleCommon gives derived forms the shared colour, drawing, focus and resolution handling.
 */
#include "win32/Form.h"

#include <stdexcept>

#include "win32/Controls.h"

namespace vesk::win32 {

Form::~Form() {
    // A window already destroyed has window_ set to null at WM_NCDESTROY, so it is not destroyed
    // twice.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

void Form::CreateTopLevel(HINSTANCE instance, const wchar_t* type, const wchar_t* caption,
                          DWORD style, DWORD exStyle, HWND owner, int width, int height) {
    width_ = width;
    height_ = height;
    window_ = CreateWindowExW(exStyle, type, caption, style, CW_USEDEFAULT, CW_USEDEFAULT, width,
                              height, owner, nullptr, instance, this);
    if (window_ == nullptr) throw std::runtime_error("CreateWindowEx");
    dpi_ = WindowDpi(window_);
    // Relayout gives the window its frame at its own resolution; no controls exist yet, so only
    // the frame changes.
    Relayout(dpi_, nullptr);
}

void Form::CreateControls(HINSTANCE instance) {
    controls_.assign(table_.size(), nullptr);
    for (std::size_t row = 0; row < table_.size(); ++row) {
        const ControlSpec& spec = table_[row];
        // Controls are numbered by row: row 3 gets id 103.
        HWND control =
            CreateControl(instance, spec, ParentWindow(spec.parent),
                          kFirstControlId + static_cast<int>(row), FontFor(spec.font), dpi_);
        if (control == nullptr) throw std::runtime_error("CreateWindowEx");
        controls_[row] = control;
        // Labels and auto-sized rows are placed again now that their window exists to measure
        // their text.
        if ((spec.flags & kAutoSize) || spec.kind == Kind::Label)
            PlaceControl(control, spec, FontFor(spec.font), dpi_);
    }
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font_)), FALSE);
}

void Form::Relayout(UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    // The client size at dpi, grown by the frame and caption for that resolution: a 400 by 300
    // form at 120 dpi has a 500 by 375 client area.
    RECT frame{0, 0, Scale(width_, dpi), Scale(height_, dpi)};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    const int x = suggested ? suggested->left : 0;
    const int y = suggested ? suggested->top : 0;
    SetWindowPos(window_, nullptr, x, y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE));
    for (std::size_t row = 0; row < controls_.size(); ++row)
        PlaceControl(controls_[row], table_[row], FontFor(table_[row].font), dpi);
    InvalidateRect(window_, nullptr, TRUE);
}

void Form::SetIcon(const char* name, HICON icon) {
    const int row = FindControl(table_, name);
    HWND control = Control(row);
    SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    const ControlSpec& spec = table_[static_cast<std::size_t>(row)];
    // Setting an icon can resize an SS_ICON static to the icon; placing it again restores its
    // rectangle from the layout.
    PlaceControl(control, spec, FontFor(spec.font), dpi_);
}

void Form::CentreOnScreen() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The whole monitor, taskbar included, is used: a 400-pixel-wide frame on a monitor from 0 to
    // 1920 gets its left edge at 760.
    const RECT& area = monitor.rcMonitor;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::RememberFocus() {
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) focus_ = focus;
}

bool Form::RestoreFocus() {
    // Fails when the remembered control has gone, left the form, or cannot take the focus now, so
    // the caller falls back to the default handling.
    if (focus_ == nullptr || !IsWindow(focus_) || !IsChild(window_, focus_) ||
        !IsWindowVisible(focus_) || !IsWindowEnabled(focus_))
        return false;
    SetFocus(focus_);
    return true;
}

WNDCLASSEXW Form::FormClass(HINSTANCE instance, const wchar_t* name) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Procedure;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = name;
    return type;
}

LRESULT CALLBACK Form::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE carries the object given to CreateWindowExW; messages sent before it find no
    // object and get the default handling.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    // The last message of the window: after it no message reaches the object, and the destructor
    // skips DestroyWindow.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return form->HandleMessage(message, wparam, lparam);
}

int Form::RowOf(HWND control) const {
    for (std::size_t row = 0; row < controls_.size(); ++row)
        if (controls_[row] == control) return static_cast<int>(row);
    return -1;
}

// Returns true with result set when the message was handled; false leaves it to the derived form
// or the default procedure.
bool Form::HandleCommon(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: {
            const int row = RowOf(reinterpret_cast<HWND>(lparam));
            if (row < 0) return false;
            result = reinterpret_cast<LRESULT>(ControlColours(table_[static_cast<std::size_t>(row)],
                                                              reinterpret_cast<HDC>(wparam)));
            return true;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
            const int row = item.CtlType == ODT_BUTTON ? RowOf(item.hwndItem) : -1;
            if (row < 0) return false;
            const ControlSpec& spec = table_[static_cast<std::size_t>(row)];
            DrawButton(item, spec, FontFor(spec.font));
            result = TRUE;
            return true;
        }
        case WM_ACTIVATE:
            // The window's own procedure would take the focus itself, and the
            // keyboard would have no control to act on.
            if (LOWORD(wparam) == WA_INACTIVE) {
                RememberFocus();
                return false;
            }
            if (HIWORD(wparam) != 0 || !RestoreFocus()) return false;  // minimised
            result = 0;
            return true;
        case WM_DPICHANGED:
            // HIWORD(wparam) is the new vertical resolution and lparam the rectangle the system
            // suggests for it.
            Relayout(HIWORD(wparam), reinterpret_cast<const RECT*>(lparam));
            result = 0;
            return true;
        default:
            return false;
    }
}

}  // namespace vesk::win32
