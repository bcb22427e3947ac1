#pragma once
// What a screen reader reads of the month grid (Microsoft Active
// Accessibility): a table of 49 cells, each named by what it shows: the
// weekday in the header row, the full date in a day cell, nothing for a blank
// cell; the shown day's cell is the selected one.

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

namespace vesk::win32 {

class MonthGrid;

// A new accessible object of the grid, with one reference for the caller.
IAccessible* MakeGridAccessible(MonthGrid& grid);

// The grid's answer to WM_GETOBJECT for OBJID_CLIENT (0 for other objects).
LRESULT AnswerGetObject(MonthGrid& grid, WPARAM wparam, LPARAM lparam);

}  // namespace vesk::win32
