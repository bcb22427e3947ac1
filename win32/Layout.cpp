/*
 * Holds the two forms' control tables and the bevel list as constant data, and serves them as
 * spans over static arrays that last for the whole program. A form builds its controls row by row
 * from a table, creating each one inside the window its Parent value names. A container's row must
 * therefore come before the rows it holds, and within one parent the row order is also the tab
 * order. FindControl turns a name into a row index within one table, which is why each bevel
 * carries its container's parent as well as its name.
 */
#include "win32/Layout.h"

#include <cstring>

#include "version/Version.h"

namespace vesk::win32 {
namespace {

// Turns left, top, width and height into a RECT's left, top, right and bottom. R(0, 280, 431, 45)
// gives {0, 280, 431, 325}, so the bottom strip ends exactly at kDialogHeight.
constexpr RECT R(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// Fonts are named by role. kInput has the same face and size as k16, and kOutput the same as k15,
// yet each can be changed without moving the other.
constexpr FontSpec kInput{Face::PGothic, 16};
constexpr FontSpec kOutput{Face::PGothic, 15};
constexpr FontSpec k16{Face::PGothic, 16};
constexpr FontSpec k15{Face::PGothic, 15};
// The grid's font, bold at 19 pixels. Panel4 repeats the same values inline rather than using this
// constant.
constexpr FontSpec kCalendar{Face::PGothic, 19, true};
constexpr FontSpec kMincho13{Face::PMincho, 13};
constexpr FontSpec kMincho15{Face::PMincho, 15};
constexpr FontSpec kDialog{Face::PGothic, 14};
constexpr FontSpec kAbout{Face::PGothic, 12};

using enum Kind;
using enum Parent;

// Tab order within each parent is the order of the rows.
constexpr ControlSpec kDialogControls[] = {
    // The pages over the tab control's page area, and the bottom strip.
    {"TabSheet1", Container, Dialog, kPageRect, "", k16, kBlack, 0},
    {"TabSheet2", Container, Dialog, kPageRect, "", k16, kGreen, kHidden},
    {"TabSheet3", Container, Dialog, kPageRect, "", k16, kGreen, kHidden},
    {"TabSheet4", Container, Dialog, kPageRect, "", k16, kGreen, kHidden},
    {"Panel2", Container, Dialog, R(0, 280, 431, 45), "", kDialog, kBlack, kLoweredInner},

    // Page 1: day of the week.
    {"Button1", Button, Page1, R(272, 92, 102, 27), "曜日計算", k16, kBlack, 0},
    {"Ed1", Edit, Page1, R(148, 36, 105, 24), "2001", kInput, kBlack, kTabStop},
    {"Ed2", Edit, Page1, R(148, 64, 105, 24), "1", kInput, kBlack, kTabStop},
    {"Ed3", Edit, Page1, R(148, 92, 105, 24), "1", kInput, kBlack, kTabStop},
    {"Ed4", Edit, Page1, R(144, 140, 233, 23), "", kOutput, kNavy, kReadOnly},
    {"Label1", Label, Page1, R(79, 13, 32, 16), "入力", k16, kRed, 0},
    {"Label2", Label, Page1, R(63, 40, 48, 16), "西暦年", k16, kBlue, 0},
    {"Label3", Label, Page1, R(96, 66, 16, 16), "月", k16, kBlue, 0},
    {"Label4", Label, Page1, R(96, 92, 16, 16), "日", k16, kBlue, 0},
    {"Label5", Label, Page1, R(50, 144, 64, 16), "計算結果", k16, kGreen, 0},
    {"Label20", StripLabel, Page1, R(56, 181, 111, 18), " Win起動後", k15, kRed, kCentred},
    {"Label19", StripLabel, Page1, R(166, 181, 151, 18), "", k15, kBlue, kCentred},
    {"Label21", StripLabel, Page1, R(314, 181, 61, 18), "経過", k15, kRed, 0},

    // Page 2: days between date (1) and date (2).
    {"Edit1", Edit, Page2, R(113, 33, 101, 24), "", kInput, kBlack, kTabStop},
    {"Edit2", Edit, Page2, R(113, 60, 101, 24), "", kInput, kBlack, kTabStop},
    {"Edit3", Edit, Page2, R(113, 86, 101, 24), "", kInput, kBlack, kTabStop},
    {"Edit4", Edit, Page2, R(235, 33, 101, 24), "2001", kInput, kBlack, kTabStop},
    {"Edit5", Edit, Page2, R(235, 60, 101, 24), "1", kInput, kBlack, kTabStop},
    {"Edit6", Edit, Page2, R(235, 86, 101, 24), "1", kInput, kBlack, kTabStop},
    {"Edit7", Edit, Page2, R(113, 122, 260, 23), "", kOutput, kNavy, 0},
    {"Edit8", Edit, Page2, R(113, 155, 260, 23), "", kOutput, kNavy, 0},
    {"Button2", Button, Page2, R(113, 188, 96, 25), "日数計算", k16, kGreen, 0},
    {"Label6", Label, Page2, R(119, 7, 53, 16), "入力(１)", k16, kRed, 0},
    {"Label7", Label, Page2, R(241, 7, 53, 16), "入力(２)", k16, kRed, 0},
    {"Label8", Label, Page2, R(50, 37, 48, 16), "西暦年", k16, kBlue, 0},
    {"Label9", Label, Page2, R(83, 63, 16, 16), "月", k16, kBlue, 0},
    {"Label10", Label, Page2, R(83, 89, 16, 16), "日", k16, kBlue, 0},
    {"Label11", Label, Page2, R(60, 126, 37, 16), "日 数", k16, kGreen, 0},
    {"Label12", Label, Page2, R(60, 159, 37, 16), "期 間", k16, kGreen, 0},

    // Page 3: the date a number of days later.
    {"Edit9", Edit, Page3, R(131, 49, 100, 24), "", kInput, kBlack, kTabStop},
    {"Edit10", Edit, Page3, R(131, 76, 100, 24), "", kInput, kBlack, kTabStop},
    {"Edit11", Edit, Page3, R(131, 102, 100, 24), "", kInput, kBlack, kTabStop},
    {"Edit12", Edit, Page3, R(131, 138, 100, 24), "270", kInput, kBlack, kTabStop},
    {"Edit13", Edit, Page3, R(125, 182, 255, 23), "", kOutput, kNavy, 0},
    {"Button3", Button, Page3, R(262, 138, 100, 25), "年月日計算", k16, kGreen, 0},
    {"Label13", Label, Page3, R(66, 23, 32, 16), "入力", k16, kRed, 0},
    {"Label14", Label, Page3, R(49, 49, 48, 16), "西暦年", k16, kBlue, 0},
    {"Label15", Label, Page3, R(82, 76, 16, 16), "月", k16, kBlue, 0},
    {"Label16", Label, Page3, R(82, 105, 16, 16), "日", k16, kBlue, 0},
    {"Label17", Label, Page3, R(49, 142, 48, 16), "何日後", k16, kFuchsia, 0},
    {"Label18", Label, Page3, R(36, 186, 64, 16), "計算結果", k16, kGreen, 0},
    {"Image1", Image, Page3, R(296, 68, 34, 34), "猫の飾り物の写真 ", k16, kBlack, 0},

    // Page 4: month calendar. Panel4 lies over the grid's first header cell.
    {"Panel3", Container, Page4, R(0, 0, 403, 41), "", k16, kGreen, kRaised},
    {"Panel4",
     Container,
     Page4,
     R(3, 43, 55, 24),
     "日",
     {Face::PGothic, 19, true},
     kRed,
     kRaised | kPainted},
    {"Calen1", Grid, Page4, R(0, 41, 403, 184), "", kCalendar, kBlack, kDisabled},
    {"Edit14", Edit, Panel3, R(40, 8, 57, 24), "EDIT14", kInput, kBlack, kTabStop | kUpperCase},
    {"Edit15", Edit, Panel3, R(131, 8, 34, 24), "Edit15", kInput, kBlack, kTabStop},
    {"Edit16", Edit, Panel3, R(199, 8, 34, 24), "Edit16", kInput, kBlack, kTabStop},
    {"Button6", Button, Panel3, R(308, 8, 67, 25), "更 新", k16, kGreen, kTabStop},
    {"Label22", Label, Panel3, R(4, 12, 32, 16), "西暦", k16, kBlue, 0},
    {"Label23", Label, Panel3, R(100, 12, 16, 16), "年", k16, kBlue, 0},
    {"Label24", Label, Panel3, R(168, 12, 16, 16), "月", k16, kBlue, 0},
    {"Label25", Label, Panel3, R(236, 12, 16, 16), "日", k16, kBlue, 0},

    // Bottom strip.
    {"Button4", Button, Panel2, R(233, 8, 104, 29), "バージョン情報", kMincho13, kBlack, kTabStop},
    {"Button5", Button, Panel2, R(108, 8, 85, 29), "終了", k16, kBlack, kTabStop},
};

// The about box's table. Panel1 comes first because ProgramIcon and the labels are created in the
// window that AboutPanel1 stands for. The Version text joins adjacent string literals, so
// VESK310_VERSION must expand to a string literal.
constexpr ControlSpec kAboutControls[] = {
    {"Panel1", Container, About, R(11, 18, 242, 95), "", kAbout, kBlack, kLoweredOuter},
    {"OKButton",
     DefaultButton,
     About,
     R(104, 119, 53, 24),
     "O K",
     {Face::Gothic, 13},
     kBlack,
     kTabStop},
    {"ProgramIcon", Image, AboutPanel1, R(14, 8, 35, 33), "", kAbout, kBlack, 0},
    {"ProductName", Label, AboutPanel1, R(66, 13, 160, 15), "Zelmoro ・２ (Vesk_310)", kMincho15,
     kBlue, kAutoSize},
    {"Version", Label, AboutPanel1, R(20, 62, 87, 15), "第 " VESK310_VERSION " 版", kMincho15,
     kBlack, kAutoSize},
    {"NoticeLabel", Label, AboutPanel1, R(86, 38, 129, 13), "日付計算の小道具", kMincho13, kBlack,
     kAutoSize},
    {"Label1", Label, AboutPanel1, R(140, 62, 65, 15), "Zelmoro 工房", k15, kBlack, kAutoSize},
};

// Each bevel names its container together with that container's parent, because names such as
// Label1 occur in both tables. Bevel2's R(55, 179, 321, 22) spans x 55 to 376 and y 179 to 201.
// That is just around the uptime labels, which run from x 56 to 375 and from y 181 to 199.
constexpr BevelSpec kBevels[] = {
    // Bevel2 of page 1: a lowered box around the three uptime labels.
    {"TabSheet1", Dialog, R(55, 179, 321, 22), BDR_SUNKENOUTER},
    // Bevel1 of the about box: a lowered double-line frame around the
    // program icon, drawn after it and so over it.
    {"Panel1", About, R(12, 8, 37, 33), EDGE_SUNKEN},
};

}  // namespace

// Each accessor returns a span over a static array, so the spans stay valid for the whole program.
std::span<const BevelSpec> Bevels() { return kBevels; }

std::span<const ControlSpec> DialogControls() { return kDialogControls; }

std::span<const ControlSpec> AboutControls() { return kAboutControls; }

// A linear search with strcmp that returns the first matching row, or -1 when no row has the name.
// Names are unique within each table, so the first match is the only one.
int FindControl(std::span<const ControlSpec> table, const char* name) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (std::strcmp(table[i].name, name) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace vesk::win32
