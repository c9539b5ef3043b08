// The query editor in a list of the "Query" window, driven headless through
// the edit-in-place loop as a user drives it: rows added with Insert until
// one ends the query, cancelled rows giving the row before its end back, a
// double-click change (and a cancelled one, which changes nothing), Delete
// handing the end on only from the last row, texts dropped on the list,
// and the operator lists of both dialects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listenhance/filter_list.h"
#include "listenhance/vantry_query_window.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace {

namespace qw = vantry_query_window;

using EditorRows = std::vector<std::string>;   // "COLUMN|OPERATOR|VALUE|CONNECTION"

// The window's procedure runs on the driver's scheduler while the test reads its state through
// `filter`. A test opens the window, sends keys to the list or to the editors ?EIP:1 to ?EIP:4,
// compares rows(), and presses Close last. Clock, scheduler and driver are each built from the one
// before, so their order matters.
struct QueryEditor : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    // Points at a local of the function started in open(), so it is good until Close is pressed
    // and null afterwards; rows() uses it unchecked.
    cFilterList *filter = nullptr;   // while the window is open

    // The "Query" window with the editor in dialect `sql`, holding `rows`.
    Window &open(std::uint8_t sql, const EditorRows &rows = {})
    {
        // `rows` is captured by value because it may refer to the caller's temporary, while this
        // function goes on running after open() has returned.
        drv.start([this, sql, rows] {
            cFilterList query;
            query.USESQL = sql;
            Window w(windowDef(kVantryWindows, qw::kLabel), "Query");
            w.bindQueue(qw::kRowsFrom, query.FILTERQ);
            w.open();
            const int list = w.feq(qw::kList);
            // Lets the list take dropped texts, which the drop test sends under the same property.
            w.setProp(list, Prop::DropText, 1);
            query.Init(list, w);
            query.RegisterEvents();
            // The first name is what rows and dropped texts use; the second is what appears in the
            // filter, as in "QTY > 100".
            query.IFILTER.AddCol("Name", "NAME", FilterType::Text, "@s20", 0);
            query.IFILTER.AddCol("Qty", "QTY", 3, "@n5", 0);
            query.IFILTER.AddCol("Due", "DUE", FilterType::Date, "@d6", 0);
            query.IFILTER.AddCol("At", "AT", FilterType::Time, "@t1", 0);
            // These rows go straight into the queue without the editor, so a test can start from a
            // state that typing would not leave, such as a "DONE" in the middle.
            for (const std::string &r : rows) {
                const std::vector<std::string> f = split(r);
                query.FILTERQ.buffer().COLUMN = f[0];
                query.FILTERQ.buffer().OPERATOR = f[1];
                query.FILTERQ.buffer().VALUE = f[2];
                query.FILTERQ.buffer().CONNECTION = f[3];
                query.FILTERQ.add();
            }
            w.display(list);
            // Published once the queue is filled and shown, so a test does not see a half-built
            // window.
            filter = &query;
            while (w.accept())
                if (w.event().code == event::Accepted && w.field() == w.feq(qw::kClose))
                    break;
            // Cleared before the locals it points to go out of scope.
            filter = nullptr;
        });
        return drv.window("Query");
    }

    static std::vector<std::string> split(const std::string &row)
    {
        // Starts with one empty part, so an empty row still has a first cell.
        std::vector<std::string> out(1);
        for (char c : row)
            if (c == '|')
                out.emplace_back();
            else
                out.back() += c;
        // Makes short input safe to index: "a|b" becomes a, b and two empty cells.
        out.resize(4);
        return out;
    }
    EditorRows rows() const
    {
        EditorRows out;
        // Queue entries count from 1, so the last one is at records().
        for (std::size_t k = 1; k <= filter->FILTERQ.records(); ++k) {
            const FilterRow &r = *static_cast<const FilterRow *>(filter->FILTERQ.entry(k));
            out.push_back(r.COLUMN.str() + "|" + r.OPERATOR.str() + "|" + r.VALUE.str() + "|" + r.CONNECTION.str());
        }
        return out;
    }
    // feq gives 0 for a control that does not exist, so any one of the four cells' editors being
    // there means a row is being edited.
    bool editing(Window &w) const { return w.feq("?EIP:1") || w.feq("?EIP:2") || w.feq("?EIP:3") || w.feq("?EIP:4"); }

    // The three first cells of the row being edited, from its column on;
    // the connector's editor is open after it.
    void fillRow(Window &w, const std::string &column, const std::string &op, const std::string &value)
    {
        // Leaving a cell opens the editor of the next, so the cells must be filled from left to
        // right.
        drv.typeAndLeave(w, "?EIP:1", column);
        drv.typeAndLeave(w, "?EIP:2", op);
        drv.type(w, "?EIP:3", value);
        drv.key(w, "?EIP:3", key::Tab);
    }
    // The connector chosen and the row completed with Enter.
    void endRow(Window &w, const std::string &connection)
    {
        drv.type(w, "?EIP:4", connection);
        drv.key(w, "?EIP:4", key::Enter);
    }
    // Rows count from 1: row 3 of kFiveRows is "c".
    void pickRow(Window &w, int row) { drv.selectRow(w, qw::kList, row); }
};

// Only the last row ends the query, which gives the change tests both a middle row and an end row
// to work on.
const EditorRows kFiveRows = {"Name|Equal|a|AND", "Name|Equal|b|AND", "Name|Equal|c|AND", "Name|Equal|d|AND",
                    "Name|Equal|e|DONE"};

TEST_F(QueryEditor, InsertAddsRowsUntilOneEndsTheQueryAndAnAndStartsTheNextAtOnce)
{
    Window &w = open(0);
    drv.key(w, qw::kList, key::Insert);
    ASSERT_TRUE(w.feq("?EIP:1")) << "the new row's column editor";
    EXPECT_EQ(rows(), (EditorRows{"|||DONE"})) << "the new row ends the query until it says otherwise";
    fillRow(w, "Name", "Equal", "Smith");
    endRow(w, "AND");
    ASSERT_TRUE(w.feq("?EIP:1")) << "a second row at once";
    fillRow(w, "Qty", "Greater Than", "100");
    // Nothing is typed, so this also shows that Enter accepts the "DONE" a new row starts with.
    drv.key(w, "?EIP:4", key::Enter);    // the connector as offered: "DONE"
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(rows(), (EditorRows{"Name|Equal|Smith|AND", "Qty|Greater Than|100|DONE"}));
    // A text column is compared in upper case on both sides, so Smith becomes 'SMITH'; the number
    // goes in without quotes.
    EXPECT_EQ(filter->IFILTER.GetFilter(), "( upper(NAME)  = 'SMITH' AND QTY > 100)");

    // "...) DONE" ends adding too.
    drv.key(w, qw::kList, key::Insert);
    // Inserting after an ended query turns the old end into "AND" before anything is typed in the
    // new row.
    EXPECT_EQ(rows()[1], "Qty|Greater Than|100|AND");
    fillRow(w, "Name", "Equal", "x");
    endRow(w, "...) DONE");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[2], "Name|Equal|x|...) DONE");
    drv.press(w, qw::kClose);
}

TEST_F(QueryEditor, ACancelledNewRowGivesTheRowBeforeItsEndBack)
{
    struct Case {
        const char *before;   // the first row's connector
        const char *after;    // what it holds once the second row is cancelled
    };
    // Cancelling does not bring back the connector typed, it ends the query at the row that is
    // left: "OR" becomes "DONE", and a closing bracket is kept, so "...) AND" becomes "...) DONE".
    for (const Case c : {Case{"AND", "DONE"}, Case{"...) AND", "...) DONE"}, Case{"OR", "DONE"}}) {
        Window &w = open(0);
        drv.key(w, qw::kList, key::Insert);
        fillRow(w, "Name", "Equal", "Smith");
        endRow(w, c.before);
        ASSERT_TRUE(w.feq("?EIP:1"));
        drv.key(w, "?EIP:1", key::Esc);
        EXPECT_FALSE(editing(w));
        EXPECT_EQ(rows(), (EditorRows{std::string("Name|Equal|Smith|") + c.after})) << c.before;
        drv.press(w, qw::kClose);
    }
}

TEST_F(QueryEditor, ADoubleClickChangesARowAndAnEndInTheMiddleDropsTheRowsBelowIt)
{
    Window &w = open(0, kFiveRows);
    pickRow(w, 3);
    drv.key(w, qw::kList, key::MouseLeft2);
    ASSERT_TRUE(w.feq("?EIP:1"));
    fillRow(w, "Name", "Equal", "c");
    // Ending the query at row 3 deletes rows 4 and 5, as no row may follow its end.
    endRow(w, "DONE");
    EXPECT_FALSE(editing(w));
    EXPECT_EQ(rows(), (EditorRows{"Name|Equal|a|AND", "Name|Equal|b|AND", "Name|Equal|c|DONE"}));
    EXPECT_EQ(filter->SAVED, 0);

    // The last row no longer ending the query goes on with a new row.
    pickRow(w, 3);
    // Row 3 is now the last, so changing its "DONE" to "OR" leaves the query open and the editor
    // adds a fourth row.
    drv.key(w, qw::kList, key::MouseLeft2);
    fillRow(w, "Name", "Equal", "c");
    endRow(w, "OR");
    ASSERT_TRUE(w.feq("?EIP:1")) << "a new row after the changed last row";
    fillRow(w, "Qty", "Less Than", "5");
    drv.key(w, "?EIP:4", key::Enter);
    EXPECT_EQ(rows(), (EditorRows{"Name|Equal|a|AND", "Name|Equal|b|AND", "Name|Equal|c|OR", "Qty|Less Than|5|DONE"}));
    drv.press(w, qw::kClose);
}

TEST_F(QueryEditor, ACancelledDoubleClickChangeChangesNothing)
{
    // Row 3 stands for the middle, row 5 for the end; a change acts differently on the rows around
    // each.
    for (const int row : {3, 5}) {
        Window &w = open(0, kFiveRows);
        // Set to 1 so that a cancelled change which cleared it would show.
        filter->SAVED = 1;
        pickRow(w, row);
        drv.key(w, qw::kList, key::MouseLeft2);
        drv.typeAndLeave(w, "?EIP:1", "Qty");
        drv.typeAndLeave(w, "?EIP:2", "Less Than");
        drv.type(w, "?EIP:3", "9");
        drv.key(w, "?EIP:3", key::Tab);
        // Picks the connector that would do the most if accepted: "DONE" in row 3 would drop two
        // rows, "AND" in row 5 would add one.
        drv.type(w, "?EIP:4", row == 3 ? "DONE" : "AND");
        drv.key(w, "?EIP:4", key::Esc);
        EXPECT_FALSE(editing(w));
        EXPECT_EQ(rows(), kFiveRows) << "row " << row << ": none deleted, none added, none changed";
        EXPECT_EQ(filter->SAVED, 1);
        drv.press(w, qw::kClose);
    }
}

TEST_F(QueryEditor, DeleteHandsTheEndOnOnlyFromTheLastRow)
{
    struct Case {
        EditorRows before;
        int row;
        EditorRows after;
    };
    // Deleting the last row passes its whole connector up, replacing the one there: "...) DONE"
    // takes the place of "OR", so the bracket opened in the first row stays closed. Deleting any
    // other row leaves its neighbours alone, and a single row leaves an empty query.
    const Case cases[] = {
        {{"Name|Equal|a|AND (...", "Name|Equal|b|OR", "Name|Equal|c|...) DONE"}, 3,
         {"Name|Equal|a|AND (...", "Name|Equal|b|...) DONE"}},
        {{"Name|Equal|a|AND", "Name|Equal|b|DONE"}, 2, {"Name|Equal|a|DONE"}},
        // A "DONE" further in is not the query's end: the last row keeps its own.
        {{"Name|Equal|a|AND", "Name|Equal|b|DONE", "Name|Equal|c|AND"}, 2,
         {"Name|Equal|a|AND", "Name|Equal|c|AND"}},
        {{"Name|Equal|a|AND", "Name|Equal|b|DONE"}, 1, {"Name|Equal|b|DONE"}},
        {{"Name|Equal|a|DONE"}, 1, {}},
    };
    for (const Case &c : cases) {
        Window &w = open(0, c.before);
        // Starts at 1 so that the 0 expected below can come only from the deletion.
        filter->SAVED = 1;
        pickRow(w, c.row);
        drv.key(w, qw::kList, key::Delete);
        EXPECT_EQ(rows(), c.after) << c.before.size() << " rows, deleting " << c.row;
        EXPECT_EQ(filter->SAVED, 0);
        drv.press(w, qw::kClose);
    }
}

// The text is split at its first semicolon, so "O'Brien;x" stays whole as a value. A [+] or [-]
// before or after the column's name is dropped, as are blanks at the value's end. Without a
// semicolon, or with an unknown column, nothing is added.
TEST_F(QueryEditor, ATextDroppedOnTheListAddsTheRowItNamesAndNothingElse)
{
    struct Case {
        std::uint8_t sql;
        const char *dropped;
        const char *added;   // "" when nothing is
    };
    // 80000 days from 28 December 1800 is 9 January 2020, shown day first as 09/01/2020; the SQL
    // dialect's 01/09/2020 is the same day written month first. Times count hundredths of a second
    // from 1 at midnight: 12:30 is 45000 seconds, so 4500000 + 1.
    const Case cases[] = {
        {0, "Name[+];Smith", "Name|Equal|Smith|DONE"},
        {0, "[-]Name;Jones   ", "Name|Equal|Jones|DONE"},
        {0, "Name;O'Brien;x", "Name|Equal|O'Brien;x|DONE"},
        {1, "Name[-];Smith", "Name|Equal|Smith|DONE"},
        {0, "Name Smith", ""},
        {0, "Nobody;Smith", ""},
        {0, "", ""},
        // Dates and times: the number the runtime keeps in the filter
        // language, the short date and time in the SQL dialect; both shown
        // in the column's picture.
        {0, "Due;80000", "Due|Equal|09/01/2020|DONE"},
        {1, "Due;01/09/2020", "Due|Equal|09/01/2020|DONE"},
        {0, "At;4500001", "At|Equal|12:30|DONE"},
        {1, "At;12:30:00", "At|Equal|12:30|DONE"},
    };
    for (const Case &c : cases) {
        Window &w = open(c.sql, {"Qty|Greater Than|1|DONE"});
        drv.drop(w, qw::kList, c.dropped);
        // The row already there ends the query; it changes to "AND" only when another row follows
        // it, so a refused drop leaves it as it was.
        EditorRows expected{std::string("Qty|Greater Than|1|") + (*c.added ? "AND" : "DONE")};
        if (*c.added)
            expected.push_back(c.added);
        EXPECT_EQ(rows(), expected) << c.dropped;
        drv.press(w, qw::kClose);
    }
}

TEST_F(QueryEditor, BothDialectsOfferTheSameSortedOperatorsAndTheEightConnectors)
{
    // Indexed by dialect, 0 for the filter language and 1 for SQL, and kept outside the loop to
    // compare the two once both windows are closed.
    std::vector<std::string> offered[2];
    for (std::uint8_t sql : {0, 1}) {
        Window &w = open(sql);
        for (std::size_t k = 1; k <= filter->COLOPEQ.records(); ++k)
            offered[sql].push_back(static_cast<const FilterOperator *>(filter->COLOPEQ.entry(k))->OPERATORUSER.str());
        std::vector<std::string> connectors;
        for (std::size_t k = 1; k <= filter->CONNECTOPEQ.records(); ++k)
            connectors.push_back(static_cast<const FilterConnector *>(filter->CONNECTOPEQ.entry(k))->OPERATOR.str());
        EXPECT_EQ(connectors, (std::vector<std::string>{"AND", "AND (...", "...) AND", "OR", "OR (...", "...) OR",
                                                        "DONE", "...) DONE"}));
        // Only the filter language has a default operator for drops, yet a drop in the SQL dialect
        // also gives "Equal", as the drop test's cases show.
        EXPECT_EQ(filter->DEFAULTOPEONDROP.str(), sql ? "" : "Equal");
        drv.press(w, qw::kClose);
    }
    EXPECT_EQ(offered[0].size(), 22u);
    EXPECT_TRUE(std::is_sorted(offered[0].begin(), offered[0].end()));
    // Equality carries the count of 22 and the sorting over to the SQL list.
    EXPECT_EQ(offered[0], offered[1]);
}

TEST_F(QueryEditor, GetFilterGivesNothingForAnEmptyOrUnendedQuery)
{
    // A single complete row whose connector is "AND" expects another, so the query has no end and
    // gives no filter.
    Window &w = open(0, {"Qty|Greater Than|1|AND"});
    EXPECT_EQ(filter->IFILTER.GetFilter(), "");
    // Removes the one row, which turns the unended query into an empty one.
    drv.key(w, qw::kList, key::Delete);
    EXPECT_EQ(filter->IFILTER.GetFilter(), "");
    drv.press(w, qw::kClose);
}

} // namespace
} // namespace tevo
