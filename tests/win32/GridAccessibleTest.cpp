// The month grid as a screen reader sees it: a table of 49 cells named by
// what they show, the shown day selected, each at its place on the screen.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <string>

#include "datecalc/DateValue.h"
#include "userlocale/DayAbbreviations.h"
#include "win32/GridAccessible.h"
#include "win32/MonthGrid.h"

namespace vesk::win32 {
namespace {

class GridAccessibleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CoInitialize(nullptr);
        HINSTANCE instance = GetModuleHandleW(nullptr);
        MonthGrid::Register(instance);
        // A grid of the calendar page's size: 403 x 184 with a sunken edge.
        top_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 500, 300, nullptr, nullptr,
                               instance, nullptr);
        window_ =
            CreateWindowExW(WS_EX_CLIENTEDGE, MonthGrid::kClassName, L"", WS_CHILD | WS_VISIBLE, 0,
                            41, 403, 184, top_, nullptr, instance, nullptr);
        ASSERT_NE(window_, nullptr);
        grid_.Attach(window_, nullptr, RGB(0, 0, 0));
        grid_.Start(MakeDateValue(2001, 1, 1));
        SetDayAbbreviations(kFallbackDayAbbreviations);
        // What WM_GETOBJECT hands out (wine marshals no IAccessible, so the
        // object is taken as it is made).
        table_ = MakeGridAccessible(grid_);
    }
    void TearDown() override {
        if (table_) table_->Release();
        DestroyWindow(top_);
        CoUninitialize();
    }

    std::wstring Name(LONG child) {
        VARIANT id{};
        id.vt = VT_I4;
        id.lVal = child;
        BSTR name = nullptr;
        EXPECT_EQ(table_->get_accName(id, &name), S_OK);
        std::wstring text = name ? std::wstring(name) : L"<none>";
        SysFreeString(name);
        return text;
    }

    HWND top_ = nullptr;
    HWND window_ = nullptr;
    MonthGrid grid_;
    IAccessible* table_ = nullptr;
};

// Child ids run row by row from 1: header 1-7, week row 1 is 8-14.
TEST_F(GridAccessibleTest, CellsAreNamedByWhatTheyShow) {
    LONG count = 0;
    table_->get_accChildCount(&count);
    EXPECT_EQ(count, 49);
    // January 2001 starts on a Monday: week row 1 reads blank, 1, 2, ...
    const struct {
        LONG child;
        const wchar_t* name;
    } cells[] = {
        {1, L"Sun"},
        {7, L"Sat"},
        {8, L""},
        {9, L"2001年1月1日"},
        {14, L"2001年1月6日"},
        {36, L"2001年1月28日"},
        {39, L"2001年1月31日"},
        {40, L""},
        {49, L""},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.child);
        EXPECT_EQ(Name(cell.child), cell.name);
    }
    EXPECT_EQ(Name(CHILDID_SELF), L"2001年1月1日");
}

TEST_F(GridAccessibleTest, TheShownDayIsTheSelectedCellAtItsPlace) {
    VARIANT selected{};
    ASSERT_EQ(table_->get_accSelection(&selected), S_OK);
    ASSERT_EQ(selected.vt, VT_I4);
    EXPECT_EQ(selected.lVal, 9);
    VARIANT role{};
    table_->get_accRole(selected, &role);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CELL);
    VARIANT state{};
    table_->get_accState(selected, &state);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_SELECTED);
    // Client area 399 x 180: cells of 56 x 24 with a line after each; week row
    // 1, column 1 starts at (57, 25) of the client area.
    LONG left = 0, top = 0, width = 0, height = 0;
    table_->accLocation(&left, &top, &width, &height, selected);
    POINT corner{57, 25};
    ClientToScreen(window_, &corner);
    EXPECT_EQ(left, corner.x);
    EXPECT_EQ(top, corner.y);
    EXPECT_EQ(width, 56);
    EXPECT_EQ(height, 24);
    // And back: the point hits the same cell.
    VARIANT hit{};
    table_->accHitTest(corner.x + 3, corner.y + 3, &hit);
    EXPECT_EQ(hit.lVal, 9);
}

}  // namespace
}  // namespace vesk::win32
