#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "userlocale/MessageCatalog.h"
#include "userlocale/Translation.h"

namespace vesk {
namespace {

using Bytes = std::vector<unsigned char>;
using Entries = std::vector<std::pair<std::string, std::string>>;

void PutWord(Bytes& out, std::size_t at, std::uint32_t word, bool bigEndian) {
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned shift =
            bigEndian ? 24 - 8 * static_cast<unsigned>(i) : 8 * static_cast<unsigned>(i);
        out[at + i] = static_cast<unsigned char>(word >> shift);
    }
}

// A catalog laid out as the gettext manual describes the .mo form: a header
// of seven words, the originals' and the translations' tables of (length,
// offset), then the null-terminated texts. `entries` are sorted by original.
Bytes Catalog(const Entries& entries, bool bigEndian = false) {
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    Bytes out(translations + 8 * n, 0);
    PutWord(out, 0, 0x950412DE, bigEndian);
    PutWord(out, 8, n, bigEndian);
    PutWord(out, 12, originals, bigEndian);
    PutWord(out, 16, translations, bigEndian);
    PutWord(out, 24, static_cast<std::uint32_t>(out.size()), bigEndian);  // no hash table
    for (std::uint32_t i = 0; i < n; ++i) {
        for (const bool original : {true, false}) {
            const std::string& text = original ? entries[i].first : entries[i].second;
            const std::uint32_t entry = (original ? originals : translations) + 8 * i;
            PutWord(out, entry, static_cast<std::uint32_t>(text.size()), bigEndian);
            PutWord(out, entry + 4, static_cast<std::uint32_t>(out.size()), bigEndian);
            out.insert(out.end(), text.begin(), text.end());
            out.push_back(0);
        }
    }
    return out;
}

const Entries kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"%s is not a date", "%s は日付ではありません"},
    {"invalid option '%s'", "無効なオプション '%s' です"},
    {"not translated", ""},
    {"there is no day 0", "0日はありません"},
    {"there is no month %s", "%s月はありません"},
};

std::string Found(const MessageCatalog& catalog, std::string_view msgid) {
    const char* text = catalog.Find(msgid);
    return text != nullptr ? text : "(none)";
}

TEST(MessageCatalog, FindsEveryTranslationInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Bytes bytes = Catalog(kEntries, bigEndian);
        const MessageCatalog catalog(bytes);
        ASSERT_TRUE(catalog.valid());
        for (const auto& [msgid, text] : kEntries) {
            SCOPED_TRACE(msgid);
            EXPECT_EQ(Found(catalog, msgid), text.empty() ? "(none)" : text);
        }
        // texts that sort between, before and after the entries
        for (const std::string_view absent : {"%s is not a dat", "a", "there is no day", "zz", "~"})
            EXPECT_EQ(catalog.Find(absent), nullptr) << absent;
    }
}

TEST(MessageCatalog, BytesThatAreNoCatalogFindNothing) {
    const Bytes good = Catalog(kEntries);
    Bytes wrongMagic = good;
    wrongMagic[0] ^= 1;
    Bytes tablesPastTheEnd = good;
    PutWord(tablesPastTheEnd, 16, static_cast<std::uint32_t>(good.size()), false);
    Bytes newerRevision = good;
    PutWord(newerRevision, 4, 0x20000, false);
    Bytes textPastTheEnd = good;  // the middle entry's original points past the bytes
    PutWord(textPastTheEnd, 28 + 8 * 3 + 4, 0xFFFFFFF0, false);
    const struct {
        const char* name;
        Bytes bytes;
        bool valid;
    } rows[] = {
        {"empty", {}, false},
        {"a header cut short", Bytes(good.begin(), good.begin() + 27), false},
        {"wrong magic number", wrongMagic, false},
        {"tables past the end", tablesPastTheEnd, false},
        {"a major revision after 1", newerRevision, false},
        {"a text past the end", textPastTheEnd, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MessageCatalog catalog(row.bytes);
        EXPECT_EQ(catalog.valid(), row.valid);
        EXPECT_EQ(catalog.Find("there is no day 0"), nullptr);
    }
}

// The calculator's own catalog as GNU msgfmt compiled it, when the build has it.
TEST(MessageCatalog, ReadsTheCatalogMsgfmtWrote) {
    std::ifstream file(VESK310_TEST_CATALOG, std::ios::binary);
    if (!file) GTEST_SKIP() << "no compiled catalog: " << VESK310_TEST_CATALOG;
    const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const MessageCatalog catalog(bytes);
    ASSERT_TRUE(catalog.valid());
    EXPECT_EQ(Found(catalog, "%s is not a date"), "%s は日付ではありません");
    EXPECT_EQ(Found(catalog, "there is no day 0"), "0日はありません");
    EXPECT_EQ(catalog.Find("a text the catalog does not have"), nullptr);

    // Tr through it, and back to English.
    UseMessageCatalog(&catalog);
    EXPECT_EQ(TrFormat("%s is not a date", {"'x'"}), "'x' は日付ではありません");
    EXPECT_STREQ(Tr("a text the catalog does not have"), "a text the catalog does not have");
    UseEnglishMessages();
    EXPECT_EQ(TrFormat("%s is not a date", {"'x'"}), "'x' is not a date");
}

// The messages' language as gettext picks it: the locale of LC_ALL,
// LC_MESSAGES or LANG (the first set), where LANGUAGE may name another one
// unless the locale is C or POSIX (C.UTF-8 is not, to glibc's gettext).
TEST(MessagesLanguage, IsJapaneseAsGettextChoosesIt) {
    struct Row {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        bool japanese;
    };
    const Row rows[] = {
        // the first set of LC_ALL, LC_MESSAGES, LANG
        {nullptr, nullptr, "ja_JP.UTF-8", nullptr, true},
        {nullptr, nullptr, "ja", nullptr, true},
        {nullptr, nullptr, "ja_JP.eucJP", nullptr, true},
        {"", "", "ja_JP.UTF-8", "", true},
        {nullptr, "ja_JP.UTF-8", "C.UTF-8", nullptr, true},
        {"C.UTF-8", nullptr, "ja_JP.UTF-8", nullptr, false},
        {nullptr, "C", "ja_JP.UTF-8", nullptr, false},
        {nullptr, nullptr, "en_US.UTF-8", nullptr, false},
        {nullptr, nullptr, nullptr, nullptr, false},
        // LANGUAGE: its first Japanese or English entry, never in the C locale
        {nullptr, nullptr, "en_US.UTF-8", "ja", true},
        {nullptr, nullptr, "de_DE.UTF-8", "fr:ja_JP:en", true},
        {nullptr, nullptr, "ja_JP.UTF-8", "en", false},
        {nullptr, nullptr, "ja_JP.UTF-8", "fr:en_GB:ja", false},
        {nullptr, nullptr, "ja_JP.UTF-8", "fr", true},
        {nullptr, nullptr, "C", "ja", false},
        {nullptr, nullptr, "POSIX", "ja", false},
        {nullptr, nullptr, "C.UTF-8", "ja", true},
    };
    // The row that the environment reader below answers from.
    static const Row* current = nullptr;
    for (const Row& row : rows) {
        current = &row;
        const auto get = [](const char* name) -> const char* {
            const std::string_view n(name);
            if (n == "LC_ALL") return current->lcAll;
            if (n == "LC_MESSAGES") return current->lcMessages;
            if (n == "LANG") return current->lang;
            if (n == "LANGUAGE") return current->language;
            return nullptr;
        };
        SCOPED_TRACE(std::string(row.lang ? row.lang : "(unset)") + " / " +
                     (row.language ? row.language : "(unset)"));
        EXPECT_EQ(MessagesLanguageIsJapanese(get), row.japanese);
    }
}

}  // namespace
}  // namespace vesk
