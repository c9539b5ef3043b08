// The reformat window "Format Listbox...": which fields the list shows as
// columns and in which order, the selected column's header, justification,
// offsets, width, flags and colours, and the list's place, size, line
// height, scroll bars and font, each edit applied to the list at once.
//
// Invariants: while the window is open FQ is sorted by DESCRIPTION and the
// list's highlighted column follows the selected column (0 when none is
// current), and both are put back on closing; the column information is read
// back from the list before every format the window rebuilds, so what the
// list holds and the column rows do not (colours chosen with "C&olors")
// survives a show, hide or move; a column control changes nothing while no
// displayed column is current; the selection stays on the column a move
// moved or refused; a field's check icon shows exactly while it is a column.
#include <algorithm>

#include "listenhance/vantry.h"
#include "listenhance/vantry_windows.h"
#include "runtime/system/beep.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// A right click on a row of the fields list or of the columns list, posted
// by the window's own mouse hooks.
constexpr int kRightClickField = event::User + 0x101;
constexpr int kRightClickColumn = event::User + 0x102;

// The controls each bit of the option mask enables; with the prompt before
// the control where the bit names "prompt and spin".
const struct {
    int bit;
    const char *label;
    bool withPrompt;
} kMaskBits[] = {
    {0, "?FJ:L", false},      {1, "?FJ:C", false},     {2, "?FJ:R", false},       {3, "?FJ:D", false},
    {4, "?FOFFSET", true},    {5, "?HJ:L", false},     {6, "?HJ:C", false},       {7, "?HJ:R", false},
    {8, "?HJ:D", false},      {9, "?HOFFSET", true},   {10, "?HDR", false},       {11, "?WID", true},
    {16, "?FXD", false},      {17, "?ULI", false},     {18, "?BDR", false},       {19, "?RSZ", false},
    {21, "?XPOS", true},      {22, "?YPOS", true},     {23, "?WIDTH", true},      {24, "?HEIGHT", true},
    {25, "?B:FONT", false},   {26, "?LINEHEIGHT", true}, {27, "?HSCROLL", false}, {28, "?VSCROLL", false},
};

// The list's place and size, hidden when the owner does not let the user
// move or resize the list.
const char *const kPlacement[] = {"?XPOS", "?YPOS", "?WIDTH", "?HEIGHT"};

// Controls of the list as a whole: the list's property each sets.
const struct {
    const char *label;
    Prop prop;
} kListControls[] = {
    {"?XPOS", Prop::Xpos},           {"?YPOS", Prop::Ypos},       {"?WIDTH", Prop::Width},
    {"?HEIGHT", Prop::Height},       {"?LINEHEIGHT", Prop::LineHeight},
    {"?HSCROLL", Prop::HScroll},     {"?VSCROLL", Prop::VScroll},
};

// Check boxes of the selected column: the column's property each sets.
const struct {
    const char *label;
    Prop prop;
} kColumnFlags[] = {
    {"?FXD", Prop::ColumnFixed},
    {"?ULI", Prop::ColumnUnderline},
    {"?BDR", Prop::ColumnRightBorder},
    {"?RSZ", Prop::ColumnResizable},
};

// Column fields the window's controls edit, under "SQ:" + name.
const char *const kColumnFields[] = {"HEADER", "HJUST", "HOFFSET", "FJUST", "FOFFSET", "PICTURE",
                                     "FIXED",  "RESIZE", "ULINE",  "BORDER", "WIDTHDLU"};

} // namespace

void VantryClass::ProcReformat()
{
    if (!W || !SQ || !FQ || !W->list(LB))
        return;
    const RecordLayout &gq = vantryGQLayout();
    Value highlightBefore;
    {
        TargetScope to(*W);
        highlightBefore = W->prop(LB, Prop::HighlightColumn);
        W->setProp(LB, Prop::HighlightColumn, 1);
    }
    FQ->sort(gq.find("DESCRIPTION"));

    Window win(windowDef(kVantryWindows, "FormatListbox"), "ProcReformat");
    win.bindQueue("FQ", *FQ);
    win.bindQueue("SQ", *SQ);
    for (const char *name : kColumnFields)
        win.bind(std::string("SQ:") + name, SQ->what(gq.find(name) + 1));
    win.bindVariable("PARS:XPos", PARS.XPos);
    win.bindVariable("PARS:YPos", PARS.YPos);
    win.bindVariable("PARS:Width", PARS.Width);
    win.bindVariable("PARS:Height", PARS.Height);
    win.bindVariable("PARS:LineHeight", PARS.LineHeight);
    win.bindVariable("PARS:HScroll", PARS.HScroll);
    win.bindVariable("PARS:VScroll", PARS.VScroll);
    const int fields = win.feq("?L:F");
    const int columns = win.feq("?L:S");
    win.setProp(fields, Prop::Icon, "~VantryCheck.ICO");
    win.setProp(fields, Prop::VScroll, 1);
    win.setProp(columns, Prop::VScroll, 1);
    const std::int64_t rmask = mask();
    for (const auto &b : kMaskBits)
        if ((rmask & (std::int64_t(1) << b.bit)) == 0) {
            win.disable(win.feq(b.label));
            if (b.withPrompt)
                win.disable(win.feq(std::string(b.label) + ":PROMPT"));
        }
    if (DEF.AllowBBResize == 0)
        for (const char *label : kPlacement) {
            win.hide(win.feq(label));
            win.hide(win.feq(std::string(label) + ":PROMPT"));
        }
    PrepareVars();
    win.open();
    win.setProp(0, Prop::MinWidth, 346);
    win.setProp(0, Prop::MinHeight, 240);
    // A right click selects the row under it, as a left click would, and
    // then shows or hides as ">" or "<".
    const auto hookRightClick = [&win](int list, int code) {
        win.list(list)->setMouseHook([&win, list, code](const ListMouse &m) {
            if (m.kind != ListMouse::RightDown || m.at.row < 1 || m.at.row == kRowBelowLast)
                return;
            win.list(list)->select(m.at.row);
            win.post(code);
        });
    };
    hookRightClick(fields, kRightClickField);
    hookRightClick(columns, kRightClickColumn);

    const auto setHighlight = [&] {
        TargetScope to(*W);
        W->setProp(LB, Prop::HighlightColumn, SQ->buffer().COL == 0 ? 0 : int(SQ->buffer().SEQ));
    };
    // The selected rows of both lists made current; an empty column row
    // when no column is selected.
    const auto takeSelection = [&] {
        if (const int f = win.list(fields)->selected())
            FQ->get(std::size_t(f));
        const int s = win.list(columns)->selected();
        if (sqAt(s))
            CurrentCol = s;
        else
            SQ->buffer() = VantryGQ{};
        win.display();
        setHighlight();
    };
    const auto selectColumn = [&](int position) {
        win.setProp(columns, Prop::Selected, position);
        takeSelection();
    };
    const auto selectFirstRows = [&] {
        win.setProp(fields, Prop::Selected, 1);
        selectColumn(1);
    };
    const auto columnOfField = [&](int qnos) {
        for (std::size_t k = 1; k <= SQ->records(); ++k)
            if (static_cast<const VantryGQ *>(SQ->entry(k))->QNOS == qnos)
                return int(k);
        return 0;
    };
    const auto setIcon = [&](int qnos, int icon) {
        for (std::size_t k = 1; FQ->get(k); ++k)
            if (FQ->buffer().QNOS == qnos) {
                FQ->buffer().ICON = icon;
                FQ->put();
                return;
            }
    };

    const auto showField = [&] {
        const int f = win.list(fields)->selected();
        if (f == 0 || !FQ->get(std::size_t(f)))
            return;
        const VantryGQ field = FQ->buffer();
        if (const int shown = columnOfField(field.QNOS)) {
            beep();
            selectColumn(shown);
            return;
        }
        GetColumnInfo();
        VantryGQ column = field;
        column.SEQ = column.COL = std::int16_t(SQ->records() + 1);
        if (column.WIDTHDLU == 0)
            column.WIDTHDLU = 10;
        column.DISPLAY = 1;
        SQ->buffer() = column;
        SQ->add();
        ReformatListbox();
        // A format the list refused leaves the column out: the icon says so.
        const int position = columnOfField(field.QNOS);
        setIcon(field.QNOS, position != 0 ? 1 : 0);
        selectColumn(position != 0 ? position : int(SQ->records()));
    };

    const auto hideColumn = [&] {
        const int s = win.list(columns)->selected();
        if (SQ->records() <= 1 || !sqAt(s))
            return;
        GetColumnInfo();
        sqAt(s);
        VantryGQ kept = SQ->buffer();
        for (std::size_t k = 1; FQ->get(k); ++k)
            if (FQ->buffer().QNOS == kept.QNOS) {
                // The field keeps the column's settings for the next time it
                // is shown; its place among the definitions stays its own.
                kept.SEQ = FQ->buffer().SEQ;
                kept.COL = FQ->buffer().COL;
                kept.DISPLAY = 0;
                kept.ICON = 0;
                FQ->buffer() = kept;
                FQ->put();
                break;
            }
        SQ->get(std::size_t(s));
        SQ->remove();
        ReformatListbox();
        SQ->buffer() = VantryGQ{};
        win.display();
        setHighlight();
    };

    const auto moveColumn = [&](bool left) {
        const int s = win.list(columns)->selected();
        if (!sqAt(s))
            return;
        const int qnos = SQ->buffer().QNOS;
        GetColumnInfo();
        CurrentCol = s;
        if (left)
            MoveColLeft();
        else
            MoveColRight();
        ReformatListbox();
        const int neighbour = left ? s - 1 : s + 1;
        const bool moved = sqAt(neighbour) && SQ->buffer().QNOS == qnos;
        selectColumn(moved ? neighbour : s);
    };

    // A column control applied to the list, only while a displayed column
    // is current; `keep` writes the row back to SQ.
    const auto applyColumn = [&](int feq, bool keep) {
        VantryGQ &r = SQ->buffer();
        if (r.DISPLAY == 0) {
            r = VantryGQ{};
            win.display();
            return;
        }
        const int seq = r.SEQ;
        TargetScope to(*W);
        if (feq == win.feq("?HDR")) {
            if (!setColumnHeader(r.HEADER.view())) {
                r.HEADER = columnHeader();
                win.display(feq);
                return;
            }
        } else if (feq == win.feq("?HJ") || feq == win.feq("?HOFFSET")) {
            NewColumnHJ();
        } else if (feq == win.feq("?FJ") || feq == win.feq("?FOFFSET")) {
            NewColumnFJ();
        } else if (feq == win.feq("?WID")) {
            W->setProp(LB, Prop::ColumnWidth, int(r.WIDTHDLU), seq);
        } else {
            for (const auto &c : kColumnFlags)
                if (feq == win.feq(c.label))
                    W->setProp(LB, c.prop, win.contents(feq), seq);
        }
        if (keep)
            SQ->put();
    };
    const auto isColumnControl = [&](int feq) {
        for (const char *label : {"?HDR", "?HJ", "?FJ", "?HOFFSET", "?FOFFSET", "?WID"})
            if (feq == win.feq(label))
                return true;
        return std::any_of(std::begin(kColumnFlags), std::end(kColumnFlags),
                           [&](const auto &c) { return feq == win.feq(c.label); });
    };
    const auto isSpin = [&](int feq) { return win.at(feq).type == ControlType::Spin; };

    while (win.accept()) {
        const Event &e = win.event();
        const int f = win.field();
        if (f > 0 && isSpin(f) && (e.code == event::NewSelection || e.code == event::Accepted))
            holdInRange(win, f);
        if (e.code == event::OpenWindow) {
            selectFirstRows();
            continue;
        }
        if (e.code == kRightClickField) {
            takeSelection();
            showField();
            continue;
        }
        if (e.code == kRightClickColumn) {
            takeSelection();
            hideColumn();
            continue;
        }
        if (e.code == event::AlertKey) {
            switch (win.keyCode()) {
            case key::Alt | key::Up: moveColumn(true); break;
            case key::Alt | key::Down: moveColumn(false); break;
            case key::Alt | key::Right: showField(); break;
            case key::Alt | key::Left: hideColumn(); break;
            case key::Alt | key::of('1'): win.select(fields); break;
            case key::Alt | key::of('2'): win.select(columns); break;
            default: break;
            }
            continue;
        }
        if (e.code == event::NewSelection && (f == fields || f == columns)) {
            takeSelection();
            continue;
        }
        if (isColumnControl(f)) {
            if (e.code == event::Accepted)
                applyColumn(f, true);
            else if (e.code == event::NewSelection && isSpin(f))
                applyColumn(f, false);
            continue;
        }
        const auto list = std::find_if(std::begin(kListControls), std::end(kListControls),
                                       [&](const auto &c) { return f == win.feq(c.label); });
        if (list != std::end(kListControls)) {
            if (e.code == event::Accepted || (e.code == event::NewSelection && isSpin(f))) {
                TargetScope to(*W);
                W->setProp(LB, list->prop, win.contents(f));
            }
            continue;
        }
        if (e.code != event::Accepted)
            continue;
        if (f == win.feq("?B:UP"))
            moveColumn(true);
        else if (f == win.feq("?B:DOWN"))
            moveColumn(false);
        else if (f == win.feq("?B:ADD"))
            showField();
        else if (f == win.feq("?B:DELETE"))
            hideColumn();
        else if (f == win.feq("?B:COLORS")) {
            if (SQ->buffer().COL != 0) {
                CurrentCol = SQ->buffer().SEQ;
                ColorColAttribute();
            }
        } else if (f == win.feq("?B:FONT"))
            chooseListFont();
        else if (f == win.feq("?B:DEFAULT")) {
            ResetToDefault();
            selectFirstRows();
        } else if (f == win.feq("?B:CLOSE"))
            break;
    }
    win.close();
    FQ->sort(gq.find("QNOS"));
    TargetScope to(*W);
    W->setProp(LB, Prop::HighlightColumn, highlightBefore);
    W->select(LB);
}

} // namespace tevo
