#include "batch/BatchRequest.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "json/JsonReader.h"

namespace vesk::cli {
namespace {

// The longest opening recorded: longer ones are rare, and a line's own.
constexpr std::ptrdiff_t kMaxOpening = 120;

// The request's own keys, read from the line's object by a JSON reader: page,
// fields and id, the key table's keys, and the first unknown key; a key
// written twice is refused.
class RequestKeys {
  public:
    RequestKeys(JsonReader& json, BatchRequest& request) : json_(json), request_(request) {}

    // Reads the line; with `opened`, its opening is the last one recorded
    // (BatchRequest::Opening), and it is read from there on.
    void Read(bool opened) {
        BatchRequest& r = request_;
        const auto member = [this](const char* at, const char* keyAt, std::string_view key) {
            ++members_;
            return Member(at, keyAt, key);
        };
        const char* p = json_.Blanks(json_.Begin());
        if (opened) {
            r.object = true;
            r.page = r.fields = Presence::kGood;
            r.pageName = std::string_view(json_.Begin() + r.opening.pageAt, r.opening.pageSize);
            members_ = 2;
            const char* const bracket = json_.Begin() + r.opening.bytes.size() - 1;
            p = json_.MembersAfter(Fields(bracket), member);
        } else if (json_.At(p, '{')) {
            r.object = true;
            p = json_.Members(p, member);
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
                    if (array && members_ == 2) Record(p);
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

    // Records the line's opening up to the fields' bracket at `bracket`,
    // when "page" came first with a string written without escapes and the
    // opening is short. Without memory for it, none is recorded.
    void Record(const char* bracket) {
        BatchRequest::Opening& opening = request_.opening;
        const BatchRequest& r = request_;
        const char* const begin = json_.Begin();
        if (r.page != Presence::kGood || !r.storage.empty() || bracket - begin >= kMaxOpening)
            return;
        try {
            opening.bytes.assign(begin, bracket + 1);
        } catch (const std::bad_alloc&) {
            opening.bytes.clear();
            return;
        }
        opening.pageAt = static_cast<std::size_t>(r.pageName.data() - begin);
        opening.pageSize = r.pageName.size();
    }

    const char* Fields(const char* p) {
        BatchRequest& r = request_;
        if (const char* end =
                json_.PlainStrings(p, r.fieldTexts.data(), kMaxPageFields, r.fieldCount)) [[likely]]
            return end;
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
    int members_ = 0;                            // of the request's object, read so far
};

}  // namespace

void ReadBatchRequest(std::string_view line, BatchRequest& request) {
    request.Reset();
    const std::string& opening = request.opening.bytes;
    const bool opened = !opening.empty() && line.starts_with(opening);
    try {
        JsonReader json(line, request.storage, kMaxBatchNesting, opened ? opening.size() : 0);
        RequestKeys(json, request).Read(opened);
    } catch (MalformedJson& e) {
        request.object = false;  // no id for a line that is not JSON
        throw UsageError{std::move(e.message)};
    }
}

}  // namespace vesk::cli
