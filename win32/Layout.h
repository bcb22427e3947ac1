#pragma once
// The main dialog's and the about box's layouts as data: every control with
// its name, parent, rectangle (pixels at 96 dpi in the parent's client area),
// text, font, colour and keyboard properties, in tab order within each parent.

#include <windows.h>

#include <cstdint>
#include <span>

namespace vesk::win32 {

// The faces of the layout; Fonts.cpp picks what the system has for each.
enum class Face : std::uint8_t { PGothic, PMincho, Gothic };

struct FontSpec {
    Face face;
    int pixels;  // character height
    bool bold = false;
};

enum class Kind : std::uint8_t {
    Label,       // static text, transparent on the parent's colour
    StripLabel,  // static text on yellow, fixed size
    Edit,
    Button,
    DefaultButton,
    Image,      // an icon; clicks reported
    Container,  // a window that holds controls: pages and panels
    Grid,       // the month grid
};

// Where a control lives.
enum class Parent : std::uint8_t {
    Dialog,
    Page1,
    Page2,
    Page3,
    Page4,
    Panel3,
    Panel2,
    About,
    AboutPanel1
};

enum Flags : std::uint16_t {
    kTabStop = 1,
    kReadOnly = 2,
    kUpperCase = 4,
    kCentred = 8,
    kDisabled = 16,
    kRaised = 32,        // a container with a raised outer bevel
    kLoweredInner = 64,  // a container with a lowered inner bevel
    kLoweredOuter = 128,
    kHidden = 256,     // a page other than the first
    kPainted = 512,    // a container that draws its text centred (Panel4)
    kAutoSize = 1024,  // a label that sizes itself to its text
};

struct ControlSpec {
    const char* name;
    Kind kind;
    Parent parent;
    RECT rect;  // left, top, right, bottom at 96 dpi
    const char* text;
    FontSpec font;
    COLORREF colour;
    std::uint16_t flags;
};

// Colours of the layout.
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kGreen = RGB(0, 128, 0);
inline constexpr COLORREF kNavy = RGB(0, 0, 128);
inline constexpr COLORREF kFuchsia = RGB(255, 0, 255);
inline constexpr COLORREF kYellow = RGB(255, 255, 0);

// The dialog: client size, caption, font; the tab control and its page area.
inline constexpr int kDialogWidth = 431;
inline constexpr int kDialogHeight = 325;
inline constexpr const char* kDialogCaption = "    Zelmoro ・２      Vesk_310     ";
inline constexpr FontSpec kDialogFont{Face::PGothic, 14};
inline constexpr FontSpec kTabFont{Face::PGothic, 16};
inline constexpr RECT kTabControlRect{10, 10, 421, 270};
// The page area within the tab control in the layout: 4 px from its left,
// right and bottom edges, 403 x 225. The pages stand here until the tab
// control exists; then they fill the page area it reports (TCM_ADJUSTRECT),
// which depends on its font and the system's drawing.
inline constexpr RECT kPageRect{14, 41, 417, 266};
inline constexpr const char* kPageCaptions[4] = {"曜日計算", "日数計算", "年月日計算", "ｶﾚﾝﾀﾞｰ"};

// The about box.
inline constexpr int kAboutWidth = 265;
inline constexpr int kAboutHeight = 151;
inline constexpr const char* kAboutCaption = "ﾊﾞｰｼﾞｮﾝ情報";
inline constexpr FontSpec kAboutFont{Face::PGothic, 12};

// A bevel: no window of its own, drawn by the container that holds it
// (named with that container's parent, as names repeat between the forms).
// Drawn over any image of the same container that it overlaps.
struct BevelSpec {
    const char* container;
    Parent containerParent;
    RECT rect;  // in the container at 96 dpi
    UINT edge;  // DrawEdge's
};

// Every control of the main dialog, containers before what they hold.
std::span<const ControlSpec> DialogControls();
// Every control of the about box.
std::span<const ControlSpec> AboutControls();

// The bevels of both forms.
std::span<const BevelSpec> Bevels();

// The index of a control by name in its table, or -1.
int FindControl(std::span<const ControlSpec> table, const char* name);

}  // namespace vesk::win32
