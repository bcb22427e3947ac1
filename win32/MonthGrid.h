#pragma once
// The month grid of the calendar page, drawn with GDI: the header row of
// weekday abbreviations on the button face with a raised edge and black
// lines, six week rows on the control colour with silver lines, the shown day
// in the highlight colours. Cells follow the client area: (W - 6 lines) / 7
// by (H - 6 lines) / 7.

#include <windows.h>

#include <string>

#include "datecalc/MonthModel.h"

namespace vesk::win32 {

class MonthGrid : public TMonthModel {
public:
    // Registers the window class once. Never fails.
    static void Register(HINSTANCE instance);
    static constexpr const wchar_t* kClassName = L"Vesk310MonthGrid";

    MonthGrid() = default;
    // Takes the window made with kClassName; the window keeps a pointer to this.
    void Attach(HWND window, HFONT font, COLORREF textColour);
    void SetFont(HFONT font) { font_ = font; }
    HWND Window() const { return window_; }

    // The rectangle of a cell in client coordinates; what painting uses.
    RECT CellRect(int col, int row) const;
    // The cell under a client point, or false.
    bool CellAt(POINT point, int& col, int& row) const;
    // A name a screen reader can read for a cell: "日" for a header cell,
    // "2024年1月5日" for a day, "" for a blank cell.
    std::wstring CellName(int col, int row) const;

protected:
    void RepaintMonth() override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void Paint(HDC dc) const;
    void PaintCell(HDC dc, int col, int row) const;
    int LineWidth() const;

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    COLORREF textColour_ = RGB(0, 0, 0);
};

}  // namespace vesk::win32
