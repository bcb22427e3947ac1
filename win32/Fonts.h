#pragma once
// The layout's fonts at a given resolution. Each face of the layout is
// looked up by the names the system may have for it, first one found wins:
// the complete IPA faces where they are installed (wine on Debian), the MS and
// Yu faces on Windows. Under wine the MS names map to substitutes that lack
// either the Latin digits or the kanji, so the IPA names come first.

#include <windows.h>

#include <vector>

#include "win32/Layout.h"

namespace vesk::win32 {

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font for a spec at dpi (96 is the layout's own); made once. Never
    // fails: the system's default GUI font stands in for one that cannot be made.
    HFONT Get(const FontSpec& spec, UINT dpi);
    // Drops every font (after a change of resolution, once no window uses them).
    void Clear();

private:
    struct Entry {
        FontSpec spec;
        UINT dpi;
        HFONT font;
    };
    std::vector<Entry> fonts_;
};

// The face name chosen for a face of the layout (UTF-16).
const wchar_t* FaceName(Face face);

}  // namespace vesk::win32
