// SystemStringClass: the dynamic string that the data-interchange classes
// build their output in and read their files through.
//
// The content is Latin-1 bytes. The line end is CR LF. SetLength pre-sizes
// the content to n blanks; with append on cursor on, appends overwrite
// those blanks from the start and every read (Str, LENGTH, GetStringRef,
// Externalize, ToFile ...) ends after the last appended byte, so padding
// never shows; turning the mode off drops padding not yet written over.
// With the mode off the blanks are content like any other.
//
// File results (the file layer's codes, storage/errors.h): 0 for success;
// 36 for an empty name, or an empty file on read; otherwise the code of the
// failed open, read or write (2 file not found, 6 access denied, ...).
// Relative names resolve against the runtime's data path. ToFile replaces
// the file as a whole through a renamed copy, an empty content included,
// so the file on disk is always either the old one or the new one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tevo {

// RFC 4648 Base64 of the bytes, "=" padded, no line breaks.
std::string base64Encode(std::string_view bytes);

class SystemStringClass {
public:
    SystemStringClass() = default;

    void SetLength(std::int32_t n);
    void SetLen(std::int32_t n) { SetLength(n); }
    void SetAppendOnCursor(bool on);

    // The text, then CR LF when lineEnd; an empty text appends nothing.
    void APPEND(std::string_view text, bool lineEnd = false);
    void APPEND(const SystemStringClass &s);
    void APPEND(std::string_view before, const SystemStringClass &s, std::string_view after);
    void AppendLine(std::string_view text) { APPEND(text, true); }

    void SetString(std::string_view text);
    void Str(std::string_view text) { SetString(text); }
    std::string Str() const { return std::string(GetStringRef()); }
    std::string ToString() const { return Str(); }
    void Clean() { SetString({}); }
    std::int32_t LENGTH() const { return std::int32_t(GetStringRef().size()); }

    // The content, still owned by the object: valid until the next change.
    std::string_view GetStringRef() const;
    // Hands the content over to the caller; the object is left empty.
    std::string Externalize();

    // Blanks removed at both ends.
    void TrimInContext();
    void FromBlob(std::string_view bytes) { SetString(bytes); }
    std::uint8_t FromFile(std::string_view name);
    std::uint8_t ToFile(std::string_view name) const;

    // The content becomes its Base64 form, between double quotes when quoted.
    void EncodeBase64(bool quoted = false);

    // JSON escapes: backslash, double quote, CR, LF, TAB, form feed and
    // backspace as \\ \" \r \n \t \f \b, other control characters as \u00XX,
    // everything else as it stands. The text counts up to its last
    // non-blank character; clip off adds its trailing blanks as they are.
    // A blank text gives "".
    static std::string Escape(std::string_view text, bool clip = true);
    // The escapes \\ \" \/ \b \t \n \f \r undone, left to right, so an
    // escaped backslash never starts another escape; any other backslash
    // sequence (\u forms included) stays as it is. Trailing blanks go with
    // clip on, and always for texts under two characters.
    static std::string Unescape(std::string_view text, bool clip = true);

private:
    std::string content_;
    std::size_t end_ = 0;          // end of what was set or appended; blanks may follow
    bool appendOnCursor_ = false;
};

} // namespace tevo
