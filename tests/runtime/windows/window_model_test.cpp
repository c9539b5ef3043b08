// The window model without an event loop: definitions built into numbered
// controls, labels and prompts, run-time CREATE and DESTROY, properties by
// number and by name, DISPLAY and UPDATE through pictures, menus and their
// texts, the list model, and dialog units.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/units.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
// Packed, so the fields lie next to each other without padding, as in a record buffer. The windows
// built from formDef read and write these bytes through recLayout.
struct Rec {
    String<10> CODE;
    // Two decimals: a value with more is rounded on its way in, as 77.125 becomes 77.13.
    DecimalField<6, 2> AMOUNT;
    std::uint8_t HOLD = 0;
    // Holds the value of the chosen radio button, "I" or "M".
    String<1> FROM;
};
#pragma pack(pop)

// Built once, at the first call, and shared afterwards. The labels have to match the use names in
// formDef, since the fixture binds each field under its label.
const RecordLayout &recLayout()
{
    static const RecordLayout l = layoutOf<Rec>("Rec", "REC", {
        field("REC:CODE", &Rec::CODE),
        field("REC:AMOUNT", &Rec::AMOUNT),
        field("REC:HOLD", &Rec::HOLD),
        field("REC:FROM", &Rec::FROM),
    });
    return l;
}

// Tests depend on the position of every control here. Numbering runs depth first: sheet 1, first
// tab 2, its controls 3 to 6, second tab 7, check 8, option 9, radios 10 and 11, buttons 12 and
// 13. A control added in the middle shifts those after it, and the tabs, which have no label, are
// reached by arithmetic on a neighbour's number.
WindowDef formDef()
{
    using T = ControlType;
    return WindowDef{
        .label = "P1$WINDOW",
        .caption = "Test Form",
        .at = {0, 0, 200, 120},
        .help = "~TestForm",
        .controls = {
            {.type = T::Sheet, .feq = "?CurrentTab", .children = {
                {.type = T::Tab, .text = "&General", .children = {
                    {.type = T::Prompt, .text = "&Code:"},
                    {.type = T::Entry, .feq = "?REC:CODE", .picture = "@s10", .use = "REC:CODE",
                     .flags = attr::Required},
                    {.type = T::Prompt, .text = "&Amount:"},
                    {.type = T::Entry, .feq = "?REC:AMOUNT", .picture = "@n-10.2", .use = "REC:AMOUNT"},
                }},
                {.type = T::Tab, .text = "&Other", .children = {
                    {.type = T::Check, .feq = "?REC:HOLD", .text = "On &hold", .use = "REC:HOLD"},
                    {.type = T::Option, .feq = "?REC:FROM", .use = "REC:FROM", .children = {
                        {.type = T::Radio, .feq = "?FromInvoice", .text = "&Invoice Date", .value = "I"},
                        {.type = T::Radio, .feq = "?FromMonth", .text = "&Month End", .value = "M"},
                    }},
                }},
            }},
            {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
            {.type = T::Button, .feq = "?CANCEL", .text = "&Cancel"},
        },
    };
}

// Records what the model tells its view.
struct RecordingView : WindowView {
    // One entry for each change reported, in order; number 0 stands for the window itself.
    std::vector<std::pair<int, Prop>> changes;
    // Kept in the order of the calls, which lets a test check that children are reported gone
    // before their container.
    std::vector<int> made, gone;
    void changed(Window &, int feq, Prop p) override { changes.emplace_back(feq, p); }
    void created(Window &, int feq) override { made.push_back(feq); }
    void destroyed(Window &, int feq) override { gone.push_back(feq); }
};

// The order of the members matters: the recorder exists before it is installed, and it is
// installed before the window is built. The record comes first because the window is bound to it.
struct FormModel : ::testing::Test {
    Rec rec{};
    RecordingView view;
    WindowView *before = setWindowView(&view);
    Window w{formDef()};

    FormModel()
    {
        // Binds each field of rec under its layout label, so that display reads the record and
        // update writes to it with no copy in between.
        for (int i = 0; i < recLayout().count(); ++i)
            w.bind(recLayout().field(i).label, fieldAt(recLayout(), &rec, i));
    }
    ~FormModel() override
    {
        // The window closes while the recorder is still installed; after that the former view is
        // put back, because the recorder dies with the fixture.
        w.close();
        setWindowView(before);
    }
};

TEST_F(FormModel, NumbersControlsDepthFirstAndNamesPromptsForTheirControls)
{
    EXPECT_EQ(w.feq("?CurrentTab"), 1);
    EXPECT_EQ(w.feq("?rec:code"), 4);    // sheet, tab, prompt, entry
    // The prompts in formDef have no label. Each takes the name of the entry that follows it, with
    // ":PROMPT" added.
    EXPECT_EQ(w.feq("?REC:CODE:PROMPT"), 3);
    EXPECT_EQ(w.feq("?REC:AMOUNT:PROMPT"), 5);
    EXPECT_EQ(w.feq("?OK"), 12);
    EXPECT_EQ(w.feq("?NOSUCH"), 0);
    EXPECT_EQ(w.procedure(), "TestForm");

    std::vector<int> walked;
    // Number 0 both starts the walk and ends it, so no control may have it; feq likewise answers 0
    // for an unknown label.
    for (int f = w.nextControl(0); f; f = w.nextControl(f))
        walked.push_back(f);
    EXPECT_EQ(walked, w.controls());
    EXPECT_EQ(walked.size(), 13u);
    EXPECT_EQ(w.propNumber(1, 0x7CC3).text(), "2");              // tabs of the sheet
    EXPECT_EQ(w.propNumber(1, 0x7D0A, 2).number(), Decimal(7)); // the second tab
}

TEST(WindowDefinition, RefusesALabelUsedTwice)
{
    // The two labels differ in case only, and lookup ignores case, so they would name the same
    // control. Building the window fails rather than letting one hide the other.
    WindowDef d{.label = "P1$WINDOW",
                .controls = {{.type = ControlType::Button, .feq = "?OK"},
                             {.type = ControlType::Button, .feq = "?ok"}}};
    EXPECT_THROW(Window{d}, std::invalid_argument);
}

TEST(WindowDefinition, RegistryFindsByModuleAndLabelIgnoringCase)
{
    // A second registration under the same module and label replaces the first, so the caption
    // found below is "Second".
    registerWindowDef("tevotest$model01", WindowDef{.label = "P1$QUICKWINDOW", .caption = "First"});
    registerWindowDef("tevotest$model01", WindowDef{.label = "P1$QUICKWINDOW", .caption = "Second"});
    ASSERT_NE(findWindowDef("TEVOTEST$MODEL01", "p1$quickwindow"), nullptr);
    EXPECT_EQ(windowDef("tevotest$model01", "P1$QUICKWINDOW").caption, "Second");
    EXPECT_EQ(findWindowDef("tevotest$model01", "P1$WINDOW"), nullptr);
    // The two lookups differ in how they fail: findWindowDef returns null, windowDef throws.
    EXPECT_THROW(windowDef("tevotest$none", "P1$WINDOW"), std::invalid_argument);
}

TEST_F(FormModel, DisplayFormatsByPictureAndUpdateReadsBack)
{
    // The record is filled before open, which displays it: each control takes its text or state
    // from its variable at that point.
    rec.CODE = "AB";
    rec.AMOUNT = *Decimal::parse("-1234.5");
    rec.HOLD = 1;
    rec.FROM = "M";
    w.open();
    EXPECT_EQ(w.at(w.feq("?REC:CODE")).text, "AB");
    // The picture groups the thousands, keeps the leading minus and shows two decimals: -1234.5
    // becomes "-1,234.50".
    EXPECT_EQ(w.at(w.feq("?REC:AMOUNT")).text, "-1,234.50");
    EXPECT_TRUE(w.at(w.feq("?REC:HOLD")).has(attr::Checked));
    // An option's Selected is the number of the radio button whose value equals the variable. "M"
    // belongs to ?FromMonth, so this gives 11.
    EXPECT_EQ(w.prop(w.feq("?REC:FROM"), Prop::Selected).text(), std::to_string(w.feq("?FromMonth")));

    const int amount = w.feq("?REC:AMOUNT");
    // Setting the text changes the control alone; update then reads it through the picture into
    // the variable. The field has two decimals, so 77.125 is stored as 77.13.
    w.setProp(amount, Prop::Text, "77.125");
    ASSERT_TRUE(w.update(amount));
    EXPECT_EQ(rec.AMOUNT.value(), *Decimal::parse("77.13"));

    // Text the picture cannot read leaves the variable as it was.
    w.setProp(amount, Prop::Text, "twelve");
    EXPECT_FALSE(w.update(amount));
    EXPECT_EQ(rec.AMOUNT.value(), *Decimal::parse("77.13"));

    // Choosing a radio button writes its value to the variable at once, with no update needed;
    // change likewise sets the variable and the text together.
    ASSERT_TRUE(w.setProp(w.feq("?REC:FROM"), Prop::Selected, w.feq("?FromInvoice")));
    EXPECT_EQ(rec.FROM.str(), "I");
    ASSERT_TRUE(w.change(w.feq("?REC:CODE"), "NEW"));
    EXPECT_EQ(rec.CODE.str(), "NEW");
    EXPECT_EQ(w.at(w.feq("?REC:CODE")).text, "NEW");
}

TEST_F(FormModel, PropertyByNumberAndByNameIsTheSameProperty)
{
    w.open();
    const int ok = w.feq("?OK");
    // The number 0x7C00 and the name "text" reach the same property, and names are matched without
    // regard to case, as "HIDE" shows. On control 0 the text is the window's caption.
    ASSERT_TRUE(w.setPropNumber(ok, 0x7C00, "&Save"));
    EXPECT_EQ(w.prop(ok, "text").text(), "&Save");
    ASSERT_TRUE(w.setProp(ok, "HIDE", 1));
    EXPECT_EQ(w.propNumber(ok, 0x7C65).text(), "1");
    EXPECT_TRUE(w.effectivelyHidden(ok));
    ASSERT_TRUE(w.setPropNumber(0, 0x7C00, "Changing a Record"));
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Changing a Record");

    // Each successful write reaches the view once, as the same Prop.
    EXPECT_EQ(view.changes, (std::vector<std::pair<int, Prop>>{{ok, Prop::Text}, {ok, Prop::Hide}, {0, Prop::Text}}));

    // Checks the whole table both ways. Two properties sharing a name or a number would fail here,
    // since the lookup could return only one of them.
    for (int p = 0; p < int(Prop::Count_); ++p) {
        const PropInfo &info = propInfo(Prop(p));
        EXPECT_EQ(propByName(info.name), Prop(p)) << info.name;
        // A number of 0 means the property has none and can be reached by name only.
        if (info.number) {
            EXPECT_EQ(propByNumber(info.number), Prop(p)) << info.name;
        }
    }
    // A write that is refused returns false and does not throw, whether the number is unknown, the
    // property is read only or the value is malformed.
    EXPECT_FALSE(w.setPropNumber(ok, 0x7ABC, 1));     // no such number
    EXPECT_FALSE(w.setProp(ok, Prop::Type, 3));       // read only
    EXPECT_FALSE(w.setProp(w.feq("?REC:CODE"), Prop::Picture, "@q7"));   // not a picture
}

TEST_F(FormModel, SelectingAControlBringsItsTabToTheFront)
{
    w.open();
    const int sheet = w.feq("?CurrentTab");
    EXPECT_EQ(w.prop(sheet, Prop::Selected).text(), "2");          // opens on its first tab
    // The tab has no label of its own: ?REC:CODE is 4 and its prompt 3, so 4 - 2 is the first tab.
    ASSERT_TRUE(w.setProp(sheet, Prop::Selected, w.feq("?REC:CODE") - 2));
    // ?FromMonth sits on the second tab while the first is in front, so the focus can only be seen
    // there if the sheet turns too. That tab is number 7, one before ?REC:HOLD.
    w.select(w.feq("?FromMonth"));
    EXPECT_EQ(w.focus(), w.feq("?FromMonth"));
    EXPECT_EQ(w.prop(sheet, Prop::Selected).text(), std::to_string(w.feq("?REC:HOLD") - 1));
    EXPECT_FALSE(w.setProp(sheet, Prop::Selected, w.feq("?OK")));     // not one of its tabs
}

TEST_F(FormModel, HiddenContainerHidesWhatIsInside)
{
    // Only the sheet is marked hidden. The effective state also looks at the containers around a
    // control, so a check two levels down counts as hidden, while ?OK, which lies outside, does
    // not.
    w.hide(w.feq("?CurrentTab"));
    EXPECT_TRUE(w.effectivelyHidden(w.feq("?REC:HOLD")));
    EXPECT_FALSE(w.effectivelyHidden(w.feq("?OK")));
    w.unhide(w.feq("?CurrentTab"));
    w.disable(w.feq("?REC:FROM"));
    EXPECT_TRUE(w.effectivelyDisabled(w.feq("?FromMonth")));
}

TEST_F(FormModel, CreateTakesTheNextFreeNumberAndDestroyTakesChildren)
{
    w.open();
    const int group = w.create(0, ControlType::Group);
    // The definition uses 1 to 13, so the next free number is 14. A control made at run time
    // starts out hidden.
    EXPECT_EQ(group, 14);
    EXPECT_TRUE(w.at(group).has(attr::Hidden));
    // A number asked for is granted while it is free. If it is taken, or if the parent cannot hold
    // controls, create returns 0 and adds nothing.
    EXPECT_EQ(w.create(199, ControlType::String, group), 199);
    EXPECT_EQ(w.create(199, ControlType::String), 0);                    // taken
    EXPECT_EQ(w.create(0, ControlType::String, w.feq("?OK")), 0);        // no container
    // A control created inside a tab comes after that tab's last control.
    const int onTab = w.create(300, ControlType::Entry, w.feq("?REC:CODE") - 2);
    const auto order = w.controls();
    const auto pos = [&](int f) { return std::find(order.begin(), order.end(), f) - order.begin(); };
    // Order follows the containers and not the numbers: 300 comes right after ?REC:AMOUNT, which
    // is 6, and 199 in the last group ends the walk.
    EXPECT_EQ(pos(onTab), pos(w.feq("?REC:AMOUNT")) + 1);
    EXPECT_EQ(w.nextControl(199), 0);

    EXPECT_TRUE(w.destroy(group));
    EXPECT_EQ(w.control(199), nullptr);
    EXPECT_EQ(view.made, (std::vector<int>{group, 199, onTab}));
    // Destroying the group takes its child along, and the view hears of the child first, so it
    // never holds a child whose container is gone.
    EXPECT_EQ(view.gone, (std::vector<int>{199, group}));
    EXPECT_FALSE(w.destroy(group));
}

// Menu entries are numbered downwards from -1, depth first, and a separator uses up a number as
// well: ?FILEMENU -1, Print Setup -2, the separator -3, ?Exit -4, ?REPORTS -5, its first item -6,
// ?AGED -7, ?AgedSummary -8, ?WINDOWMENU -9. The tests below rely on this order.
WindowDef frameDef()
{
    using T = ControlType;
    return WindowDef{
        .label = "P1$APPFRAME",
        .type = WindowType::Frame,
        .caption = "Main",
        .statusZones = {-1, 80, 120, 45},
        .menu = {
            {.type = T::Menu, .feq = "?FILEMENU", .text = "&File", .children = {
                {.type = T::Item, .feq = "?PrintSetup", .text = "P&rint Setup...", .msg = "Set up the printer"},
                {.type = T::Item, .flags = attr::Separator},
                {.type = T::Item, .feq = "?Exit", .text = "E&xit"},
            }},
            {.type = T::Menu, .feq = "?REPORTS", .text = "&Reports", .children = {
                {.type = T::Item, .text = "Customer &Invoices && Credit Notes"},
                {.type = T::Menu, .feq = "?AGED", .text = "&Aged", .children = {
                    {.type = T::Item, .feq = "?AgedSummary", .text = "&Summary\tCtrl+S"},
                }},
            }},
            {.type = T::Menu, .feq = "?WINDOWMENU", .text = "&Window"},
        },
    };
}

TEST(Menus, CaptionsAccessKeysAndPaths)
{
    struct Case {
        const char *text, *caption;
        // 0 when the text marks no access key.
        char key;
    };
    // One & marks the next letter as access key and is dropped, && stands for a plain &, and a tab
    // cuts off the shortcut text after it. A lone & at the end stays as it is, and so does a
    // trailing blank. The key is given in upper case.
    const Case cases[] = {
        {"E&xit", "Exit", 'X'},
        {"Customer &Invoices && Credit Notes", "Customer Invoices & Credit Notes", 'I'},
        {"Fish && Chips", "Fish & Chips", 0},
        {"&Summary\tCtrl+S", "Summary", 'S'},
        {"Customer Period &Turnover by Area ", "Customer Period Turnover by Area ", 'T'},
        {"Trailing &", "Trailing &", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(menuCaption(c.text), c.caption) << c.text;
        EXPECT_EQ(accessKey(c.text), c.key) << c.text;
    }
    EXPECT_EQ(altKeyOf("E&xit"), 0x400 + 'X');

    Window w{frameDef()};
    EXPECT_EQ(w.feq("?FILEMENU"), -1);
    EXPECT_EQ(w.feq("?Exit"), -4);
    EXPECT_EQ(findMenuItem(w, "&File|E&xit"), -4);
    // Each part of a path is compared with the caption, ignoring case, and may be written with or
    // without its & marks.
    EXPECT_EQ(findMenuItem(w, "reports|aged|summary"), w.feq("?AgedSummary"));
    EXPECT_EQ(findMenuItem(w, "Reports|Customer Invoices & Credit Notes"), -6);
    // A part has to match the whole caption; "Print" is only the start of "Print Setup...", so
    // nothing is found.
    EXPECT_EQ(findMenuItem(w, "File|Print"), 0);
}

TEST(Menus, RemovingAMenuTakesItsSubmenusAndKeepsTheRestInOrder)
{
    Window w{frameDef()};
    // Looked up before the menu is destroyed, because its label finds nothing afterwards.
    const int aged = w.feq("?AGED");
    ASSERT_TRUE(w.destroy(w.feq("?REPORTS")));
    EXPECT_EQ(w.control(aged), nullptr);
    EXPECT_EQ(w.feq("?AgedSummary"), 0);
    EXPECT_EQ(findMenuItem(w, "Reports|Aged|Summary"), 0);
    // The numbers that remain are not moved up: -5 to -8 are gone and ?WINDOWMENU keeps its -9, so
    // numbers held elsewhere stay good.
    EXPECT_EQ(w.controls(), (std::vector<int>{-1, -2, -3, -4, w.feq("?WINDOWMENU")}));
    EXPECT_EQ(w.nextControl(-4), w.feq("?WINDOWMENU"));
    EXPECT_EQ(findMenuItem(w, "File|Exit"), -4);
}

#pragma pack(push, 1)
struct Row {
    String<6> CODE;
    std::int32_t QTY = 0;
};
#pragma pack(pop)

TEST(ListModelTest, ShowsCellsByPictureWithoutTouchingTheBufferAndKeepsSelectionInside)
{
    // The layout itself gives QTY a picture. No list format is set in this test, so that is where
    // the width of five in "   40" comes from.
    TypedQueue<Row> q(layoutOf<Row>("Rows", "", {field("CODE", &Row::CODE), field("QTY", &Row::QTY, "@n5")}));
    for (int i = 1; i <= 5; ++i) {
        q.buffer().CODE = "R" + std::to_string(i);
        q.buffer().QTY = i * 10;
        q.add();
    }
    // Leaves a known row in the buffer. Reading cells of row 4 must change neither that row nor
    // the queue's position.
    q.get(2);
    ListModel l;
    l.setFrom(&q);
    l.setVisibleRows(2);
    EXPECT_EQ(l.cell(4, 1), "R4");
    EXPECT_EQ(l.cell(4, 2), "   40");
    EXPECT_EQ(l.cell(6, 1), "");
    EXPECT_EQ(q.buffer().CODE.str(), "R2");    // the procedure's buffer is untouched
    EXPECT_EQ(q.position(), 2u);

    // With two rows visible, row 5 can only be shown with row 4 on top.
    l.select(5);
    EXPECT_EQ(l.top(), 4);                     // scrolled to show it
    // A row past the end is brought back to the last one, here 5.
    l.select(99);
    EXPECT_EQ(l.selected(), 5);
    // The last row goes first, so that row 4 still has its number when it is fetched. Three rows
    // are left, and refresh pulls the selection back from 5 to 3.
    q.get(5);
    q.remove();
    q.get(4);
    q.remove();
    l.refresh();
    EXPECT_EQ(l.selected(), 3);
    EXPECT_TRUE(l.fetchSelected());
    EXPECT_EQ(q.buffer().CODE.str(), "R3");
    // With no rows the selection is 0, and fetchSelected reports failure instead of loading a row.
    q.free();
    l.refresh();
    EXPECT_EQ(l.selected(), 0);
    EXPECT_FALSE(l.fetchSelected());
}

TEST(ListModelTest, ColumnsFollowTheFormatAndAFormatThatDoesNotReadIsRefused)
{
    TypedQueue<Row> q(layoutOf<Row>("Rows", "", {field("CODE", &Row::CODE), field("QTY", &Row::QTY)}));
    q.buffer().CODE = "R1";
    q.buffer().QTY = 7;
    q.add();
    // The number between # signs picks the queue field, independently of the column order: the
    // first column shows field 2, QTY, and the second field 1, CODE. The pictures pad the cells,
    // so 7 under @n4 becomes "   7".
    const WindowDef def{.label = "P1$WINDOW",
                        .controls = {{.type = ControlType::List, .feq = "?LIST",
                                      .format = "20R~Qty~@n4@#2#40L~Code~@s6@#1#", .from = "Rows"}}};
    Window w{def};
    // The name must be the one the list gives as its source in the definition.
    w.bindQueue("Rows", q);
    w.open();
    const int list = w.feq("?LIST");
    EXPECT_EQ(w.list(list)->columnCount(), 2);
    EXPECT_EQ(w.list(list)->cell(1, 1), "   7");
    EXPECT_EQ(w.list(list)->cell(1, 2), "R1    ");

    // A format that cannot be read is refused as a whole: the property, the columns and the cells
    // stay as they were.
    EXPECT_FALSE(w.setProp(list, Prop::Format, "20R~Qty"));            // unterminated header
    EXPECT_EQ(w.prop(list, Prop::Format).text(), "20R~Qty~@n4@#2#40L~Code~@s6@#1#");
    EXPECT_EQ(w.list(list)->cell(1, 1), "   7");
    ASSERT_TRUE(w.setProp(list, "Format", "30L~Code~@s3@#1#"));
    EXPECT_EQ(w.list(list)->columnCount(), 1);
    EXPECT_EQ(w.list(list)->cell(1, 1), "R1 ");
    w.close();

    // In a definition a bad format is an error when the window is built, unlike the run-time write
    // above, which just returns false.
    WindowDef bad = def;
    bad.controls[0].format = "20R~Qty~@n4@#2#40Q";
    EXPECT_THROW(Window{bad}, std::invalid_argument);
}

// The menu key's cell: the highlighted row in the current column, which is
// the column the selection bar covers, else the one last pressed while it
// takes room, else the first that does. The key is then a right press and
// release there, for the hook, with its point kept until the mouse moves.
TEST(ListModelTest, TheMenuKeyIsARightClickOnTheHighlightedRowInTheCurrentColumn)
{
    TypedQueue<Row> q(layoutOf<Row>("Rows", "", {field("CODE", &Row::CODE), field("QTY", &Row::QTY)}));
    // The rows stay blank because the test needs only their count.
    for (int i = 1; i <= 3; ++i)
        q.add();
    // The zeros in the inputs mean none: no row selected, no highlight column, no column pressed.
    const struct {
        const char *name;
        int selected, highlight, pressed, firstShown;
        ListPress cell;
    } cases[] = {
        {"nothing pressed", 2, 0, 0, 1, {.row = 2, .column = 1, .zone = 0}},
        {"the column pressed", 2, 0, 3, 1, {.row = 2, .column = 3, .zone = 0}},
        {"the bar's column before the pressed one", 3, 3, 1, 1, {.row = 3, .column = 3, .zone = 0}},
        {"a column of no width is never current", 1, 2, 2, 1, {.row = 1, .column = 1, .zone = 0}},
        {"nor one scrolled away", 1, 0, 1, 3, {.row = 1, .column = 3, .zone = 0}},
        {"no row highlighted", 0, 0, 3, 1, {.row = kRowBelowLast, .column = 3, .zone = 0}},
    };
    const Font f = defaultWindowFont();
    for (const auto &c : cases) {
        ListModel l;
        l.setFrom(&q);
        // The second column has width 0 and so can never be current. In the case where both the
        // bar and the last press name it, the choice falls through to column 1.
        ASSERT_TRUE(l.setFormat("20R~Qty~@n4@#2#0L~Code~@s6@#1#30L~Again~@s6@#1#"));
        if (c.selected > 0)
            l.select(c.selected);
        ASSERT_TRUE(l.setHighlightColumn(c.highlight));
        ASSERT_TRUE(l.setHScrollPos(c.firstShown));
        // The press is on row 1 in every case, while the expected row is the selected one, which
        // shows that the press contributes its column only.
        l.setLastPress(ListPress{.row = 1, .column = c.pressed, .zone = 0});
        EXPECT_EQ(listMenuCell(l, fixedMeasurer(), f), c.cell) << c.name;
    }

    ListModel l;
    l.setFrom(&q);
    std::vector<ListMouse> seen;
    l.setMouseHook([&](const ListMouse &m) { seen.push_back(m); });
    const ListPress cell{.row = 2, .column = 1, .zone = 0};
    // The hook gets a press and a release with the same point and cell, and the cell is stored as
    // last press and last release, so code reading those sees an ordinary right click.
    l.takeMenuKey(15, 30, cell);
    EXPECT_EQ(seen, (std::vector<ListMouse>{{ListMouse::RightDown, 15, 30, cell}, {ListMouse::RightUp, 15, 30, cell}}));
    EXPECT_EQ(l.lastPress(), cell);
    EXPECT_EQ(l.lastRelease(), cell);
    EXPECT_EQ(l.menuKeyPoint(), std::pair(15, 30));
    l.takeMouse(ListMouse{ListMouse::Move, 40, 30, cell});
    EXPECT_FALSE(l.menuKeyPoint()) << "the mouse's popup stands at the pointer";
}

TEST(DialogUnits, FixedMeasurerGivesTheSameLayoutEverywhere)
{
    const Font f = defaultWindowFont();
    const TextMeasurer &m = fixedMeasurer();
    // 45 units at 6 / 4 are 67.5 pixels, rounded to 68; 14 units at 13 / 8 are 22.75, rounded to
    // 23. Going back, 68 pixels are 45.33 units and 23 are 14.15, so both return to where they
    // began.
    EXPECT_EQ(dluToPixelsX(45, m, f), 68);    // a 45 x 14 button: 6 px / 4 per unit across
    EXPECT_EQ(dluToPixelsY(14, m, f), 23);    // 13 px / 8 per unit down
    EXPECT_EQ(pixelsToDluX(68, m, f), 45);
    EXPECT_EQ(pixelsToDluY(23, m, f), 14);
    // Thirteen characters of 6 pixels make 78 pixels, and 78 * 4 / 6 is 52 units.
    EXPECT_EQ(textWidthDlu("Payment Terms", m, f), 52);
    Font big = f;
    // The larger font doubles the character width from 6 to 12 pixels, so four units across are
    // now 12.
    big.size = 16;
    EXPECT_EQ(dluToPixelsX(4, m, big), 12);

    // Property geometry in pixels when the window asks for it.
    Window w{WindowDef{.label = "P1$WINDOW", .controls = {{.type = ControlType::Button, .feq = "?B", .at = {10, 8, 45, 14}}}}};
    w.setProp(0, Prop::Pixels, 1);
    EXPECT_EQ(w.prop(w.feq("?B"), Prop::Width).text(), "68");
    // Pixels apply to reading and writing the property only. The control keeps dialog units: 90 *
    // 4 / 6 is stored as 60.
    w.setProp(w.feq("?B"), Prop::Width, 90);
    EXPECT_EQ(w.at(w.feq("?B")).at.width, 60);
}

TEST(Target, AScopeSwitchesTheTargetAndPutsItBack)
{
    Window a{WindowDef{.label = "A"}}, b{WindowDef{.label = "B"}};
    a.open();
    b.open();
    EXPECT_EQ(target(), &b);              // none set: the thread's top window
    {
        TargetScope to(a);
        EXPECT_EQ(target(), &a);
        // The target belongs to the thread, so asking b for it also gives the id of a.
        EXPECT_EQ(b.prop(0, Prop::Target).text(), std::to_string(a.id()));
    }
    EXPECT_EQ(target(), &b);
    // Set without a scope, so nothing would put it back. Closing the window is enough: target
    // falls back to the top window, b.
    setTarget(&a);
    a.close();
    EXPECT_EQ(target(), &b);              // a closed target is no longer found
}

TEST(UserEvents, ListPressSurvivesThePacking)
{
    // Row, column and zone travel packed in the event's one parameter; a row as large as 123456
    // must not spill into the other two.
    const Event e = userListSelect(3, 7, 123456, ListPress{.row = 123456, .column = 4, .zone = 1});
    EXPECT_EQ(unpackRow(e.parameter), 123456);
    ASSERT_TRUE(unpackPress(e.parameter));
    EXPECT_EQ(unpackPress(e.parameter)->column, 4);
    EXPECT_EQ(unpackPress(e.parameter)->zone, 1);
    EXPECT_EQ(unpackPress(e.parameter)->row, 123456);
    // A press on row 0 is still a press. It must stay distinct from a selection made without one,
    // for which unpackPress gives nothing.
    EXPECT_EQ(unpackPress(packPress(0, ListPress{.row = 0, .column = 2, .zone = 0}))->row, 0);
    EXPECT_FALSE(unpackPress(userListSelect(3, 7, 5).parameter));
    EXPECT_EQ(eventName(event::Accepted), "Accepted");
    EXPECT_EQ(eventName(0x412), "Event 0x412");
    EXPECT_EQ(key::CtrlC, 579);
    // 1139 is 0x400 + 0x73, the same offset for Alt that altKeyOf adds to a menu's access key.
    EXPECT_EQ(key::AltF4, 1139);
}

} // namespace
} // namespace tevo
