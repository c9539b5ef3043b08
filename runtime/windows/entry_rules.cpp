// The rules of typed text: limits, what shows, readings and their messages.
#include "runtime/windows/entry_rules.h"

#include <algorithm>

#include "runtime/pictures/picture.h"
#include "runtime/values/decimal.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// What a picture of each kind takes, followed by how it is written.
struct Takes {
    PictureKind kind;
    std::string_view words;
};
// The first row must stay a number's: readEntry also uses its words for a number field that has no
// picture.
constexpr Takes kTakes[] = {
    {PictureKind::Numeric, "Enter a number"},
    {PictureKind::Scientific, "Enter a number"},
    {PictureKind::Date, "Enter a date as "},
    {PictureKind::Time, "Enter a time as "},
    {PictureKind::Pattern, "Enter it as "},
    {PictureKind::KeyIn, "Enter it as "},
};

// A blank picture and one that does not parse both come back empty, so callers treat either as no
// picture at all.
std::optional<Picture> pictureOf(const Control &c)
{
    return CLIP(c.picture).empty() ? std::nullopt : Picture::tryParse(c.picture);
}

bool isNumberKind(PictureKind k) { return k == PictureKind::Numeric || k == PictureKind::Scientific; }

// The characters a text field holds.
int room(const FieldDesc &d) { return d.type == FieldType::CString ? int(d.size) - 1 : int(d.size); }

} // namespace

bool takesTypedText(ControlType t)
{
    return t == ControlType::Entry || t == ControlType::Text || t == ControlType::Combo;
}

int entryLimit(const Control &c)
{
    if (!takesTypedText(c.type))
        return 0;
    const std::optional<Picture> p = pictureOf(c);
    int limit = p ? p->width() : 0;
    // The smaller of the two wins: a picture 20 wide over a CString of size 16 gives min(20, 15) =
    // 15. A limit of 0 means there was no picture width to compare, so the field's room stands
    // alone.
    if (c.field.valid() && isStringType(c.field.desc->type))
        limit = limit > 0 ? std::min(limit, room(*c.field.desc)) : room(*c.field.desc);
    return std::max(limit, 0);
}

bool showsNumber(const Control &c)
{
    const std::optional<Picture> p = pictureOf(c);
    return p && isNumberKind(p->kind());
}

std::string entryShows(const Control &c, std::string formatted)
{
    if (!takesTypedText(c.type))
        return formatted;
    // Trailing blanks go first, so a value of blanks is already empty when the leading ones are
    // looked for.
    formatted.resize(CLIP(formatted).size());
    if (showsNumber(c))
        formatted.erase(0, formatted.find_first_not_of(' '));
    return formatted;
}

EntryReading readEntry(const Control &c, std::string_view text)
{
    // Only trailing blanks are left out of the length; leading ones count against the limit.
    if (const int limit = entryLimit(c); limit > 0 && int(CLIP(text).size()) > limit)
        return {std::nullopt, tooLongMessage(limit)};
    const std::optional<Picture> p = pictureOf(c);
    if (!p) {
        // Without a picture a number field would read letters as 0.
        if (takesTypedText(c.type) && c.field.valid() && isNumericType(c.field.desc->type)
            && !CLIP(text).empty() && !NUMERIC(text))
            return {std::nullopt, std::string(kTakes[0].words)};
        // Without a picture the text is kept as typed, trailing blanks included.
        return {Value(std::string(text)), {}};
    }
    // The picture's own reading comes first; its specific refusal is asked for only when that
    // fails, and the general words of kTakes only when the refusal is empty.
    if (std::optional<Value> v = p->deformat(text))
        return {std::move(v), {}};
    if (std::string why = p->refusal(text); !why.empty())
        return {std::nullopt, std::move(why)};
    for (const Takes &t : kTakes)
        if (t.kind == p->kind())
            return {std::nullopt, std::string(t.words) + p->form()};
    return {std::nullopt, "Enter a value its picture shows"};
}

std::string tooLongMessage(int limit)
{
    return "Enter at most " + std::to_string(limit) + (limit == 1 ? " character" : " characters");
}

std::string unfitMessage(const FieldDesc &d)
{
    // Whole-number types answer with their range. A decimal answers with its digits less its
    // places, so 9 digits with 2 places allow 7 before the point.
    if (const auto range = wholeNumberRange(d.type))
        return "Enter a number from " + std::to_string(range->first) + " to " + std::to_string(range->second);
    if (d.type == FieldType::Decimal)
        return "Enter a number of at most " + std::to_string(decimalFieldDigits(int(d.size)) - d.places)
               + " digits before the point";
    return "Enter a shorter value";
}

} // namespace tevo
