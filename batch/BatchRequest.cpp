#include "batch/BatchRequest.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "json/JsonReader.h"

namespace vesk::cli {
namespace {

// The longest opening recorded: longer ones are rare, and a line's own.
constexpr std::ptrdiff_t kMaxOpening = 120;

// The first position from `from` on at which `a` and `b` differ, or the end
// of the shorter; eight bytes at a time.
std::size_t FirstDifference(std::string_view a, std::string_view b, std::size_t from) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            std::uint64_t x = 0, y = 0;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) return i + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// The request's own keys, read from the line's object by a JSON reader: page,
// fields and id, the key table's keys, and the first unknown key; a key
// written twice is refused.
class RequestKeys {
  public:
    RequestKeys(JsonReader& json, BatchRequest& request) : json_(json), request_(request) {}

    // Reads the line; with `opened`, its opening is the one recorded
    // (BatchRequest::Opening), as are its first `same` fields, and it is read
    // from the bracket or the next field on.
    void Read(bool opened, std::size_t same) {
        BatchRequest& r = request_;
        const auto member = [this](const char* at, const char* keyAt, std::string_view key) {
            ++members_;
            return Member(at, keyAt, key);
        };
        const char* p = json_.Blanks(json_.Begin());
        if (opened) {
            const BatchRequest::Opening& o = r.opening;
            r.object = true;
            r.page = r.fields = Presence::kGood;
            r.pageName = std::string_view(json_.Begin() + o.pageAt, o.pageSize);
            members_ = 2;
            const char* const bracket = json_.Begin() + o.opened - 1;
            p = json_.MembersAfter(same == 0 ? Fields(bracket) : SameFields(same), member);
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
        if (r.Gives(i)) json_.Twice(keyAt, key);
        r.anyKey = true;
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
        opening.opened = opening.fields = 0;
        try {
            opening.bytes.assign(begin, bracket + 1);
        } catch (const std::bad_alloc&) {
            return;
        }
        opening.opened = opening.bytes.size();
        opening.pageAt = static_cast<std::size_t>(r.pageName.data() - begin);
        opening.pageSize = r.pageName.size();
        recorded_ = true;
    }

    // Records the line's fields after its opening, all plain strings in the
    // line, but for the last: the line's bytes up to its opening quote.
    void RecordFields() {
        BatchRequest::Opening& o = request_.opening;
        const BatchRequest& r = request_;
        const char* const begin = json_.Begin();
        const std::size_t n = r.fieldCount;
        o.fields = 0;
        if (n < 2) return;
        for (std::size_t i = 0; i < n; ++i) {
            o.quoteAt[i] = static_cast<std::size_t>(r.fieldTexts[i].data() - begin) - 1;
            o.textSize[i] = r.fieldTexts[i].size();
        }
        try {
            o.bytes.assign(begin, o.quoteAt[n - 1]);
        } catch (const std::bad_alloc&) {
            o.bytes.resize(o.opened);  // no larger than it was
            return;
        }
        o.fields = n - 1;
    }

    // The fields of a line whose first `same` are those recorded: those
    // taken from the record, and the rest read from the next one's quote on.
    const char* SameFields(std::size_t same) {
        BatchRequest& r = request_;
        const BatchRequest::Opening& o = r.opening;
        const char* const begin = json_.Begin();
        for (std::size_t i = 0; i < same; ++i)
            r.fieldTexts[i] = std::string_view(begin + o.quoteAt[i] + 1, o.textSize[i]);
        r.fieldCount = same;
        const char* const next = begin + o.quoteAt[same];
        if (const char* end = json_.PlainStringsFrom(next, r.fieldTexts.data(), kMaxPageFields,
                                                     same, r.fieldCount)) [[likely]]
            return end;
        return json_.ElementsFrom(next, [this](const char* q) { return Field(q); });
    }

    // The fields' array at `p` (its bracket); a line whose opening is
    // recorded as it is read, and whose fields are plain strings, has them
    // recorded too: the first line of a run of lines that open alike is the
    // one the others are held against.
    [[gnu::always_inline]] const char* Fields(const char* p) {
        BatchRequest& r = request_;
        if (const char* end = json_.PlainStrings(p, r.fieldTexts.data(), kMaxPageFields,
                                                 r.fieldCount)) [[likely]] {
            if (recorded_) RecordFields();
            return end;
        }
        return json_.Elements(p, [this](const char* q) { return Field(q); });
    }

    // A field at `q`, read as the next one.
    const char* Field(const char* q) {
        BatchRequest& r = request_;
        const std::size_t i = r.fieldCount++;
        if (json_.At(q, '"')) {
            // Beyond kMaxPageFields only the count is kept, which is all the
            // message of a wrong count needs.
            if (i < kMaxPageFields) [[likely]]
                return json_.String(q, r.fieldTexts[i]);
            std::string_view text;
            return json_.String(q, text);
        }
        r.fields = Presence::kBad;
        return json_.Value(q, 2);
    }

    JsonReader& json_;
    BatchRequest& request_;
    std::vector<std::string_view> unknownKeys_;  // of the request's object, as read
    int members_ = 0;                            // of the request's object, read so far
    bool recorded_ = false;                      // the line's opening was recorded as it was read
};

}  // namespace

void ReadBatchRequest(std::string_view line, BatchRequest& request) {
    request.Reset();
    const BatchRequest::Opening& o = request.opening;
    const std::string_view recorded = o.bytes;
    const bool opened = o.opened != 0 && line.starts_with(recorded.substr(0, o.opened));
    // The recorded fields before the first byte in which the line differs.
    std::size_t same = 0;
    if (opened && o.fields != 0) {
        const std::size_t differs = FirstDifference(line, recorded, o.opened);
        while (same < o.fields && o.quoteAt[same + 1] <= differs) ++same;
    }
    const std::size_t readFrom = same != 0 ? o.quoteAt[same] : opened ? o.opened : 0;
    try {
        JsonReader json(line, request.storage, kMaxBatchNesting, readFrom);
        RequestKeys(json, request).Read(opened, same);
    } catch (MalformedJson& e) {
        request.object = false;  // no id for a line that is not JSON
        throw UsageError{std::move(e.message)};
    }
}

}  // namespace vesk::cli
