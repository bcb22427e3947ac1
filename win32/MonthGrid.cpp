/*
 * Draws the calendar page's month grid in a plain window class and answers that window's messages.
 * Attach stores this object in the window's user data, and Procedure reads it back on every
 * message, so paint and accessibility requests do nothing until Attach has run. Painting fills the
 * client area white, then draws each cell from CellRect with its label centred and its grid line
 * to the right and below. RepaintMonth updates the window text to the shown day's name and asks
 * for a repaint.
 */
#include "win32/MonthGrid.h"

#include "win32/GridAccessible.h"
#include "win32/Wide.h"

namespace vesk::win32 {
namespace {

constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// ExtTextOutW with ETO_OPAQUE and no text fills the rectangle with the background colour; it
// leaves that colour selected in the DC.
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

}  // namespace

void MonthGrid::Register(HINSTANCE instance) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Procedure;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
}

void MonthGrid::Attach(HWND window, HFONT font, COLORREF textColour) {
    window_ = window;
    font_ = font;
    textColour_ = textColour;
    // Procedure finds this object through GWLP_USERDATA; before this call it sees null and skips
    // painting and accessibility.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void MonthGrid::RepaintMonth() {
    // Does nothing before Attach, when there is no window.
    if (window_ == nullptr) return;
    // The grid's name is the shown day's, which is what a screen reader reads.
    SetWindowTextW(window_, CellName(CurrentCol(), CurrentRow()).c_str());
    InvalidateRect(window_, nullptr, FALSE);
}

int MonthGrid::LineWidth() const {
    // One pixel at 96 dpi, scaled with the window.
    const UINT dpi = window_ ? GetDpiForWindow(window_) : 96;
    // Only two widths: 2 pixels from 192 dpi up, otherwise 1 (144 dpi gives 1).
    return dpi >= 192 ? 2 : 1;
}

RECT MonthGrid::CellRect(int col, int row) const {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    const int line = LineWidth();
    // Example: a 706-pixel-wide client with 1-pixel lines gives (706 - 6) / 7 = 100, so column 3
    // starts at 3 * 101 = 303 and ends at 403; any remainder of the division is left as a strip at
    // the right or bottom.
    const int width = (client.right - 6 * line) / 7;
    const int height = (client.bottom - 6 * line) / 7;
    const int left = col * (width + line);
    const int top = row * (height + line);
    return {left, top, left + width, top + height};
}

// Tests every cell in row order; on false the outputs hold the past-the-end counts and are not a
// cell.
bool MonthGrid::CellAt(POINT point, int& col, int& row) const {
    for (row = 0; row < kCalendarRowCount; ++row)
        for (col = 0; col < kCalendarColCount; ++col) {
            const RECT cell = CellRect(col, row);
            if (PtInRect(&cell, point)) return true;
        }
    return false;
}

std::wstring MonthGrid::CellName(int col, int row) const {
    const std::string label = CellLabel(col, row);
    // Header and blank cells are named by their label alone; day cells get year, month and day.
    if (row == 0 || label.empty()) return Widen(label);
    return Widen(std::to_string(Year()) + "年" + std::to_string(Month()) + "月" + label + "日");
}

void MonthGrid::PaintCell(HDC dc, int col, int row) const {
    const RECT cell = CellRect(col, row);
    const bool header = row == 0;
    const bool current = !header && col == CurrentCol() && row == CurrentRow();
    const COLORREF back = header    ? GetSysColor(COLOR_BTNFACE)
                          : current ? GetSysColor(COLOR_HIGHLIGHT)
                                    : kWhite;
    SetTextColor(dc, current ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour_);
    const std::wstring text = Widen(CellLabel(col, row));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    const int x = cell.left + (cell.right - cell.left - size.cx) / 2;
    const int y = cell.top + (cell.bottom - cell.top - size.cy) / 2;
    // Set again for every cell because Fill, called below, changes the background colour.
    SetBkColor(dc, back);
    ExtTextOutW(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &cell, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    if (header) {
        RECT edge = cell;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    // The line after the cell, to the right and below.
    const int line = LineWidth();
    // Header cells get black lines; with these constants the week rows' lines are silver.
    const COLORREF lines = header ? RGB(0, 0, 0) : (kWhite == kSilver ? kGrey : kSilver);
    // Both strips lie in the line-wide gap outside the cell, so CellRect's spacing of width plus
    // line leaves exactly room for them.
    Fill(dc, {cell.right, cell.top, cell.right + line, cell.bottom + line}, lines);
    Fill(dc, {cell.left, cell.bottom, cell.right + line, cell.bottom + line}, lines);
}

void MonthGrid::Paint(HDC dc) const {
    RECT client{};
    GetClientRect(window_, &client);
    // The white fill first covers the remainder strip that the cells do not reach.
    Fill(dc, client, kWhite);
    HGDIOBJ old = SelectObject(dc, font_);
    for (int row = 0; row < kCalendarRowCount; ++row)
        for (int col = 0; col < kCalendarColCount; ++col) PaintCell(dc, col, row);
    SelectObject(dc, old);
}

LRESULT CALLBACK MonthGrid::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* grid = reinterpret_cast<MonthGrid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (grid) grid->Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the erase as done; Paint covers the whole client area itself, so the default
            // erase would only add flicker.
            return 1;
        case WM_GETOBJECT:
            if (grid) {
                const LRESULT answer = AnswerGetObject(*grid, wparam, lparam);
                // A zero answer means no object was given, and the message goes on to
                // DefWindowProcW.
                if (answer != 0) return answer;
            }
            break;
        case WM_SIZE:
            // Cell sizes follow the client area, so the whole grid is redrawn on every resize.
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace vesk::win32
