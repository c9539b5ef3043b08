// One attribute of the column under the mouse, or of the list, changed from
// the popup: by its code alone (ModColAttribute), in the one-value dialogs
// "Attribute" (SpinColAttribute, EntryColAttribute), each change applied to
// the list at once; and what those share with the reformat window (the
// header text, the list's font, a dialog placed at the pointer).
//
// Invariants: nothing is done, opened or written when the mouse-down column
// is 0 or beyond the columns; an offset never leaves 0..255 nor a spin its
// range; a header never takes a text holding "~" (the user is told and the
// header keeps its text); the column record is written back once, when the
// operation ends.
#include <algorithm>
#include <functional>

#include "listenhance/vantry.h"
#include "listenhance/vantry_windows.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/standard.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/units.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

bool VantryClass::atMouseDownColumn()
{
    if (!W || !SQ || !W->list(LB))
        return false;
    const int column = W->list(LB)->lastPress().column;
    if (!sqAt(column))
        return false;
    CurrentCol = column;
    return true;
}

std::string VantryClass::columnHeader() const
{
    const VantryGQ &r = SQ->buffer();
    std::string header(CLIP(W->prop(LB, Prop::ColumnHeader, r.SEQ).text()));
    if (markerField_ != 0 && r.QNOS == markerField_ && header.starts_with(markerToken_))
        header.erase(0, markerToken_.size());
    return header;
}

bool VantryClass::setColumnHeader(std::string_view text)
{
    if (text.find('~') != std::string_view::npos) {
        MESSAGE("A column header cannot hold the character \"~\". The header keeps its text.", "Column Header",
                MessageIcon::Exclamation);
        return false;
    }
    const VantryGQ &r = SQ->buffer();
    std::string shown(CLIP(text));
    if (markerField_ != 0 && r.QNOS == markerField_)
        shown = markerToken_ + shown;
    TargetScope to(*W);
    return W->setProp(LB, Prop::ColumnHeader, shown, r.SEQ);
}

void VantryClass::chooseListFont()
{
    FontSpec font{PARS.Font, PARS.Point, PARS.Color, PARS.Style};
    if (fontDialog("", font)) {
        PARS.Font = font.face;
        PARS.Point = std::uint8_t(std::clamp(font.size, 0, 255));
        PARS.Color = std::int32_t(font.colour);
        PARS.Style = font.style;
    }
    TargetScope to(*W);
    W->setProp(LB, Prop::FontName, PARS.Font);
    W->setProp(LB, Prop::FontSize, int(PARS.Point));
    W->setProp(LB, Prop::FontColor, PARS.Color);
    W->setProp(LB, Prop::FontStyle, PARS.Style);
}

WindowDef VantryClass::dialogAtPointer(std::string_view label) const
{
    WindowDef def = windowDef(kVantryWindows, label);
    const Font font = windowFont(*W);
    def.font = font;
    // The pointer: the cell last pressed in the list, from the window's corner.
    const ListModel &list = *W->list(LB);
    const TextMeasurer &m = windowView().measurer();
    const auto spans = listColumnSpans(list, m, font);
    const ListPress &press = list.lastPress();
    int x = 0, y = 0;
    if (press.column >= 1 && std::size_t(press.column) <= spans.size())
        x = spans[std::size_t(press.column - 1)].left;
    if (press.row > 0)
        y = listHeaderPixels(list, m, font) + (press.row - list.top()) * listRowPixels(list, m, font);
    const auto whole = [this](int feq, Prop p) { return int(W->prop(feq, p).number().toInt64()); };
    def.at.x = whole(0, Prop::Xpos) + whole(LB, Prop::Xpos) + pixelsToDluX(x, m, font);
    def.at.y = whole(0, Prop::Ypos) + whole(LB, Prop::Ypos) + pixelsToDluY(std::max(y, 0), m, font);
    return def;
}

void VantryClass::holdInRange(Window &dialog, int spin)
{
    const std::int64_t low = dialog.prop(spin, Prop::RangeLow).number().toInt64();
    const std::int64_t high = dialog.prop(spin, Prop::RangeHigh).number().toInt64();
    // The text as typed: a number its variable cannot hold never reached it.
    const std::int64_t value = Value(dialog.at(spin).text).number().toInt64();
    if (high > low && (value < low || value > high))
        dialog.change(spin, std::clamp(value, low, high));
}

namespace {

enum class Change { HeaderJustify, DataJustify, Column, List, Colours, FilterEqual };

// A code without a dialog: what it changes and, for a flag, where.
struct ModCode {
    const char *code;
    Change change;
    const char *letter;       // a justification's
    std::uint8_t VantryGQ::*flag;
    Prop prop;                // the column's or the list's property
};

const ModCode kModCodes[] = {
    {"HJL", Change::HeaderJustify, "L", nullptr, Prop::Count_},
    {"HJC", Change::HeaderJustify, "C", nullptr, Prop::Count_},
    {"HJR", Change::HeaderJustify, "R", nullptr, Prop::Count_},
    {"HJD", Change::HeaderJustify, "D", nullptr, Prop::Count_},
    {"FJL", Change::DataJustify, "L", nullptr, Prop::Count_},
    {"FJC", Change::DataJustify, "C", nullptr, Prop::Count_},
    {"FJR", Change::DataJustify, "R", nullptr, Prop::Count_},
    {"FJD", Change::DataJustify, "D", nullptr, Prop::Count_},
    {"FXD", Change::Column, "", &VantryGQ::FIXED, Prop::ColumnFixed},
    {"ULI", Change::Column, "", &VantryGQ::ULINE, Prop::ColumnUnderline},
    {"BDR", Change::Column, "", &VantryGQ::BORDER, Prop::ColumnRightBorder},
    {"RSZ", Change::Column, "", &VantryGQ::RESIZE, Prop::ColumnResizable},
    {"HSC", Change::List, "", nullptr, Prop::HScroll},
    {"VSC", Change::List, "", nullptr, Prop::VScroll},
    {"CLR", Change::Colours, "", nullptr, Prop::Count_},
    {"EQL", Change::FilterEqual, "", nullptr, Prop::Count_},
};

std::uint8_t toggled(std::uint8_t v) { return v == 0 ? 1 : 0; }

} // namespace

void VantryClass::ModColAttribute(std::string_view code)
{
    if (!atMouseDownColumn())
        return;
    const auto found = std::find_if(std::begin(kModCodes), std::end(kModCodes),
                                    [&](const ModCode &c) { return code == c.code; });
    if (found != std::end(kModCodes)) {
        VantryGQ &r = SQ->buffer();
        TargetScope to(*W);
        switch (found->change) {
        case Change::HeaderJustify:
            r.HJUST = found->letter;
            NewColumnHJ();
            break;
        case Change::DataJustify:
            r.FJUST = found->letter;
            NewColumnFJ();
            break;
        case Change::Column:
            r.*found->flag = toggled(r.*found->flag);
            W->setProp(LB, found->prop, int(r.*found->flag), r.SEQ);
            break;
        case Change::List: {
            std::uint8_t &on = found->prop == Prop::HScroll ? DEF.HScroll : DEF.VScroll;
            on = toggled(on);
            W->setProp(LB, found->prop, int(on));
            break;
        }
        case Change::Colours: ColorColAttribute(); break;
        case Change::FilterEqual: FilterEqual = toggled(FilterEqual); break;
        }
    }
    SQ->put();
    W->setPendingKey(0);
}

namespace {

// A code of the spin form: its caption (empty: the column's header), its
// prompt, the most it takes, and the column record's offset it keeps (or
// none: the list's property alone holds the value).
struct SpinCode {
    const char *code;
    const char *caption;
    const char *prompt;
    int high;
    Prop prop;                    // the list's property (per column for WID)
    std::uint8_t VantryGQ::*offset;
};

const SpinCode kSpinCodes[] = {
    {"WID", "", "Width:", 999, Prop::ColumnWidth, nullptr},
    {"HOS", "", "Header offset:", 255, Prop::Count_, &VantryGQ::HOFFSET},
    {"DOS", "", "Data offset:", 255, Prop::Count_, &VantryGQ::FOFFSET},
    {"XPS", "X Pos", "X Pos:", 999, Prop::Xpos, nullptr},
    {"YPS", "Y Pos", "Y Pos:", 999, Prop::Ypos, nullptr},
    {"BWI", "Width", "Width:", 999, Prop::Width, nullptr},
    {"BHI", "Height", "Height:", 999, Prop::Height, nullptr},
    {"LHI", "Line Height", "Line Height:", 999, Prop::LineHeight, nullptr},
};

} // namespace

void VantryClass::SpinColAttribute(std::string_view code)
{
    if (!atMouseDownColumn())
        return;
    const auto found = std::find_if(std::begin(kSpinCodes), std::end(kSpinCodes),
                                    [&](const SpinCode &c) { return code == c.code; });
    if (found == std::end(kSpinCodes)) {
        SQ->put();
        return;
    }
    const SpinCode &c = *found;
    VantryGQ &r = SQ->buffer();
    const int column = c.prop == Prop::ColumnWidth ? r.SEQ : 0;
    std::int32_t value = 0;
    {
        TargetScope to(*W);
        value = c.offset ? std::int32_t(r.*c.offset)
                         : std::int32_t(W->prop(LB, c.prop, column).number().toInt64());
    }
    const auto apply = [&] {
        TargetScope to(*W);
        if (!c.offset) {
            W->setProp(LB, c.prop, value, column);
            return;
        }
        r.*c.offset = std::uint8_t(value);
        if (c.offset == &VantryGQ::HOFFSET)
            NewColumnHJ();
        else
            NewColumnFJ();
    };

    WindowDef def = dialogAtPointer("SpinAttribute");
    Window dialog(def, "SpinColAttribute");
    dialog.bindVariable("SPINVALUE", value);
    const std::string caption = *c.caption ? std::string(c.caption) : std::string(CLIP(r.HEADER.view()));
    dialog.setProp(0, Prop::Text, caption.substr(0, 20));
    const int spin = dialog.feq("?SPINVALUE");
    dialog.setProp(dialog.feq("?P"), Prop::Text, c.prompt);
    dialog.setProp(spin, Prop::RangeHigh, c.high);
    dialog.open();
    while (dialog.accept()) {
        const Event &e = dialog.event();
        if (e.code == event::OpenWindow) {
            dialog.display();
            continue;
        }
        if (dialog.field() == spin && (e.code == event::NewSelection || e.code == event::Accepted)) {
            holdInRange(dialog, spin);
            apply();
        } else if (e.code == event::Accepted && dialog.field() == dialog.feq("?B:OK")) {
            break;
        }
    }
    dialog.close();
    SQ->put();
}

void VantryClass::EntryColAttribute(std::string_view code)
{
    if (!atMouseDownColumn())
        return;
    if (code != "HDR") {
        SQ->put();
        return;
    }
    VantryGQ &r = SQ->buffer();
    String<25> text;
    text = columnHeader().substr(0, 25);
    Window dialog(dialogAtPointer("EntryAttribute"), "EntryColAttribute");
    dialog.bindVariable("ENTRYVALUE", text);
    dialog.setProp(0, Prop::Text, ("Header Text: " + std::string(CLIP(r.HEADER.view()))).substr(0, 20));
    dialog.setProp(dialog.feq("?P"), Prop::Text, "Header Text:");
    const int entry = dialog.feq("?ENTRYVALUE");
    dialog.open();
    while (dialog.accept()) {
        const Event &e = dialog.event();
        if (e.code != event::Accepted)
            continue;
        if (dialog.field() == entry) {
            if (setColumnHeader(text.view()))
                r.HEADER = std::string(CLIP(text.view()));
            else {
                text = columnHeader().substr(0, 25);
                dialog.display(entry);
            }
        } else if (dialog.field() == dialog.feq("?B:OK")) {
            break;
        }
    }
    dialog.close();
    SQ->put();
}

} // namespace tevo
