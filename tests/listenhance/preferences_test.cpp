// The graph's preferences: the style names of the font sample (the two
// regular italic values named too), the swatch colours of the colour list
// as the list model gives them to the view, the "Vantry Preferences" window
// driven headless (first use, moves, Reset, a font change, the tabs, the
// twenty keys written on every close) and ToggleBar on the list's
// highlighted column.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "listenhance/vantry_preferences.h"
#include "runtime/system/ini.h"
#include "runtime/values/strfuncs.h"
#include "tests/listenhance/vantry_dialogs_fixture.h"

namespace tevo::testing {
namespace {

// The spelling Fuschia is the one that counts: it is both the stored value and the name that finds
// the swatch, and "Fuchsia" finds none.
const std::vector<std::string> kDefaultOrder{"Maroon", "Olive", "Navy", "Silver", "Purple", "Green",
                                             "Teal",   "Gray",  "Red",  "Yellow", "Blue",   "Lime",
                                             "Fuschia", "Aqua", "White", "Black"};

TEST(GraphPreferences, StyleValuesNameTheSampleAndTheOthersKeepItsName)
{
    // The values add up from parts: 400 or 700 for the weight, 4096 for italic, 8192 for
    // underline, so 12988 is 8192 + 4096 + 700. Without a weight 4096 and 12288 still have names,
    // but 8192 has none.
    const struct {
        long style;
        const char *name;   // nullptr: the table names none
    } cases[] = {
        {400, "Regular"},           {700, "Bold"},
        {4096, "Italic"},           {4496, "Italic"},
        {4796, "Bold Italic"},      {8592, "Regular Underline"},
        {8892, "Bold Underline"},   {12288, "Italic Underline"},
        {12688, "Italic Underline"}, {12988, "Bold Italic Underline"},
        {0, nullptr},               {500, nullptr},
        {8192, nullptr},            {-700, nullptr},
    };
    for (const auto &c : cases) {
        const auto name = fontStyleName(c.style);
        if (c.name)
            EXPECT_EQ(name.value_or("(none)"), c.name) << c.style;
        else
            EXPECT_FALSE(name) << c.style;
    }
    // Trailing blanks of the face are dropped and nothing is put between face and size; an empty
    // style still leaves the blank after "pt".
    EXPECT_EQ(fontSampleText("Arial   ", 12, "Bold"), "Arial12 pt Bold");
    EXPECT_EQ(fontSampleText("Arial", 8, ""), "Arial8 pt ");
}

TEST(GraphPreferences, EachColourNameHasItsSwatchAndAnUnknownOneNone)
{
    const ColumnColours none{};
    // Red is in the low byte, so Maroon is 0x000080 and Navy 0x800000. Trailing blanks do not
    // matter but case does: "Navy  " has a swatch and "gray" has none.
    const struct {
        const char *name;
        ColumnColours swatch;
    } cases[] = {
        {"Maroon", {0x000000, 0x000080, 0xFFFFFF, 0x000080}},
        {"Fuschia", {0x000000, 0xFF00FF, 0xFFFFFF, 0xFF00FF}},
        {"Navy  ", {0x000000, 0x800000, 0xFFFFFF, 0x800000}},
        {"Black", {0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}},
        {"White", {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}},
        {"Fuchsia", none},
        {"gray", none},
        {"None", none},
        {"", none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(graphColourSwatch(c.name), c.swatch) << '"' << c.name << '"';
}

// The window opened by Preferences on a thread of its own, over the people
// list of the dialog driver, with the list's INI file in a folder of its own.
struct PreferencesWindow : ::testing::Test, VantryDialogDriver {
    std::string folder;
    std::string ini;
    bool returned = false;

    PreferencesWindow()
    {
        // A writable array, because mkdtemp puts the name it made in place of the six X. If it
        // fails, folder stays empty, which openList checks for.
        char tmpl[] = "/tmp/vantry_prefsXXXXXX";
        if (::mkdtemp(tmpl))
            folder = tmpl;
        ini = folder + "/people.INI";
    }
    ~PreferencesWindow() override
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    void openList()
    {
        ASSERT_FALSE(folder.empty());
        open([this] { p.v.IniFileName = ini; });
    }
    // Preferences returns only when its window is closed, so it runs on a thread of its own, and
    // returned tells whether it has come back.
    void openPreferences()
    {
        returned = false;
        drv.start([this] {
            p.v.Preferences();
            returned = true;
        });
        ASSERT_TRUE(drv.isOpen("Vantry Preferences"));
    }
    // Looked up by title on every call, so the helpers below also work after the window has been
    // closed and opened again.
    Window &win() { return drv.window("Vantry Preferences"); }
    ListModel &colours() { return *win().list(win().feq("?LIST")); }
    std::string name(int row) { return std::string(CLIP(colours().cell(row, 1))); }
    std::vector<std::string> shown()
    {
        std::vector<std::string> out;
        for (int row = 1; row <= colours().rows(); ++row)
            out.push_back(name(row));
        return out;
    }
    std::string sample() { return win().prop(win().feq("?S:VFONT"), Prop::Text).text(); }
    long sampleProp(Prop prop) { return long(win().prop(win().feq("?S:VFONT"), prop).number().toInt64()); }
    long tabStyle(std::string_view tab) { return long(win().prop(win().feq(tab), Prop::FontStyle).number().toInt64()); }
    // The default text sets an absent key apart from one stored empty.
    std::string stored(std::string_view key) { return IniFile(ini).read(kPreferencesSection, key, "(missing)"); }
    std::vector<std::string> storedColours()
    {
        std::vector<std::string> out;
        for (std::size_t i = 1; i <= kGraphColourCount; ++i)
            out.push_back(stored(graphColourKey(i)));
        return out;
    }
    // Leaves without OK, then checks that the window is gone and that Preferences has returned;
    // the tests read the stored keys only after that.
    void closeBox()
    {
        drv.close(win());
        EXPECT_FALSE(drv.isOpen("Vantry Preferences"));
        EXPECT_TRUE(returned);
    }
};

TEST_F(PreferencesWindow, FirstUseShowsTheDefaultsAndClosingWritesAllTwentyKeys)
{
    openList();
    p.w->setPendingKey(key::MouseRight);
    openPreferences();
    EXPECT_EQ(p.w->takeKey(), 0) << "the right click that led here is cleared";
    EXPECT_EQ(shown(), kDefaultOrder);
    EXPECT_EQ(colours().selected(), 1);
    EXPECT_EQ(CLIP(colours().cell(1, 2)), "") << "the swatch column holds a blank";
    EXPECT_EQ(sample(), "Arial12 pt Bold") << "the graph's own default size, not 8";
    EXPECT_EQ(sampleProp(Prop::Angle), 900);
    EXPECT_EQ(win().prop(win().feq("?S:VFONT"), Prop::FontName).text(), "Arial");
    EXPECT_EQ(sampleProp(Prop::FontSize), 12);
    EXPECT_EQ(sampleProp(Prop::FontStyle), 700);
    EXPECT_EQ(tabStyle("?TAB1"), 700);

    // The swatches as the list model hands them to the view: column 2's
    // colours from the row, column 1 the list's own.
    const struct {
        int row;
        ColumnColours swatch;
    } rows[] = {
        {1, {0x000000, 0x000080, 0xFFFFFF, 0x000080}},    // Maroon
        {13, {0x000000, 0xFF00FF, 0xFFFFFF, 0xFF00FF}},   // Fuschia
        {15, {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}},   // White
        {16, {0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}},   // Black
    };
    for (const auto &r : rows) {
        EXPECT_EQ(colours().cellColours(r.row, 2), r.swatch) << r.row;
        EXPECT_EQ(colours().cellColours(r.row, 1), ColumnColours{}) << r.row;
    }

    closeBox();
    EXPECT_EQ(storedColours(), kDefaultOrder);
    EXPECT_EQ(stored("FontName"), "Arial");
    EXPECT_EQ(stored("FontSize"), "12") << "opening and closing never shrinks the graph's texts";
    EXPECT_EQ(stored("FontColor"), "0");
    EXPECT_EQ(stored("FontStyle"), "700");
    // Sixteen colours and four font settings; the file did not exist before, so nothing else can
    // be in the section.
    EXPECT_EQ(IniFile(ini).readSection(kPreferencesSection).size(), 20u);
}

TEST_F(PreferencesWindow, MovesStayInsideTheListAndANewOrderIsStoredOnlyThroughOk)
{
    openList();
    openPreferences();
    // Opening selects row 1, so this first press is already a move past the end. Each refused move
    // gives one beep, and the count of two is checked again after the moves that succeed.
    drv.press(win(), "?B:UP");
    EXPECT_EQ(shown(), kDefaultOrder) << "the first row cannot go up";
    drv.selectRow(win(), "?LIST", 16);
    drv.press(win(), "?B:DOWN");
    EXPECT_EQ(shown(), kDefaultOrder) << "the last row cannot go down";
    EXPECT_EQ(beeps->heard(), (std::vector<BeepKind>{BeepKind::Exclamation, BeepKind::Exclamation}));

    drv.selectRow(win(), "?LIST", 8);
    drv.press(win(), "?B:DOWN");
    EXPECT_EQ(name(8), "Red");
    EXPECT_EQ(name(9), "Gray");
    EXPECT_EQ(colours().selected(), 9) << "the selection follows the moved colour";
    EXPECT_EQ(colours().cellColours(9, 2).background, 0x808080) << "the swatch moves with its name";
    EXPECT_EQ(colours().cellColours(8, 2).background, 0x0000FF);
    // Works only because the selection follows: from row 9 up to 8 and down to 9 again, which
    // leaves the changed order standing when the window is closed.
    drv.press(win(), "?B:UP");
    drv.press(win(), "?B:DOWN");
    EXPECT_EQ(name(8), "Red");
    closeBox();
    EXPECT_EQ(stored("Col08"), "Gray") << "the close box keeps the order stored";
    EXPECT_EQ(beeps->heard().size(), 2u);

    // Opened again, the list has Gray back in row 8, so the same move is made once more and this
    // time ended with OK.
    openPreferences();
    EXPECT_EQ(name(8), "Gray");
    drv.selectRow(win(), "?LIST", 8);
    drv.press(win(), "?B:DOWN");
    drv.press(win(), "?OK");
    EXPECT_FALSE(drv.isOpen("Vantry Preferences"));
    EXPECT_EQ(stored("Col08"), "Red");
    EXPECT_EQ(stored("Col09"), "Gray");
    // colours counts from 0 and the keys from 1, so Col08 is element 7.
    EXPECT_EQ(readGraphPreferences(ini).colours[7], "Red") << "the graph's eighth bar is red";
}

TEST_F(PreferencesWindow, ResetAndAFontChangeAreStoredHoweverTheWindowCloses)
{
    const std::string longFace = "Liberation Sans Narrow Condensed";   // over 20 characters
    {
        IniFile file(ini);
        std::vector<IniEntry> section;
        // Stores the default order backwards: Col01 gets element 15, Black, and Col16 gets element
        // 0, Maroon, so that Reset has something to undo.
        for (std::size_t i = 0; i < kGraphColourCount; ++i)
            section.push_back({graphColourKey(i + 1), kDefaultOrder[kGraphColourCount - 1 - i]});
        section.push_back({"FontName", longFace});
        section.push_back({"FontSize", "9"});
        section.push_back({"FontStyle", "12688"});
        section.push_back({"Comment", "kept"});
        ASSERT_TRUE(file.replaceSection(kPreferencesSection, section));
    }
    // The answers are used in the order they are queued, one for each press of ?B:FONT: a choice,
    // a cancel, and a choice whose style 500 has no name.
    script->expect({DialogKind::Font, "", "Select a Font for Vertical Legend on Graphs"},
                   chosenFont({"DejaVu Serif", 14, 0x0000FF, 4496}));
    script->expect({DialogKind::Font}, cancelled());
    script->expect({DialogKind::Font}, chosenFont({"DejaVu Serif", 10, 0, 500}));
    openList();
    openPreferences();
    EXPECT_EQ(shown().front(), "Black");
    EXPECT_EQ(shown().back(), "Maroon");
    EXPECT_EQ(sample(), longFace + "9 pt Italic Underline") << "the name whole; regular italic underline named";

    // The chosen tab's title is the bold one, so each switch has to change the style of both tabs.
    drv.chooseTab(win(), "Font");
    EXPECT_EQ(tabStyle("?TAB1"), 400);
    EXPECT_EQ(tabStyle("?TAB2"), 700);
    drv.press(win(), "?B:FONT");
    EXPECT_EQ(sample(), "DejaVu Serif14 pt Italic");
    EXPECT_EQ(win().prop(win().feq("?S:VFONT"), Prop::FontName).text(), "DejaVu Serif");
    EXPECT_EQ(sampleProp(Prop::FontSize), 14);
    EXPECT_EQ(sampleProp(Prop::FontColor), 0x0000FF);
    EXPECT_EQ(sampleProp(Prop::FontStyle), 4496);
    drv.press(win(), "?B:FONT");
    EXPECT_EQ(sample(), "DejaVu Serif14 pt Italic") << "a cancelled dialog changes nothing";
    drv.press(win(), "?B:FONT");
    EXPECT_EQ(sample(), "DejaVu Serif10 pt Italic") << "a style the table does not name keeps the name";

    const auto requests = script->shown();
    ASSERT_EQ(requests.size(), 3u);
    // FontColor was not in the section, so the request carries the default 0 between the size and
    // the style.
    EXPECT_EQ(requests[0].font, (FontSpec{longFace, 9, 0, 12688})) << "the dialog starts from the working font";

    drv.chooseTab(win(), "&Colors");
    EXPECT_EQ(tabStyle("?TAB1"), 700);
    EXPECT_EQ(tabStyle("?TAB2"), 400);
    // Puts back the colours only: the font chosen on the other tab is still stored below. Unlike a
    // moved row, the reset order is kept although the window is closed without OK.
    drv.press(win(), "?B:RESET");
    EXPECT_EQ(shown(), kDefaultOrder);
    EXPECT_EQ(colours().cellColours(16, 2).text, 0xFFFFFF) << "Black's swatch again after the fill";
    closeBox();
    EXPECT_EQ(storedColours(), kDefaultOrder);
    EXPECT_EQ(stored("FontName"), "DejaVu Serif");
    EXPECT_EQ(stored("FontSize"), "10");
    EXPECT_EQ(stored("FontColor"), "0");
    // The number is stored as chosen, although the sample still reads Italic from the choice
    // before.
    EXPECT_EQ(stored("FontStyle"), "500");
    EXPECT_EQ(stored("Comment"), "kept") << "a key of the section that is not the window's stays";
}

TEST_F(PreferencesWindow, SettingsThatAreNoNumbersReadAsTheirDefaults)
{
    {
        IniFile file(ini);
        // A text counts as a number only as a whole: "12abc" gives the default 0, not 12, while
        // the blanks around 4796 do no harm.
        ASSERT_TRUE(file.replaceSection(kPreferencesSection, {{"FontSize", "big"},
                                                              {"FontColor", "12abc"},
                                                              {"FontStyle", " 4796 "},
                                                              {"Col02", "Olive   "}}));
    }
    const GraphPreferences read = readGraphPreferences(ini);
    EXPECT_EQ(read.fontSize, 12);
    EXPECT_EQ(read.fontColour, 0);
    EXPECT_EQ(read.fontStyle, 4796);
    EXPECT_EQ(read.colours[1], "Olive");
    {
        IniFile file(ini);
        // This text is a number, so here it is the value itself that makes the default step in.
        ASSERT_TRUE(file.write(kPreferencesSection, "FontSize", "0"));
    }
    EXPECT_EQ(readGraphPreferences(ini).fontSize, 12) << "no font has size 0";
}

TEST_F(PreferencesWindow, ToggleBarTwiceLeavesTheBarAsItWas)
{
    openList();
    // 1 and 3 both count as on and go to 0, and the next toggle gives 1. So 3 becomes 0 and then
    // 1: the column number is not remembered.
    const struct {
        int before, once, twice;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {3, 0, 1}};
    for (const auto &c : cases) {
        p.w->setProp(p.list(), Prop::HighlightColumn, c.before);
        p.v.ToggleBar();
        EXPECT_EQ(number(Prop::HighlightColumn), c.once) << c.before;
        p.v.ToggleBar();
        EXPECT_EQ(number(Prop::HighlightColumn), c.twice) << c.before;
    }
}

} // namespace
} // namespace tevo::testing
