// Drives vesk310.exe from outside, as a user would: the window by its exact
// title, the controls by class, text and rectangle (the layout's, in pixels
// of the parent's client area at 96 dpi), clicks by BM_CLICK, texts by
// WM_GETTEXT. Commands:
//   check          the layout, 曜日計算, the uptime tick, the error box for
//                  "abc", the modal about box; from the screen, the page in
//                  the tab control's page area and the about box's icon
//                  frame; leaves the dialog running
//   page N         shows page N (0-3)
//   about / error  opens the about box / the error box for "abc" and leaves it
//   dismiss        closes the about box or the error box
//   wait           waits for the window (up to 30 s)
//   separator C    with C the user's decimal separator: after the settings-
//                  changed notification, a day "1C5" on page 2 computes
//   keyboard       from the start, keys only: the focus after the splash,
//                  kept across the about box and the error box; the pages
//                  changed by Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp
//                  and by the arrows on the tab control, a tab stop
//   quit           presses 終了
//   none           nothing (starts wine's services)
//   last-resort    the box of vesk310_last_resort.exe; closes it
// Prints what it checks; exit code 0 when everything held.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

const wchar_t* const kCaption = L"    Zelmoro ・２      Vesk_310     ";
const wchar_t* const kTitle = L"  Zelmoro VESK_310";
const wchar_t* const kAboutCaption = L"ﾊﾞｰｼﾞｮﾝ情報";

int failures = 0;
// The dialog's resolution: the layout's pixels are at 96 dpi.
int dpi = 96;

int Scaled(int value) { return MulDiv(value, dpi, 96); }

void Check(bool held, const char* what) {
    std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!held) ++failures;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

std::string Utf8(const std::wstring& text) {
    char out[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// The rectangle of a window in its parent's client area.
RECT PlaceOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The control of a class at a place of the layout (text "*" for any).
HWND Find(HWND top, const wchar_t* type, int left, int topEdge, int width, int height,
          const wchar_t* text = L"*") {
    for (HWND child : Children(top)) {
        const RECT place = PlaceOf(child);
        if (_wcsicmp(ClassOf(child).c_str(), type) != 0) continue;
        if (place.left != Scaled(left) || place.top != Scaled(topEdge) ||
            place.right != Scaled(left + width) || place.bottom != Scaled(topEdge + height))
            continue;
        if (wcscmp(text, L"*") != 0 && TextOf(child) != text) continue;
        return child;
    }
    return nullptr;
}

template <class Test>
bool WaitFor(Test test, int milliseconds = 10000) {
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (test()) return true;
        Sleep(50);
    }
    return test();
}

HWND MainWindow() {
    HWND found = nullptr;
    WaitFor(
        [&] {
            return (found = FindWindowW(nullptr, kCaption)) != nullptr && IsWindowVisible(found);
        },
        30000);
    return found;
}

struct Expected {
    const char* name;
    const wchar_t* type;
    int left, top, width, height;
    const wchar_t* text;
};

// From the layout tables: a control of every kind on every page.
const Expected kLayout[] = {
    {"Button1", L"Button", 272, 92, 102, 27, L"曜日計算"},
    {"Ed1", L"Edit", 148, 36, 105, 24, L"2001"},
    {"Ed3", L"Edit", 148, 92, 105, 24, L"1"},
    {"Ed4", L"Edit", 144, 140, 233, 23, L""},
    {"Label1", L"Static", 79, 13, 32, 16, L"入力"},
    {"Label20", L"Static", 56, 181, 111, 18, L" Win起動後"},
    {"Label21", L"Static", 314, 181, 61, 18, L"経過"},
    {"Label6", L"Static", 119, 7, 53, 16, L"入力(１)"},
    {"Edit4", L"Edit", 235, 33, 101, 24, L"2001"},
    {"Edit7", L"Edit", 113, 122, 260, 23, L""},
    {"Edit8", L"Edit", 113, 155, 260, 23, L""},
    {"Button2", L"Button", 113, 188, 96, 25, L"日数計算"},
    {"Label17", L"Static", 49, 142, 48, 16, L"何日後"},
    {"Edit12", L"Edit", 131, 138, 100, 24, L"270"},
    {"Button3", L"Button", 262, 138, 100, 25, L"年月日計算"},
    {"Image1", L"Static", 296, 68, 34, 34, L"*"},
    {"Label22", L"Static", 4, 12, 32, 16, L"西暦"},
    {"Button6", L"Button", 308, 8, 67, 25, L"更 新"},
    {"Calen1", L"Vesk310MonthGrid", 0, 41, 403, 184, L"*"},
    {"Button4", L"Button", 233, 8, 104, 29, L"バージョン情報"},
    {"Button5", L"Button", 108, 8, 85, 29, L"終了"},
    {"Panel2", L"Vesk310Container", 0, 280, 431, 45, L"*"},
    // The first stop of each page other than the first.
    {"Edit1", L"Edit", 113, 33, 101, 24, L"*"},
    {"Edit9", L"Edit", 131, 49, 100, 24, L"*"},
    {"Edit14", L"Edit", 40, 8, 57, 24, L"*"},
};

HWND Control(HWND main, const char* name) {
    for (const Expected& e : kLayout)
        if (strcmp(e.name, name) == 0)
            return Find(main, e.type, e.left, e.top, e.width, e.height, L"*");
    return nullptr;
}

void CheckLayout(HWND main) {
    RECT client{};
    GetClientRect(main, &client);
    Check(client.right == Scaled(431) && client.bottom == Scaled(325), "client area 431 x 325");
    for (const Expected& e : kLayout) {
        const std::string what = std::string(e.name) + " at its place with its text";
        Check(Find(main, e.type, e.left, e.top, e.width, e.height, e.text) != nullptr,
              what.c_str());
    }
}

HWND ErrorBox() { return FindWindowW(L"#32770", kTitle); }

HWND AboutBox() {
    HWND box = FindWindowW(nullptr, kAboutCaption);
    return box && IsWindowVisible(box) ? box : nullptr;
}

// The text of a message box: its static control that is not the icon.
std::wstring BoxText(HWND box) {
    for (HWND child : Children(box))
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && !TextOf(child).empty())
            return TextOf(child);
    return L"";
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void TypeInto(HWND edit, const wchar_t* text) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CLEAR, 0, 0);
    for (const wchar_t* c = text; *c; ++c) SendMessageW(edit, WM_CHAR, *c, 0);
}

void OpenError(HWND main) {
    TypeInto(Control(main, "Ed1"), L"abc");
    Click(Control(main, "Button1"));
    Check(WaitFor([] { return ErrorBox() != nullptr; }), "the error box opens");
}

void OpenAbout(HWND main) {
    Click(Control(main, "Button4"));
    Check(WaitFor([] { return AboutBox() != nullptr; }), "the about box opens");
}

void Dismiss() {
    if (HWND box = ErrorBox()) {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        Check(WaitFor([] { return ErrorBox() == nullptr; }), "the error box closes");
    }
    if (HWND box = AboutBox()) {
        for (HWND child : Children(box))
            if (TextOf(child) == L"O K") Click(child);
        Check(WaitFor([] { return AboutBox() == nullptr; }), "the about box closes");
    }
}

// What the screen shows in a rectangle of screen coordinates, row by row.
struct Pixels {
    RECT area;
    std::vector<COLORREF> colours;
    COLORREF At(int x, int y) const {
        const int width = area.right - area.left;
        return colours[static_cast<std::size_t>((y - area.top) * width + (x - area.left))];
    }
};

Pixels Grab(RECT area) {
    Pixels pixels{area, {}};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    for (int i = 0; i < width * height; ++i)
        pixels.colours.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

RECT ScreenRect(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

// The page shown fills the tab control's page area: walking out from the
// middle of each of its sides to the tab control's edge, nothing but the
// control's border (two lines) differs from the page's own colour. A page
// on a fixed rectangle leaves a band of the control's body (white where the
// body is) or covers the border.
void CheckPageFillsTabs(HWND main) {
    HWND tabs = FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr);
    HWND page = nullptr;
    for (HWND child : Children(main))
        if (GetParent(child) == main && ClassOf(child) == L"Vesk310Container" &&
            IsWindowVisible(child) && PlaceOf(child).top < Scaled(280))
            page = child;
    Check(tabs && page, "the tab control and the page shown");
    if (!tabs || !page) return;
    const RECT outer = ScreenRect(tabs);
    const RECT inner = ScreenRect(page);
    const Pixels pixels = Grab(outer);
    const int midX = (inner.left + inner.right) / 2;
    const int nearRight = inner.right - Scaled(20);  // beyond the tab row
    const int midY = (inner.top + inner.bottom) / 2;
    struct Side {
        const char* name;
        int x, y, dx, dy;  // the page's outermost pixel, and outwards
    } const sides[] = {
        {"left", inner.left, midY, -1, 0},
        {"right", inner.right - 1, midY, 1, 0},
        {"top", nearRight, inner.top, 0, -1},
        {"bottom", midX, inner.bottom - 1, 0, 1},
    };
    for (const Side& side : sides) {
        const COLORREF pageColour = pixels.At(side.x, side.y);
        int others = 0, x = side.x + side.dx, y = side.y + side.dy;
        for (; x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
             x += side.dx, y += side.dy)
            if (pixels.At(x, y) != pageColour) ++others;
        const bool outside =
            x < outer.left || x >= outer.right || y < outer.top || y >= outer.bottom;
        const std::string what = std::string("the page meets the tab control's border on the ") +
                                 side.name + " (" + std::to_string(others) + " other pixels)";
        Check(outside && others <= 2, what.c_str());
    }
}

// Bevel1 of the about box, a lowered double-line frame around the program
// icon, is drawn over the icon: its outer line whole on every side, in the
// shadow colour on the top and left and the highlight on the bottom and
// right (the layout's rectangle 12, 8, 37 x 33 in Panel1).
void CheckIconFrame(HWND box) {
    HWND panel = nullptr;
    for (HWND child : Children(box))
        if (ClassOf(child) == L"Vesk310Container") panel = child;
    Check(panel != nullptr, "the about box's Panel1");
    if (panel == nullptr) return;
    RECT frame{Scaled(12), Scaled(8), Scaled(12 + 37), Scaled(8 + 33)};
    MapWindowPoints(panel, nullptr, reinterpret_cast<POINT*>(&frame), 2);
    const Pixels pixels = Grab(frame);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    int top = 0, left = 0, bottom = 0, right = 0;
    for (int x = frame.left + 2; x < frame.right - 2; ++x) {
        top += pixels.At(x, frame.top) != shadow;
        bottom += pixels.At(x, frame.bottom - 1) != light;
    }
    for (int y = frame.top + 2; y < frame.bottom - 2; ++y) {
        left += pixels.At(frame.left, y) != shadow;
        right += pixels.At(frame.right - 1, y) != light;
    }
    std::printf("   pixels off the icon's frame: top %d, left %d, bottom %d, right %d\n", top, left,
                bottom, right);
    Check(top == 0 && left == 0 && bottom == 0 && right == 0,
          "the about box's frame is drawn whole over the icon");
}

void CheckBehaviour(HWND main) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::wstring today = std::to_wstring(now.wYear) + L"年" + std::to_wstring(now.wMonth) +
                               L"月" + std::to_wstring(now.wDay) + L"日";
    Check(TextOf(Control(main, "Calen1")) == today, "the month grid is named after today");

    HWND ed4 = Control(main, "Ed4");
    SendMessageW(Control(main, "Button1"), BM_CLICK, 0, 0);
    Check(TextOf(ed4) == L"  2001年1月1日は（月）曜日です。", "曜日計算 writes the sentence");
    std::printf("   Ed4: %s\n", Utf8(TextOf(ed4)).c_str());

    HWND uptime = Find(main, L"Static", 166, 181, 151, 18);
    Check(WaitFor([&] { return !TextOf(uptime).empty(); }, 3000), "the uptime label has a text");
    const std::wstring first = TextOf(uptime);
    Check(first.find(L"時間") != std::wstring::npos, "the uptime text counts hours");
    Check(WaitFor([&] { return TextOf(uptime) != first; }, 3000), "the uptime label ticks");
    std::printf("   Label19: %s\n", Utf8(TextOf(uptime)).c_str());

    // The taskbar button is the application window's: the dialog's owner,
    // itself unowned and captioned with the application title.
    HWND application = GetWindow(main, GW_OWNER);
    Check(application != nullptr && TextOf(application) == kTitle &&
              GetWindow(application, GW_OWNER) == nullptr,
          "the dialog is owned by the application window, captioned with the title");

    OpenError(main);
    if (HWND box = ErrorBox()) {
        Check(BoxText(box) == L"'abc' は数値ではありません.", "the error box's text");
        Check(GetWindow(box, GW_OWNER) == application,
              "the error box is owned by the application window");
        Check(!IsWindowEnabled(main), "the dialog takes no input behind the error box");
        const std::wstring before = TextOf(uptime);
        Check(WaitFor([&] { return TextOf(uptime) != before; }, 3000),
              "the uptime label ticks behind the error box");
    }
    Dismiss();
    Check(TextOf(ed4) == L"  2001年1月1日は（月）曜日です。", "a failure leaves Ed4 as it was");
    TypeInto(Control(main, "Ed1"), L"2001");

    OpenAbout(main);
    if (HWND box = AboutBox()) {
        RECT client{};
        GetClientRect(box, &client);
        Check(client.right == Scaled(265) && client.bottom == Scaled(151),
              "about box client area 265 x 151");
        Check(!IsWindowEnabled(main), "the about box is modal");
        Sleep(300);  // painted
        CheckIconFrame(box);
    }
    Dismiss();
    Check(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }), "the dialog takes input again");

    // The minimise box minimises the application, the dialog with it; the
    // taskbar button's restore brings both back.
    SendMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Check(WaitFor([&] { return IsIconic(application) && !IsWindowVisible(main); }),
          "the dialog is minimised with the application");
    SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    Check(WaitFor([&] { return !IsIconic(application) && IsWindowVisible(main); }),
          "the dialog is restored with the application");
}

// Keys pressed as on the keyboard, to the window in front: the modifiers
// down, the key down and up, the modifiers up.
void Press(WORD key, std::initializer_list<WORD> modifiers = {}) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        if (vk == VK_NEXT || vk == VK_PRIOR || vk == VK_LEFT || vk == VK_RIGHT)
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers) add(modifier, false);
    add(key, false);
    add(key, true);
    for (auto m = modifiers.end(); m != modifiers.begin();) add(*--m, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

HWND FocusIn(HWND main) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    return info.hwndFocus;
}

// Waits until the named control (or the tab control, "tabs") has the focus.
void CheckFocus(HWND main, const char* name, const char* when) {
    HWND expected = strcmp(name, "tabs") == 0
                        ? FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr)
                        : Control(main, name);
    const bool held = WaitFor([&] { return expected && FocusIn(main) == expected; }, 3000);
    const std::string what = std::string(when) + ": " + name + " has the focus";
    Check(held, what.c_str());
    if (!held) {
        HWND focus = FocusIn(main);
        std::printf("   the focus is on %s '%s'\n",
                    focus ? Utf8(ClassOf(focus)).c_str() : "nothing",
                    focus ? Utf8(TextOf(focus)).c_str() : "");
    }
}

int PageShown(HWND main) {
    HWND tabs = FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr);
    return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

// Tab until the named control has the focus, at most n times.
void TabTo(HWND main, const char* name, int n) {
    HWND target = Control(main, name);
    for (int i = 0; i < n && FocusIn(main) != target; ++i) {
        HWND before = FocusIn(main);
        Press(VK_TAB);
        WaitFor([&] { return FocusIn(main) != before; }, 1000);
    }
}

void CheckModalBoxesKeepFocus(HWND main) {
    // The splash has gone and left the focus in the first field.
    WaitFor([] { return AboutBox() == nullptr; }, 15000);
    CheckFocus(main, "Ed1", "after the splash");

    // Tab to バージョン情報, Enter opens the about box, Enter closes it.
    for (int i = 0; i < 3; ++i) Press(VK_TAB);
    CheckFocus(main, "Button4", "three Tabs from Ed1");
    Press(VK_RETURN);
    Check(WaitFor([] { return AboutBox() != nullptr; }),
          "Enter on バージョン情報 opens the about box");
    Sleep(300);
    Press(VK_RETURN);
    Check(WaitFor([] { return AboutBox() == nullptr; }), "Enter closes the about box");
    CheckFocus(main, "Button4", "after the about box");
    Press(VK_SPACE);
    Check(WaitFor([] { return AboutBox() != nullptr; }), "then Space opens it again");
    Sleep(300);
    Press(VK_RETURN);
    Check(WaitFor([] { return AboutBox() == nullptr; }), "and Enter closes it again");
    Press(VK_TAB);
    CheckFocus(main, "Button5", "Tab after the about box");

    // An error box: 曜日計算, clicked, has the focus again afterwards, and
    // Space presses it again.
    TypeInto(Control(main, "Ed1"), L"abc");
    Click(Control(main, "Button1"));
    Check(WaitFor([] { return ErrorBox() != nullptr; }), "曜日計算 opens the error box");
    Sleep(300);
    Press(VK_RETURN);
    Check(WaitFor([] { return ErrorBox() == nullptr; }), "Enter closes the error box");
    CheckFocus(main, "Button1", "after the error box");
    Press(VK_SPACE);
    Check(WaitFor([] { return ErrorBox() != nullptr; }), "then Space opens it again");
    Sleep(300);
    Press(VK_RETURN);
    Check(WaitFor([] { return ErrorBox() == nullptr; }), "and Enter closes it again");
    TypeInto(Control(main, "Ed1"), L"2001");
    Press(VK_TAB);
    CheckFocus(main, "Ed1", "Tab from 曜日計算");
}

void CheckPageKeys(HWND main) {
    // From a field: the focus goes to the first stop of the page shown.
    struct Step {
        const char* keys;
        WORD key;
        bool shift;
        int page;
        const char* focus;
    } const steps[] = {
        {"Ctrl+Tab", VK_TAB, false, 1, "Edit1"},
        {"Ctrl+PgDn", VK_NEXT, false, 2, "Edit9"},
        {"Ctrl+PgDn", VK_NEXT, false, 3, "Edit14"},
        {"Ctrl+Tab (wrapping)", VK_TAB, false, 0, "Ed1"},
        {"Ctrl+Shift+Tab (wrapping)", VK_TAB, true, 3, "Edit14"},
        {"Ctrl+PgUp", VK_PRIOR, false, 2, "Edit9"},
        {"Ctrl+PgUp", VK_PRIOR, false, 1, "Edit1"},
        {"Ctrl+Shift+Tab", VK_TAB, true, 0, "Ed1"},
    };
    for (const Step& step : steps) {
        if (step.shift)
            Press(step.key, {VK_CONTROL, VK_SHIFT});
        else
            Press(step.key, {VK_CONTROL});
        const std::string what =
            std::string(step.keys) + " shows page " + std::to_string(step.page + 1);
        Check(WaitFor([&] { return PageShown(main) == step.page; }, 3000) &&
                  IsWindowVisible(Control(main, step.focus)),
              what.c_str());
        CheckFocus(main, step.focus, step.keys);
    }
    // From the bottom strip: the page changes, the focus stays.
    TabTo(main, "Button4", 3);
    Press(VK_TAB, {VK_CONTROL});
    Check(WaitFor([&] { return PageShown(main) == 1; }, 3000),
          "Ctrl+Tab on バージョン情報 shows page 2");
    CheckFocus(main, "Button4", "Ctrl+Tab on バージョン情報");
    Press(VK_PRIOR, {VK_CONTROL});
    Check(WaitFor([&] { return PageShown(main) == 0; }, 3000), "Ctrl+PgUp there shows page 1");

    // The tab control is a tab stop, after the bottom strip; the arrows on it
    // change the page.
    Press(VK_TAB);
    Press(VK_TAB);
    CheckFocus(main, "tabs", "two Tabs from バージョン情報");
    Press(VK_RIGHT);
    Check(WaitFor([&] { return PageShown(main) == 1; }, 3000) &&
              IsWindowVisible(Control(main, "Edit1")),
          "Right on the tab control shows page 2");
    Press(VK_LEFT);
    Check(WaitFor([&] { return PageShown(main) == 0; }, 3000) &&
              IsWindowVisible(Control(main, "Ed1")),
          "Left on the tab control shows page 1");
    Press(VK_TAB);
    CheckFocus(main, "Ed1", "Tab from the tab control");
}

// The box of a failure that escapes start-up: no dialog, the last-resort
// caption and text; closed with its OK button.
int LastResort() {
    HWND box = nullptr;
    Check(WaitFor(
              [&] { return (box = FindWindowW(L"#32770", L"アプリケーション エラー")) != nullptr; },
              30000),
          "the last-resort box, by its caption");
    if (box == nullptr) return 1;
    const std::wstring text = BoxText(box);
    std::printf("   %s\n", Utf8(text).c_str());
    const std::wstring head = L"Exception EReadError in module vesk310_last_resort.exe at ";
    const std::wstring tail =
        L".\r\nTimer1.OnTimer の読み込み中のエラー : タイマーを取得できません.";
    const std::wstring tailLf =
        L".\nTimer1.OnTimer の読み込み中のエラー : タイマーを取得できません.";
    const bool shape = text.rfind(head, 0) == 0 && text.size() == head.size() + 8 + tailLf.size() &&
                       text.compare(head.size() + 8, std::wstring::npos, tailLf) == 0;
    const bool shapeCrLf = text.rfind(head, 0) == 0 &&
                           text.size() == head.size() + 8 + tail.size() &&
                           text.compare(head.size() + 8, std::wstring::npos, tail) == 0;
    Check(shape || shapeCrLf, "the last-resort text");
    Check(FindWindowW(nullptr, kCaption) == nullptr, "no dialog is shown");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"check";
    if (command == L"none") return 0;
    if (command == L"last-resort") return LastResort();
    HWND main = MainWindow();
    Check(main != nullptr, "the dialog's window, by its exact title");
    if (main == nullptr) return 1;
    dpi = static_cast<int>(GetDpiForWindow(main));
    if (dpi == 0) dpi = 96;
    if (command == L"check") std::printf("   at %d dpi\n", dpi);
    if (command == L"check") {
        CheckLayout(main);
        CheckPageFillsTabs(main);
        CheckBehaviour(main);
    } else if (command == L"keyboard") {
        SetForegroundWindow(main);
        CheckModalBoxesKeepFocus(main);
        CheckPageKeys(main);
    } else if (command == L"page" && argc > 2) {
        HWND tabs = FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr);
        SendMessageW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(_wtoi(argv[2])), 0);
    } else if (command == L"about") {
        OpenAbout(main);
    } else if (command == L"error") {
        OpenError(main);
    } else if (command == L"dismiss") {
        Dismiss();
        TypeInto(Control(main, "Ed1"), L"2001");
    } else if (command == L"separator" && argc > 2) {
        // After the user locale's decimal separator has been changed to argv[2]:
        // the settings-changed notification, then a day "1<sep>5" on page 2.
        SendMessageTimeoutW(main, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_BLOCK, 5000, nullptr);
        HWND day = Find(main, L"Edit", 113, 86, 101, 24);
        const std::wstring text = std::wstring(L"1") + argv[2] + L"5";
        TypeInto(day, text.c_str());
        HWND count = Find(main, L"Edit", 113, 122, 260, 23);
        SendMessageW(count, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        Click(Find(main, L"Button", 113, 188, 96, 25));
        Sleep(500);
        Check(ErrorBox() == nullptr && !TextOf(count).empty(),
              "the user's decimal separator is in force, also after WM_SETTINGCHANGE");
        std::printf("   Edit7: %s\n", Utf8(TextOf(count)).c_str());
        Dismiss();
        TypeInto(day, L"1");
    } else if (command == L"where" && argc > 2) {
        // The place of a control on the screen, as import's -crop takes it.
        RECT place{};
        GetWindowRect(Control(main, Utf8(argv[2]).c_str()), &place);
        std::printf("%ldx%ld+%ld+%ld\n", place.right - place.left, place.bottom - place.top,
                    place.left, place.top);
    } else if (command == L"clear" && argc > 2) {
        SendMessageW(Control(main, Utf8(argv[2]).c_str()), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(L""));
    } else if (command == L"written" && argc > 2) {
        // A field that a key pressed from outside is to fill.
        HWND field = Control(main, Utf8(argv[2]).c_str());
        const std::string what = Utf8(argv[2]) + " is written";
        Check(WaitFor([&] { return !TextOf(field).empty(); }, 3000), what.c_str());
    } else if (command == L"quit") {
        Click(Control(main, "Button5"));
    }
    return failures == 0 ? 0 : 1;
}
