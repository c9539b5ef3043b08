// Edit-in-place over a queue (QEIPManager), driven headless as a user
// would: a query list of four columns (column and value typed, operator
// and connector chosen from drop lists), rows changed, inserted, cancelled
// and moved through, each editor found by its column's label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/editclass.h"
#include "framework/eipmanager.h"
#include "framework/fieldpairs.h"
#include "framework/requests.h"
#include "runtime/threads/clock.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace tevo::testing {
namespace {

using T = ControlType;

// A window with a list and a Close button is registered here, and QueryEditor runs it on a logical
// thread while the test feeds in keys. Insert or Enter on the list makes the accept loop call the
// manager's Run, which returns only when the edit has ended; its answer then goes into answers. In
// between, the field pairs link each cell of the row to a variable, and an editor for one column
// at a time works on it. So once an edit has begun, an answers list that has not grown means it is
// still going on.
const WindowDefRegistration queryDef("tevotest$eip1", {
    .label = "P1$QUICKWINDOW",
    .caption = "Query",
    .at = {0, 0, 300, 140},
    .controls = {
        {.type = T::List, .feq = "?QUERY", .at = {4, 4, 290, 100},
         .format = "60L(2)|M~Column~@s25@60L(2)|M~Operator~@s25@100L(2)|M~Value~@s30@60L(2)|M~Connector~@s25@",
         .from = "FilterQ"},
        {.type = T::Button, .feq = "?CLOSE", .text = "Close"},
    },
});

#pragma pack(push, 1)
// The order of the fields matters: the pairs and the list's columns go by position, 0 to 3 in the
// layout and 1 to 4 in the list. VALUE keeps 128 characters although the list's picture shows 30.
struct FilterRow {
    String<25> COLUMN;
    String<25> OPERATOR;
    String<128> VALUE;
    String<25> CONNECTION;
};
// One choice in a drop list. NAME is as long as OPERATOR and CONNECTION, so a chosen text fits its
// cell whole.
struct ItemRow {
    String<25> NAME;
};
#pragma pack(pop)

// The order given here sets the numbers that fieldAt uses in run(): 0 is COLUMN and 3 is
// CONNECTION.
RecordLayout filterLayout()
{
    return layoutOf<FilterRow>("FilterQ", "", {field("COLUMN", &FilterRow::COLUMN), field("OPERATOR", &FilterRow::OPERATOR),
                                               field("VALUE", &FilterRow::VALUE), field("CONNECTION", &FilterRow::CONNECTION)});
}

RecordLayout itemLayout() { return layoutOf<ItemRow>("Items", "", {field("NAME", &ItemRow::NAME)}); }

// Refuses to write as many rows as `refusals` says, as a failed write would.
struct RefusingEIP : QEIPManager {
    int refusals = 0;

protected:
    // The count drops at every call, even below zero. With refusals at 2 the calls see 2, 1 and 0:
    // two are refused, and the third and all later ones really write.
    bool WriteRow(int request) override { return refusals-- > 0 ? false : QEIPManager::WriteRow(request); }
};

// The query editor's procedure: Insert on the list adds a row (its
// connector "DONE"), Enter changes the highlighted one.
struct QueryEditor {
    TypedQueue<FilterRow> rows{filterLayout()};
    TypedQueue<ItemRow> operators{itemLayout()}, connectors{itemLayout()};
    // Each variable is paired with one field of the row in run() and has that field's length.
    // After a cancelled change they hold the row's values again.
    String<25> colVar, opeVar, conVar;
    String<128> valueVar;
    FieldPairsClass pairs;
    RefusingEIP eip;
    EditEntryClass colEdit, valueEdit;
    EditDropListClass opeEdit, conEdit;
    std::vector<int> answers;   // what each Run answered

    QueryEditor()
    {
        for (const char *o : {"Equal", "Greater", "Less"}) {
            operators.buffer().NAME = o;
            operators.add();
        }
        for (const char *c : {"AND", "OR", "DONE"}) {
            connectors.buffer().NAME = c;
            connectors.add();
        }
        // The tests number these rows from 1, so row 2 is Age Greater 30. Only the last one ends
        // in DONE; the others are joined to the next by AND.
        const char *start[][4] = {{"Name", "Equal", "Smith", "AND"}, {"Age", "Greater", "30", "AND"}, {"City", "Equal", "Bray", "DONE"}};
        for (const auto &r : start) {
            rows.buffer() = FilterRow{};
            rows.buffer().COLUMN = r[0];
            rows.buffer().OPERATOR = r[1];
            rows.buffer().VALUE = r[2];
            rows.buffer().CONNECTION = r[3];
            rows.add();
        }
    }

    // Lives on the driver's thread until Close is pressed. The set-up order counts: the pairs are
    // filled before Init receives them, and the columns are added to a manager that is already
    // initialised.
    void run()
    {
        Window w(windowDef("tevotest$eip1", "P1$QUICKWINDOW"), "QueryEditor");
        w.bindQueue("FilterQ", rows);
        w.open();
        const int list = w.feq("?QUERY");
        // The loop below treats every alerted key other than Insert as a change, so a further key
        // added here would start an edit too unless it gets its own branch.
        w.at(list).alerts = {key::Insert, key::Enter};
        // Through the base class buffer() gives the raw record that fieldAt works on, whereas the
        // typed queue's own buffer() gives a FilterRow.
        Queue &q = rows;
        pairs.Init();
        // The queue's field goes on the left and the variable on the right. Field 0 here belongs
        // to column 1 in AddControl below, and so on up to field 3 and column 4.
        pairs.AddPair(fieldAt(q.layout(), q.buffer(), 0), pairs.Describe(colVar));
        pairs.AddPair(fieldAt(q.layout(), q.buffer(), 1), pairs.Describe(opeVar));
        pairs.AddPair(fieldAt(q.layout(), q.buffer(), 2), pairs.Describe(valueVar));
        pairs.AddPair(fieldAt(q.layout(), q.buffer(), 3), pairs.Describe(conVar));
        eip.Init(w, list, rows, pairs);
        // The drop lists get their choices before the loop starts, so they are in place when the
        // first edit opens an editor.
        opeEdit.Items = &operators;
        conEdit.Items = &connectors;
        eip.AddControl(&colEdit, 1);
        eip.AddControl(&opeEdit, 2);
        eip.AddControl(&valueEdit, 3);
        eip.AddControl(&conEdit, 4);
        while (w.accept()) {
            const Event &e = w.event();
            if (e.code == event::AlertKey && e.control == list) {
                if (e.key == key::Insert) {
                    // A new row is primed through the variables, not the buffer: the buffer is
                    // blank, yet the inserted row shows "|||DONE" because conVar says DONE.
                    // Variables left unset would carry over the values of the row edited before.
                    rows.buffer() = FilterRow{};
                    colVar = "";
                    opeVar = "";
                    valueVar = "";
                    conVar = "DONE";
                    answers.push_back(eip.Run(Request::Insert));
                } else {
                    answers.push_back(eip.Run(Request::Change));
                }
            } else if (e.code == event::Accepted && e.control == w.feq("?CLOSE")) {
                // When Close is pressed during an edit, Run first writes the row and returns; only
                // then does the press reach this branch and end the loop.
                break;
            }
        }
    }
};

struct EditInPlace : ::testing::Test {
    // The order of declaration matters: the scheduler is built on the clock, and the driver on the
    // scheduler.
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    QueryEditor editor;

    void SetUp() override
    {
        drv.start([this] { editor.run(); });
        ASSERT_TRUE(drv.isOpen("QueryEditor"));
    }
    Window &w() { return drv.window("QueryEditor"); }
    // Counts rows from 1, as the list's selection does. The entry comes back as a raw address
    // through the base class, so the cast holds only while FilterRow and filterLayout() agree.
    std::string row(int n)
    {
        const auto &r = *static_cast<const FilterRow *>(static_cast<Queue &>(editor.rows).entry(std::size_t(n)));
        return r.COLUMN.str() + "|" + r.OPERATOR.str() + "|" + r.VALUE.str() + "|" + r.CONNECTION.str();
    }
    std::size_t rowCount() { return editor.rows.records(); }
    // An editor's control exists only while its column is being edited, under a label made from
    // the column number; a label not in the window gives 0.
    bool editing(int column) { return w().feq("?EIP:" + std::to_string(column)) != 0; }
    void key(int column, int k) { drv.key(w(), "?EIP:" + std::to_string(column), k); }
    void type(int column, std::string_view text) { drv.type(w(), "?EIP:" + std::to_string(column), text); }
};

TEST_F(EditInPlace, ChangingARowWritesItsCellsOnEnter)
{
    drv.selectRow(w(), "?QUERY", 2);
    drv.key(w(), "?QUERY", key::Enter);
    ASSERT_TRUE(editing(1));
    EXPECT_EQ(CLIP(drv.shows(w(), "?EIP:1")), "Age") << "the editor starts with the row's value";
    key(1, key::Tab);
    EXPECT_FALSE(editing(1)) << "one editor at a time";
    type(2, "Less");   // the drop list's choice
    key(2, key::Tab);
    type(3, "40");
    // Going back leaves column 3 with 40 typed in it. Enter is then pressed in column 2 and must
    // still write the whole row, not just the cell that is open.
    key(3, key::Shift | key::Tab);
    EXPECT_TRUE(editing(2));
    key(2, key::Enter);
    EXPECT_EQ(editor.answers, std::vector<int>{Response::Completed});
    EXPECT_EQ(row(2), "Age|Less|40|AND");
    EXPECT_EQ(rowCount(), 3u);
    EXPECT_FALSE(editing(2)) << "no editor is left after the edit";

    // The edit queue in column order; emptied, the list edits nothing.
    ASSERT_EQ(editor.eip.EQ().size(), 4u);
    EXPECT_EQ(editor.eip.EQ()[1].editor, &editor.opeEdit);
    EXPECT_EQ(editor.eip.EQ()[1].column, 2);
    // Without columns Enter on the list still reaches Run, which then answers Cancelled without
    // opening an editor.
    editor.eip.ClearColumns();
    drv.key(w(), "?QUERY", key::Enter);
    EXPECT_FALSE(editing(1));
    EXPECT_EQ(editor.answers.back(), Response::Cancelled);
}

TEST_F(EditInPlace, CancellingAChangeLeavesTheRowAndItsVariablesAsTheyWere)
{
    drv.selectRow(w(), "?QUERY", 1);
    drv.key(w(), "?QUERY", key::Enter);
    type(1, "Town");
    key(1, key::Tab);
    type(2, "Greater");
    // Column 1 was already left with Tab, so its new text had been accepted; Esc in column 2 must
    // undo that cell as well as its own.
    key(2, key::Esc);
    EXPECT_EQ(editor.answers, std::vector<int>{Response::Cancelled});
    EXPECT_EQ(row(1), "Name|Equal|Smith|AND");
    EXPECT_EQ(editor.colVar.str(), "Name") << "the variables put back from the row";
    EXPECT_EQ(editor.opeVar.str(), "Equal");
}

TEST_F(EditInPlace, AnInsertAppendsARowAndACancelledOneIsGone)
{
    drv.key(w(), "?QUERY", key::Insert);
    ASSERT_EQ(rowCount(), 4u);
    EXPECT_EQ(row(4), "|||DONE") << "the new row shows what the caller primed";
    // The new row goes to the end and becomes the selected one, so the editor opens on row 4 and
    // not on the row selected before.
    EXPECT_EQ(w().list(w().feq("?QUERY"))->selected(), 4);
    type(1, "Dept");
    key(1, key::Tab);
    type(2, "Equal");
    key(2, key::Tab);
    type(3, "B");
    key(3, key::Tab);
    type(4, "OR");   // the connector's drop list
    key(4, key::Enter);
    EXPECT_EQ(row(4), "Dept|Equal|B|OR");

    drv.key(w(), "?QUERY", key::Insert);
    ASSERT_EQ(rowCount(), 5u);
    type(1, "Never");
    key(1, key::Esc);
    EXPECT_EQ(rowCount(), 4u) << "a cancelled insert leaves no row";
    EXPECT_EQ(editor.answers, (std::vector<int>{Response::Completed, Response::Cancelled}));
    EXPECT_EQ(row(4), "Dept|Equal|B|OR");
}

TEST_F(EditInPlace, AButtonPressedWhileEditingWritesTheRowAndThenActs)
{
    drv.selectRow(w(), "?QUERY", 1);
    drv.key(w(), "?QUERY", key::Enter);
    type(1, "Surname");
    drv.press(w(), "?CLOSE");
    // The queue belongs to the fixture's editor and not to the window, so the row can still be
    // read after the window has closed.
    EXPECT_EQ(row(1), "Surname|Equal|Smith|AND");
    EXPECT_EQ(editor.answers, std::vector<int>{Response::Completed});
    EXPECT_FALSE(drv.isOpen("QueryEditor")) << "the button still closes the window";
}

TEST_F(EditInPlace, ARowThatCannotBeWrittenStaysInItsEditor)
{
    // Enter and Down below each use up one refusal, so the second Enter is the first attempt that
    // really writes.
    editor.eip.refusals = 2;
    drv.selectRow(w(), "?QUERY", 3);
    drv.key(w(), "?QUERY", key::Enter);
    type(1, "Town");
    key(1, key::Enter);
    key(1, key::Down);
    ASSERT_TRUE(editing(1)) << "neither Enter nor Down leaves an unwritten row";
    EXPECT_EQ(CLIP(drv.shows(w(), "?EIP:1")), "Town");
    EXPECT_TRUE(editor.answers.empty());
    key(1, key::Enter);
    EXPECT_EQ(editor.answers, std::vector<int>{Response::Completed});
    EXPECT_EQ(row(3), "Town|Equal|Bray|DONE");
}

TEST_F(EditInPlace, MovingToTheNextRowSavesTheCurrentOne)
{
    drv.selectRow(w(), "?QUERY", 1);
    drv.key(w(), "?QUERY", key::Enter);
    type(1, "Surname");
    key(1, key::Down);   // row 1 written, row 2 edited in the same column
    EXPECT_EQ(row(1), "Surname|Equal|Smith|AND");
    EXPECT_EQ(w().list(w().feq("?QUERY"))->selected(), 2);
    EXPECT_EQ(CLIP(drv.shows(w(), "?EIP:1")), "Age");
    key(1, key::Tab);
    key(2, key::Tab);
    key(3, key::Tab);
    type(4, "OR");
    key(4, key::Tab);   // past the last column: row 2 written, row 3 from its first column
    EXPECT_EQ(row(2), "Age|Greater|30|OR");
    ASSERT_TRUE(editing(1));
    type(1, "Town");
    key(1, key::Esc);   // only the row being edited is put back
    EXPECT_EQ(row(3), "City|Equal|Bray|DONE");
    EXPECT_EQ(row(1), "Surname|Equal|Smith|AND");
    // One Run covered all three rows, so there is a single answer. It tells how the last row
    // ended: Cancelled here does not mean that nothing changed, as rows 1 and 2 were saved on the
    // way.
    EXPECT_EQ(editor.answers, std::vector<int>{Response::Cancelled});
}

} // namespace
} // namespace tevo::testing
