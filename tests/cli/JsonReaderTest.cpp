// The JSON reader as a format built on it uses it: a line walked through its
// members, elements and strings gives the value an independent JSON parser
// (nlohmann::json) reads from the same line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "json/JsonReader.h"
#include "json/QuoteMap.h"

namespace vesk::cli {
namespace {

// The value at `p` (after blanks) as the reader's calls give it; `p` is moved
// past it.
nlohmann::json Walk(JsonReader& json, const char*& p, int depth) {
    if (json.At(p, '{')) {
        nlohmann::json object = nlohmann::json::object();
        p = json.Members(p, [&](const char* at, const char*, std::string_view key) {
            object[std::string(key)] = Walk(json, at, depth + 1);
            return at;
        });
        return object;
    }
    if (json.At(p, '[')) {
        nlohmann::json array = nlohmann::json::array();
        p = json.Elements(p, [&](const char* at) {
            array.push_back(Walk(json, at, depth + 1));
            return at;
        });
        return array;
    }
    if (json.At(p, '"')) {
        std::string_view text;
        p = json.String(p, text);
        return std::string(text);
    }
    // Numbers and literals: checked and passed over; their text is the token.
    const char* const start = p;
    p = json.Value(p, depth);
    return nlohmann::json::parse(std::string(start, p));
}

TEST(JsonReader, WalksALineToTheValueAnIndependentParserReads) {
    const std::string lines[] = {
        R"({"a": [1, -2.5e3, 0.125, true, false, null], "b": {"c": "d", "e": []}, "f": {}})",
        " \t[ \"x\\ty\" ,\"\\u00e9\\ud83d\\ude00\", \"plain\",\"\\\"q\\\"\" , \"\\/\\b\\f\\r\" "
        "]\r\n",
        R"("just a string")",
        "17",
        R"({"k\u0041": ["\n", ["deep", ["deeper", {"x": "\\"}]]], "kA2": "after"})",
        "{\"和暦\": \"令和6年\", \"\\u548c\": [\"\xe2\x82\xac\", \"\\u20ac\"]}",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::string storage;
        JsonReader json(line, storage, 16);
        const char* p = json.Blanks(json.Begin());
        const nlohmann::json walked = Walk(json, p, 0);
        EXPECT_EQ(json.Blanks(p), json.End());
        EXPECT_EQ(walked, nlohmann::json::parse(line));
    }
}

TEST(JsonReader, RefusesWithTheFaultAndItsByte) {
    const std::pair<std::string, std::string> cases[] = {
        // a key written twice in an object passed over, at its opening quote
        {R"([{"a": 1, "b": {"c": 2, "c": 3}}])",
         "malformed JSON at byte 25: the key \"c\" is written twice"},
        // deeper than the reader allows, at the bracket that goes too deep
        {"[[[[1]]]]", "JSON nested deeper than 3 levels at byte 4"},
        // a NUL byte is named before an earlier fault
        {std::string("[x, \0]", 6), "malformed JSON at byte 5: a NUL byte"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        std::string storage;
        JsonReader json(line, storage, 3);
        try {
            json.Value(json.Begin(), 0);
            ADD_FAILURE() << "not refused";
        } catch (const MalformedJson& e) {
            EXPECT_EQ(e.message, message);
        }
    }
}

// An array of strings read at once where the line allows it, and left to the
// element-by-element reading (nullptr) wherever it does not.
TEST(JsonReader, ReadsAnArrayOfPlainStringsAtOnceOrNotAtAll) {
    const std::pair<std::string, std::vector<std::string>> read[] = {
        {R"(["2001", "1", "1"])", {"2001", "1", "1"}},
        {R"([ "" ,"a b",  "{[,]}:" ] )", {"", "a b", "{[,]}:"}},
        {"[]", {}},
        {"[  ]", {}},
        {R"(["a", "b", "c", "d"])", {"a", "b", "c", "d"}},  // as many as there is room for
    };
    for (const auto& [line, texts] : read) {
        SCOPED_TRACE(line);
        std::string storage;
        JsonReader json(line, storage, 16);
        std::string_view got[4];
        std::size_t count = 99;
        const char* end = json.PlainStrings(json.Begin(), got, 4, count);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(json.Blanks(end), json.End());
        EXPECT_EQ(std::vector<std::string>(got, got + count), texts);
        EXPECT_EQ(nlohmann::json::parse(line), nlohmann::json(texts));
    }
    const std::string notRead[] = {
        R"(["a", "b", "c", "d", "e"])",  // more than there is room for
        R"(["a", 1])",                   // not only strings
        R"(["a", ["b"]])",
        R"(["a",])",  // malformed: the reading element by element says where
        R"(["a" "b"])",
        R"(["a", "b")",
        R"(["a)",
        R"(["a\"b"])",  // escapes, a tab, non-ASCII: not a plain line
        "[\"a\t\"]",
        "[\"\xc3\xa9\"]",
    };
    for (const std::string& line : notRead) {
        SCOPED_TRACE(line);
        std::string storage;
        JsonReader json(line, storage, 16);
        std::string_view got[4];
        std::size_t count = 99;
        EXPECT_EQ(json.PlainStrings(json.Begin(), got, 4, count), nullptr);
        EXPECT_EQ(count, 99u);
    }
}

// The map of a line's quotes against a byte-by-byte look at the line: lines
// of every length up to and past the limit, from every starting byte, with
// bytes of each kind that makes a line not plain.
TEST(QuoteMap, FindsEachQuoteAndTellsAPlainLine) {
    const std::string plainBytes = "\"\"\"ab {}[]:,09";
    const std::string otherBytes = "\\\t\n\x1f\x7f\x80\xc3\xff";
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string line(random() % (QuoteMap::kMaxLine + 8), ' ');
        // Mostly plain lines, some with one byte that is not.
        for (char& c : line) c = plainBytes[random() % plainBytes.size()];
        if (random() % 3 == 0 && !line.empty())
            line[random() % line.size()] = otherBytes[random() % otherBytes.size()];
        const std::size_t from = line.empty() ? 0 : random() % (line.size() + 1);
        SCOPED_TRACE(testing::Message() << "line of " << line.size() << " from " << from);
        QuoteMap map;
        const bool plain = map.Map(line, from);
        bool expected = line.size() <= QuoteMap::kMaxLine;
        for (std::size_t i = from; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            expected &= c >= 0x20 && c < 0x7F && c != '\\';
        }
        ASSERT_EQ(plain, expected);
        if (!plain) continue;
        for (std::size_t i = from; i <= line.size(); ++i) {
            const std::size_t quote = line.find('"', i);
            ASSERT_EQ(map.NextQuote(i), quote == std::string::npos ? QuoteMap::kNone : quote) << i;
        }
    }
}

}  // namespace
}  // namespace vesk::cli
