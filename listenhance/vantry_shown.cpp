// The list's shown columns as the list tools read them (vantry_shown.h).
#include "listenhance/vantry_shown.h"

#include "listenhance/vantry.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

std::string VantryShownColumn::format(const Value &v) const { return picture ? picture->format(v) : v.text(); }

// Reads the buffer at the moment of the call, so the result follows whichever row the list queue
// holds then. Blanks are trimmed only here; format() keeps those the picture adds.
std::string VantryShownColumn::value() const
{
    if (!field.valid())
        return {};
    const std::string text = picture ? picture->format(field.get()) : field.text();
    return std::string(trimBoth(text));
}

// The fields refer into BQ's buffer, so the columns are built once and value() is called per row,
// while that queue still exists.
std::vector<VantryShownColumn> vantryShownColumns(const VantryClass &v)
{
    std::vector<VantryShownColumn> out;
    if (!v.SQ || !v.BQ)
        return out;
    for (std::size_t k = 1; k <= v.SQ->records(); ++k) {
        const auto &c = *static_cast<const VantryGQ *>(v.SQ->entry(k));
        VantryShownColumn e{std::string(CLIP(c.HEADER.str())), c.HJUST.str(), c.FJUST.str(), {}, {}};
        // QNOS counts from 1 but fieldAt from 0: QNOS 3 takes index 2. Zero or a number past the
        // layout leaves the field unset, and value() then gives empty text.
        if (c.QNOS >= 1 && c.QNOS <= v.BQ->layout().count())
            e.field = fieldAt(v.BQ->layout(), v.BQ->buffer(), c.QNOS - 1);
        if (const std::string picture(CLIP(c.PICTURE.str())); !picture.empty())
            e.picture = Picture::tryParse(picture);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace tevo
