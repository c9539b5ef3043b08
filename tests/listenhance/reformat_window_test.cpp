// The reformat window "Format Listbox...", opened from the popup's
// "Properties" and driven headless: showing, hiding and moving columns with
// the selection and the highlighted column following, a hidden field coming
// back with its settings, colours kept through a show and a hide, the
// option mask and the resize option against the controls, and edits applied
// to the list at once.
#include <gtest/gtest.h>

#include "runtime/values/strfuncs.h"
#include "tests/listenhance/vantry_dialogs_fixture.h"

namespace tevo::testing {
namespace {

constexpr int kProperties = 0x415;
// Every bit of the option mask that concerns the reformat window.
constexpr std::int64_t kEveryBit = 0x1FEFFFFF;

// The reformat window's rows and lists, on a dialog driver.
struct ReformatDriver : VantryDialogDriver {
    // Starts with all the controls enabled; a test that needs a narrower mask replaces this value
    // before opening the window.
    ReformatDriver() { p.mask = Decimal(kEveryBit); }
    // Looks the window up by its title at each call, so a test holds no reference across a close.
    Window &win() { return drv.window("Format Listbox..."); }
    int selected(std::string_view list) { return win().list(win().feq(list))->selected(); }
    // Trailing blanks are clipped so that a row can be compared with a plain string.
    std::string fieldRow(int row) { return std::string(CLIP(win().list(win().feq("?L:F"))->cell(row, 1))); }
    // The ICON of the field whose description is `description`.
    int icon(std::string_view description)
    {
        // Scans from 1, as queue rows are numbered, and gives -1 when no description matches,
        // which keeps "no such field" apart from the 0 of a hidden one.
        for (std::size_t k = 1; k <= p.v.FQ->records(); ++k)
            if (CLIP(gq(*p.v.FQ, k).DESCRIPTION.view()) == description)
                return gq(*p.v.FQ, k).ICON;
        return -1;
    }
    // `prepare` runs after the list is bound and before its event loop starts, so options set
    // there are in force when the window opens. The event is then posted as from a right click on
    // column 1, which is why column 1 starts out highlighted.
    void openWindow(std::function<void()> prepare = {})
    {
        open(std::move(prepare));
        popup(kProperties, 1);
        ASSERT_TRUE(drv.isOpen("Format Listbox..."));
    }
};

// A fresh list, scheduler and script for each test; the mask test below uses the driver directly
// because it needs a new one for each case.
struct ReformatWindow : ::testing::Test, ReformatDriver {};

// One long run in which each step starts from the columns the last one left. The field numbers go
// from 1,2,3 to 1,3 (Code hidden), 1,3,2 (shown again), 1,3,2,4 (City added) and 3,1,2,4 (first
// column moved down).
TEST_F(ReformatWindow, ShowHideAndMoveKeepTheSelectionOnTheColumnAndTheFieldsItsSettings)
{
    openWindow();
    EXPECT_EQ(fieldRow(1), "Age") << "fields sorted by description while the window is open";
    EXPECT_EQ(fieldRow(4), "Person's name");
    EXPECT_EQ(number(Prop::HighlightColumn), 1);

    // "Code" renamed and offset, then hidden: the list loses it, nothing is highlighted.
    drv.selectRow(win(), "?L:S", 2);
    EXPECT_EQ(number(Prop::HighlightColumn), 2);
    drv.type(win(), "?HDR", "Ref");
    spin(win(), "?HOFFSET", "7");
    EXPECT_EQ(list(Prop::ColumnHeader, 2).text(), "Ref");
    EXPECT_EQ(number(Prop::ColumnHeaderIndent, 2), 7);
    drv.press(win(), "?B:DELETE");
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 3}));
    // With no column selected after the hide, the highlight is 0 and does not pass to the
    // neighbour that took the place.
    EXPECT_EQ(number(Prop::HighlightColumn), 0);
    EXPECT_EQ(icon("Code"), 0);
    // An edit made now has no column to go to. The sum over both remaining columns shows that
    // neither took it.
    drv.check(win(), "?FXD", true);
    EXPECT_EQ(number(Prop::ColumnFixed, 1) + number(Prop::ColumnFixed, 2), 0)
        << "no column is current right after a hide";

    // Shown again (a right click on its row): last, with what it had.
    drv.selectRow(win(), "?L:F", 3);
    // Makes sure the right click below lands on Code: sorted by description the rows are Age,
    // City, Code, Person's name.
    ASSERT_EQ(fieldRow(3), "Code");
    drv.rightClick(win(), "?L:F", 3, 1);
    // A field shown again goes to the end, not back to its former place 2.
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list(Prop::ColumnHeader, 3).text(), "Ref");
    EXPECT_EQ(number(Prop::ColumnHeaderIndent, 3), 7);
    EXPECT_EQ(selected("?L:S"), 3);
    EXPECT_EQ(number(Prop::HighlightColumn), 3);
    EXPECT_EQ(icon("Code"), 1);

    // A field that is a column already: the beep, its column selected.
    const std::size_t heard = beeps->heard().size();
    // Moves the selection away from column 3 while the field list stays on Code. The add then has
    // to bring the selection back from 1 to 3, which would go unseen had it been on 3 already.
    drv.selectRow(win(), "?L:S", 1);
    drv.press(win(), "?B:ADD");
    EXPECT_EQ(beeps->heard().size(), heard + 1);
    EXPECT_EQ(selected("?L:S"), 3);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 3, 2}));

    // A field never shown, with no width, comes 10 wide.
    p.v.FQ->get(2);
    ASSERT_EQ(CLIP(p.v.FQ->buffer().DESCRIPTION.view()), "City");
    // A zero width would give a column that cannot be seen, so the add has to supply a default.
    // The row is written back with put before the window reads it.
    p.v.FQ->buffer().WIDTHDLU = 0;
    p.v.FQ->put();
    drv.selectRow(win(), "?L:F", 2);
    // The keyboard's way to add the selected field, with the same result as the button.
    drv.key(win(), "", key::Alt | key::Right);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(number(Prop::ColumnWidth, 4), 10);

    // Moves: the first column refuses to go left and stays selected.
    drv.selectRow(win(), "?L:S", 1);
    drv.press(win(), "?B:UP");
    EXPECT_EQ(beeps->heard().size(), heard + 2);
    EXPECT_EQ(selected("?L:S"), 1);
    EXPECT_EQ(number(Prop::HighlightColumn), 1);
    // Columns 1 and 2 change places, and both the selection and the highlight go to 2 with the
    // moved column.
    drv.press(win(), "?B:DOWN");
    EXPECT_EQ(p.sqFields(), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(selected("?L:S"), 2);
    EXPECT_EQ(number(Prop::HighlightColumn), 2);

    drv.press(win(), "?B:CLOSE");
    EXPECT_FALSE(drv.isOpen("Format Listbox..."));
    EXPECT_EQ(number(Prop::HighlightColumn), 0) << "the highlight the list had before";
    // While the window was open the first row was Age, by description; NAME in front shows that
    // the earlier order is restored.
    EXPECT_EQ(CLIP(gq(*p.v.FQ, 1).FIELD.view()), "NAME") << "fields back in their order";
    // Changing the columns does not choose a sort order.
    EXPECT_EQ(p.sequence, 0);
}

TEST_F(ReformatWindow, ColoursChosenInTheWindowSurviveAShowAMoveAndAHide)
{
    // Queued before the window opens: the colour dialog raised by the selected text button is
    // answered from the script with this value.
    script->expect({DialogKind::Colour, "", "Selected Text color"}, chosenColour(0x00FF00));
    openWindow();
    drv.press(win(), "?B:COLORS");
    Window &colours = drv.window("ColorColAttribute");
    EXPECT_EQ(colours.prop(0, Prop::Text).text(), "Colors for Column: Person's name");
    // The text is written red first, while the number has red in its low byte, so #FF0000 becomes
    // 0x0000FF.
    drv.type(colours, "?HNORMALBACKGROUND", "#FF0000");
    drv.press(colours, "?SELECTEDTEXTBUTTON");
    drv.press(colours, "?B:OK");
    EXPECT_EQ(number(Prop::ColumnBackColor, 1), 0x0000FF);

    // Takes the columns from 1,2,3 to 1,2,3,4 by the add, to 2,1,3,4 by the move and to 2,1,4 by
    // the hide. The coloured field 1 ends in column 2, so colours tied to a position and not to
    // the field would be found on the wrong column.
    drv.selectRow(win(), "?L:F", 2);
    drv.press(win(), "?B:ADD");
    drv.selectRow(win(), "?L:S", 1);
    drv.press(win(), "?B:DOWN");
    drv.selectRow(win(), "?L:S", 3);
    drv.press(win(), "?B:DELETE");
    ASSERT_EQ(p.sqFields(), (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(number(Prop::ColumnBackColor, 2), 0x0000FF);
    EXPECT_EQ(number(Prop::ColumnSelTextColor, 2), 0x00FF00);
    drv.press(win(), "?B:CLOSE");
    EXPECT_EQ(gq(*p.v.SQ, 2).NBG, 0x0000FF) << "the rows take the colours when read back";
}

TEST(ReformatWindowMask, TheOptionMaskAndTheResizeOptionGovernTheControls)
{
    // Controls that the option mask can disable. Some prompts are listed with their fields, since
    // a disabled entry takes its prompt with it.
    const std::vector<std::string> masked = {
        "?HDR",    "?HJ:L",   "?HJ:C",   "?HJ:R",    "?HJ:D",      "?FJ:L",    "?FJ:C",    "?FJ:R",
        "?FJ:D",   "?HOFFSET", "?FOFFSET", "?WID",   "?FXD",       "?RSZ",     "?ULI",     "?BDR",
        "?XPOS",   "?YPOS",   "?WIDTH",  "?HEIGHT",  "?LINEHEIGHT", "?HSCROLL", "?VSCROLL", "?B:FONT",
        "?WID:PROMPT", "?HOFFSET:PROMPT", "?XPOS:PROMPT"};
    // Controls that stay enabled even with a mask of 0: choosing, moving, showing and hiding
    // columns, colours, the default and closing.
    const std::vector<std::string> always = {"?L:F", "?L:S", "?B:UP", "?B:DOWN", "?B:ADD",
                                             "?B:DELETE", "?B:COLORS", "?B:DEFAULT", "?B:CLOSE"};
    // Controls that disappear, not just go grey, when resizing is not allowed; the line height and
    // scroll bar controls are outside this group.
    const std::vector<std::string> placement = {"?XPOS", "?YPOS", "?WIDTH", "?HEIGHT", "?XPOS:PROMPT",
                                                "?HEIGHT:PROMPT"};
    // An empty list in a case means that nothing is checked for that state, not that no control is
    // in it.
    struct Case {
        const char *name;
        std::int64_t mask;
        std::uint8_t allowResize;
        std::vector<std::string> disabled, enabled, hidden, shown;
    };
    // The third case clears two bits together and expects three controls disabled, with neighbours
    // such as ?FJ:L and ?FOFFSET still enabled, so a bit that reaches too far is noticed.
    const Case cases[] = {
        {"every bit", kEveryBit, 1, {}, masked, {}, placement},
        {"no bit", 0, 1, masked, always, {}, placement},
        {"data Decimal and header offset off", kEveryBit & ~0x8 & ~0x200, 1,
         {"?FJ:D", "?HOFFSET", "?HOFFSET:PROMPT"}, {"?FJ:L", "?HJ:D", "?FOFFSET"}, {}, {}},
        {"no resizing", kEveryBit, 0, {}, {}, placement, {"?LINEHEIGHT", "?HSCROLL", "?VSCROLL"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case, because the mask and the resize option are set before the
        // window opens.
        ReformatDriver t;
        t.p.mask = Decimal(c.mask);
        t.openWindow([&t, &c] { t.p.v.DEF.AllowBBResize = c.allowResize; });
        Window &w = t.win();
        // The effective state is asked for, so a control disabled or hidden through its parent
        // counts as well.
        for (const auto &l : c.disabled)
            EXPECT_TRUE(w.effectivelyDisabled(w.feq(l))) << l;
        for (const auto &l : c.enabled)
            EXPECT_FALSE(w.effectivelyDisabled(w.feq(l))) << l;
        for (const auto &l : c.hidden)
            EXPECT_TRUE(w.effectivelyHidden(w.feq(l))) << l;
        for (const auto &l : c.shown)
            EXPECT_FALSE(w.effectivelyHidden(w.feq(l))) << l;
        t.drv.close(w);
    }
}

TEST_F(ReformatWindow, EditsGoToTheListAtOnceAndABadHeaderIsRefused)
{
    // Answers the message box that the bad header raises further down; the font dialog is queued
    // after it, in the order in which the test meets them.
    script->expectMessage("cannot hold the character \"~\"", button::Ok);
    script->expect({DialogKind::Font}, cancelled());
    openWindow();
    const std::string font = list(Prop::FontName).text();

    drv.chooseRadio(win(), "?FJ:D");
    // An edit must reach two places, the list control and the column's row; a later rewrite of the
    // list from the rows would otherwise lose it.
    EXPECT_EQ(list(Prop::ColumnJustify, 1).text(), "D");
    EXPECT_EQ(gq(*p.v.SQ, 1).FJUST.str(), "D");
    drv.chooseRadio(win(), "?HJ:C");
    EXPECT_EQ(list(Prop::ColumnHeaderJustify, 1).text(), "C");
    spin(win(), "?WID", "55");
    EXPECT_EQ(number(Prop::ColumnWidth, 1), 55) << "applied at every new value";
    // 300 is above the limit, so 255 is applied, and the control itself is corrected to show 255
    // and not the typed number.
    spin(win(), "?FOFFSET", "300");
    EXPECT_EQ(number(Prop::ColumnIndent, 1), 255) << "an offset is held at 255";
    EXPECT_EQ(drv.shows(win(), "?FOFFSET"), "255");
    spin(win(), "?WID", "999");
    EXPECT_EQ(number(Prop::ColumnWidth, 1), 255);
    drv.check(win(), "?ULI", true);
    EXPECT_EQ(number(Prop::ColumnUnderline, 1), 1);
    EXPECT_EQ(gq(*p.v.SQ, 1).ULINE, 1);

    // The tilde encloses the header in a list's format string, as in ~Name~, so one inside the
    // text would end it early. After the message both the list and the entry are back at Name.
    drv.type(win(), "?HDR", "Na~me");
    EXPECT_EQ(list(Prop::ColumnHeader, 1).text(), "Name");
    EXPECT_EQ(drv.shows(win(), "?HDR"), "Name");

    spin(win(), "?XPOS", "12");
    spin(win(), "?LINEHEIGHT", "14");
    drv.check(win(), "?HSCROLL", false);
    EXPECT_EQ(number(Prop::Xpos), 12);
    EXPECT_EQ(number(Prop::LineHeight), 14);
    EXPECT_EQ(number(Prop::HScroll), 0);
    drv.press(win(), "?B:FONT");
    EXPECT_EQ(list(Prop::FontName).text(), font) << "a cancelled font dialog leaves the font";

    drv.press(win(), "?B:DEFAULT");
    // The defaults are the design taken when the list was opened: width 80, left justified, at x
    // 4. They undo the 255, the D and the 12 set above, while the selection and the highlight stay
    // on column 1.
    EXPECT_EQ(number(Prop::ColumnWidth, 1), 80);
    EXPECT_EQ(list(Prop::ColumnJustify, 1).text(), "L");
    EXPECT_EQ(number(Prop::Xpos), 4);
    EXPECT_EQ(selected("?L:S"), 1);
    EXPECT_EQ(number(Prop::HighlightColumn), 1);
}

} // namespace
} // namespace tevo::testing
