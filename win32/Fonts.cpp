/*
 * Chooses, once per process, an installed face name for each of the layout's three faces from a
 * list of candidates, and makes and keeps GDI fonts per face, size, weight and resolution in
 * FontCache until Clear or its destructor deletes them.
 */
#include "win32/Fonts.h"

#include <array>
#include <cwchar>

namespace vesk::win32 {
namespace {

// Candidates, most wanted first.
constexpr std::array<const wchar_t*, 7> kPGothicNames = {
    L"IPAPGothic",   L"ＭＳ Ｐゴシック", L"MS PGothic", L"Yu Gothic UI",
    L"MS UI Gothic", L"Yu Gothic",       L"Meiryo UI"};
constexpr std::array<const wchar_t*, 7> kPMinchoNames = {
    L"IPAPMincho", L"ＭＳ Ｐ明朝", L"MS PMincho", L"Yu Mincho",
    L"IPAMincho",  L"ＭＳ 明朝",   L"MS Mincho"};
constexpr std::array<const wchar_t*, 7> kGothicNames = {
    L"IPAGothic",  L"ＭＳ ゴシック", L"MS Gothic", L"BIZ UDGothic",
    L"IPAPGothic", L"MS UI Gothic",  L"Yu Gothic"};

// Any match is enough: returning 0 stops the enumeration at the first font found.
int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool HasFace(HDC dc, const wchar_t* name) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // The struct is zeroed, so copying at most LF_FACESIZE-1 characters leaves a terminated name.
    wcsncpy(wanted.lfFaceName, name, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

template <std::size_t N>
const wchar_t* Pick(const std::array<const wchar_t*, N>& names) {
    HDC dc = GetDC(nullptr);
    // When no candidate is installed the first one is still asked for, leaving the choice of a
    // substitute to the system.
    const wchar_t* chosen = names[0];
    for (const wchar_t* name : names) {
        if (HasFace(dc, name)) {
            chosen = name;
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    return chosen;
}

}  // namespace

const wchar_t* FaceName(Face face) {
    // All three faces are picked on the first call, whichever face is asked for, and kept
    // afterwards.
    static const wchar_t* const pgothic = Pick(kPGothicNames);
    static const wchar_t* const pmincho = Pick(kPMinchoNames);
    static const wchar_t* const gothic = Pick(kGothicNames);
    switch (face) {
        case Face::PMincho:
            return pmincho;
        case Face::Gothic:
            return gothic;
        case Face::PGothic:
            break;
    }
    return pgothic;
}

FontCache::~FontCache() { Clear(); }

HFONT FontCache::Get(const FontSpec& spec, UINT dpi) {
    for (const Entry& entry : fonts_)
        if (entry.dpi == dpi && entry.spec.face == spec.face && entry.spec.pixels == spec.pixels &&
            entry.spec.bold == spec.bold)
            return entry.font;
    LOGFONTW font{};
    // A negative height is the character height, without the internal leading.
    font.lfHeight = -MulDiv(spec.pixels, static_cast<int>(dpi), 96);
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    wcsncpy(font.lfFaceName, FaceName(spec.face), LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&font);
    // The stock font is not stored, so Clear never deletes it, and a later call tries to make the
    // font again.
    if (made == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.push_back({spec, dpi, made});
    return made;
}

void FontCache::Clear() {
    for (const Entry& entry : fonts_) DeleteObject(entry.font);
    fonts_.clear();
}

}  // namespace vesk::win32
