#pragma once
// Making the layout's controls as native windows: edit fields, push buttons,
// static texts and icons, and the container class that pages and panels use
// (it draws their bevels and passes its children's notifications on to the
// top-level window).

#include <windows.h>

#include "win32/Fonts.h"
#include "win32/Layout.h"

namespace vesk::win32 {

inline constexpr const wchar_t* kContainerClass = L"Vesk310Container";
inline constexpr int kFirstControlId = 100;

// Registers the container class once. Never fails.
void RegisterContainerClass(HINSTANCE instance);

// A rectangle of the layout at dpi.
RECT Scale(const RECT& rect, UINT dpi);
inline int Scale(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), 96); }

// Makes the control of a row as a child of parent, with the given id, font
// and place at dpi. Returns nullptr when the system refuses the window.
HWND CreateControl(HINSTANCE instance, const ControlSpec& spec, HWND parent, int id, HFONT font,
                   UINT dpi);

// Moves a control to its rectangle at dpi and gives it its font.
void PlaceControl(HWND control, const ControlSpec& spec, HFONT font, UINT dpi);

// The colours of a static text or an edit field of a row, for WM_CTLCOLOR*:
// sets the text and background colours on dc and returns the brush.
HBRUSH ControlColours(const ControlSpec& spec, HDC dc);

// Draws a button whose caption has a colour of its own (BS_OWNERDRAW): the
// raised or pushed face, the caption in the row's colour and font, the dark
// frame and the focus rectangle while it has the focus.
void DrawButton(const DRAWITEMSTRUCT& item, const ControlSpec& spec, HFONT font);

// The resolution of a window (96 when the system cannot tell).
UINT WindowDpi(HWND window);

}  // namespace vesk::win32
