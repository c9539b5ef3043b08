// The property table: for every Prop its name, its number (where procedures
// use one), and how it is read and written on a control or the window.
//
// propInfo, propByName, propByNumber and Window::prop/setProp all go
// through kTable, so a property reached by number, by name or by Prop is
// the same entry. A write that succeeds is reported to the view once, by
// Window::setProp.
#include <algorithm>
#include <stdexcept>

#include "runtime/pictures/picture.h"
#include "runtime/threads/threads.h"
#include "runtime/values/decimal.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

using Get = Value (*)(const Window &, const Control &, int);
using Set = bool (*)(Window &, Control &, const Value &, int);

// Reads a written value as a whole number for the setters below. A conversion that throws counts
// as 0, so a property write with unusable text stores or asks for 0 instead of throwing through
// Window::setProp.
long long whole(const Value &v)
{
    try {
        return v.number().toInt64();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

// Holds the getters and setters as static functions, so that each one, and each template instance,
// fits the plain function pointers Get and Set and can stand in a table row. A getter must not
// depend on the control having a list or an OLE part; it answers 0 or an empty value instead. A
// setter answers false to refuse, and Window::setProp then reports no change to the view.
struct WindowProps {
    // One row of the table: the description looked up by name or number, and the pair of functions
    // that do the work.
    struct Entry {
        PropInfo info;
        Get get;
        Set set;   // nullptr: read only
    };

    // --- makers for the common shapes
    template <std::uint32_t Bit>
    static Value flagGet(const Window &, const Control &c, int) { return c.has(Bit) ? 1 : 0; }
    // One function per attribute bit, chosen when the table is compiled. Any value that counts as
    // true sets the bit, and reading gives back 1 or 0, not the value written.
    template <std::uint32_t Bit>
    static bool flagSet(Window &, Control &c, const Value &v, int)
    {
        c.set(Bit, v.truth());
        return true;
    }
    // The field is a template argument, not a captured variable, because a capturing lambda could
    // not be stored as a plain function pointer.
    template <std::string Control::*M>
    static Value textGet(const Window &, const Control &c, int) { return c.*M; }
    template <std::string Control::*M>
    static bool textSet(Window &, Control &c, const Value &v, int)
    {
        c.*M = v.text();
        return true;
    }
    // Number fields follow the same pattern as the text fields. The value is stored as it comes,
    // with no range check, so a property that needs limits has a setter of its own, such as
    // angleSet or dropWidthSet.
    template <int Control::*M>
    static Value intGet(const Window &, const Control &c, int) { return c.*M; }
    template <int Control::*M>
    static bool intSet(Window &, Control &c, const Value &v, int)
    {
        c.*M = int(whole(v));
        return true;
    }
    // A length in dialog units as the window gives it (pixels while Pixels
    // is on, across or down in the window font), and a length given back.
    static int toWindowUnits(const Window &w, int dlu, bool across)
    {
        // With Pixels off the stored number is already in the unit the program uses and passes
        // through unchanged.
        if (!w.pixels_)
            return dlu;
        const Font f = windowFont(w);
        const TextMeasurer &m = windowView().measurer();
        return across ? dluToPixelsX(dlu, m, f) : dluToPixelsY(dlu, m, f);
    }
    static int fromWindowUnits(const Window &w, int n, bool across)
    {
        // The way back from toWindowUnits. Both must test pixels_ alike and use the same font and
        // direction, or a length written and read again would change its scale.
        if (!w.pixels_)
            return n;
        const Font f = windowFont(w);
        const TextMeasurer &m = windowView().measurer();
        return across ? pixelsToDluX(n, m, f) : pixelsToDluY(n, m, f);
    }
    // Positions and sizes are kept in dialog units, and conversion happens only here, on the way
    // out. Switching Pixels therefore changes the numbers a program reads, not the layout itself.
    template <int Rect::*M, bool Across>
    static Value rectGet(const Window &w, const Control &c, int) { return toWindowUnits(w, c.at.*M, Across); }
    // Across has to match the field: true for x and width, false for y and height, because the two
    // directions scale by different measures of the font. The table rows choose the pair.
    template <int Rect::*M, bool Across>
    static bool rectSet(Window &w, Control &c, const Value &v, int)
    {
        c.at.*M = fromWindowUnits(w, int(whole(v)), Across);
        return true;
    }

    // --- one-offs
    static Value typeGet(const Window &, const Control &c, int) { return int(c.type); }
    static Value parentGet(const Window &, const Control &c, int) { return c.parent; }
    static bool pictureSet(Window &w, Control &c, const Value &v, int)
    {
        // The picture is tried before anything is stored, so a refused one leaves the control with
        // the picture it had. An empty picture is accepted and removes the old one.
        const std::string p(CLIP(v.text()));
        if (!p.empty() && !Picture::tryParse(p))
            return false;
        c.picture = p;
        // The value is displayed again, since the new picture changes how it is written out.
        w.displayOne(c);
        return true;
    }
    // Only a list that drops down has a dropped width.
    static bool dropWidthSet(Window &w, Control &c, const Value &v, int)
    {
        if (c.type != ControlType::DropList && c.type != ControlType::Combo)
            return false;
        // A negative width is stored as 0.
        c.dropWidth = std::max(0, int(whole(v)));
        w.updateOne(c);
        return true;
    }
    static bool useSet(Window &w, Control &c, const Value &v, int)
    {
        // The name and the field it stands for have to change together. An empty name unbinds the
        // control by giving it an empty FieldRef; any other name is resolved by the window.
        c.use = v.text();
        c.field = c.use.empty() ? FieldRef{} : w.resolve(c.use);
        // Comes after the binding is replaced, so that what is displayed belongs to the new field
        // and not to the old one.
        w.displayOne(c);
        return true;
    }
    // The font properties read and write the control's own font as stored. No window font is
    // merged in here, so a part the control leaves unset is read back as unset.
    static Value fontNameGet(const Window &, const Control &c, int) { return c.font.face; }
    static bool fontNameSet(Window &, Control &c, const Value &v, int)
    {
        c.font.face = std::string(CLIP(v.text()));
        return true;
    }
    static Value fontSizeGet(const Window &, const Control &c, int) { return c.font.size; }
    static bool fontSizeSet(Window &, Control &c, const Value &v, int)
    {
        c.font.size = int(whole(v));
        return true;
    }
    static Value fontColorGet(const Window &, const Control &c, int) { return c.font.color; }
    static bool fontColorSet(Window &, Control &c, const Value &v, int)
    {
        c.font.color = int(whole(v));
        return true;
    }
    static Value fontStyleGet(const Window &, const Control &c, int) { return c.font.style; }
    static bool fontStyleSet(Window &, Control &c, const Value &v, int)
    {
        c.font.style = int(whole(v));
        return true;
    }
    static Value selectedGet(const Window &, const Control &c, int)
    {
        // Selected has two meanings: the model's selected entry for a control with a list, and the
        // stored choice for the others. The write below makes the same split.
        if (c.list)
            return c.list->selected();
        return c.choice;
    }
    static bool selectedSet(Window &w, Control &c, const Value &v, int)
    {
        const int n = int(whole(v));
        // With a list the number goes to the model, which has the say over it; the write counts as
        // done whatever selection results.
        if (c.list) {
            c.list->select(n);
            return true;
        }
        if (c.type == ControlType::Sheet || c.type == ControlType::Option) {
            // For a sheet or an option the number is a control's id, not a position. It must name
            // an existing direct child: with tabs 5 and 9 in the sheet, writing 9 is taken and
            // writing 2 is refused with the old choice kept.
            const Control *child = w.control(n);
            if (!child || child->parent != c.feq)
                return false;
            c.choice = n;
            // An option also carries its choice as text, the chosen child's value, so both are
            // updated here. A sheet has only the choice.
            if (c.type == ControlType::Option) {
                c.text = child->value;
                w.updateOne(c);
            }
            return true;
        }
        return false;
    }
    // A borrowed, read-only view of the model, null for a control without one. The getters test it
    // and answer 0 in that case, so reading a list property on a button is harmless.
    static const ListModel *listOf(const Control &c) { return c.list.get(); }
    static Value itemsGet(const Window &, const Control &c, int) { return listOf(c) ? listOf(c)->rows() : 0; }
    static Value formatGet(const Window &, const Control &c, int) { return c.format; }

    // --- a list's columns, by position from 1: read from its model's
    // format, written back through it (a value the format cannot hold is
    // refused, the list unchanged)
    using ColGet = Value (*)(const Window &, const ListColumn &);
    using ColSet = bool (*)(const Window &, ListColumn &, const Value &);
    // Adapts a getter for one column to the table's signature. A control without a list, or a
    // position the model has no column for, gives an empty value, which a reader can tell from a
    // column property that is 0.
    template <ColGet G>
    static Value columnGet(const Window &w, const Control &c, int i)
    {
        const ListColumn *col = c.list ? c.list->column(i) : nullptr;
        return col ? G(w, *col) : Value();
    }
    // Adapts a setter for one column to the table's signature. Each column setter changes only the
    // value it is given; finding the column, storing it, bringing the format up to date and
    // telling the view are done once, here.
    template <ColSet S>
    static bool columnSet(Window &w, Control &c, const Value &v, int i)
    {
        const ListColumn *col = c.list ? c.list->column(i) : nullptr;
        if (!col)
            return false;
        // The change is made on a copy. If S refuses the value, or the model refuses the resulting
        // column, the copy is dropped and the model still holds the column as it was.
        ListColumn changed = *col;
        if (!S(w, changed, v) || !c.list->setColumn(i, changed))
            return false;
        // The control's format text is taken again from the model, or reading Format would still
        // describe the column before the change.
        c.format = c.list->format();
        // The view is told only about a window that is open; before that, the model alone takes
        // the change.
        if (w.open_)
            windowView().listChanged(w, c.feq);
        return true;
    }
    // The yes-or-no parts of a column share this pair, with the member as the template argument,
    // as flagGet and flagSet do for a control's bits.
    template <bool ListColumn::*M>
    static Value colFlagGet(const Window &, const ListColumn &c) { return c.*M ? 1 : 0; }
    template <bool ListColumn::*M>
    static bool colFlagSet(const Window &, ListColumn &c, const Value &v)
    {
        c.*M = v.truth();
        return true;
    }
    // The colours sit in a structure inside the column, so the member pointer is one of
    // ColumnColours and is applied to c.colours.
    template <std::int32_t ColumnColours::*M>
    static Value colColourGet(const Window &, const ListColumn &c) { return c.colours.*M; }
    template <std::int32_t ColumnColours::*M>
    static bool colColourSet(const Window &, ListColumn &c, const Value &v)
    {
        c.colours.*M = std::int32_t(whole(v));
        return true;
    }
    template <std::uint8_t ListColumn::*M>
    static Value colIndentGet(const Window &, const ListColumn &c) { return int(c.*M); }
    template <std::uint8_t ListColumn::*M>
    static bool colIndentSet(const Window &, ListColumn &c, const Value &v)
    {
        // Checked as a long long before it is narrowed to the one byte the column keeps. Without
        // the test 300 would be stored as 44.
        const long long n = whole(v);
        if (n < 0 || n > 255)
            return false;
        c.*M = std::uint8_t(n);
        return true;
    }
    // The enumeration's value is itself the letter, so reading gives a text of one character, the
    // same form that the setter takes.
    template <Justify ListColumn::*M>
    static Value colJustifyGet(const Window &, const ListColumn &c) { return std::string(1, char(c.*M)); }
    template <Justify ListColumn::*M>
    static bool colJustifySet(const Window &, ListColumn &c, const Value &v)
    {
        // Exactly one letter is accepted, in either case, and it must be one that
        // justifyFromLetter knows. An empty text or two letters are refused before the column is
        // touched.
        const std::string t(CLIP(v.text()));
        const auto j = t.size() == 1 ? justifyFromLetter(upperChar(t[0])) : std::nullopt;
        if (!j)
            return false;
        c.*M = *j;
        return true;
    }
    // A column may have no header at all, which is held apart from an empty one. Both read as
    // empty text, and writing the property always gives the column a header, even a blank one.
    static Value colHeaderGet(const Window &, const ListColumn &c) { return c.header.value_or(""); }
    static bool colHeaderSet(const Window &, ListColumn &c, const Value &v)
    {
        c.header = v.text();
        return true;
    }
    static Value colPictureGet(const Window &, const ListColumn &c) { return c.picture; }
    // The picture is not parsed here, unlike a control's own in pictureSet; the model can still
    // refuse the column when columnSet hands it over.
    static bool colPictureSet(const Window &, ListColumn &c, const Value &v)
    {
        c.picture = std::string(CLIP(v.text()));
        return true;
    }
    static Value colWidthGet(const Window &w, const ListColumn &c) { return toWindowUnits(w, c.width, true); }
    static bool colWidthSet(const Window &w, ListColumn &c, const Value &v)
    {
        // With Pixels on the number is turned into dialog units first, so the limits below apply
        // to what is stored and not to what was written.
        long long n = whole(v);
        if (w.pixels_)
            n = fromWindowUnits(w, int(n), true);
        // The width is kept in 16 signed bits. Without this test 40000 would be stored as -25536.
        if (n < 0 || n > 32767)
            return false;
        c.width = std::int16_t(n);
        return true;
    }
    // ColumnIcon and ColumnTransparentIcon are two switches over one field, c.icon. Any state but
    // None counts as having an icon, so a transparent icon reads as 1 in both properties.
    static Value colIconGet(const Window &, const ListColumn &c) { return c.icon != ColumnIcon::None ? 1 : 0; }
    static bool colIconSet(const Window &, ListColumn &c, const Value &v)
    {
        // Switching on changes only a column that has no icon. One that is already transparent
        // keeps that state and does not fall back to Plain.
        if (!v.truth())
            c.icon = ColumnIcon::None;
        else if (c.icon == ColumnIcon::None)
            c.icon = ColumnIcon::Plain;
        return true;
    }
    static Value colTransparentGet(const Window &, const ListColumn &c) { return c.icon == ColumnIcon::Transparent ? 1 : 0; }
    static bool colTransparentSet(const Window &, ListColumn &c, const Value &v)
    {
        // Switching on also gives an icon to a column that had none. Switching off goes from
        // Transparent to Plain, so the icon itself stays, and a column without an icon is left
        // without one.
        if (v.truth())
            c.icon = ColumnIcon::Transparent;
        else if (c.icon == ColumnIcon::Transparent)
            c.icon = ColumnIcon::Plain;
        return true;
    }
    static Value headerHeightGet(const Window &w, const Control &c, int)
    {
        return toWindowUnits(w, listOf(c) ? listOf(c)->headerHeight() : 0, false);
    }
    static bool headerHeightSet(Window &w, Control &c, const Value &v, int)
    {
        // Converts the height and passes it to the common list setter, which brings the refusal
        // without a list, the model's own check and the notice to the view. The 0 is an index that
        // listSet does not use.
        return listSet<&ListModel::setHeaderHeight>(w, c, fromWindowUnits(w, int(whole(v)), false), 0);
    }
    static Value vScrollWidthGet(const Window &, const Control &c, int) { return c.list ? kVScrollBarPixels : 0; }
    // A list-wide number of the list's model; a control without a list has none.
    template <int (ListModel::*Get)() const>
    static Value listGet(const Window &, const Control &c, int) { return listOf(c) ? (c.list.get()->*Get)() : 0; }
    // Takes the model's setter as a member pointer, so one template serves the list-wide numbers.
    // The model decides whether the value is good, and a false from it ends the write before the
    // view hears of it.
    template <bool (ListModel::*Set)(int)>
    static bool listSet(Window &w, Control &c, const Value &v, int)
    {
        if (!c.list || !(c.list.get()->*Set)(int(whole(v))))
            return false;
        if (w.open_)
            windowView().listChanged(w, c.feq);
        return true;
    }
    static bool formatSet(Window &w, Control &c, const Value &v, int)
    {
        // The model must accept the whole format before the control's copy changes, which keeps
        // c.format from ever holding a text that was refused.
        if (!c.list || !c.list->setFormat(v.text()))
            return false;
        // The text is kept just as the program wrote it. After a later change to a single column
        // it is replaced by the form that the model writes.
        c.format = v.text();
        if (w.open_)
            windowView().listChanged(w, c.feq);
        return true;
    }
    // The position is the model's top row, and writing it scrolls the model. A control without a
    // list reads 0 and refuses the write.
    static Value scrollGet(const Window &, const Control &c, int) { return listOf(c) ? listOf(c)->top() : 0; }
    static bool scrollSet(Window &, Control &c, const Value &v, int)
    {
        if (!c.list)
            return false;
        c.list->scrollTo(int(whole(v)));
        return true;
    }
    static Value linesGet(const Window &, const Control &c, int) { return listOf(c) ? listOf(c)->visibleRows() : 0; }
    // These three read the place that the model remembers from the last press, so a program can
    // ask for row, column and zone separately and get parts of the same press. Without a list each
    // is 0.
    static Value pressRowGet(const Window &, const Control &c, int) { return listOf(c) ? listOf(c)->lastPress().row : 0; }
    static Value pressColumnGet(const Window &, const Control &c, int) { return listOf(c) ? listOf(c)->lastPress().column : 0; }
    static Value pressZoneGet(const Window &, const Control &c, int) { return listOf(c) ? listOf(c)->lastPress().zone : 0; }
    // Collects the tabs directly under a control, in the order the window lists its children,
    // passing over children of other types. NumTabs and Child both use it, so the positions from 1
    // to NumTabs are exactly those that Child answers.
    static std::vector<int> tabsOf(const Window &w, const Control &c)
    {
        std::vector<int> out;
        for (int f : w.children(c.feq))
            if (w.at(f).type == ControlType::Tab)
                out.push_back(f);
        return out;
    }
    static Value numTabsGet(const Window &w, const Control &c, int) { return int(tabsOf(w, c).size()); }
    static Value childGet(const Window &w, const Control &c, int i)
    {
        const auto tabs = tabsOf(w, c);
        // An index below 1, as when the caller gave none, means the first. With tabs 5 and 9,
        // index 1 gives 5, index 2 gives 9 and index 3 gives 0.
        const int n = std::max(i, 1);
        return n <= int(tabs.size()) ? tabs[std::size_t(n - 1)] : 0;
    }
    // The index is handed on as it is, with no change to at least 1, and the control addressed
    // plays no part.
    static Value nextFieldGet(const Window &w, const Control &, int i) { return w.nextControl(i); }
    // Alerted keys belong to the window, whichever control is addressed. Positions count from 1,
    // and one past the end reads as 0, the same as an unused slot.
    static Value alertGet(const Window &w, const Control &, int i)
    {
        const int n = std::max(i, 1);
        return n <= int(w.alerts_.size()) ? w.alerts_[std::size_t(n - 1)] : 0;
    }
    static bool alertSet(Window &w, Control &, const Value &v, int i)
    {
        const int n = std::max(i, 1);
        // Bounds how far a single write can make the list grow.
        if (n > 255)
            return false;
        // Slots between the old end and the new one are filled with 0, so keys can be written in
        // any order.
        if (std::size_t(n) > w.alerts_.size())
            w.alerts_.resize(std::size_t(n), 0);
        w.alerts_[std::size_t(n - 1)] = int(whole(v));
        // Zeros at the end are dropped, so the list's last entry is never 0. With one key stored,
        // writing 0 at position 3 grows the list to three and trims it back to one. A zero between
        // two keys stays, and the later keys keep their positions.
        while (!w.alerts_.empty() && w.alerts_.back() == 0)
            w.alerts_.pop_back();
        return true;
    }
    static Value statusGet(const Window &w, const Control &, int i)
    {
        const int n = std::max(i, 1);
        // A section that was never set gives an empty value, not an empty text. Sections count
        // from 1, and lower indexes mean the first.
        return n <= int(w.status_.size()) ? Value(w.status_[std::size_t(n - 1)]) : Value();
    }
    static bool statusSet(Window &w, Control &, const Value &v, int i)
    {
        w.setStatus(std::max(i, 1), v.text());
        return true;
    }
    static Value acceptAllGet(const Window &w, const Control &, int) { return w.inAcceptAll() ? 1 : 0; }
    static bool acceptAllSet(Window &w, Control &, const Value &v, int)
    {
        // Writing is a command: true starts the pass over the controls and false stops it. The
        // getter asks the window whether a pass is running and does not repeat the number written.
        if (v.truth())
            w.acceptAll();
        else
            w.stopAcceptAll();
        return true;
    }
    static Value timerGet(const Window &w, const Control &, int) { return static_cast<long long>(w.timer_); }
    static bool timerSet(Window &w, Control &, const Value &v, int)
    {
        w.setTimer(long(whole(v)));
        return true;
    }
    static Value maximizeGet(const Window &w, const Control &, int) { return w.maximized_ ? 1 : 0; }
    static bool maximizeSet(Window &w, Control &, const Value &v, int)
    {
        // A window is never marked both maximized and iconized, so turning one on clears the
        // other. Turning it off leaves the other alone, and the window is then neither unless the
        // other is set later.
        w.maximized_ = v.truth();
        if (w.maximized_)
            w.iconized_ = false;
        return true;
    }
    static Value iconizeGet(const Window &w, const Control &, int) { return w.iconized_ ? 1 : 0; }
    static bool iconizeSet(Window &w, Control &, const Value &v, int)
    {
        // The mirror of maximizeSet; the two have to be changed together to keep the states apart.
        w.iconized_ = v.truth();
        if (w.iconized_)
            w.maximized_ = false;
        return true;
    }
    static Value activeGet(const Window &w, const Control &, int) { return activeWindowId() == w.id_ ? 1 : 0; }
    static bool activeSet(Window &w, Control &, const Value &v, int)
    {
        // One id for the program says which window is active, so setting it here takes the
        // activation from the window that had it. Writing false counts only on the window that is
        // active now: if window 3 is active, a false written to window 5 changes nothing.
        if (v.truth())
            setActiveWindowId(w.id_);
        else if (activeWindowId() == w.id_)   // deactivated: no window of ours is the user's
            setActiveWindowId(0);
        return true;
    }
    static Value pixelsGet(const Window &w, const Control &, int) { return w.pixels_ ? 1 : 0; }
    static bool pixelsSet(Window &w, Control &, const Value &v, int)
    {
        // Only the unit for later reads and writes changes; stored lengths stay in dialog units
        // and need no conversion here.
        w.pixels_ = v.truth();
        return true;
    }
    static Value minWidthGet(const Window &w, const Control &, int) { return w.minWidth_; }
    static bool minWidthSet(Window &w, Control &, const Value &v, int)
    {
        w.minWidth_ = int(whole(v));
        return true;
    }
    static Value minHeightGet(const Window &w, const Control &, int) { return w.minHeight_; }
    static bool minHeightSet(Window &w, Control &, const Value &v, int)
    {
        w.minHeight_ = int(whole(v));
        return true;
    }
    // takeKey is not const, so reading this property can change the window, and the cast is what
    // lets it stand behind the const getter signature. Read it once and keep the result.
    static Value keyGet(const Window &w, const Control &, int) { return const_cast<Window &>(w).takeKey(); }
    static bool keySet(Window &w, Control &, const Value &v, int)
    {
        w.pendingKey_ = int(whole(v));
        return true;
    }
    static Value threadGet(const Window &w, const Control &, int) { return w.thread_; }
    // An identity outside code can hand back: never an address.
    static Value handleGet(const Window &w, const Control &c, int) { return handleOf(w, c.feq); }
    static Value clientGet(const Window &w, const Control &, int) { return clientHandleOf(w); }
    // Answers for the program's current target, not for the window asked, and gives 0 when there
    // is none.
    static Value targetGet(const Window &, const Control &, int)
    {
        const Window *t = target();
        return t ? t->id() : 0;
    }
    static Value progressGet(const Window &, const Control &c, int) { return c.progress; }
    static bool progressSet(Window &, Control &c, const Value &v, int)
    {
        c.progress = int(whole(v));
        // A bar bound to a field writes the new position into it too, so the variable and the
        // control agree. An unbound bar keeps the number only in itself.
        if (c.field.valid())
            c.field.setNumber(Decimal(static_cast<long long>(c.progress)));
        return true;
    }
    // Kept within one turn, so two angles that draw alike read back alike.
    static bool angleSet(Window &, Control &c, const Value &v, int)
    {
        // Reduced before the narrowing to int, so a very large number keeps its true remainder.
        // The remainder takes the sign of the number: -100 stays -100 and becomes 3500 by the line
        // below, while 3700 gives 100.
        c.angle = int(whole(v) % 3600);
        if (c.angle < 0)
            c.angle += 3600;
        return true;
    }
    static bool textSetOf(Window &, Control &c, const Value &v, int)
    {
        c.text = v.text();
        return true;
    }

    // --- OLE container
    static Value oleCreateGet(const Window &, const Control &c, int) { return c.ole ? c.ole->progId : std::string(); }
    // The window does the creating and its answer decides whether the write counts as done. The
    // matching getter gives the container's program id even while no control is alive in it,
    // unlike OleProgID below.
    static bool oleCreateSet(Window &w, Control &c, const Value &v, int) { return w.oleCreate(c.feq, v.text()); }
    static Value oleObjectGet(const Window &, const Control &c, int)
    {
        // Both parts are tested in this order: a control may have no OLE part, and an OLE part may
        // hold no live control. Either way the answer is 0.
        return c.ole && c.ole->control ? c.ole->identity : 0;
    }
    static Value oleProgIdGet(const Window &, const Control &c, int)
    {
        return c.ole && c.ole->control ? c.ole->progId : std::string();
    }
    static Value oleLastEventGet(const Window &, const Control &c, int) { return c.ole ? c.ole->lastEvent : std::string(); }
    static Value fillGet(const Window &, const Control &c, int) { return c.fill ? 1 : 0; }
    static bool fillSet(Window &w, Control &c, const Value &v, int)
    {
        c.fill = v.truth();
        // A control that fills takes the client area's whole size at once. The window itself, feq
        // 0, only keeps the flag, as it has nothing to fill. Switching off leaves the rectangle as
        // it is; the size from before is not kept.
        if (c.fill && c.feq != 0)
            c.at = Rect{0, 0, w.at(0).at.width, w.at(0).at.height};
        return true;
    }
    // The getter for properties that are commands: there is nothing to read, so they answer 0.
    static Value noValue(const Window &, const Control &, int) { return 0; }
    // Writing such a property calls the given action on the hosted control, whatever the value is,
    // even 0. Without a live control the write is refused.
    template <void (HostedControl::*Action)()>
    static bool oleAction(Window &, Control &c, const Value &, int)
    {
        if (!c.ole || !c.ole->control)
            return false;
        (c.ole->control.get()->*Action)();
        return true;
    }

    // --- the message window's geometry and icons
    // The screen's size in dialog units of the window's font.
    static int screenDlu(const Window &w, bool across)
    {
        // Asked for this window and measured in its font, so the result can be compared directly
        // with the window's stored rectangle, which is in the same units.
        const auto [width, height] = windowView().screenSize(w);
        const Font f = windowFont(w);
        const TextMeasurer &m = windowView().measurer();
        return across ? pixelsToDluX(width, m, f) : pixelsToDluY(height, m, f);
    }
    // A window is never wider or taller than its screen.
    template <int Rect::*M, bool Across>
    static bool sizeSet(Window &w, Control &c, const Value &v, int i)
    {
        // Stored through the common setter first and limited after, so the comparison is made in
        // dialog units whether or not Pixels is on. On a screen 500 units wide, a window given 800
        // ends up at 500; an ordinary control keeps the 800.
        rectSet<M, Across>(w, c, v, i);
        if (c.type == ControlType::WindowSelf)
            c.at.*M = std::min(c.at.*M, screenDlu(w, Across));
        return true;
    }
    // On a control the text centred; on the window a move to the middle of
    // the screen, at once.
    static bool centerSet(Window &w, Control &c, const Value &v, int i)
    {
        if (c.type != ControlType::WindowSelf)
            return flagSet<attr::Centered>(w, c, v, i);
        // Writing false to the window moves nothing. Writing true uses the size the window has
        // now, so the size should be set before it.
        if (v.truth()) {
            // Half of the space left over: a window 200 wide on a screen of 640 is put at 220. The
            // lower limit of 0 keeps the window's corner on the screen when the window is larger
            // than it.
            c.at.x = std::max(0, (screenDlu(w, true) - c.at.width) / 2);
            c.at.y = std::max(0, (screenDlu(w, false) - c.at.height) / 2);
        }
        return true;
    }
    static Value iconShownGet(const Window &, const Control &c, int)
    {
        // An image names its picture in its text and falls back to its icon when the text is
        // empty. Other controls use the icon alone.
        const std::string &name = c.type == ControlType::Image && !c.text.empty() ? c.text : c.icon;
        return iconCanBeShown(name) ? 1 : 0;
    }

    // --- what hosted outside controls and copied menus need
    static Value feqGet(const Window &, const Control &c, int) { return c.feq; }
    // A number the window keeps for whoever reads it back, whichever
    // control is addressed.
    template <int Window::*M>
    static Value windowIntGet(const Window &w, const Control &, int) { return w.*M; }
    template <int Window::*M>
    static bool windowIntSet(Window &w, Control &, const Value &v, int)
    {
        // Stored without any check and without moving the window here; a reader gets back the same
        // number.
        w.*M = int(whole(v));
        return true;
    }
    // Indexed ids from 1; a blank id at the end shortens the list.
    template <std::vector<std::string> Control::*M>
    static Value idsGet(const Window &, const Control &c, int i)
    {
        // A position past the end gives an empty value, while a blank slot between two ids gives
        // an empty text.
        const int n = std::max(i, 1);
        return n <= int((c.*M).size()) ? Value((c.*M)[std::size_t(n - 1)]) : Value();
    }
    template <std::vector<std::string> Control::*M>
    static bool idsSet(Window &, Control &c, const Value &v, int i)
    {
        const int n = std::max(i, 1);
        // As with alerts, the limit keeps one write from growing the list without bound.
        if (n > 255)
            return false;
        std::vector<std::string> &ids = c.*M;
        if (std::size_t(n) > ids.size())
            ids.resize(std::size_t(n));
        ids[std::size_t(n - 1)] = std::string(CLIP(v.text()));
        // The last id is never blank. Writing "c" at position 3 of a list that holds only "a"
        // gives "a", a blank and "c"; a blank written at 3 then takes the list back to "a" alone.
        while (!ids.empty() && ids.back().empty())
            ids.pop_back();
        return true;
    }
    static Value menuBarGet(const Window &w, const Control &, int) { return w.hasMenuBar() ? 1 : 0; }
    // Goes through the window's own function and not to a field, so the window can do what a
    // change of its menu bar needs.
    static bool menuBarSet(Window &w, Control &, const Value &v, int)
    {
        w.setMenuBar(v.truth());
        return true;
    }

    static Value topMostGet(const Window &w, const Control &, int) { return w.topMost_ ? 1 : 0; }
    static bool topMostSet(Window &w, Control &, const Value &v, int)
    {
        w.topMost_ = v.truth();
        return true;
    }

    // Whether the focus can rest on control feq now.
    static bool focusRests(const Window &w, int feq)
    {
        // Hidden and disabled are asked in their effective form, through the window, and not from
        // the control's own bits as Skip is. The window itself, feq 0, never counts as a place for
        // the focus.
        const Control &c = w.at(feq);
        return feq > 0 && takesFocus(c.type) && !c.has(attr::Skip) && !w.effectivelyHidden(feq)
               && !w.effectivelyDisabled(feq);
    }
    static Value passedOverGet(const Window &w, const Control &c, int) { return focusRests(w, c.feq) ? 0 : 1; }
    static Value previousFocusGet(const Window &w, const Control &c, int)
    {
        // Walks the window's order up to the control asked about and keeps the last place the
        // focus could rest. With 1, 2 and 3 in order and 2 hidden, asking from 3 gives 1. Asking
        // from the first control gives 0, as the search does not wrap round to the end.
        int found = 0;
        for (int feq : w.order_) {
            if (feq == c.feq)
                break;
            if (feq > 0 && focusRests(w, feq))
                found = feq;
        }
        return found;
    }

    // The rows are in the order of the Prop enumeration, so a Prop is used directly as the index.
    static const std::vector<Entry> &table();
};

const std::vector<WindowProps::Entry> &WindowProps::table()
{
    using W = WindowProps;
    // Built once, on the first call, and only read afterwards. The language makes this first
    // construction safe when several threads arrive together.
    static const std::vector<Entry> t = [] {
        // In each row the number 0 means that the property has none. The first flag is true for
        // the properties that use the index, and the second is true exactly where the setter is
        // nullptr, so both must be changed when a property gains or loses its setter. A new
        // property needs its row at the place its Prop has in the enumeration.
        std::vector<Entry> v = {
            {{Prop::Text, "Text", 0x7C00, false, false}, &W::textGet<&Control::text>, &W::textSetOf},
            {{Prop::Type, "Type", 0x7C01, false, true}, &W::typeGet, nullptr},
            {{Prop::Xpos, "Xpos", 0x7C02, false, false}, &W::rectGet<&Rect::x, true>, &W::rectSet<&Rect::x, true>},
            {{Prop::Ypos, "Ypos", 0x7C03, false, false}, &W::rectGet<&Rect::y, false>, &W::rectSet<&Rect::y, false>},
            {{Prop::Width, "Width", 0x7C04, false, false}, &W::rectGet<&Rect::width, true>, &W::sizeSet<&Rect::width, true>},
            {{Prop::Height, "Height", 0x7C05, false, false}, &W::rectGet<&Rect::height, false>, &W::sizeSet<&Rect::height, false>},
            {{Prop::Hide, "Hide", 0x7C65, false, false}, &W::flagGet<attr::Hidden>, &W::flagSet<attr::Hidden>},
            {{Prop::Disable, "Disable", 0x7C5F, false, false}, &W::flagGet<attr::Disabled>, &W::flagSet<attr::Disabled>},
            {{Prop::ReadOnly, "ReadOnly", 0, false, false}, &W::flagGet<attr::ReadOnly>, &W::flagSet<attr::ReadOnly>},
            {{Prop::Required, "Required", 0, false, false}, &W::flagGet<attr::Required>, &W::flagSet<attr::Required>},
            {{Prop::Skip, "Skip", 0, false, false}, &W::flagGet<attr::Skip>, &W::flagSet<attr::Skip>},
            {{Prop::Default, "Default", 0, false, false}, &W::flagGet<attr::Default>, &W::flagSet<attr::Default>},
            {{Prop::Immediate, "Immediate", 0, false, false}, &W::flagGet<attr::Immediate>, &W::flagSet<attr::Immediate>},
            {{Prop::Touched, "Touched", 0x7C9B, false, false}, &W::flagGet<attr::Touched>, &W::flagSet<attr::Touched>},
            {{Prop::Checked, "Checked", 0, false, false}, &W::flagGet<attr::Checked>, &W::flagSet<attr::Checked>},
            {{Prop::Use, "Use", 0, false, false}, &W::textGet<&Control::use>, &W::useSet},
            {{Prop::Picture, "Picture", 0, false, false}, &W::textGet<&Control::picture>, &W::pictureSet},
            {{Prop::Tip, "Tip", 0, false, false}, &W::textGet<&Control::tip>, &W::textSet<&Control::tip>},
            {{Prop::Msg, "Msg", 0, false, false}, &W::textGet<&Control::msg>, &W::textSet<&Control::msg>},
            {{Prop::Icon, "Icon", 0x7C68, false, false}, &W::textGet<&Control::icon>, &W::textSet<&Control::icon>},
            {{Prop::Help, "Help", 0, false, false}, &W::textGet<&Control::help>, &W::textSet<&Control::help>},
            {{Prop::FontName, "FontName", 0, false, false}, &W::fontNameGet, &W::fontNameSet},
            {{Prop::FontSize, "FontSize", 0x7C11, false, false}, &W::fontSizeGet, &W::fontSizeSet},
            {{Prop::FontColor, "FontColor", 0x7C12, false, false}, &W::fontColorGet, &W::fontColorSet},
            {{Prop::FontStyle, "FontStyle", 0x7C13, false, false}, &W::fontStyleGet, &W::fontStyleSet},
            {{Prop::Color, "Background", 0, false, false}, &W::intGet<&Control::color>, &W::intSet<&Control::color>},
            {{Prop::Value, "Value", 0, false, false}, &W::textGet<&Control::value>, &W::textSet<&Control::value>},
            {{Prop::FalseValue, "FalseValue", 0, false, false}, &W::textGet<&Control::offValue>, &W::textSet<&Control::offValue>},
            {{Prop::RangeLow, "RangeLow", 0, false, false}, &W::intGet<&Control::low>, &W::intSet<&Control::low>},
            {{Prop::RangeHigh, "RangeHigh", 0, false, false}, &W::intGet<&Control::high>, &W::intSet<&Control::high>},
            {{Prop::Step, "Step", 0, false, false}, &W::intGet<&Control::step>, &W::intSet<&Control::step>},
            {{Prop::Progress, "Progress", 0, false, false}, &W::progressGet, &W::progressSet},
            {{Prop::Selected, "Selected", 0x7CAA, false, false}, &W::selectedGet, &W::selectedSet},
            {{Prop::Items, "Items", 0, false, true}, &W::itemsGet, nullptr},
            {{Prop::Format, "Format", 0, false, false}, &W::formatGet, &W::formatSet},
            {{Prop::From, "From", 0, false, false}, &W::textGet<&Control::from>, &W::textSet<&Control::from>},
            {{Prop::VScrollPos, "VScrollPos", 0, false, false}, &W::scrollGet, &W::scrollSet},
            {{Prop::LinesVisible, "LinesVisible", 0, false, true}, &W::linesGet, nullptr},
            {{Prop::MouseDownRow, "MouseDownRow", 0, false, true}, &W::pressRowGet, nullptr},
            {{Prop::MouseDownField, "MouseDownField", 0, false, true}, &W::pressColumnGet, nullptr},
            {{Prop::MouseDownZone, "MouseDownZone", 0, false, true}, &W::pressZoneGet, nullptr},
            {{Prop::NumTabs, "NumTabs", 0x7CC3, false, true}, &W::numTabsGet, nullptr},
            {{Prop::Child, "Child", 0x7D0A, true, true}, &W::childGet, nullptr},
            {{Prop::Parent, "Parent", 0x7A07, false, true}, &W::parentGet, nullptr},
            {{Prop::NextField, "NextField", 0x7D0B, true, true}, &W::nextFieldGet, nullptr},
            {{Prop::Alert, "Alert", 0x7D06, true, false}, &W::alertGet, &W::alertSet},
            {{Prop::StatusText, "StatusText", 0, true, false}, &W::statusGet, &W::statusSet},
            {{Prop::AcceptAll, "AcceptAll", 0x7C9A, false, false}, &W::acceptAllGet, &W::acceptAllSet},
            {{Prop::Timer, "Timer", 0, false, false}, &W::timerGet, &W::timerSet},
            {{Prop::Maximize, "Maximize", 0, false, false}, &W::maximizeGet, &W::maximizeSet},
            {{Prop::Iconize, "Iconize", 0, false, false}, &W::iconizeGet, &W::iconizeSet},
            {{Prop::Active, "Active", 0, false, false}, &W::activeGet, &W::activeSet},
            {{Prop::Pixels, "Pixels", 0x7C1E, false, false}, &W::pixelsGet, &W::pixelsSet},
            {{Prop::MinWidth, "MinWidth", 0, false, false}, &W::minWidthGet, &W::minWidthSet},
            {{Prop::MinHeight, "MinHeight", 0, false, false}, &W::minHeightGet, &W::minHeightSet},
            {{Prop::Key, "Key", 0, false, false}, &W::keyGet, &W::keySet},
            {{Prop::Thread, "Thread", 0x7C95, false, true}, &W::threadGet, nullptr},
            {{Prop::Handle, "Handle", 0x7C96, false, true}, &W::handleGet, nullptr},
            {{Prop::ClientHandle, "ClientHandle", 0x7CAB, false, true}, &W::clientGet, nullptr},
            {{Prop::Target, "Target", 0x7A45, false, true}, &W::targetGet, nullptr},
            {{Prop::StdAction, "StdAction", 0x7C82, false, false}, &W::intGet<&Control::stdAction>, &W::intSet<&Control::stdAction>},
            {{Prop::DropWidth, "DropWidth", 0, false, false}, &W::intGet<&Control::dropWidth>, &W::dropWidthSet},
            {{Prop::LineHeight, "LineHeight", 0, false, false}, &W::listGet<&ListModel::lineHeight>, &W::listSet<&ListModel::setLineHeight>},
            {{Prop::HScroll, "HScroll", 0, false, false}, &W::listGet<&ListModel::hScroll>, &W::listSet<&ListModel::setHScroll>},
            {{Prop::VScroll, "VScroll", 0, false, false}, &W::listGet<&ListModel::vScroll>, &W::listSet<&ListModel::setVScroll>},
            {{Prop::HScrollPos, "HScrollPos", 0, false, false}, &W::listGet<&ListModel::hScrollPos>, &W::listSet<&ListModel::setHScrollPos>},
            {{Prop::HighlightColumn, "HighlightColumn", 0, false, false}, &W::listGet<&ListModel::highlightColumn>, &W::listSet<&ListModel::setHighlightColumn>},
            {{Prop::HeaderHeight, "HeaderHeight", 0, false, false}, &W::headerHeightGet, &W::headerHeightSet},
            {{Prop::VScrollWidth, "VScrollWidth", 0, false, true}, &W::vScrollWidthGet, nullptr},
            {{Prop::ColumnHeader, "ColumnHeader", 0, true, false}, &W::columnGet<&W::colHeaderGet>, &W::columnSet<&W::colHeaderSet>},
            {{Prop::ColumnPicture, "ColumnPicture", 0, true, false}, &W::columnGet<&W::colPictureGet>, &W::columnSet<&W::colPictureSet>},
            {{Prop::ColumnWidth, "ColumnWidth", 0, true, false}, &W::columnGet<&W::colWidthGet>, &W::columnSet<&W::colWidthSet>},
            {{Prop::ColumnFixed, "ColumnFixed", 0, true, false}, &W::columnGet<&W::colFlagGet<&ListColumn::fixed>>, &W::columnSet<&W::colFlagSet<&ListColumn::fixed>>},
            {{Prop::ColumnRightBorder, "ColumnRightBorder", 0, true, false}, &W::columnGet<&W::colFlagGet<&ListColumn::rightBorder>>, &W::columnSet<&W::colFlagSet<&ListColumn::rightBorder>>},
            {{Prop::ColumnResizable, "ColumnResizable", 0, true, false}, &W::columnGet<&W::colFlagGet<&ListColumn::resizable>>, &W::columnSet<&W::colFlagSet<&ListColumn::resizable>>},
            {{Prop::ColumnUnderline, "ColumnUnderline", 0, true, false}, &W::columnGet<&W::colFlagGet<&ListColumn::underline>>, &W::columnSet<&W::colFlagSet<&ListColumn::underline>>},
            {{Prop::ColumnIcon, "ColumnIcon", 0, true, false}, &W::columnGet<&W::colIconGet>, &W::columnSet<&W::colIconSet>},
            {{Prop::ColumnTransparentIcon, "ColumnTransparentIcon", 0, true, false}, &W::columnGet<&W::colTransparentGet>, &W::columnSet<&W::colTransparentSet>},
            {{Prop::ColumnJustify, "ColumnJustify", 0, true, false}, &W::columnGet<&W::colJustifyGet<&ListColumn::justify>>, &W::columnSet<&W::colJustifySet<&ListColumn::justify>>},
            {{Prop::ColumnIndent, "ColumnIndent", 0, true, false}, &W::columnGet<&W::colIndentGet<&ListColumn::indent>>, &W::columnSet<&W::colIndentSet<&ListColumn::indent>>},
            {{Prop::ColumnHeaderJustify, "ColumnHeaderJustify", 0, true, false}, &W::columnGet<&W::colJustifyGet<&ListColumn::headerJustify>>, &W::columnSet<&W::colJustifySet<&ListColumn::headerJustify>>},
            {{Prop::ColumnHeaderIndent, "ColumnHeaderIndent", 0, true, false}, &W::columnGet<&W::colIndentGet<&ListColumn::headerIndent>>, &W::columnSet<&W::colIndentSet<&ListColumn::headerIndent>>},
            {{Prop::ColumnTextColor, "ColumnTextColor", 0, true, false}, &W::columnGet<&W::colColourGet<&ColumnColours::text>>, &W::columnSet<&W::colColourSet<&ColumnColours::text>>},
            {{Prop::ColumnBackColor, "ColumnBackColor", 0, true, false}, &W::columnGet<&W::colColourGet<&ColumnColours::background>>, &W::columnSet<&W::colColourSet<&ColumnColours::background>>},
            {{Prop::ColumnSelTextColor, "ColumnSelTextColor", 0, true, false}, &W::columnGet<&W::colColourGet<&ColumnColours::selectedText>>, &W::columnSet<&W::colColourSet<&ColumnColours::selectedText>>},
            {{Prop::ColumnSelBackColor, "ColumnSelBackColor", 0, true, false}, &W::columnGet<&W::colColourGet<&ColumnColours::selectedBackground>>, &W::columnSet<&W::colColourSet<&ColumnColours::selectedBackground>>},
            {{Prop::Bevel, "Bevel", 0, false, false}, &W::intGet<&Control::bevel>, &W::intSet<&Control::bevel>},
            {{Prop::Angle, "Angle", 0, false, false}, &W::intGet<&Control::angle>, &W::angleSet},
            {{Prop::Center, "Center", 0, false, false}, &W::flagGet<attr::Centered>, &W::centerSet},
            {{Prop::OleCreate, "OleCreate", 0x7CC6, false, false}, &W::oleCreateGet, &W::oleCreateSet},
            {{Prop::OleObject, "OleObject", 0x7CDB, false, true}, &W::oleObjectGet, nullptr},
            {{Prop::OleProgId, "OleProgID", 0x7CF5, false, true}, &W::oleProgIdGet, nullptr},
            {{Prop::OleLastEvent, "OleLastEvent", 0x7CDD, false, true}, &W::oleLastEventGet, nullptr},
            {{Prop::Fill, "Fill", 0x7C63, false, false}, &W::fillGet, &W::fillSet},
            {{Prop::OleDeactivate, "OleDeactivate", 0x7CCE, false, false}, &W::noValue, &W::oleAction<&HostedControl::deactivate>},
            {{Prop::OleUpdate, "OleUpdate", 0x7CCF, false, false}, &W::noValue, &W::oleAction<&HostedControl::update>},
            // The message window's look
            {{Prop::Flat, "Flat", 0, false, false}, &W::flagGet<attr::Flat>, &W::flagSet<attr::Flat>},
            {{Prop::IconRight, "IconRight", 0, false, false}, &W::flagGet<attr::IconRight>, &W::flagSet<attr::IconRight>},
            {{Prop::Transparent, "Transparent", 0, false, false}, &W::flagGet<attr::Transparent>, &W::flagSet<attr::Transparent>},
            {{Prop::IconShown, "IconShown", 0, false, true}, &W::iconShownGet, nullptr},
            // --- what hosted outside controls and copied menus need
            {{Prop::Feq, "Feq", 0x7A11, false, true}, &W::feqGet, nullptr},
            {{Prop::DockPosition, "DockPosition", 0x7A48, false, false}, &W::windowIntGet<&Window::dock_>, &W::windowIntSet<&Window::dock_>},
            {{Prop::Floating, "Floating", 0x7C1A, false, false}, &W::windowIntGet<&Window::floating_>, &W::windowIntSet<&Window::floating_>},
            {{Prop::Docked, "Docked", 0x7C1B, false, false}, &W::windowIntGet<&Window::docked_>, &W::windowIntSet<&Window::docked_>},
            {{Prop::FontCharset, "FontCharset", 0x7A3A, false, false}, &W::intGet<&Control::charset>, &W::intSet<&Control::charset>},
            {{Prop::ControlKey, "ControlKey", 0x7C6B, false, false}, &W::intGet<&Control::key>, &W::intSet<&Control::key>},
            {{Prop::FillColor, "FillColor", 0x7CFA, false, false}, &W::intGet<&Control::fillColor>, &W::intSet<&Control::fillColor>},
            {{Prop::SelectedColor, "SelectedColor", 0x7CFB, false, false}, &W::intGet<&Control::selectedColor>, &W::intSet<&Control::selectedColor>},
            {{Prop::SelectedFillColor, "SelectedFillColor", 0x7CFC, false, false}, &W::intGet<&Control::selectedFillColor>, &W::intSet<&Control::selectedFillColor>},
            {{Prop::DragId, "DragId", 0x7D02, true, false}, &W::idsGet<&Control::dragIds>, &W::idsSet<&Control::dragIds>},
            {{Prop::DropId, "DropId", 0x7D03, true, false}, &W::idsGet<&Control::dropIds>, &W::idsSet<&Control::dropIds>},
            {{Prop::SelStart, "SelStart", 0, false, false}, &W::intGet<&Control::selStart>, &W::intSet<&Control::selStart>},
            {{Prop::SelEnd, "SelEnd", 0, false, false}, &W::intGet<&Control::selEnd>, &W::intSet<&Control::selEnd>},
            {{Prop::MenuBar, "MenuBar", 0, false, false}, &W::menuBarGet, &W::menuBarSet},
            {{Prop::DropText, "DropText", 0, false, false}, &W::listGet<&ListModel::acceptsText>, &W::listSet<&ListModel::setAcceptsText>},
            {{Prop::TopMost, "TopMost", 0, false, false}, &W::topMostGet, &W::topMostSet},
            {{Prop::PassedOver, "PassedOver", 0x7C81, false, true}, &W::passedOverGet, nullptr},
            {{Prop::PreviousFocus, "PreviousFocus", 0x7C99, false, true}, &W::previousFocusGet, nullptr},
        };
        // Lookup by Prop takes the row at that position without searching, so a misplaced row
        // would silently read and write another property. The check stops at the first row that
        // does not fit and names it.
        for (std::size_t i = 0; i < v.size(); ++i)
            if (int(v[i].info.prop) != int(i))
                throw std::logic_error(std::string("property table out of order at ") + v[i].info.name);
        // Rows missing at the end pass the loop above, since those present are in order; only the
        // count shows them.
        if (v.size() != std::size_t(Prop::Count_))
            throw std::logic_error("property table incomplete");
        return v;
    }();
    return t;
}

// The bounds are checked here: a value outside the enumeration's properties, Count_ included,
// throws std::out_of_range. Window::prop and setProp test for Count_ themselves and answer quietly
// instead.
const PropInfo &propInfo(Prop p) { return WindowProps::table().at(std::size_t(p)).info; }

std::optional<Prop> propByName(std::string_view name)
{
    // The name outside code reads a control's handle by.
    if (equalsNoCase(name, "hWnd"))
        return Prop::Handle;
    // A search from the first row, ignoring case. Code that uses a property often can keep the
    // Prop and skip the search.
    for (const auto &e : WindowProps::table())
        if (equalsNoCase(e.info.name, name))
            return e.info.prop;
    return std::nullopt;
}

std::optional<Prop> propByNumber(int number)
{
    // Many rows carry 0 for having no number. Without this test a request for 0 would find the
    // first of them, ReadOnly, and act on it.
    if (number == 0)
        return std::nullopt;
    for (const auto &e : WindowProps::table())
        if (e.info.number == number)
            return e.info.prop;
    return std::nullopt;
}

Value Window::prop(int feq, Prop p, int index) const
{
    const Control *c = control(feq);
    // Count_ is one past the last row and the table is indexed unchecked below, so it has to be
    // turned away here. An unknown control gives an empty value and no error.
    if (!c || p == Prop::Count_)
        return {};
    return WindowProps::table()[std::size_t(p)].get(*this, *c, index);
}

bool Window::setProp(int feq, Prop p, const Value &v, int index)
{
    // The control is looked up once and passed to the setter by reference, so setters can rely on
    // it existing.
    Control *c = control(feq);
    if (!c || p == Prop::Count_)
        return false;
    const auto &e = WindowProps::table()[std::size_t(p)];
    // A read-only property and a refused value both end here with false. The view hears nothing,
    // as the setters are written to leave the property unchanged when they refuse.
    if (!e.set || !e.set(*this, *c, v, index))
        return false;
    // Called after the setter, so the view finds the new value when it looks. A setter that tells
    // the view something itself, such as listChanged for a list, does so before this notice.
    notifyChanged(feq, p);
    return true;
}

Value Window::prop(int feq, std::string_view name, int index) const
{
    // An OLE container's text-named properties are its control's.
    if (const Control *c = control(feq); c && c->type == ControlType::Ole)
        return oleGet(feq, name);
    // For other controls the name leads to the same row that a Prop does. An unknown name gives an
    // empty value.
    const auto p = propByName(name);
    return p ? prop(feq, *p, index) : Value();
}

bool Window::setProp(int feq, std::string_view name, const Value &v, int index)
{
    // The value goes over as text and the index is not passed on. The container's own properties,
    // such as its position, are reached by Prop or by number, which do not take this branch.
    if (const Control *c = control(feq); c && c->type == ControlType::Ole)
        return oleSet(feq, name, v.text());
    const auto p = propByName(name);
    // An unknown name answers false, just as a refused value does, so the caller cannot tell the
    // two apart from the result.
    return p && setProp(feq, *p, v, index);
}

Value Window::propNumber(int feq, int number, int index) const
{
    // The way in for procedures that use numbers: 0x7C02 finds Xpos and reads it as the overload
    // taking a Prop does. A number with no row gives an empty value.
    const auto p = propByNumber(number);
    return p ? prop(feq, *p, index) : Value();
}

bool Window::setPropNumber(int feq, int number, const Value &v, int index)
{
    // Ends in the Prop overload of setProp as well, so refusal and the notice to the view work the
    // same as for a write by name on an ordinary control.
    const auto p = propByNumber(number);
    return p && setProp(feq, *p, v, index);
}

} // namespace tevo
