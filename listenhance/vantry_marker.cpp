// The sort marker: the "Text Bar" titles (vantry_marker.h), and SetVisual
// and EraseVisual for the three styles.
//
// Invariant: the ">Header" character is put only into the list's header;
// the column model and every saved format are without it (markerField_
// names the queue field whose column carries it, 0 when none does).
#include "listenhance/vantry_marker.h"

#include "listenhance/vantry.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listformat.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

std::string_view direction(bool descending) { return descending ? "(Descending)" : "(Ascending)"; }

} // namespace

// The title `Orders by "" list` with the header `Name`, ascending, becomes `Orders by Name list
// (Ascending)`. Nothing here recognises a direction that is already in the title, so callers must
// pass the undecorated text, not what the window shows.
std::string textBarTitle(std::string_view title, std::string_view header, bool descending)
{
    const std::string_view t = CLIP(title);
    const std::string_view h = CLIP(header);
    if (t.empty())
        return std::string(h) + std::string(direction(descending));
    const std::size_t quote = t.find('"');
    if (quote == std::string_view::npos)
        return std::string(t) + " " + std::string(h) + " " + std::string(direction(descending));
    // Steps over the found quote and the character after it. When the quote is the last character,
    // that start lies one past the end, where substr would throw, so the rest is taken as empty.
    const std::string_view after = quote + 2 <= t.size() ? t.substr(quote + 2) : std::string_view{};
    return std::string(t.substr(0, quote)) + std::string(h) + std::string(CLIP(after)) + " " +
           std::string(direction(descending));
}

// Splits the undecorated title at the same place as textBarTitle, so `Orders by "" list` becomes
// `Orders by key sequence list`.
std::string textBarErased(std::string_view title)
{
    const std::string_view t = CLIP(title);
    if (t.empty())
        return "Key Sequence";
    const std::size_t quote = t.find('"');
    if (quote == std::string_view::npos)
        return std::string(t);
    const std::string_view after = quote + 2 <= t.size() ? t.substr(quote + 2) : std::string_view{};
    return std::string(t.substr(0, quote)) + "key sequence" + std::string(CLIP(after));
}

// The callback gets each column with its queue field and its 1-based position, and must return
// true only when it changed the column, since the format is written back only then. The result is
// false alike for a format that does not parse, for no change and for a failed write.
bool VantryRootClass::editListColumns(const std::function<bool(ListColumn &, int field, int position)> &edit)
{
    auto parsed = ListFormat::parse(listFormat());
    if (!parsed)
        return false;
    const std::vector<int> fields = parsed.value->queueFields();
    bool changed = false;
    // The call to edit stands before the || so that it runs for every column; with changed first,
    // short-circuiting would skip the columns after the first one edited.
    for (std::size_t i = 0; i < fields.size(); ++i)
        changed = edit(parsed.value->columns[i], fields[i], int(i + 1)) || changed;
    if (!changed)
        return false;
    const auto text = parsed.value->toString();
    return text && setListFormat(*text.value);
}

// Strips the token from a parsed copy, so the list itself keeps its marker. A format that cannot
// be parsed or rebuilt is returned as it was read.
std::string VantryRootClass::listFormatWithoutMarker() const
{
    const std::string format = listFormat();
    if (markerField_ == 0)
        return format;
    auto parsed = ListFormat::parse(format);
    if (!parsed)
        return format;
    const std::vector<int> fields = parsed.value->queueFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::optional<std::string> &h = parsed.value->columns[i].header;
        if (fields[i] == markerField_ && h && h->starts_with(markerToken_))
            h->erase(0, markerToken_.size());
    }
    const auto text = parsed.value->toString();
    return text ? *text.value : format;
}

void VantryRootClass::keepFormatInSlot()
{
    // The get comes first so that the buffer holds the slot's own record and put changes nothing
    // but its FORMAT.
    if (FORQ && slotKnown_ && FORQ->get(slot_)) {
        FORQ->buffer().FORMAT = listFormatWithoutMarker();
        FORQ->put();
    }
}

void VantryRootClass::reapplyMarker()
{
    if (markerField_ == 0 || Visual != ">Header")
        return;
    // The column is found by its queue field, not its position, so the marker follows a column
    // that has moved. A header that already starts with the token is skipped, which makes repeated
    // calls harmless.
    editListColumns([this](ListColumn &c, int field, int) {
        if (field != markerField_ || (c.header && c.header->starts_with(markerToken_)))
            return false;
        c.header = markerToken_ + c.header.value_or("");
        return true;
    });
}

void VantryRootClass::SetVisual()
{
    if (!W)
        return;
    const int seq = sequenceNbr();
    if (Visual == "Text Bar") {
        if (!SQ || SQ->position() == 0)
            return;
        const std::string title = RTitleText ? *RTitleText : std::string();
        W->setProp(0, Prop::Text, textBarTitle(title, SQ->buffer().HEADER.view(), SQ->buffer().ASCDESC == 1));
    } else if (Visual == "Underline") {
        if (seq != 0)
            editListColumns([seq](ListColumn &c, int, int position) {
                if (position != seq || c.underline)
                    return false;
                c.underline = true;
                return true;
            });
    } else if (Visual == ">Header") {
        // The flag works once: it must be 1 to get through and is cleared at once, so a second
        // call cannot put a second token before the header.
        if (seq == 0 || !RRestoreHeader || *RRestoreHeader != 1)
            return;
        *RRestoreHeader = 0;
        const std::string token = HdrToken;
        int shown = 0;
        editListColumns([&](ListColumn &c, int field, int position) {
            if (position != seq)
                return false;
            c.header = token + std::string(CLIP(c.header.value_or("")));
            shown = field;
            return true;
        });
        // The field and the token actually used are remembered together, because HdrToken may
        // differ by the time the marker is erased. If no column stands at seq, shown is still 0,
        // which means no marker.
        markerField_ = shown;
        markerToken_ = token;
    }
}

void VantryRootClass::EraseVisual()
{
    if (!W)
        return;
    const int seq = sequenceNbr();
    if (Visual == "Text Bar") {
        W->setProp(0, Prop::Text, textBarErased(RTitleText ? *RTitleText : std::string()));
    } else if (Visual == "Underline") {
        // Nothing remembers which column was underlined; it is the one sequenceNbr() gives now, so
        // the erasing has to come before a change of sort column.
        if (seq != 0)
            editListColumns([seq](ListColumn &c, int, int position) {
                if (position != seq || !c.underline)
                    return false;
                c.underline = false;
                return true;
            });
    } else if (Visual == ">Header") {
        // Uses the remembered field and token rather than seq, so the right header is restored
        // even after the sort order or the column order has changed.
        if (markerField_ != 0) {
            const int field = markerField_;
            const std::string token = markerToken_;
            editListColumns([&](ListColumn &c, int f, int) {
                if (f != field || !c.header || !c.header->starts_with(token))
                    return false;
                c.header = std::string(CLIP(c.header->substr(token.size())));
                return true;
            });
        }
        markerField_ = 0;
        markerToken_.clear();
        if (RRestoreHeader)
            *RRestoreHeader = 0;
    }
}

} // namespace tevo
