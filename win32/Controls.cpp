/*
 * Turns the layout's rows into native child windows and serves them afterwards. CreateControl
 * keeps the address of each window's row as a window property, from which the container procedure,
 * the image subclass and the form's colour and drawing handlers read the row back. Containers
 * paint their border edges, their bevels and, when flagged, a centred caption, and pass their
 * children's notifications up to the top-level window. PlaceControl rescales a control to a new
 * resolution.
 */
#include "win32/Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "win32/Wide.h"

namespace vesk::win32 {
namespace {

// Property names under which each control keeps its row and, for containers, the font last given
// by WM_SETFONT; both are removed at WM_NCDESTROY.
constexpr wchar_t kSpecProperty[] = L"Vesk310Spec";
constexpr wchar_t kFontProperty[] = L"Vesk310Font";

const ControlSpec* SpecOf(HWND window) {
    return static_cast<const ControlSpec*>(GetPropW(window, kSpecProperty));
}

// The bevels of a container, drawn on dc whose origin stands at origin in
// the container's client area.
void DrawBevels(HDC dc, const ControlSpec& container, UINT dpi, POINT origin) {
    for (const BevelSpec& bevel : Bevels()) {
        // A bevel belongs to a container only when both its container name and that container's
        // parent match the row, so two containers of the same name under different parents keep
        // their own bevels.
        if (std::strcmp(bevel.container, container.name) != 0 ||
            bevel.containerParent != container.parent)
            continue;
        // Layout coordinates are at 96 dpi: at 144 dpi a bevel at (10,10,100,100) becomes
        // (15,15,150,150) before it is shifted into dc's coordinates.
        RECT rect = Scale(bevel.rect, dpi);
        OffsetRect(&rect, -origin.x, -origin.y);
        DrawEdge(dc, &rect, bevel.edge, BF_RECT);
    }
}

void PaintContainer(HWND window, HDC dc) {
    const ControlSpec* spec = SpecOf(window);
    if (spec == nullptr) return;
    RECT client{};
    GetClientRect(window, &client);
    if (spec->flags & kRaised) DrawEdge(dc, &client, BDR_RAISEDOUTER, BF_RECT);
    if (spec->flags & kLoweredOuter) DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
    if (spec->flags & kLoweredInner) {
        // Bevel width 2: two lowered lines inside the border.
        RECT inner = client;
        DrawEdge(dc, &inner, BDR_SUNKENINNER, BF_RECT);
        // Shrinking by one pixel on each side puts the second lowered line just inside the first;
        // a 200 by 100 client gets it on (1,1,199,99).
        InflateRect(&inner, -1, -1);
        DrawEdge(dc, &inner, BDR_SUNKENINNER, BF_RECT);
    }
    DrawBevels(dc, *spec, WindowDpi(window), POINT{0, 0});
    // Painted containers draw their row's text themselves, centred on one line in the font kept
    // from WM_SETFONT, over the edges and bevels already drawn.
    if (spec->flags & kPainted) {
        auto font = static_cast<HFONT>(GetPropW(window, kFontProperty));
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, spec->colour);
        const std::wstring text = Widen(spec->text);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
}

LRESULT CALLBACK ContainerProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintContainer(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_SETFONT:
            // The font is only kept here; it is used at the next WM_PAINT of a painted container.
            SetPropW(window, kFontProperty, reinterpret_cast<HANDLE>(wparam));
            return 0;
        case WM_SIZE:
            // Edges follow the client border, so the whole area is repainted when the size
            // changes; breaking instead of returning lets the default handling run as well.
            InvalidateRect(window, nullptr, TRUE);
            break;
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_DRAWITEM:
            // The top-level window answers for every control inside it.
            return SendMessageW(GetAncestor(window, GA_ROOT), message, wparam, lparam);
        case WM_NCDESTROY:
            // This is the window's last message, so its properties go with it.
            RemovePropW(window, kSpecProperty);
            RemovePropW(window, kFontProperty);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// An image: the system draws the icon, then the bevels of its container
// that overlap it are drawn over it, as the layout orders them.
LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, ImageProcedure, 0);
    const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
    HWND parent = GetParent(window);
    const ControlSpec* container = parent ? SpecOf(parent) : nullptr;
    // Only after the system has painted the icon are the overlapping bevels drawn, in the image's
    // own coordinates: at 96 dpi an image at (20,30) shifts a bevel at (10,10,100,100) to
    // (-10,-20,80,70).
    if (message == WM_PAINT && container) {
        RECT place{};
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        HDC dc = GetDC(window);
        DrawBevels(dc, *container, WindowDpi(window), POINT{place.left, place.top});
        ReleaseDC(window, dc);
    }
    return result;
}

struct Native {
    const wchar_t* type;
    DWORD style;
    DWORD exStyle;
};

Native NativeOf(const ControlSpec& spec) {
    const DWORD tab = (spec.flags & kTabStop) ? WS_TABSTOP : 0;
    switch (spec.kind) {
        case Kind::Edit: {
            DWORD style = ES_AUTOHSCROLL | tab;
            if (spec.flags & kReadOnly) style |= ES_READONLY;
            if (spec.flags & kUpperCase) style |= ES_UPPERCASE;
            return {L"EDIT", style, WS_EX_CLIENTEDGE};
        }
        case Kind::Button:
            // A native button draws its caption in the system's colour; one
            // with a caption in another colour is drawn here (DrawButton).
            return {
                L"BUTTON",
                static_cast<DWORD>((spec.colour == kBlack ? BS_PUSHBUTTON : BS_OWNERDRAW) | tab),
                0};
        case Kind::DefaultButton:
            return {L"BUTTON", BS_DEFPUSHBUTTON | tab, 0};
        case Kind::Label:
            return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
        case Kind::StripLabel:
            return {
                L"STATIC",
                static_cast<DWORD>(((spec.flags & kCentred) ? SS_CENTER : SS_LEFT) | SS_NOPREFIX),
                0};
        case Kind::Image:
            // SS_NOTIFY lets the image report clicks to its parent; SS_REALSIZEIMAGE keeps the
            // icon at its own size instead of the system's icon size.
            return {L"STATIC", SS_ICON | SS_NOTIFY | SS_REALSIZEIMAGE, 0};
        case Kind::Container:
            // WS_EX_CONTROLPARENT lets Tab and the dialog keys move into the container's children;
            // clipping keeps its painting off them and its siblings.
            return {kContainerClass, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
        case Kind::Grid:
            return {L"Vesk310MonthGrid", WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

void RegisterContainerClass(HINSTANCE instance) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = ContainerProcedure;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kContainerClass;
    RegisterClassExW(&type);
}

UINT WindowDpi(HWND window) {
    // A null window, or a system that reports 0, gives the layout's own 96.
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : 96;
}

RECT Scale(const RECT& rect, UINT dpi) {
    return {Scale(rect.left, dpi), Scale(rect.top, dpi), Scale(rect.right, dpi),
            Scale(rect.bottom, dpi)};
}

HWND CreateControl(HINSTANCE instance, const ControlSpec& spec, HWND parent, int id, HFONT font,
                   UINT dpi) {
    const Native native = NativeOf(spec);
    DWORD style = WS_CHILD | native.style;
    if (!(spec.flags & kHidden)) style |= WS_VISIBLE;
    if (spec.flags & kDisabled) style |= WS_DISABLED;
    const std::wstring text = spec.kind == Kind::Image ? std::wstring() : Widen(spec.text);
    const RECT place = Scale(spec.rect, dpi);
    // A child window's menu argument carries its control id, which WM_COMMAND and WM_CTLCOLOR*
    // later report.
    HWND control =
        CreateWindowExW(native.exStyle, native.type, text.c_str(), style, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control == nullptr) return nullptr;
    // The row's address is kept, not a copy: the row must stay alive as long as the control.
    SetPropW(control, kSpecProperty, const_cast<ControlSpec*>(&spec));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Images are subclassed so their container's bevels are redrawn over the icon.
    if (spec.kind == Kind::Image) SetWindowSubclass(control, ImageProcedure, 0, 0);
    return control;
}

namespace {

// A label that sizes itself: its text's extent in its font, from its corner.
RECT FitToText(HWND control, const ControlSpec& spec, HFONT font, RECT place) {
    const std::wstring text = Widen(spec.text);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // The extent is that of one line of text in font; the rectangle keeps its scaled top-left
    // corner.
    place.right = place.left + size.cx;
    place.bottom = place.top + size.cy;
    return place;
}

}  // namespace

void PlaceControl(HWND control, const ControlSpec& spec, HFONT font, UINT dpi) {
    RECT place = Scale(spec.rect, dpi);
    // Auto-sized rows take exactly their text's width and height.
    if (spec.flags & kAutoSize) {
        place = FitToText(control, spec, font, place);
    } else if (spec.kind == Kind::Label) {
        // A face scaled to another resolution is not exactly as much wider:
        // a caption that outgrows its rectangle would wrap and lose its end.
        place.right = std::max(place.right, FitToText(control, spec, font, place).right);
    }
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

HBRUSH ControlColours(const ControlSpec& spec, HDC dc) {
    SetTextColor(dc, spec.colour);
    if (spec.kind == Kind::StripLabel) {
        // One brush for every strip label, made on first use and kept for the life of the process.
        static HBRUSH yellow = CreateSolidBrush(kYellow);
        SetBkColor(dc, kYellow);
        return yellow;
    }
    if (spec.kind == Kind::Edit) {
        // Read-only fields keep the window colour, as the others.
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    // Other statics draw their text straight on the button face, without filling behind their
    // letters.
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

void DrawButton(const DRAWITEMSTRUCT& item, const ControlSpec& spec, HFONT font) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    if (focused) {
        // The button that Enter presses wears a dark frame, as native ones do.
        FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&area, -1, -1);
    }
    DrawFrameControl(dc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u));
    const int length = GetWindowTextLengthW(item.hwndItem);
    // One more character for the terminator that GetWindowTextW writes: a caption of 5 characters
    // needs 6, and the string is then cut to the count actually copied, 0 when the call fails.
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        std::max(0, GetWindowTextW(item.hwndItem, caption.data(), length + 1))));
    RECT text = area;
    if (pushed) OffsetRect(&text, 1, 1);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : spec.colour);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    // ODS_NOFOCUSRECT is set while keyboard cues are hidden, and then no dotted rectangle is
    // drawn.
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        // Three layout pixels in from the face: at 120 dpi MulDiv(3,120,96) gives 4.
        const int inset = Scale(3, WindowDpi(item.hwndItem));
        RECT dots = area;
        InflateRect(&dots, -inset, -inset);
        DrawFocusRect(dc, &dots);
    }
}

}  // namespace vesk::win32
