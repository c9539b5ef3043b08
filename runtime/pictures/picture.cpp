// Picture: reading a picture's kind letter and handing its body to the
// parser of that kind, then dispatching format and deformat to the kind's
// fields; FORMAT and DEFORMAT; the process-wide picture settings; the small
// reading helpers the kind parsers share.
//
// Invariant: a Picture always holds fields its kind can format with; a
// picture that cannot be read never becomes a Picture.
#include "runtime/pictures/picture.h"

#include <type_traits>

#include "runtime/pictures/picture_fields.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

using Fields = decltype(Picture::Spec::fields);

// `parse` gets the text after the kind letter and returns the fields already wrapped in the
// variant, so one pointer type serves every kind.
struct KindEntry {
    char letter;
    PictureKind kind;
    Fields (*parse)(std::string_view body);
};

// The kind parsers return different spec types, and a table needs a single signature; the
// conversion to `Fields` happens in this return.
template <auto parse>
Fields parseAs(std::string_view body)
{
    return parse(body);
}
// Binds the `keyIn` flag so that both mask kinds fit the one-argument form `parseAs` calls.
MaskSpec parsePattern(std::string_view body) { return parseMaskSpec(body, false); }
MaskSpec parseKeyIn(std::string_view body) { return parseMaskSpec(body, true); }

// Letters must be upper case here, since `parseSpec` raises the picture's letter before comparing.
const KindEntry kinds[] = {
    {'N', PictureKind::Numeric, parseAs<parseNumberSpec>},
    {'E', PictureKind::Scientific, parseAs<parseScientificSpec>},
    {'D', PictureKind::Date, parseAs<parseDateSpec>},
    {'T', PictureKind::Time, parseAs<parseTimeSpec>},
    {'S', PictureKind::String, parseAs<parseTextSpec>},
    {'P', PictureKind::Pattern, parseAs<parsePattern>},
    {'K', PictureKind::KeyIn, parseAs<parseKeyIn>},
};

// The picture without blanks around it and without its '@'.
std::string_view withoutAt(std::string_view text)
{
    // Trimming comes first, or a leading blank would hide the '@'.
    std::string_view s = trimBoth(text);
    if (!s.empty() && s.front() == '@')
        s.remove_prefix(1);
    return s;
}

// " @n8.2 " gives letter 'N' and body "8.2". Only the kind letter is raised; the body keeps its
// case, so each parser handles its own letters.
Picture::Spec parseSpec(std::string_view text)
{
    const std::string_view s = withoutAt(text);
    if (s.empty())
        throw PictureError("no picture kind");
    const char letter = upperChar(s.front());
    for (const KindEntry &k : kinds)
        if (k.letter == letter)
            return Picture::Spec{k.kind, k.parse(s.substr(1))};
    throw PictureError(std::string("unknown picture kind '") + s.front() + "'");
}

} // namespace

// `text_` keeps the picture as given, blanks and '@' included, and is set before the body runs, so
// the handler can quote it. The parsed fields are const, and copies of a Picture share them.
Picture::Picture(std::string_view text) : text_(text)
{
    try {
        spec_ = std::make_shared<const Spec>(parseSpec(text));
    } catch (const PictureError &e) {
        throw PictureError("bad picture \"" + text_ + "\": " + e.what());
    }
}

std::optional<Picture> Picture::tryParse(std::string_view text)
{
    // Only a PictureError becomes nullopt; any other exception still reaches the caller.
    try {
        return Picture(text);
    } catch (const PictureError &) {
        return std::nullopt;
    }
}

PictureKind Picture::kind() const { return spec_->kind; }

const std::string &Picture::text() const { return text_; }

int Picture::width() const
{
    return std::visit([](const auto &f) { return widthOf(f); }, spec_->fields);
}

std::string Picture::form() const
{
    // `if constexpr` keeps `f.mask` from being compiled for specs that lack it, and the explicit
    // return type lets the branches differ.
    return std::visit(
        [](const auto &f) -> std::string {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, DateSpec> || std::is_same_v<F, TimeSpec>)
                return formOf(f);
            else if constexpr (std::is_same_v<F, MaskSpec>)
                return f.mask;
            else
                return {};
        },
        spec_->fields);
}

std::string Picture::format(const Value &v) const
{
    return std::visit([&v](const auto &f) { return formatValue(f, v); }, spec_->fields);
}

std::optional<Value> Picture::deformat(std::string_view text) const
{
    return std::visit([text](const auto &f) { return deformatText(f, text); }, spec_->fields);
}

std::string Picture::refusal(std::string_view text) const
{
    const auto *date = std::get_if<DateSpec>(&spec_->fields);
    return date ? calendarRefusal(*date, text) : std::string();
}

std::string FORMAT(const Value &v, std::string_view picture)
{
    return Picture(picture).format(v);
}

Value DEFORMAT(std::string_view text, std::string_view picture)
{
    // A bad picture throws before the fallback is reached. "abc" under "@N8" comes back as text,
    // while blank text there gives 0.
    std::optional<Value> v = Picture(picture).deformat(text);
    return v ? std::move(*v) : Value(text);
}

PictureSettings &pictureSettings()
{
    static PictureSettings settings;
    return settings;
}

int takeCount(std::string_view &s, int lo, int hi, const char *what)
{
    std::size_t n = 0;
    long value = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
        // "99999" with `hi` 255 stops growing at 999, yet all five digits are counted, so a long
        // run ends in the range error and cannot overflow.
        if (value <= hi)                    // stop growing once out of range
            value = value * 10 + (s[n] - '0');
        ++n;
    }
    if (n == 0)
        throw PictureError(std::string("missing ") + what);
    if (value < lo || value > hi)
        throw PictureError(std::string(what) + " must be " + std::to_string(lo) + " to "
                           + std::to_string(hi));
    // `s` advances only on success; a throw leaves it as it was.
    s.remove_prefix(n);
    return static_cast<int>(value);
}

// A false result leaves `s` untouched, so callers can test for an optional letter.
bool takeLetter(std::string_view &s, char letter)
{
    if (s.empty() || upperChar(s.front()) != upperChar(letter))
        return false;
    s.remove_prefix(1);
    return true;
}

void expectEnd(std::string_view s)
{
    if (!s.empty())
        throw PictureError("unexpected \"" + std::string(s) + "\"");
}

// "17b" gives style 17 with `blankZero` set; anything after the 'b' throws.
StyledSpec parseStyledSpec(std::string_view s, int maxStyle, const char *what)
{
    StyledSpec p;
    p.style = takeCount(s, 1, maxStyle, what);
    p.blankZero = takeLetter(s, 'b');
    expectEnd(s);
    return p;
}

// "@D2" with letter 'D' gives 2; another kind, or a style above `maxStyle`, gives `fallback`. A
// trailing 'b' is accepted but dropped, as only the style is returned.
int settingStyle(std::string_view picture, char letter, int maxStyle, int fallback)
{
    std::string_view s = withoutAt(picture);
    if (!takeLetter(s, letter))
        return fallback;
    try {
        return parseStyledSpec(s, maxStyle, "style").style;
    } catch (const PictureError &) {
        return fallback;
    }
}

} // namespace tevo
