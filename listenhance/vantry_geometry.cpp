// The header row as a row of buttons: the column geometry kept in SQ in
// pixels (GetColumnInfo, CalcColumnWidths, AdjustForHScroll), the pressed
// cell and the dragged header (SetupButton, ShowButtonDown, MouseMoved,
// MouseOffButton), and what a press, release or double click does.
//
// Invariants: no control is given a negative size; a header read from the
// list never brings the ">Header" marker into SQ; a press, drag or release
// on a column outside the list's columns changes nothing; a drag moves a
// column by one place at most.
#include <algorithm>

#include "framework/popup.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry.h"
#include "listenhance/vantry_pixels.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/window.h"

namespace tevo {

// Creates the two helper controls once: a repeated call returns while HeaderButton still exists in
// the window, and creates them again when it does not.
void VantryRootClass::SetupButton()
{
    if (!W || (HeaderButton != 0 && W->control(HeaderButton)))
        return;
    TargetScope to(*W);
    HeaderButton = W->create(0, ControlType::Region);
    W->setProp(HeaderButton, Prop::Bevel, -1);
    HeaderMask = W->create(0, ControlType::String);
    W->setProp(HeaderMask, Prop::FontColor, 0x808080);
    // Both controls wait at one pixel in size until ShowButtonDown places them over a header.
    VantryPixels px(*W);
    for (int feq : {HeaderButton, HeaderMask})
        for (Prop p : {Prop::Xpos, Prop::Ypos, Prop::Width, Prop::Height})
            W->setProp(feq, p, 1);
}

// Fills a record from the list's column n. QNOS must already be set, because it decides whether
// the header carries the marker.
void VantryRootClass::readColumn(VantryGQ &r, int n)
{
    const auto text = [&](Prop p) { return std::string(CLIP(W->prop(LB, p, n).text())); };
    const auto number = [&](Prop p) { return W->prop(LB, p, n).number().toInt64(); };
    r.PICTURE = text(Prop::ColumnPicture);
    std::string header = text(Prop::ColumnHeader);
    // Only the marked field's header is shortened, so another column whose own title begins with
    // the same character keeps it. With the token ">" the marked ">Name" is stored as "Name".
    if (markerField_ != 0 && r.QNOS == markerField_ && header.starts_with(markerToken_))
        header.erase(0, markerToken_.size());
    r.HEADER = header;
    r.WIDTHDLU = std::int16_t(number(Prop::ColumnWidth));
    r.FIXED = std::uint8_t(number(Prop::ColumnFixed));
    r.BORDER = std::uint8_t(number(Prop::ColumnRightBorder));
    r.RESIZE = std::uint8_t(number(Prop::ColumnResizable));
    r.ULINE = std::uint8_t(number(Prop::ColumnUnderline));
    r.FJUST = text(Prop::ColumnJustify);
    r.FOFFSET = std::uint8_t(number(Prop::ColumnIndent));
    r.HJUST = text(Prop::ColumnHeaderJustify);
    r.HOFFSET = std::uint8_t(number(Prop::ColumnHeaderIndent));
    r.NFG = std::int32_t(number(Prop::ColumnTextColor));
    r.NBG = std::int32_t(number(Prop::ColumnBackColor));
    r.SFG = std::int32_t(number(Prop::ColumnSelTextColor));
    r.SBG = std::int32_t(number(Prop::ColumnSelBackColor));
}

void VantryRootClass::GetColumnInfo() { columnInfo(false); }
void VantryRootClass::GetColumnInfo(std::uint8_t) { columnInfo(true); }

// The flag picks which way the sort column is matched. When it is set, QNos is cleared and taken
// from the record whose SEQ is the current sequence number; otherwise QNos stays, and
// CalcColumnWidths sets the sequence number from it.
void VantryRootClass::columnInfo(bool keepSortColumn)
{
    if (!W || !SQ || !W->list(LB))
        return;
    if (keepSortColumn)
        QNos = 0;
    const std::size_t kept = SQ->position();
    for (std::size_t k = 1; SQ->get(k); ++k) {
        VantryGQ &r = SQ->buffer();
        if (r.COL == 0)
            continue;
        if (keepSortColumn && r.SEQ == sequenceNbr())
            QNos = std::uint8_t(r.QNOS);
        // Called before the pixel scope below opens, so WIDTHDLU is read in the window's own units
        // and only WIDTHPIX in pixels.
        readColumn(r, r.SEQ);
        {
            VantryPixels px(*W);
            r.WIDTHPIX = std::int16_t(px.number(LB, Prop::ColumnWidth, r.SEQ));
        }
        SQ->put();
    }
    {
        VantryPixels px(*W);
        // Columns scrolled out must get width 0 before CalcColumnWidths runs, or they would use up
        // room and push the visible ones to the right.
        if (W->prop(LB, Prop::HScroll).truth()) {
            HPos = std::int16_t(px.number(LB, Prop::HScrollPos) - 1);
            if (HPos != 0)
                AdjustForHScroll();
        }
        CalcColumnWidths();
    }
    if (kept >= 1)
        SQ->get(kept);
}

// Gives width 0 to the columns scrolled out on the left. Fixed columns at the start do not scroll
// and are passed over: at scroll position 3, HPos is 2, and with one leading fixed column records
// 2 and 3 get width 0.
void VantryRootClass::AdjustForHScroll()
{
    HPos = std::int16_t(W->prop(LB, Prop::HScrollPos).number().toInt64() - 1);
    if (HPos <= 0)
        return;
    int first = 1;
    for (const int columns = int(SQ->records()); first <= columns; ++first)
        if (!W->prop(LB, Prop::ColumnFixed, first).truth())
            break;
    int left = HPos;
    for (std::size_t k = std::size_t(first); left > 0 && SQ->get(k); ++k) {
        if (SQ->buffer().COL == 0)
            continue;
        SQ->buffer().WIDTHPIX = 0;
        SQ->put();
        --left;
    }
}

// Lays the columns out from left to right, cutting each to the room left. In a list 200 wide at x
// 10 without a scroll bar, widths 80 (border 1), 100 and 60 become 80, 100 and 19, at x 10, 91 and
// 191.
void VantryRootClass::CalcColumnWidths()
{
    VantryPixels px(*W);
    int room = px.number(LB, Prop::Width);
    if (W->prop(LB, Prop::VScroll).truth())
        room -= px.number(LB, Prop::VScrollWidth);
    int x = px.number(LB, Prop::Xpos);
    std::size_t last = 0;
    for (std::size_t k = 1; SQ->get(k); ++k) {
        VantryGQ &r = SQ->buffer();
        if (r.COL == 0)
            continue;
        if (QNos != 0 && QNos == r.QNOS)
            setSequenceNbr(std::uint8_t(r.SEQ));
        // A right border can take the room to -1: a width of 50 with border 1 in a room of 50 does
        // so. Later columns then hold -1 here, which the tests for a positive width skip and
        // ShowButtonDown raises to 0.
        if (r.WIDTHPIX > room)
            r.WIDTHPIX = std::int16_t(room);
        if (r.WIDTHPIX > 0)
            room -= r.WIDTHPIX + r.BORDER;
        r.XPOSPIX = std::int16_t(x);
        if (r.WIDTHPIX > 0)
            x += r.WIDTHPIX + r.BORDER;
        SQ->put();
        last = k;
    }
    // The last column takes the space left over. In a width of 200, columns of 80 with border 1
    // and 60 leave 59, so the last becomes 119.
    if (room > 0 && last != 0 && SQ->get(last)) {
        SQ->buffer().WIDTHPIX = std::int16_t(SQ->buffer().WIDTHPIX + room);
        SQ->put();
    }
}

// Loads the column's record into SQ's buffer as a side effect; a number outside the columns gives
// 0.
std::int16_t VantryRootClass::XlateCol2Q(std::int16_t column)
{
    return sqAt(column) ? SQ->buffer().QNOS : std::int16_t(0);
}

void VantryRootClass::LeftButtonDown()
{
    LeftBtnDown = 1;
    const ListPress press = W->list(LB)->lastPress();
    // Row 0 is the header. Zone 1 is the place where LeftButton2 fits a column's width, so a press
    // there starts no button.
    if (press.zone != 1 && press.column > 0 && press.row == 0) {
        CurrentCol = press.column;
        ShowButtonDown(std::uint8_t(press.column));
    }
}

// Reads the geometry again first, since the columns may have been resized or scrolled since the
// last press. The record fetched here stays in SQ's buffer for MouseMoved.
void VantryRootClass::ShowButtonDown(std::uint8_t column)
{
    GetColumnInfo();
    if (!sqWithSeq(column))
        return;
    const VantryGQ &r = SQ->buffer();
    {
        VantryPixels px(*W);
        const int listX = px.number(LB, Prop::Xpos);
        const int listY = px.number(LB, Prop::Ypos);
        const int header = px.number(LB, Prop::HeaderHeight);
        ButtonWidth = r.WIDTHPIX;
        // Kept relative to the list's left edge, with that edge in Offset, while the controls take
        // window positions. List x 10 and column x 91 give ButtonXPos 81 and a button at 92.
        ButtonXPos = std::int16_t(r.XPOSPIX - listX);
        Offset = std::int16_t(listX);
        ButtonHeight = std::int16_t(header);
        for (int feq : {int(HeaderButton), int(HeaderMask)}) {
            W->setProp(feq, Prop::Xpos, r.XPOSPIX + 1);
            W->setProp(feq, Prop::Ypos, listY + 1);
            W->setProp(feq, Prop::Width, std::max(r.WIDTHPIX - 1, 0));
            W->setProp(feq, Prop::Height, std::max(header - 1, 0));
        }
        W->setProp(HeaderMask, Prop::Text, r.HEADER.str());
    }
    // The button shows only on a sortable column, but HdrButtonDown is set for any, so that
    // LeftButtonUp can tell the user a column cannot be ordered.
    if (r.SORTFIELD != 0)
        W->unhide(HeaderButton);
    HdrButtonDown = 1;
}

void VantryRootClass::MouseOffButton()
{
    if (HdrButtonDown != 1)
        return;
    HdrButtonDown = 0;
    W->hide(HeaderButton);
}

void VantryRootClass::MouseMoved()
{
    {
        VantryPixels px(*W);
        if (SQ && SQ->position() != 0)
            W->setProp(HeaderMask, Prop::Text, SQ->buffer().HEADER.str());
        // Keeps the pointer at the spot where the header was grabbed. With Offset 10, ButtonXPos
        // 81, a press at 100 and the pointer at 130, the mask goes to 10 + 130 - 19 = 121, which
        // is 30 right of the column's x of 91.
        W->setProp(HeaderMask, Prop::Xpos, Offset + CurrentXPos - (InitXPos - ButtonXPos));
    }
    // Clears HdrButtonDown, so a press that turned into a drag no longer counts as a click that
    // sorts.
    MouseOffButton();
}

// Decides what the release means, in this order: the end of a drag when the mask is visible, a
// press that was not on a header button, or a click on a header.
void VantryRootClass::LeftButtonUp(long tell)
{
    const ListModel &list = *W->list(LB);
    const ListPress press = list.lastPress();
    const bool moving = (mask() & kVantryMoveColumns) != 0;
    if (HeaderMask != 0 && !W->prop(HeaderMask, Prop::Hide).truth()) {
        W->hide(HeaderMask);
        // Posts at most one move, however far the header was dragged. With ButtonXPos 81 and width
        // 60, a release from 81 to 141 moves nothing.
        if (CurrentXPos < ButtonXPos && moving)
            W->post(vantry_event::MoveLeft);
        else if (CurrentXPos > ButtonXPos + ButtonWidth && moving)
            W->post(vantry_event::MoveRight);
    } else if (press.zone == 1 || list.lastMove().zone == 6 || press.row > 0) {
        GetColumnInfo();
        W->hide(HeaderButton);
    } else if (HdrButtonDown == 1) {
        W->hide(HeaderButton);
        CurrentCol = press.column;
        // The lookup also leaves the column's record in SQ's buffer, from which the message below
        // takes its texts.
        if (sqWithSeq(press.column) && SQ->buffer().SORTFIELD != 0) {
            ShowNewSort();
            W->post(vantry_event::SortChanged);
        } else if (tell == 1 && SQ->position() != 0) {
            MESSAGE("Data cannot be ordered on column: " + SQ->buffer().HEADER.str() + "(" +
                        SQ->buffer().FIELD.str() + ")",
                    "Vantry Template - Re-Order Option", MessageIcon::Information, button::Ok);
        }
    }
    HdrButtonDown = 0;
}

// Returns 1 for a double click on a column's edge, the header or the space below the last row, and
// 0 otherwise. On an edge it fits that column to its widest text.
std::uint8_t VantryRootClass::LeftButton2()
{
    const ListPress release = W->list(LB)->lastRelease();
    if (release.zone == 1) {
        const int n = release.column;
        if (n < 1 || std::size_t(n) > SQ->records())
            return 1;
        const std::string picture(CLIP(W->prop(LB, Prop::ColumnPicture, n).text()));
        long width = GetWidestString(XlateCol2Q(std::int16_t(n)), picture);
        FineTuneWidth(std::uint8_t(n), width);
        W->setProp(LB, Prop::ColumnWidth, width, n);
        return 1;
    }
    return release.row == 0 || release.row == kRowBelowLast ? 1 : 0;
}

void VantryRootClass::RightButtonDown()
{
    Ptd("VantryRootClass.RightButtonDown");
    RightBtnDown = 1;
    // The geometry is read again only when the list was scrolled sideways since HPos was stored.
    if (W->prop(LB, Prop::HScrollPos).number().toInt64() - 1 != HPos)
        GetColumnInfo();
    const ListPress press = W->list(LB)->lastPress();
    // A press on the header leaves CurrentCol alone; RightButtonUp shows the header's own menu.
    if (press.zone == 1 || (press.column > 0 && press.row == 0))
        return;
    CurrentCol = press.column;
    PreparePopup();
}

void VantryRootClass::RightButtonUp()
{
    RightBtnDown = 0;
    const ListPress at = W->list(LB)->lastMove();
    if (at.column > 0 && at.row == 0 && at.zone != 1) {
        W->setPendingKey(0);
        IgnoreEvent = 1;
        if (IgnoreHeaderPopup != 0)
            return;
        // The choice counts from 1: Escape is 1, and anything but 2 or 3 leaves the order
        // unchanged.
        const int choice = W->popup("Escape|Key Sequence|File Sequence");
        if (choice != 2 && choice != 3)
            return;
        // Comes before the sequence number and QNos are cleared, while they still name the sorted
        // column.
        EraseVisual();
        setSequenceNbr(0);
        QNos = 0;
        if (RViewOrder)
            *RViewOrder = 0;
        if (RFileSeqOn)
            *RFileSeqOn = choice == 3 ? 1 : 0;
        SequenceChosen(choice == 3);
        if (WM)
            WM->Reset(false);
        return;
    }
    Ptd("VantryRootClass.RightButtonUp:  Before SELF.xx.Popup.ASK()");
    // At the pointer, or at the highlighted cell when the menu key made
    // this release.
    if ((ListType == 2 || ListType == 3) && RPU) {
        const auto [x, y] = listPopupPlace(*W, LB);
        RPU->Ask(x, y);
    }
}

void VantryRootClass::SequenceChosen(bool) {}

} // namespace tevo
