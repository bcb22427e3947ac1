#include "batch/BatchRequest.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "json/JsonReader.h"

namespace vesk::cli {
namespace {

// The request's own keys, read from the line's object by a JSON reader: page,
// fields and id, the key table's keys, and the first unknown key; a key
// written twice is refused.
class RequestKeys {
  public:
    RequestKeys(JsonReader& json, BatchRequest& request) : json_(json), request_(request) {}

    void Read() {
        const char* p = json_.Blanks(json_.Begin());
        if (json_.At(p, '{')) {
            request_.object = true;
            p = json_.Members(p, [this](const char* at, const char* keyAt, std::string_view key) {
                return Member(at, keyAt, key);
            });
        } else {
            p = json_.Value(p, 0);
        }
        p = json_.Blanks(p);
        if (p != json_.End()) json_.FailExpected(p, "the end of the line after the JSON value");
    }

  private:
    // The value of a member of the request at `p` (after blanks).
    const char* Member(const char* p, const char* keyAt, std::string_view key) {
        BatchRequest& r = request_;
        const bool string = json_.At(p, '"');
        const bool array = json_.At(p, '[');
        // By length first: most lines have page, fields and an id. The bytes
        // are compared at a fixed length, which takes no call.
        const auto is = [&key]<std::size_t N>(const char(&name)[N]) {
            return std::memcmp(key.data(), name, N - 1) == 0;
        };
        switch (key.size()) {
            case 2:
                if (is("id")) {
                    if (r.idGiven) json_.Twice(keyAt, key);
                    r.idGiven = true;
                    const char* const end = json_.Value(p, 1);
                    r.id = std::string_view(p, static_cast<std::size_t>(end - p));
                    return end;
                }
                break;
            case 4:
                if (is("page")) {
                    if (r.page != Presence::kAbsent) json_.Twice(keyAt, key);
                    r.page = string ? Presence::kGood : Presence::kBad;
                    return string ? json_.String(p, r.pageName) : json_.Value(p, 1);
                }
                break;
            case 6:
                if (is("fields")) {
                    if (r.fields != Presence::kAbsent) json_.Twice(keyAt, key);
                    r.fieldCount = 0;
                    r.fields = array ? Presence::kGood : Presence::kBad;
                    return array ? Fields(p) : json_.Value(p, 1);
                }
                break;
            default:
                break;
        }
        return TableKey(p, keyAt, key);
    }

    // The value of a key of the key table, kept as its checked JSON text; an
    // unknown key's value is checked and passed over.
    [[gnu::noinline]] const char* TableKey(const char* p, const char* keyAt, std::string_view key) {
        BatchRequest& r = request_;
        const std::span<const KeyRow> keys = Keys();
        const KeyRow* const row = FindJsonKey(key);
        const char* const end = json_.Value(p, 1);
        if (row == nullptr) {
            if (std::find(unknownKeys_.begin(), unknownKeys_.end(), key) != unknownKeys_.end())
                json_.Twice(keyAt, key);
            unknownKeys_.push_back(key);
            if (!r.unknownKey || BoundedText(key) < *r.unknownKey) r.unknownKey = BoundedText(key);
            return end;
        }
        const auto i = static_cast<std::size_t>(row - keys.data());
        if ((r.keys >> i & 1) != 0) json_.Twice(keyAt, key);
        r.keys |= std::uint32_t{1} << i;
        r.keyValues[i] = std::string_view(p, static_cast<std::size_t>(end - p));
        return end;
    }

    const char* Fields(const char* p) {
        BatchRequest& r = request_;
        return json_.Elements(p, [&](const char* q) {
            const std::size_t i = r.fieldCount++;
            if (json_.At(q, '"')) {
                // Beyond kMaxPageFields only the count is kept, which is all
                // the message of a wrong count needs.
                if (i < kMaxPageFields) [[likely]]
                    return json_.String(q, r.fieldTexts[i]);
                std::string_view text;
                return json_.String(q, text);
            }
            r.fields = Presence::kBad;
            return json_.Value(q, 2);
        });
    }

    JsonReader& json_;
    BatchRequest& request_;
    std::vector<std::string_view> unknownKeys_;  // of the request's object, as read
};

}  // namespace

void ReadBatchRequest(std::string_view line, BatchRequest& request) {
    request.Reset();
    try {
        JsonReader json(line, request.storage, kMaxBatchNesting);
        RequestKeys(json, request).Read();
    } catch (MalformedJson& e) {
        request.object = false;  // no id for a line that is not JSON
        throw UsageError{std::move(e.message)};
    }
}

}  // namespace vesk::cli
