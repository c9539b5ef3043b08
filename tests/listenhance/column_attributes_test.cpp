// The column attribute dialogs and the colour conversions: colour texts and
// names, the codes applied without a dialog, the spin form's limits, the
// header entry, and "Column Colors" with None, Reset and Cancel, the
// dialogs opened by the popup's events and driven headless.
#include <gtest/gtest.h>

#include "listenhance/vantry_colours.h"
#include "runtime/values/strfuncs.h"
#include "tests/listenhance/vantry_dialogs_fixture.h"

namespace tevo::testing {
namespace {

// Red sits in the low byte and blue in the third, the reverse of the order in an HTML text: rgb(1,
// 2, 3) is 3 * 65536 + 2 * 256 + 1 = 197121, yet reads "#010203".
constexpr std::int32_t rgb(int r, int g, int b) { return b * 65536 + g * 256 + r; }

TEST(VantryColours, TextsAndNamesReadAsTheFamilyReadsThem)
{
    VantryClass v;
    // Trailing blanks do not count but letter case does, so "none" is no colour name and falls to
    // 0. Short texts are read as a number with its high digits missing: "#FF" is 0000FF, blue
    // alone.
    const struct {
        const char *text;
        std::int32_t value;
    } texts[] = {
        {"None", -1}, {"None   ", -1}, {"none", 0}, {"", 0}, {"#", 0},
        {"#FF0000", rgb(255, 0, 0)}, {"FF0000", rgb(255, 0, 0)}, {"#FF", rgb(0, 0, 255)},
    };
    for (const auto &t : texts)
        EXPECT_EQ(v.HtmlToColor(t.text), t.value) << '"' << t.text << '"';
    EXPECT_EQ(v.ColorToHtml(rgb(1, 2, 3)), "#010203");
    // The value for no colour does not survive ColorToHtml: it comes out as white's text. That is
    // why the dialog's entries go through colourEntryText, which keeps "None" apart.
    EXPECT_EQ(v.ColorToHtml(-1), "#FFFFFF");
    EXPECT_EQ(colourEntryText(-1), "None") << "what Column Colors shows for no colour";
    EXPECT_EQ(colourEntryText(rgb(171, 205, 239)), "#ABCDEF");

    // The same variable runs through the whole loop, so 42 lasts only if each unknown name leaves
    // its argument untouched. A name must match as spelled: "Fuchsia" is unknown here, while
    // "Fuschia" is found below.
    std::int32_t colour = 42;
    for (const char *unknown : {"Fuchsia", "red", "Grey", ""}) {
        v.ColorStringToLong(unknown, colour);
        EXPECT_EQ(colour, 42) << unknown;
    }
    const struct {
        const char *name;
        std::int32_t value;
    } names[] = {{"Fuschia", rgb(255, 0, 255)}, {"Silver  ", rgb(192, 192, 192)}, {"Navy", rgb(0, 0, 128)},
                 {"None", -1}, {"White", rgb(255, 255, 255)}};
    for (const auto &n : names) {
        v.ColorStringToLong(n.name, colour);
        EXPECT_EQ(colour, n.value) << n.name;
    }
}

TEST(VantryModAttribute, CodesToggleAndJustifyTheColumnUnderTheMouse)
{
    PeopleList p;
    p.bind();
    ListModel &list = *p.w->list(p.list());
    // Column 0, the default, reads a property of the list itself, such as HScroll; 1 and up read a
    // column's.
    const auto number = [&](Prop prop, int column = 0) { return p.w->prop(p.list(), prop, column).number().toInt64(); };

    // The press is set directly, without a mouse event: ModColAttribute takes its column, here 2,
    // from the list's last press. Each change is then looked for both in the list's property and
    // in the column's SQ record, which have to stay in step.
    list.setLastPress({1, 2, 0});
    p.v.ModColAttribute("FXD");
    EXPECT_EQ(number(Prop::ColumnFixed, 2), 1);
    EXPECT_EQ(gq(*p.v.SQ, 2).FIXED, 1);
    p.v.ModColAttribute("FXD");
    EXPECT_EQ(number(Prop::ColumnFixed, 2), 0) << "twice leaves it as it was";
    EXPECT_EQ(gq(*p.v.SQ, 2).FIXED, 0);
    p.v.ModColAttribute("HJD");
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeaderJustify, 2).text(), "D");
    EXPECT_EQ(gq(*p.v.SQ, 2).HJUST.str(), "D");
    p.v.ModColAttribute("FJR");
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnJustify, 2).text(), "R");
    p.v.ModColAttribute("BDR");
    EXPECT_EQ(number(Prop::ColumnRightBorder, 2), 0);
    // The starting value is read rather than assumed, so the check holds for either default: 0
    // turns to 1, anything else to 0.
    const std::uint8_t hscroll = p.v.DEF.HScroll;
    p.v.ModColAttribute("HSC");
    EXPECT_EQ(p.v.DEF.HScroll, hscroll == 0 ? 1 : 0);
    EXPECT_EQ(number(Prop::HScroll), p.v.DEF.HScroll);
    p.v.ModColAttribute("EQL");
    EXPECT_EQ(p.v.FilterEqual, 1);
    // The column's fixed mark is 0 at this point, so a match that ignored case would show as 1.
    p.v.ModColAttribute("fxd");
    EXPECT_EQ(number(Prop::ColumnFixed, 2), 0) << "codes count their case";

    // No column under the mouse, or one past the last: nothing at all.
    for (int column : {0, 4}) {
        // The format text catches a change to any column it describes. FilterEqual and HScroll are
        // compared on their own, because "EQL" and "HSC" act on more than one column and yet do
        // nothing without a valid one.
        const std::string format = p.format();
        list.setLastPress({1, column, 0});
        for (const char *code : {"FXD", "HJC", "HSC", "EQL"})
            p.v.ModColAttribute(code);
        EXPECT_EQ(p.format(), format) << column;
        EXPECT_EQ(p.v.FilterEqual, 1) << column;
        EXPECT_EQ(p.v.DEF.HScroll, hscroll == 0 ? 1 : 0) << column;
    }
}

// The accessors look their window up by name at each call, as a form is closed and opened again
// within one test; a reference kept from an earlier opening would be stale.
struct AttributeDialogs : VantryDialogs {
    // The spin form, and the entry form; each is captioned at run time.
    Window &attribute() { return drv.window("SpinColAttribute"); }
    Window &entry() { return drv.window("EntryColAttribute"); }
    bool anyOpen() { return drv.isOpen("SpinColAttribute") || drv.isOpen("EntryColAttribute"); }
    std::string value() { return attribute().contents(attribute().feq("?SPINVALUE")).text(); }
};

TEST_F(AttributeDialogs, TheSpinFormAppliesEachValueWithinItsLimits)
{
    open();
    popup(0x417, 1);                                     // "HOS": the header offset
    ASSERT_TRUE(drv.isOpen("SpinColAttribute"));
    EXPECT_EQ(attribute().prop(0, Prop::Text).text(), "Name");
    EXPECT_EQ(drv.shows(attribute(), "?P"), "Header offset:");
    spin(attribute(), "?SPINVALUE", "12");
    EXPECT_EQ(number(Prop::ColumnHeaderIndent, 1), 12) << "each new value at once";
    spin(attribute(), "?SPINVALUE", "300");
    // 300 is brought down to 255 in the list's property and in the form's own entry, so what the
    // user sees is what was applied.
    EXPECT_EQ(number(Prop::ColumnHeaderIndent, 1), 255) << "an offset holds 0 to 255";
    EXPECT_EQ(value(), "255");
    drv.press(attribute(), "?B:OK");
    EXPECT_FALSE(anyOpen());
    // The property followed each spin; the SQ record is looked at only once OK has closed the
    // form.
    EXPECT_EQ(gq(*p.v.SQ, 1).HOFFSET, 255);

    popup(0x416, 2);                                     // "WID", from the column's width
    // The form starts from the width the column has now, not from the 255 the last form ended
    // with.
    EXPECT_EQ(value(), "40");
    spin(attribute(), "?SPINVALUE", "64");
    EXPECT_EQ(number(Prop::ColumnWidth, 2), 64);
    drv.close(attribute());

    popup(0x424, 1);                                     // "LHI", the list's
    // The line height belongs to the list, so the caption names the attribute instead of the
    // column's heading, and the property is read without a column.
    EXPECT_EQ(attribute().prop(0, Prop::Text).text(), "Line Height");
    spin(attribute(), "?SPINVALUE", "11");
    EXPECT_EQ(number(Prop::LineHeight), 11);
    drv.press(attribute(), "?B:OK");

    // No column under the mouse, or one past the last: nothing opens.
    for (int column : {0, 4}) {
        popup(0x417, column);
        popup(0x41A, column);
        EXPECT_FALSE(anyOpen()) << column;
    }
}

TEST_F(AttributeDialogs, AnUnknownCodeOpensNothingAndLeavesTheRow)
{
    open();
    const VantryGQ before = gq(*p.v.SQ, 2);
    // A valid column is pressed first, so that the refusal below can only come from the code.
    // "WID" is known to the spin form, and here it goes to the entry form.
    p.w->list(p.list())->setLastPress({1, 2, 0});
    drv.start([this] {
        p.v.SpinColAttribute("HDR");
        p.v.EntryColAttribute("WID");
    });
    EXPECT_FALSE(anyOpen());
    EXPECT_EQ(gq(*p.v.SQ, 2).HEADER.str(), before.HEADER.str());
    EXPECT_EQ(gq(*p.v.SQ, 2).WIDTHDLU, before.WIDTHDLU);
}

TEST_F(AttributeDialogs, TheHeaderEntryRefusesATildeAndKeepsTheHeader)
{
    script->expectMessage("cannot hold the character \"~\"", button::Ok);
    open();
    // get loads the third record into the queue's buffer and put writes it back changed. The
    // record now differs from the list's header, which shows the source of each text: the caption
    // comes from the record, the entry from the list.
    p.v.SQ->get(3);
    p.v.SQ->buffer().HEADER = std::string(30, 'x');
    p.v.SQ->put();
    popup(0x41A, 3);
    // The caption is cut to 20 characters in all: 13 for "Header Text: " and 7 of the 30 x's.
    EXPECT_EQ(entry().prop(0, Prop::Text).text(), "Header Text: xxxxxxx");
    EXPECT_EQ(drv.shows(entry(), "?ENTRYVALUE"), "Age");
    // A tilde encloses the header in a list's format text, as in ~Age~, so one inside it would end
    // the header early. The refused text is replaced by the old one, in the list and in the entry.
    drv.type(entry(), "?ENTRYVALUE", "A~ge");
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeader, 3).text(), "Age");
    EXPECT_EQ(drv.shows(entry(), "?ENTRYVALUE"), "Age");
    drv.type(entry(), "?ENTRYVALUE", "Years");
    drv.press(entry(), "?B:OK");
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeader, 3).text(), "Years");
    EXPECT_EQ(gq(*p.v.SQ, 3).HEADER.str(), "Years");
}

TEST_F(AttributeDialogs, ColumnColorsShowNoneAndPutTheColoursBackOnCancel)
{
    // One answer for each colour button pressed below, in that order: the first picks blue, the
    // second is cancelled.
    script->expect({DialogKind::Colour, "", "Normal Background color"}, chosenColour(rgb(0, 0, 255)));
    script->expect({DialogKind::Colour, "", "Selected Text color"}, cancelled());
    open();
    const char *entries[] = {"?HNORMALBACKGROUND", "?HSELECTEDBACKGROUND", "?HNORMALTEXTCOLOR",
                             "?HSELECTEDTEXTCOLOR"};
    // Kept in the order of the entries above; colours() returns its four values in this order too.
    const Prop props[] = {Prop::ColumnBackColor, Prop::ColumnSelBackColor, Prop::ColumnTextColor,
                          Prop::ColumnSelTextColor};
    const auto colours = [&] {
        std::vector<long> out;
        for (Prop prop : props)
            out.push_back(number(prop, 2));
        return out;
    };
    const std::vector<long> none(4, -1);
    ASSERT_EQ(colours(), none);

    p.v.CurrentCol = 2;
    popup(0x427, 1);                                     // the column CurrentCol names, not the mouse's
    Window &dialog = drv.window("ColorColAttribute");
    EXPECT_EQ(dialog.prop(0, Prop::Text).text(), "Colors for Column: Code");
    for (const char *e : entries)
        EXPECT_EQ(drv.shows(dialog, e), "None") << e;
    drv.type(dialog, "?HNORMALTEXTCOLOR", "#010203");
    drv.press(dialog, "?NORMALBGBUTTON");
    EXPECT_EQ(drv.shows(dialog, "?HNORMALBACKGROUND"), "#0000FF");
    drv.press(dialog, "?SELECTEDTEXTBUTTON");
    EXPECT_EQ(drv.shows(dialog, "?HSELECTEDTEXTCOLOR"), "None") << "a cancelled colour dialog changes nothing";
    // Checked while the dialog is still open: typed and picked colours reach the list at once, so
    // Cancel has something to undo.
    EXPECT_EQ(colours(), (std::vector<long>{rgb(0, 0, 255), -1, rgb(1, 2, 3), -1}));
    drv.press(dialog, "?CANCELBUTTON");
    EXPECT_FALSE(drv.isOpen("ColorColAttribute"));
    EXPECT_EQ(colours(), none) << "Cancel puts back the colours the column had";

    popup(0x427, 1);
    Window &again = drv.window("ColorColAttribute");
    drv.type(again, "?HSELECTEDBACKGROUND", "Teal");
    EXPECT_EQ(number(Prop::ColumnSelBackColor, 2), 0) << "a text that is no colour is black";
    // Reset has to clear the black just typed, and OK then keeps the four columns' values at -1.
    drv.press(again, "?B:RESET");
    for (const char *e : entries)
        EXPECT_EQ(drv.shows(again, e), "None") << e;
    drv.press(again, "?B:OK");
    EXPECT_EQ(colours(), none);

    // Two in all: the second opening of the dialog used no colour button.
    const auto titles = script->shown();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1].title, "Selected Text color");
}

} // namespace
} // namespace tevo::testing
