#pragma once
// The calculator's own messages in the user's language, as Unix tools have
// them: GNU gettext's catalog of the text domain "vesk310-calc", chosen by
// LC_ALL, LC_MESSAGES and LANG. The texts are English in the code (the
// message ids); a build without libintl (MinGW) looks them up in a catalog
// the program carries (UseMessageCatalog), or keeps them English. The
// dialog's texts and failure messages are never looked up here: they are the
// same in every locale.
//
// Until BindMessageCatalog has run, every look-up gives its id: the batch
// mode and the tests read the English texts.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vesk {

class MessageCatalog;

// The text domain's name, and so the catalog's file name (vesk310-calc.mo).
inline constexpr const char* kTextDomain = "vesk310-calc";

// The catalog's text for `msgid` in the messages' locale, or `msgid` itself
// when there is none. `msgid` must be a literal (xgettext reads the calls of
// Tr and TrFormat). Never raises; the pointer lives as long as the program.
const char* Tr(const char* msgid) noexcept;

// Tr for a text that is not a literal, such as a table's (the table marks
// its texts for xgettext with N_). Raises std::bad_alloc.
std::string TrText(std::string_view msgid);

// Tr(msgid) with each "%s" replaced by the next of `args`, or "%N$s" by the
// Nth (from 1), so that a translation may put them in its own order; "%%" is
// one percent sign. Raises std::bad_alloc.
std::string TrFormat(const char* msgid, std::initializer_list<std::string_view> args);

// Takes the messages' locale from the environment (setlocale LC_MESSAGES "")
// and binds the text domain to `localeDir` (".../share/locale"), UTF-8. Call
// once, before any thread starts. Returns false when messages cannot be
// translated in this build; raises nothing.
bool BindMessageCatalog(const char* localeDir) noexcept;

// Looks the texts up in `catalog` from now on (null: as before), for a build
// whose C library has no gettext. The catalog must live as long as the
// program uses it. Call before any thread starts; never raises.
void UseMessageCatalog(const MessageCatalog* catalog) noexcept;

// Whether a catalog of the text domain was found for the messages' locale
// that BindMessageCatalog took (one installed beside the program or where
// the system keeps them). False in a build without gettext. Never raises.
bool InstalledCatalogFound() noexcept;

// Whether the user's messages are to be Japanese, as gettext chooses: the
// first set of LC_ALL, LC_MESSAGES and LANG names the locale, neither C nor
// POSIX (which translate nothing); then the first entry of LANGUAGE that is
// Japanese ("ja...") or English ("en...", the messages' own language)
// decides, else the locale's name ("ja_JP.UTF-8"). `get` reads one
// environment variable (null when unset). Never raises.
bool MessagesLanguageIsJapanese(const char* (*get)(const char*)) noexcept;

// Back to the English texts (LC_MESSAGES "C", no catalog of UseMessageCatalog),
// as the batch mode answers.
void UseEnglishMessages() noexcept;

}  // namespace vesk
