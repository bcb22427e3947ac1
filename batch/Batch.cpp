#include "batch/Batch.h"

#include <new>
#include <optional>

#include "batch/BatchRequest.h"
#include "failures/Failures.h"
#include "json/Json.h"
#include "pages/FailureMap.h"
#include "pages/KeyTable.h"
#include "pages/PageTable.h"
#include "pages/Pages.h"
#include "userlocale/NumberFormat.h"

namespace vesk::cli {
namespace {

using namespace std::string_view_literals;

// The end of an answer: the line's id, if it has one, and the closing brace.
void AppendEnd(std::string& out, std::string_view id) {
    if (!id.empty()) {
        out += ", \"id\": "sv;
        out += id;
    }
    out += "}\n"sv;
}

// The collected texts of an answer, as the elements of an array, each checked
// as it is quoted.
void AppendTextElements(std::string& out, const PageAnswer& answer) {
    for (std::size_t i = 0; i < answer.TextCount(); ++i) {
        if (i != 0) out += ", "sv;
        AppendQuoted(out, answer.Text(i));
    }
}

// A failure's answer; the calendar's adds the grid as the failure left it.
void AppendFailed(std::string& out, std::string_view error, std::string_view message,
                  std::string_view id, const PageAnswer* answer = nullptr) {
    out += "{\"ok\": false, \"error\": "sv;
    AppendQuoted(out, error);
    out += ", \"message\": "sv;
    AppendQuoted(out, message);
    if (answer != nullptr && answer->TextCount() != 0) {
        out += ", \"texts\": ["sv;
        AppendTextElements(out, *answer);
        out += ']';
    }
    AppendEnd(out, id);
}

// A failure's answer in place of what was written from `mark` on; its exit code.
int AppendFailure(std::string& out, std::size_t mark, const FailureAnswer& failure,
                  std::string_view id, const PageAnswer* answer = nullptr) {
    out.resize(mark);
    AppendFailed(out, failure.errorClass, failure.message, id, answer);
    return failure.exitCode;
}

// The first of two key names in byte order, either may be absent.
void KeepFirst(std::optional<std::string>& first, std::string_view name) {
    if (!first || name < *first) first = std::string(name);
}

// Checks a request in the order of the format's rules, with their messages:
// the keys of other pages are unknown to this one.
void CheckRequest(BatchRequest& request) {
    if (!request.object)
        throw UsageError{"each line must be a JSON object with \"page\" and \"fields\""};
    if (request.page != Presence::kGood) throw UsageError{"\"page\" must be a string"};
    if (request.anyKey) {
        const PageRow* const page = FindPage(request.pageName);
        const std::span<const KeyRow> keys = Keys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!request.Gives(i) || keys[i].scope == KeyScope::kEveryPage) continue;
            if (page == nullptr || !TakesKey(*page, keys[i].name))
                KeepFirst(request.unknownKey, keys[i].json);
        }
    }
    if (request.unknownKey) throw UsageError{"unknown key \"" + *request.unknownKey + "\""};
    if (request.fields != Presence::kGood)
        throw UsageError{"\"fields\" must be an array of strings"};
}

// The page options that the request's keys give, in the key table's order.
void ReadOptions(const BatchRequest& request, PageOptions& options) {
    const std::span<const KeyRow> keys = Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (request.Gives(i)) keys[i].fromJson(request.keyValues[i], keys[i], options);
    }
}

// How the texts of a page's answer are written: straight into the answer,
// when they are made of the batch request's checked texts (and need escapes
// only where those had any), or collected and checked as they are quoted,
// for the calendar's locale day names and the command line's texts.
enum class Texts { kPlain, kChecked, kUnchecked };

// Returns the exit code of the answer (FailureMap.h).
[[gnu::always_inline]] inline int AppendAnswer(std::string& out, std::string_view page,
                                               std::span<const std::string_view> fields,
                                               std::size_t fieldCount, const PageOptions& options,
                                               std::string_view id, Texts texts,
                                               PageAnswer& answer) {
    if (page == "calendar"sv) texts = Texts::kUnchecked;
    const bool collect = texts == Texts::kUnchecked;
    const std::size_t mark = out.size();
    constexpr std::string_view kStart = "{\"ok\": true, \"texts\": ["sv;
    try {
        if (collect) {
            out += kStart;
            answer.WriteTextsTo(nullptr);
        } else {
            answer.WriteTextsTo(&out, texts == Texts::kPlain, kStart);
        }
        RunPageRow(FindPage(page), page, fields, fieldCount, options, answer);
        if (collect) {
            AppendTextElements(out, answer);
            out += ']';
            if (!answer.ValuesText().empty()) {
                out += ", \"values\": {"sv;
                out += answer.ValuesText();
                out += '}';
            }
            AppendEnd(out, id);
        } else if (id.empty()) {
            answer.Finish("}\n"sv);
        } else {
            answer.Finish();
            AppendEnd(out, id);
        }
        return kAnsweredExit;
    } catch (const UsageError& e) {
        return AppendFailure(out, mark, Describe(e), id);
    } catch (const japanese::CalendarError& e) {
        return AppendFailure(out, mark, Describe(e), id);
    } catch (const Exception& e) {
        // Only a calendar failure leaves texts: the grid as it left it.
        return AppendFailure(out, mark, Describe(e), id, collect ? &answer : nullptr);
    }
}

// Page options kept from line to line: a line without keys takes them as
// they are, made afresh only after a line that gave some.
class KeptOptions {
  public:
    // The default options.
    PageOptions& Fresh() {
        if (changed_) [[unlikely]]
            Reset();
        return options_;
    }
    // The default options, to be changed by a line's keys.
    PageOptions& ToChange() {
        PageOptions& options = Fresh();
        changed_ = true;
        return options;
    }

  private:
    [[gnu::noinline]] void Reset() {
        options_ = PageOptions{};
        changed_ = false;
    }

    PageOptions options_;
    bool changed_ = false;
};

// Answers a request that has been read.
void Answer(BatchRequest& request, PageAnswer& answer, KeptOptions& keptOptions, std::string& out) {
    try {
        CheckRequest(request);
    } catch (const UsageError& e) {
        AppendFailure(out, out.size(), Describe(e), request.AnswerId());
        return;
    }
    const std::string_view id = request.AnswerId();
    PageOptions& options = request.anyKey ? keptOptions.ToChange() : keptOptions.Fresh();
    try {
        if (request.anyKey) ReadOptions(request, options);
    } catch (const UsageError& e) {
        AppendFailure(out, out.size(), Describe(e), id);
        return;
    } catch (const japanese::CalendarError& e) {
        AppendFailure(out, out.size(), Describe(e), id);
        return;
    }
    std::optional<ThreadDecimalSeparator> separator;
    if (options.separator && *options.separator != DecimalSeparator())
        separator.emplace(*options.separator);
    const std::size_t kept = std::min(request.fieldCount, kMaxPageFields);
    AppendAnswer(out, request.pageName, std::span(request.fieldTexts).first(kept),
                 request.fieldCount, options, id,
                 request.PlainTexts() ? Texts::kPlain : Texts::kChecked, answer);
}

}  // namespace

struct BatchBuffersInUse::Buffers {
    BatchRequest request;
    PageAnswer answer;
    KeptOptions options;
};

namespace {

// The buffers of this thread's BatchBuffersInUse: a plain pointer, which
// needs no destructor at the thread's end.
thread_local BatchBuffersInUse::Buffers* t_buffers = nullptr;

}  // namespace

BatchBuffersInUse::BatchBuffersInUse()
    : buffers_(new (std::nothrow) Buffers), previous_(t_buffers) {
    if (buffers_ != nullptr) t_buffers = buffers_;  // short of memory, each line has its own
}

BatchBuffersInUse::~BatchBuffersInUse() {
    t_buffers = previous_;
    delete buffers_;
}

namespace {

// The answer to one line with the buffers given.
void AppendBatchAnswer(std::string_view line, std::string& out,
                       BatchBuffersInUse::Buffers& buffers) {
    const std::size_t mark = out.size();
    BatchRequest& request = buffers.request;
    PageAnswer& answer = buffers.answer;
    bool read = false;  // the line was read, so its id is known
    try {
        if (out.capacity() - out.size() < kAnswerRoom) out.reserve(out.size() + kAnswerRoom);
        try {
            ReadBatchRequest(line, request);
            read = true;
        } catch (const UsageError& e) {
            AppendFailure(out, out.size(), Describe(e), request.AnswerId());
            return;
        }
        Answer(request, answer, buffers.options, out);
        // A huge line leaves no huge buffers behind.
        if (line.size() > 4096) {
            std::string().swap(request.storage);
            answer.Trim();
        }
    } catch (const std::bad_alloc&) {
        // Whatever of the answer was written goes; the memory failure's answer
        // is short, and the buffer has room for it unless it was empty.
        out.resize(mark);
        const std::string_view id = read ? request.AnswerId() : std::string_view();
        try {
            AppendFailed(out, OutOfMemoryFailure().ClassName(), OutOfMemoryFailure().Message(), id);
        } catch (const std::bad_alloc&) {
            // A huge id may not fit; the answer without it does, in the room
            // the caller left (kAnswerRoom), or `out` stays as it was.
            out.resize(mark);
            try {
                AppendFailed(out, OutOfMemoryFailure().ClassName(), OutOfMemoryFailure().Message(),
                             {});
            } catch (const std::bad_alloc&) {
                out.resize(mark);
                throw;
            }
        }
        std::string().swap(request.storage);
        answer = PageAnswer{};
        buffers.options = KeptOptions{};
    }
}

// The same with buffers of the line's own, on a thread that holds none.
[[gnu::noinline]] void AppendWithOwnBuffers(std::string_view line, std::string& out) {
    BatchBuffersInUse::Buffers own;
    AppendBatchAnswer(line, out, own);
}

}  // namespace

void AppendBatchAnswer(std::string_view line, std::string& out) {
    // The buffers kept from line to line on this thread, else this line's own.
    if (t_buffers != nullptr) {
        AppendBatchAnswer(line, out, *t_buffers);
    } else {
        AppendWithOwnBuffers(line, out);
    }
}

int AppendPageAnswer(std::string& out, std::string_view page,
                     std::span<const std::string_view> fields, std::size_t fieldCount,
                     const PageOptions& options, std::string_view id) {
    PageAnswer answer;
    return AppendAnswer(out, page, fields, fieldCount, options, id, Texts::kUnchecked, answer);
}

std::string AnswerBatchLine(std::string_view line) {
    std::string out;
    AppendBatchAnswer(line, out);
    if (!out.empty()) out.pop_back();  // the line break
    return out;
}

}  // namespace vesk::cli
