// The list's mouse hook and the family's events: the hook turns the list's
// mouse messages into the window events 0x401 to 0x408, and HandleMyEvents
// acts on those and on the popup's events.
//
// Invariants: the hook is registered once (AddAllColumnSortOrders) and
// removed by Kill, so no message reaches an object that is gone; a drag is
// only ever started while the option mask allows moving columns.
#include <cmath>
#include <cstdlib>

#include "listenhance/vantry.h"
#include "runtime/windows/window.h"

namespace tevo {

// Does nothing while a hook is already attached, without a window, or when LB is not a list
// control on it. The hook captures a bare this, so unhookList must run before the object is
// destroyed; after that call this method can attach again.
void VantryRootClass::SetSubClassFunc()
{
    if (subclassed_ || !W || !W->list(LB))
        return;
    hHandle = W->prop(LB, Prop::HScroll).truth() ? LB : 0;
    ClassName = "MordaVantryClass";
    ListBoxHandle = LB;
    W->list(LB)->setMouseHook([this](const ListMouse &m) { listMessage(m); });
    subclassed_ = true;
}

void VantryRootClass::unhookList()
{
    // The list is looked up afresh because the control may no longer exist, and the flag is
    // cleared either way, so a second call does nothing.
    if (subclassed_ && W)
        if (ListModel *list = W->list(LB))
            list->setMouseHook(nullptr);
    subclassed_ = false;
}

// Only records positions and button state and posts window events; the operations themselves run
// from HandleMyEvents when the window delivers those events.
void VantryRootClass::listMessage(const ListMouse &m)
{
    const bool moving = (mask() & kVantryMoveColumns) != 0;
    switch (m.kind) {
    case ListMouse::Move: {
        if (!moving)
            return;
        // Both edges count as inside: with ButtonXPos 40 and ButtonWidth 60, x from 40 to 100 is
        // on the cell and 101 is off it.
        const bool inside = m.y >= 0 && m.y <= ButtonHeight && m.x >= ButtonXPos && m.x <= ButtonXPos + ButtonWidth;
        if (!inside && HdrButtonDown == 1)
            W->post(vantry_event::OffButton);
        // Dividing by 2.0 keeps the half: at a ButtonHeight of 15 the limit is 7.5, so 7 pixels
        // sideways is still a press and 8 shows the dragged header's text. The cell is released
        // even if the pointer is still on it.
        if (HdrButtonDown == 1 && std::abs(m.x - InitXPos) > ButtonHeight / 2.0) {
            if (HeaderMask != 0 && W->prop(HeaderMask, Prop::Hide).truth())
                W->unhide(HeaderMask);
            W->post(vantry_event::OffButton);
        }
        // Strict bounds: at a ButtonHeight of 12 the pointer must be at least 13 pixels from the
        // press, with y from -11 to 23. CurrentXPos is stored before the post so that it is set
        // when the event is handled.
        if (std::abs(m.x - InitXPos) > ButtonHeight && m.y > -ButtonHeight && m.y < 2 * ButtonHeight) {
            CurrentXPos = std::int16_t(m.x);
            W->post(vantry_event::Dragged);
        }
        return;
    }
    case ListMouse::LeftDown:
        // The origin both distance tests in Move measure from; without column moving, Move returns
        // before reading it.
        if (moving)
            InitXPos = std::int16_t(m.x);
        LeftBtnDown = 1;
        W->post(vantry_event::LeftDown);
        return;
    case ListMouse::LeftUp:
        LeftBtnDown = 0;
        W->post(vantry_event::LeftUp);
        return;
    case ListMouse::RightDown: W->post(vantry_event::RightDown); return;
    case ListMouse::RightUp: W->post(vantry_event::RightUp); return;
    }
}

// Acts on the window's current event, so it must be called while that event is being handled.
// Events of a control are passed over even when their code is in range.
void VantryClass::HandleMyEvents()
{
    if (!W || ListType == 0)
        return;
    const Event &e = W->event();
    if (e.control != 0 || e.code < vantry_event::First || e.code > vantry_event::Last)
        return;
    const bool moving = (mask() & kVantryMoveColumns) != 0;
    // The popup's entries that hand a code to one operation.
    static const struct {
        int event;
        void (VantryClass::*op)(std::string_view);
        const char *code;
    } kCoded[] = {
        {0x40D, &VantryClass::ModColAttribute, "HJL"},  {0x40E, &VantryClass::ModColAttribute, "HJR"},
        {0x40F, &VantryClass::ModColAttribute, "HJC"},  {0x410, &VantryClass::ModColAttribute, "HJD"},
        {0x411, &VantryClass::ModColAttribute, "FJL"},  {0x412, &VantryClass::ModColAttribute, "FJR"},
        {0x413, &VantryClass::ModColAttribute, "FJC"},  {0x414, &VantryClass::ModColAttribute, "FJD"},
        {0x416, &VantryClass::SpinColAttribute, "WID"}, {0x417, &VantryClass::SpinColAttribute, "HOS"},
        {0x418, &VantryClass::SpinColAttribute, "DOS"}, {0x41A, &VantryClass::EntryColAttribute, "HDR"},
        {0x41B, &VantryClass::ModColAttribute, "FXD"},  {0x41C, &VantryClass::ModColAttribute, "ULI"},
        {0x41D, &VantryClass::ModColAttribute, "BDR"},  {0x41E, &VantryClass::ModColAttribute, "RSZ"},
        {0x41F, &VantryClass::SpinColAttribute, "XPS"}, {0x420, &VantryClass::SpinColAttribute, "YPS"},
        {0x421, &VantryClass::SpinColAttribute, "BWI"}, {0x422, &VantryClass::SpinColAttribute, "BHI"},
        {0x424, &VantryClass::SpinColAttribute, "LHI"}, {0x425, &VantryClass::ModColAttribute, "HSC"},
        {0x426, &VantryClass::ModColAttribute, "VSC"},  {0x438, &VantryClass::ModColAttribute, "EQL"},
        {0x42D, &VantryClass::PrintBrowse, "Page"},     {0x42E, &VantryClass::PrintBrowse, "View"},
    };
    // The table is searched before the switch, so a code listed in it never reaches a case below:
    // 0x40D calls ModColAttribute with "HJL" and returns.
    for (const auto &c : kCoded)
        if (c.event == e.code) {
            (this->*c.op)(c.code);
            return;
        }
    switch (e.code) {
    case vantry_event::LeftDown: LeftButtonDown(); return;
    case vantry_event::OffButton: MouseOffButton(); return;
    case vantry_event::RightDown: RightButtonDown(); return;
    case vantry_event::Dragged: MouseMoved(); return;
    case vantry_event::MoveLeft:
    case vantry_event::MoveRight:
        // Checked here because listMessage, which tests the same mask, does not post these two
        // events.
        if (!moving)
            return;
        // Read before the move to find the column to act on, and again after ReformatListbox
        // because the columns have changed places.
        GetColumnInfo(1);
        if (e.code == vantry_event::MoveLeft)
            MoveColLeft();
        else
            MoveColRight();
        ReformatListbox();
        GetColumnInfo();
        return;
    case 0x40C: ResetToDefault(); return;
    case 0x415:
        GetColumnInfo(1);
        ProcReformat();
        setSequenceNbr(0);
        GetColumnInfo();
        SetVisual();
        return;
    case 0x423:
        // The dialog starts from the list's font, so a cancel leaves it.
        readListLayout(PARS);
        chooseListFont();
        return;
    case 0x427: ColorColAttribute(); return;
    case 0x429: HideColumn(); return;
    case 0x42B: AdjustAllColumns(); return;
    case 0x42C:
        // SortChanged is posted only after ShowNewSort returns, and not at all when CurrentCol has
        // no entry.
        if (sqAt(CurrentCol)) {
            ShowNewSort();
            W->post(vantry_event::SortChanged);
        }
        return;
    // Needs no column test, as ShowBarGraph makes its own; it returns only after the graph
    // window's own event loop has ended.
    case 0x42F: ShowBarGraph(); return;
    case 0x430: ExportAscii(); return;
    case 0x431: ExportHtml(); return;
    case 0x432:
    case 0x433:
    case 0x434:
    // The four codes share one operation, which tells them apart by the code it is given.
    case 0x435: AddCellFilter(e.code); return;
    case 0x436: UserFilter(); return;
    case 0x437: VoidFilter(); return;
    default: return;    // 0x402, 0x406, 0x407: the owner's
    }
}

} // namespace tevo
