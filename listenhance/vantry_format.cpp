// The list's format string as the enhancement writes it from the column
// model (ReformatListbox) and reads it back (EquateColToQField), the format
// slots (CreateFormatQ, ChangeFormatString), and the browse's editors put
// in column order after a move (ReorganizePairs).
//
// Invariants: the list is only ever given a format the runtime's reader
// takes; after every read SQ has exactly one record per column of the
// format read, in its order.
#include "listenhance/vantry.h"

#include "framework/browse.h"
#include "framework/eipmanager.h"
#include "runtime/system/beep.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listformat.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// Takes the record by reference because a blank picture is replaced in it as well; ReformatListbox
// then stores the record with put, so SQ and the written format agree.
ListColumn columnOf(VantryGQ &e)
{
    ListColumn c;
    c.width = e.WIDTHDLU;
    // A letter that names no justification falls back to left, so a blank or odd record still
    // gives a column the format can express.
    c.justify = justifyFromLetter(e.FJUST.view().front()).value_or(Justify::Left);
    c.indent = e.FOFFSET;
    c.cellColours = e.COLORS != 0;
    // 0 means no icon and 2 a transparent one; every other value gives the plain icon.
    c.icon = e.ICONX == 0 ? ColumnIcon::None : e.ICONX == 2 ? ColumnIcon::Transparent : ColumnIcon::Plain;
    c.cellStyle = e.STYLESET != 0;
    c.cellTip = e.TIPSET != 0;
    c.fixed = e.FIXED != 0;
    c.underline = e.ULINE != 0;
    c.resizable = e.RESIZE != 0;
    c.rightBorder = e.BORDER != 0;
    // At most 25 characters of the header go into the format; the record keeps its full text.
    c.header = std::string(CLIP(e.HEADER.view().substr(0, 25)));
    c.headerJustify = justifyFromLetter(e.HJUST.view().front()).value_or(Justify::Left);
    c.headerIndent = e.HOFFSET;
    if (CLIP(e.PICTURE.view()).empty())
        e.PICTURE = "@S20";
    c.picture = std::string(CLIP(e.PICTURE.view()));
    c.field = e.QNOS;
    c.colours = {e.NFG, e.NBG, e.SFG, e.SBG};
    return c;
}

// An SQ record for a column whose field has no definition: what the list's
// own column says, never sortable.
VantryGQ recordOf(const ListColumn &c, int field)
{
    VantryGQ r{};
    r.QNOS = std::int16_t(field);
    r.WIDTHDLU = c.width;
    r.FJUST = std::string(1, char(c.justify));
    r.FOFFSET = c.indent;
    r.COLORS = c.cellColours;
    r.ICONX = c.icon == ColumnIcon::None ? 0 : c.icon == ColumnIcon::Transparent ? 2 : 1;
    r.STYLESET = c.cellStyle;
    r.TIPSET = c.cellTip;
    r.FIXED = c.fixed;
    r.ULINE = c.underline;
    r.RESIZE = c.resizable;
    r.BORDER = c.rightBorder;
    r.HEADER = c.header.value_or("");
    r.HJUST = std::string(1, char(c.headerJustify));
    r.HOFFSET = c.headerIndent;
    r.PICTURE = c.picture;
    r.NFG = c.colours.text;
    r.NBG = c.colours.background;
    r.SFG = c.colours.selectedText;
    r.SBG = c.colours.selectedBackground;
    // With 0 here ShowButtonDown does not show the pressed button and LeftButtonUp does not sort
    // on the column.
    r.SORTFIELD = 0;
    return r;
}

} // namespace

std::string VantryRootClass::listFormat() const
{
    return W ? std::string(CLIP(W->prop(LB, Prop::Format).text())) : std::string();
}

bool VantryRootClass::setListFormat(std::string_view format)
{
    return W && W->setProp(LB, Prop::Format, std::string(CLIP(format)));
}

// A hit also loads the record into SQ's buffer, which callers read right after. The test for n >=
// 1 comes before the cast, since a negative number would turn into a huge unsigned one.
bool VantryRootClass::sqAt(int n)
{
    return SQ && n >= 1 && std::size_t(n) <= SQ->records() && SQ->get(std::size_t(n));
}

// Finds a record by its SEQ rather than by its place in SQ, and fetches only a match, ready in the
// buffer.
bool VantryRootClass::sqWithSeq(int seq)
{
    if (!SQ)
        return false;
    for (std::size_t k = 1; k <= SQ->records(); ++k)
        if (static_cast<const VantryGQ *>(SQ->entry(k))->SEQ == seq)
            return SQ->get(k);
    return false;
}

void VantryRootClass::ReformatListbox()
{
    if (!SQ || !W)
        return;
    // The loop below moves SQ's position, so it is remembered here and restored at the end.
    const std::size_t kept = SQ->position();
    ListFormat format;
    for (std::size_t i = 1; SQ->get(i); ++i) {
        VantryGQ &e = SQ->buffer();
        ListColumn c = columnOf(e);
        // The direction token goes into the column handed to the list, not into the record's
        // HEADER; readColumn strips it again when headers are read back.
        if (markerField_ != 0 && e.QNOS == markerField_ && c.header)
            c.header = HdrToken + *c.header;
        format.columns.push_back(std::move(c));
        // SEQ and COL are renumbered to the record's place, so after a reorder sqWithSeq finds the
        // column at its new number.
        e.SEQ = e.COL = std::int16_t(i);
        SQ->put();
    }
    const ListFormatResult<std::string> text = format.toString();
    TargetScope to(*W);
    if (!text || !setListFormat(*text.value)) {
        // The list keeps the format it shows; the model follows it again.
        beep();
        readColumns(listFormat());
    } else {
        W->display(LB);
    }
    // The range is checked again because readColumns may have rebuilt SQ with fewer records.
    if (kept >= 1 && kept <= SQ->records())
        SQ->get(kept);
}

// Rebuilds SQ from a format text. SQ is emptied first; a text that does not parse is replaced by
// the list's current format, and if that fails too SQ stays empty.
void VantryRootClass::readColumns(std::string_view text)
{
    if (!SQ || !FQ)
        return;
    FreeMyQueue(*SQ);
    auto parsed = ListFormat::parse(CLIP(text));
    if (!parsed)
        parsed = ListFormat::parse(listFormat());
    if (!parsed)
        return;
    const std::vector<int> fields = parsed.value->queueFields();
    // The first FQ record with the same QNOS is copied whole, so for a defined field the width,
    // header and picture come from FQ and not from the text.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        VantryGQ r{};
        bool found = false;
        for (std::size_t k = 1; k <= FQ->records(); ++k) {
            const auto *f = static_cast<const VantryGQ *>(FQ->entry(k));
            if (f->QNOS == fields[i]) {
                r = *f;
                found = true;
                break;
            }
        }
        if (!found)
            r = recordOf(parsed.value->columns[i], fields[i]);
        r.DISPLAY = 1;
        // The record is not added yet, so its place is the present count plus one.
        r.SEQ = r.COL = std::int16_t(SQ->records() + 1);
        SQ->buffer() = r;
        SQ->add();
    }
}

void VantryRootClass::EquateColToQField()
{
    if (!FORQ)
        return;
    readColumns(slotKnown_ && FORQ->get(slot_) ? FORQ->buffer().FORMAT.str() : std::string());
}

// Keeps one slot per control: a second call for the same control returns without touching its
// stored format.
void VantryRootClass::CreateFormatQ(long control)
{
    if (!FORQ)
        return;
    for (std::size_t k = 1; k <= FORQ->records(); ++k)
        if (static_cast<const VantryFormatSlot *>(FORQ->entry(k))->CONTROL == control)
            return;
    FORQ->buffer() = VantryFormatSlot{};
    FORQ->buffer().CONTROL = std::int32_t(control);
    // "0" stands for a slot with no format yet; ChangeFormatString tests for it and leaves the
    // list as it is.
    FORQ->buffer().FORMAT = "0";
    FORQ->add(SortOrder{{0, false}});
    slot_ = 1;
    slotKnown_ = true;
}

// Slots count from 1, so 0 can mean that the control has none.
std::size_t VantryRootClass::slotOf(long control) const
{
    if (!FORQ)
        return 0;
    for (std::size_t k = 1; k <= FORQ->records(); ++k)
        if (static_cast<const VantryFormatSlot *>(FORQ->entry(k))->CONTROL == control)
            return k;
    return 0;
}

void VantryClass::ChangeFormatString(long control)
{
    if (!W || !FORQ || W->effectivelyHidden(LB))
        return;
    const std::size_t next = slotOf(control);
    if (next == 0)
        return;
    // Has to run while slot_ still names the slot being left, since the next line overwrites that
    // number.
    keepFormatInSlot();
    slot_ = next;
    slotKnown_ = true;
    FORQ->get(slot_);
    const std::string format = FORQ->buffer().FORMAT.str();
    if (format == "0")
        return;
    if (!setListFormat(format)) {
        beep();
        return;
    }
    // Reads the text through slot_, which is why slot_ is set before this call. SQ is rebuilt
    // first, and the marker is applied to the new columns.
    EquateColToQField();
    reapplyMarker();
}

void VantryRootClass::ReorganizePairs()
{
    if (ListType != 1 || !BC)
        return;
    if (FORQ && slotKnown_ && FORQ->get(slot_))
        FORQ->buffer().FORMAT = listFormatWithoutMarker();
    // The columns were moved in the list itself, so its own format gives the new order.
    readColumns(listFormat());
    EIPManager *eip = BC->EditInPlace();
    if (!eip)
        return;
    // The loop below asks Parked for each editor, so parking comes before the first one is added
    // again.
    eip->ParkColumns();
    for (std::size_t i = 1; i <= SQ->records(); ++i) {
        const auto *e = static_cast<const VantryGQ *>(SQ->entry(i));
        // EC comes with the copied FQ record; a column built by recordOf has none and gets no
        // editor. The editor's new column number is its record's place in SQ.
        if (e->EC)
            BC->AddEditControl(e->EC, int(i), eip->Parked(e->EC));
    }
}

} // namespace tevo
