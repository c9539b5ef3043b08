// JSON text checked and decoded by the library (RapidJSON), and numbers
// read and written by JSON's grammar; the one place that knows the library.
//
// Text is Latin-1: the library takes its bytes as they stand (one byte a
// character) and decodes escapes into Latin-1, a character beyond Latin-1
// staying as its \u form (a pair as its two forms), so nothing is lost.
// Numbers come from their exact text, never through the library's doubles.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace tevo::json {

// Nesting deeper than this is refused, so no document exhausts a stack.
inline constexpr int kMaxDepth = 512;

struct DocumentCheck {
    bool ok = true;
    std::string reason;      // the library's reason, or ours
    std::size_t offset = 0;  // 0-based byte where the fault was found
};

// Whether `text` is exactly one JSON value with white space around it
// (RFC 8259): no comments, trailing commas, NaN, single quotes or unescaped
// control characters; escapes and surrogate pairs well formed; at most
// kMaxDepth levels; every number within a double's range.
DocumentCheck checkDocument(std::string_view text);
// checkDocument's depth limit alone, in one pass: '{' and '[' outside
// double-quoted strings (a backslash in one escaping the next character)
// counted as levels. For walks over text the library has not checked (the
// schema's), so they refuse what the readers refuse, as soon.
DocumentCheck checkDepth(std::string_view text);

enum class Shape { Number, Boolean, Null, String, Array, Object };
// A document's tokens, in the order one pass of the library meets them.
enum class Token { StartObject, EndObject, StartArray, EndArray, Key, String, Number, Literal };

// Receives the tokens of a walk, each with the 0-based offset just past it
// in the text walked and, for a name or a string, its decoded text (a
// number's exact text; empty otherwise), valid during the call; returning
// false ends the walk there.
class TokenSink {
public:
    virtual bool token(Token kind, std::size_t end, std::string_view text) = 0;

protected:
    ~TokenSink() = default;
};

// checkDocument's check of `text` made in the same single pass that hands
// each token to `sink`. When the sink ended the walk, `stopped` is set and
// the check says nothing of the rest of the text.
DocumentCheck walkDocument(std::string_view text, TokenSink &sink, bool &stopped);

// Whether `text`, exactly as it stands (nothing around it), is one valid
// JSON value of that shape.
bool isValueOf(std::string_view text, Shape shape);
// Whether `text` is a number by JSON's grammar.
bool isJsonNumber(std::string_view text);

// A JSON string (its quotes included) decoded into Latin-1; nothing when it
// is no single well-formed JSON string.
std::optional<std::string> decodeString(std::string_view quoted);
// The same into `out` (its room reused); false, and `out` unchanged, when
// `quoted` is no single well-formed JSON string.
bool decodeString(std::string_view quoted, std::string &out);

// A number by JSON's grammar (or NUMERIC's) as an exact Decimal, places
// beyond 30 rounded half away from zero. `tooLarge` tells a whole part of
// more than 31 digits from text that is no number.
std::optional<Decimal> numberOf(std::string_view text, bool &tooLarge);
// A whole number of at most 18 digits written as JSON writes one (an
// optional minus, no leading zero, no fraction or exponent); nothing for
// any other text.
std::optional<long long> plainWhole(std::string_view text);
// The double nearest to a number's text; nothing when it is no number or
// lies beyond a double's range.
std::optional<double> realOf(std::string_view text);
// The shortest text that reads back as `d` ("-0" for minus zero); "null"
// for NaN and the infinities, which JSON cannot hold.
std::string realText(double d);

// A file's bytes as text: a leading byte-order mark dropped; valid UTF-8
// turned into Latin-1 (characters beyond it as \u forms); anything else
// taken as Latin-1 bytes, as older files were written.
std::string textOfFile(std::string_view bytes);

} // namespace tevo::json
