#pragma once
// A batch line's request, as the batch format's one reader reads it: every
// line, whatever its shape, is read here once, checked as JSON by the JSON
// reader (json/JsonReader.h) and taken apart into the keys the pages know.
// Texts are views into the line, or into the request's own storage where the
// line wrote them with escapes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/KeyTable.h"
#include "pages/Pages.h"

namespace vesk::cli {

inline constexpr int kMaxBatchNesting = 16;

enum class Presence { kAbsent, kBad, kGood };

struct BatchRequest {
    bool object = false;  // the line is a JSON object, so its "id" is given back
    Presence page = Presence::kAbsent;
    std::string_view pageName;
    Presence fields = Presence::kAbsent;                        // kGood: an array of strings
    std::array<std::string_view, kMaxPageFields> fieldTexts{};  // the first kMaxPageFields
    std::size_t fieldCount = 0;
    // The keys of the key table (KeyTable.h) that the line gives: one slot
    // for each row of the table, so that the table grows without a limit
    // here. keyValues[i] is the checked JSON text of row i's value, never
    // empty, or a view of no bytes when the line does not give that key.
    bool anyKey = false;
    std::vector<std::string_view> keyValues = std::vector<std::string_view>(Keys().size());
    bool Gives(std::size_t row) const { return !keyValues[row].empty(); }
    std::optional<std::string> unknownKey;  // the first unknown key in byte order, bounded
    std::string_view id;                    // the raw JSON text of "id", empty when absent
    bool idGiven = false;

    // True when every text was written without escapes, so that none holds
    // a quote, a backslash or a control character.
    bool PlainTexts() const { return storage.empty(); }

    // The id to give back: only a JSON object has one.
    std::string_view AnswerId() const { return object ? id : std::string_view(); }

    std::string storage;  // the texts written with escapes; empty when there were none

    // What is kept of a line read before whose first members were "page", a
    // string without escapes, and "fields", an array: its bytes up to and
    // with the array's bracket (`opened` of them), and where in them the
    // page's name is. Where the fields were plain strings, the bytes go on up
    // to the last field's opening quote: the first `fields` fields (all but
    // the last) are kept, where each one's opening quote is and its text's
    // length, and the quote of the one after. Lines written by one program
    // open alike, often with the same first fields too: a line that opens
    // with these bytes is read from the first field in which it differs, or
    // from the bracket. Kept from line to line, from the first line of a run
    // that opens alike; empty until then.
    struct Opening {
        std::string bytes;
        std::size_t opened = 0;
        std::size_t pageAt = 0;
        std::size_t pageSize = 0;
        std::size_t fields = 0;
        std::array<std::size_t, kMaxPageFields> quoteAt{};
        std::array<std::size_t, kMaxPageFields> textSize{};
    } opening;

    // Forgets the last line, keeping the storage's buffer.
    void Reset() {
        object = false;
        page = fields = Presence::kAbsent;
        fieldCount = 0;
        if (anyKey) std::fill(keyValues.begin(), keyValues.end(), std::string_view());
        anyKey = false;
        idGiven = false;
        unknownKey.reset();
        id = {};
        storage.clear();
    }
};

// Reads `line` into `request`, forgetting the last line but keeping the
// buffers. Raises UsageError for a line that is not JSON, naming the fault and
// its byte position in the line (counted from 1): "malformed JSON at byte 12:
// ..."; nesting deeper than kMaxBatchNesting levels is refused when it is met;
// a key of the request written twice is refused as malformed, naming it: an
// ambiguous request gets no answer guessed from one of its values.
// A raised request keeps the id of an object read so far only when the whole
// line was read (never for malformed JSON). The views stay valid while `line`
// and `request` live and `request` is not read into again.
void ReadBatchRequest(std::string_view line, BatchRequest& request);

}  // namespace vesk::cli
