// The JSON reader as a format built on it uses it: a line walked through its
// members, elements and strings gives the value an independent JSON parser
// (nlohmann::json) reads from the same line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "json/JsonReader.h"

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

}  // namespace
}  // namespace vesk::cli
