// Copying answers into the caller's buffers and filling the error buffers
// (see buffers.h).
#include "extension/buffers.h"

#include <cstring>

namespace dazevaviv {

void copyOut(std::string_view text, char *buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    // Step back over continuation bytes so no character is cut in half.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    if (n > 0)   // an empty view may hold no address at all
        std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

ErrorSink::ErrorSink(DazEvaVivErrors *err)
{
    if (err)
        buffers_ = *err;
    write({}, {});
}

ErrorSink::ErrorSink(char *text, size_t textSize)
{
    buffers_.text = text;
    buffers_.textSize = textSize;
    write({}, {});
}

int ErrorSink::fail(std::string_view reason, std::string_view code)
{
    failed_ = true;
    write(reason, code);
    return DAZEVAVIV_FAILED;
}

int ErrorSink::badArguments(std::string_view reason)
{
    fail(reason);
    return DAZEVAVIV_BAD_ARGUMENTS;
}

void ErrorSink::write(std::string_view reason, std::string_view code)
{
    copyOut(reason, buffers_.text, buffers_.textSize);
    copyOut(code, buffers_.code, buffers_.codeSize);
}

} // namespace dazevaviv
