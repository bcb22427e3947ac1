#include "userlocale/Translation.h"

#include <atomic>
#include <clocale>
#include <string_view>

#include "userlocale/MessageCatalog.h"

#if defined(VESK310_NLS)
#include <libintl.h>
#endif

namespace vesk {

namespace {

// The catalog of UseMessageCatalog: set before the threads start, read after.
std::atomic<const MessageCatalog*> g_catalog{nullptr};

}  // namespace

const char* Tr(const char* msgid) noexcept {
    if (const MessageCatalog* catalog = g_catalog.load(std::memory_order_acquire)) {
        const char* text = catalog->Find(msgid);
        return text != nullptr ? text : msgid;
    }
#if defined(VESK310_NLS)
    return dgettext(kTextDomain, msgid);
#else
    return msgid;
#endif
}

std::string TrText(std::string_view msgid) {
    const std::string id(msgid);  // null-terminated for the look-up
    return Tr(id.c_str());
}

std::string TrFormat(const char* msgid, std::initializer_list<std::string_view> args) {
    const std::string_view pattern = Tr(msgid);
    std::string out;
    std::size_t next = 0;  // the argument a plain "%s" takes
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        std::size_t index = next;
        std::size_t j = i + 1;
        if (pattern[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        if (pattern[j] >= '1' && pattern[j] <= '9' && j + 2 < pattern.size() &&
            pattern[j + 1] == '$') {
            index = static_cast<std::size_t>(pattern[j] - '1');  // [0, 8]
            j += 2;
        } else {
            ++next;
        }
        if (pattern[j] != 's') {  // not a conversion the catalog may use: as it stands
            out += pattern[i];
            continue;
        }
        if (index < args.size()) out += args.begin()[index];
        i = j;
    }
    return out;
}

bool BindMessageCatalog(const char* localeDir) noexcept {
#if defined(VESK310_NLS)
    std::setlocale(LC_MESSAGES, "");
    // The C library's own messages (strerror) in UTF-8 too: the character
    // type stays "C", in which they would come as question marks.
    bind_textdomain_codeset("libc", "UTF-8");
    return bindtextdomain(kTextDomain, localeDir) != nullptr &&
           bind_textdomain_codeset(kTextDomain, "UTF-8") != nullptr;
#else
    (void)localeDir;
    return false;
#endif
}

bool InstalledCatalogFound() noexcept {
#if defined(VESK310_NLS)
    // gettext gives a catalog's header for the empty text, and the empty
    // text itself when it found no catalog.
    const char* header = dgettext(kTextDomain, "");
    return header != nullptr && *header != '\0';
#else
    return false;
#endif
}

bool MessagesLanguageIsJapanese(const char* (*get)(const char*)) noexcept {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = get(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // In the C locale gettext translates nothing, whatever LANGUAGE says
    // (C.UTF-8 is not that locale to it).
    if (locale.empty() || locale == "C" || locale == "POSIX") return false;
    const char* languages = get("LANGUAGE");
    for (std::string_view list = languages != nullptr ? languages : ""; !list.empty();) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (entry.starts_with("ja")) return true;
        if (entry.starts_with("en")) return false;
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return locale.starts_with("ja");
}

void UseMessageCatalog(const MessageCatalog* catalog) noexcept {
    g_catalog.store(catalog, std::memory_order_release);
}

void UseEnglishMessages() noexcept {
    g_catalog.store(nullptr, std::memory_order_release);
#if defined(VESK310_NLS)
    std::setlocale(LC_MESSAGES, "C");
#endif
}

}  // namespace vesk
