// Copying the library's answers into the caller's sized buffers, and the
// error buffers every call fills. A copy always ends with a NUL and is cut
// at a UTF-8 character boundary; a NULL buffer or size 0 takes nothing.
// No reason is ever built from a password or a secret key, so none is
// masked: masking each occurrence of a password's text in a reason shows
// where it stood ("c***uld" for a password "o").
#pragma once

#include "extension/dazevaviv.h"

#include <string>
#include <string_view>

namespace dazevaviv {

// A text argument; NULL reads as empty.
inline std::string textOf(const char *value)
{
    return value ? value : "";
}

void copyOut(std::string_view text, char *buffer, size_t size);

// The error buffers of one call: emptied when made, filled by fail().
class ErrorSink {
public:
    explicit ErrorSink(DazEvaVivErrors *err);
    ErrorSink(char *text, size_t textSize);
    // Records the reason (and the store's code); returns DAZEVAVIV_FAILED
    // so a call can end with `return sink.fail(...)`.
    int fail(std::string_view reason, std::string_view code = {});
    int badArguments(std::string_view reason);
    bool failed() const { return failed_; }
    // Takes back a failure that turned out to be an answer (not found).
    void clear()
    {
        failed_ = false;
        write({}, {});
    }

private:
    void write(std::string_view reason, std::string_view code);

    DazEvaVivErrors buffers_{};
    bool failed_ = false;
};

} // namespace dazevaviv
