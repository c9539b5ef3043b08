// Column operations: moving a column one place, hiding it, going back to
// the design, fitting every column to its widest content, and a column's
// justification applied to the list.
//
// Invariants: a move swaps two columns by position (so a field shown in two
// columns moves right) and is refused with the beep at either end or left
// of LHCol4Moving; an operation on a column outside the list changes
// nothing; the last column is never hidden; a measured width is kept within
// the byte MAXWIDTH holds (255 at most, never wrapped).
#include <algorithm>

#include "listenhance/vantry.h"
#include "runtime/dialogs/cursor.h"
#include "runtime/pictures/picture.h"
#include "runtime/system/beep.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

const int kSeqField = vantryGQLayout().find("SEQ");

} // namespace

// Swaps the columns at `from` and `to` (neighbours) in SQ.
void VantryRootClass::swapColumns(int from, int to)
{
    SQ->get(std::size_t(from));
    SQ->buffer().SEQ = std::int16_t(to);
    SQ->put();
    SQ->get(std::size_t(to));
    SQ->buffer().SEQ = std::int16_t(from);
    SQ->put();
    setSequenceNbr(std::uint8_t(to));
    SQ->sort(kSeqField);
    SQ->get(std::size_t(to));
    if (W)
        W->setPendingKey(0);
}

void VantryRootClass::MoveColLeft()
{
    if (!sqAt(CurrentCol))
        return;
    if (CurrentCol == 1 || CurrentCol <= LHCol4Moving) {
        beep();
        return;
    }
    swapColumns(CurrentCol, CurrentCol - 1);
}

void VantryRootClass::MoveColRight()
{
    if (!sqAt(CurrentCol))
        return;
    if (std::size_t(CurrentCol) == SQ->records() || CurrentCol < LHCol4Moving) {
        beep();
        return;
    }
    swapColumns(CurrentCol, CurrentCol + 1);
}

void VantryRootClass::HideColumn()
{
    if (!SQ || !W)
        return;
    if (SQ->records() > 1 && sqAt(W->list(LB)->lastPress().column)) {
        const VantryGQ shown = SQ->buffer();
        for (std::size_t k = 1; FQ->get(k); ++k)
            if (FQ->buffer().QNOS == shown.QNOS) {
                // The field keeps the column's last settings; its place among
                // the definitions stays its own.
                VantryGQ kept = shown;
                kept.SEQ = FQ->buffer().SEQ;
                kept.COL = FQ->buffer().COL;
                FQ->buffer() = kept;
                FQ->put();
                break;
            }
        SQ->get(std::size_t(W->list(LB)->lastPress().column));
        SQ->remove();
        ReformatListbox();
        GetColumnInfo();
    }
    W->setPendingKey(0);
}

void VantryRootClass::ResetToDefault()
{
    if (!W || !SQ || !FQ)
        return;
    {
        TargetScope to(*W);
        markerField_ = 0;
        setListFormat(DEF.OrigFormatString);
        if (DEF.AllowBBResize != 0 && DEF.Height != 0) {
            W->setProp(LB, Prop::Xpos, DEF.XPos);
            W->setProp(LB, Prop::Ypos, DEF.YPos);
            W->setProp(LB, Prop::Height, DEF.Height);
            W->setProp(LB, Prop::Width, DEF.Width);
        }
        W->setProp(LB, Prop::LineHeight, int(DEF.LineHeight));
        W->setProp(LB, Prop::FontName, DEF.Font);
        W->setProp(LB, Prop::FontSize, int(DEF.Point));
        W->setProp(LB, Prop::FontColor, DEF.Color);
        W->setProp(LB, Prop::FontStyle, DEF.Style);
    }
    const std::string orig = PARS.OrigFormatString;
    const std::uint8_t allow = PARS.AllowBBResize;
    PARS = DEF;
    PARS.OrigFormatString = orig;
    PARS.AllowBBResize = allow;
    const int current = SQ->position() != 0 ? SQ->buffer().QNOS : 0;
    FreeMyQueue(*SQ);
    for (std::size_t k = 1; FQ->get(k); ++k) {
        if (FQ->buffer().CONTROLFIELD) {
            VantryGQ shown = FQ->buffer();
            shown.DISPLAY = 1;
            shown.SEQ = shown.COL = std::int16_t(SQ->records() + 1);
            SQ->buffer() = shown;
            SQ->add();
        }
        FQ->buffer().ICON = FQ->buffer().CONTROLFIELD ? 1 : 0;
        FQ->put();
    }
    if (RRestoreHeader)
        *RRestoreHeader = 1;
    GetColumnInfo();
    if (!sqAt(current))
        sqAt(1);
    W->setPendingKey(0);
}

void VantryRootClass::AdjustAllColumns()
{
    if (!W || !SQ)
        return;
    WaitCursor wait;
    GetNewColumnWidths();
    for (std::size_t i = 1; i <= SQ->records(); ++i) {
        long width = static_cast<const VantryGQ *>(SQ->entry(i))->MAXWIDTH;
        FineTuneWidth(std::uint8_t(i), width);
        W->setProp(LB, Prop::ColumnWidth, width, int(i));
    }
    W->setPendingKey(0);
}

void VantryRootClass::GetNewColumnWidths()
{
    WaitCursor wait;
    for (std::size_t i = 1; SQ->get(i); ++i) {
        const std::string picture = std::string(CLIP(W->prop(LB, Prop::ColumnPicture, int(i)).text())).substr(0, 19);
        const long widest = GetWidestString(SQ->buffer().QNOS, picture);
        SQ->get(i);
        SQ->buffer().MAXWIDTH = std::uint8_t(std::clamp<long>(widest, 0, 255));
        SQ->put();
    }
}

// The list's typeface, size and style (not its colour), the window's where
// the list has none of its own.
Font VantryRootClass::listFont() const
{
    Font f;
    f.face = std::string(CLIP(W->prop(LB, Prop::FontName).text()));
    f.size = int(W->prop(LB, Prop::FontSize).number().toInt64());
    f.style = int(W->prop(LB, Prop::FontStyle).number().toInt64());
    return resolveFont(f, windowFont(*W));
}

long VantryRootClass::GetWidestString(std::int16_t field, const std::string &picture)
{
    if (!W || !BQ)
        return 0;
    const Font font = listFont();
    const TextMeasurer &m = windowView().measurer();
    long widest = 0;
    if (IncludeHeader == 1 && SQ && SQ->position() != 0)
        widest = textWidthDlu(CLIP(W->prop(LB, Prop::ColumnHeader, int(SQ->position())).text()), m, font);
    const std::string clipped(CLIP(picture));
    std::optional<Picture> shown;
    try {
        if (!clipped.empty())
            shown.emplace(clipped);
    } catch (const PictureError &) {
    }
    if (field < 1 || field > BQ->layout().count())
        return widest;
    for (std::size_t k = 1; k <= BQ->records(); ++k) {
        const FieldRef value = fieldAt(BQ->layout(), const_cast<void *>(BQ->entry(k)), field - 1);
        const std::string text = shown ? shown->format(value.get()) : value.text();
        widest = std::max<long>(widest, textWidthDlu(trimBoth(text), m, font));
    }
    return widest;
}

void VantryRootClass::FineTuneWidth(std::uint8_t column, long &width)
{
    const std::string justify(CLIP(W->prop(LB, Prop::ColumnJustify, column).text()));
    if (justify == "L" || justify == "R")
        width += long(W->prop(LB, Prop::ColumnIndent, column).number().toInt64());
    else if (justify == "D")
        width += 1;
    if (W->prop(LB, Prop::ColumnIcon, column).truth())
        width += 11;
    width += 1;
}

long VantryClass::GetHeaderWidth()
{
    if (!W || !SQ || SQ->position() == 0)
        return 0;
    return textWidthDlu(SQ->buffer().HEADER.str(), windowView().measurer(), listFont());
}

// The current column's justification and indent into the list; a blank
// letter is the left one (a column always has one).
void VantryRootClass::applyJustification(Prop justify, Prop indent, std::string_view letter, std::uint8_t offset)
{
    if (!W || !SQ || SQ->position() == 0)
        return;
    const int column = SQ->buffer().SEQ;
    W->setProp(LB, justify, CLIP(letter).empty() ? std::string("L") : std::string(CLIP(letter)), column);
    W->setProp(LB, indent, int(offset), column);
}

void VantryClass::NewColumnHJ()
{
    if (SQ && SQ->position() != 0)
        applyJustification(Prop::ColumnHeaderJustify, Prop::ColumnHeaderIndent, SQ->buffer().HJUST.view(),
                           SQ->buffer().HOFFSET);
}

void VantryClass::NewColumnFJ()
{
    if (SQ && SQ->position() != 0)
        applyJustification(Prop::ColumnJustify, Prop::ColumnIndent, SQ->buffer().FJUST.view(), SQ->buffer().FOFFSET);
}

} // namespace tevo
