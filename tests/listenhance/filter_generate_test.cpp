// The query builder's filter texts: one table of queries in both dialects,
// each filter-language text compiled and run over a few records; the
// queries refused with the row named; values that try to leave their
// literal; the value sets; the operator tables as decoded; the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "listenhance/filter_operators.h"
#include "runtime/system/clipboard.h"
#include "tests/listenhance/filter_fixture.h"

namespace tevo::testing {
namespace {

// One query row in the order QueryModel::row() takes its arguments. It is a plain aggregate, so
// the tables below can write a whole query as nested braces.
struct Row {
    const char *column, *op, *value, *connection;
};

struct GenCase {
    // Names the case in a failure trace. It also steers the test: a name beginning "is null" has
    // its empty selection checked as well.
    const char *what;
    bool sql;
    std::vector<Row> rows;
    std::string text;
    // Numbers are 1-based, as PersonRecords::selected() gives them. An empty list means the
    // selection is not compared, except in the "is null" case, where it means that no record may
    // pass.
    std::vector<int> selected;   // filter language only: the records passed
};

// The expected selections in the table are positions in this order of adding, so a record put in
// the middle would shift the numbers of those after it. Records 1 and 3 share a date and a time so
// that an equality on either must find both.
PersonRecords people()
{
    PersonRecords r;
    r.add("Smith", 150, DATE(1, 2, 2024), TIME(9, 30));
    // Stored in small letters, so it is found by "Begins With sm" just when both sides are put in
    // capitals: records 1 and 2.
    r.add("smithers", 50, DATE(3, 15, 2024), TIME(14, 0));
    // Quantity 100 sits on the bound the number cases use: "> 100" must leave it out and give 1
    // and 4, while "Between 50 AND 150" must take it in. The apostrophe tests the doubling in
    // 'O''BRIEN'.
    r.add("O'Brien", 100, DATE(1, 2, 2024), TIME(9, 30));
    r.add("Jones", 200, DATE(12, 31, 2023), TIME(17, 45));
    // Date and time stay 0, so this record falls below every date and time bound in the table, and
    // its 0 is the edge for "<= 0". The name holds a star and brackets, which also have a meaning
    // in patterns and sets.
    r.add("a*b (x)", 0);
    r.add("Brown", -5, DATE(2, 1, 2024), TIME(8, 0));
    return r;
}

// The model keeps the addresses of its own operator queues in COLOPEQREF and COLOPEEXQREF. Handing
// it over by pointer leaves it at one address, so those references stay good for the caller.
std::unique_ptr<QueryModel> modelWith(bool sql, const std::vector<Row> &rows)
{
    auto m = std::make_unique<QueryModel>(sql);
    // The order matters: a row's place here is the row number that REASON quotes on refusal, and
    // its connection joins it to the row after it.
    for (const Row &r : rows)
        m->row(r.column, r.op, r.value, r.connection);
    return m;
}

TEST(FilterTexts, EachQueryGivesItsTextAndSelectsTheRowsItMeans)
{
    // Texts are compared character for character, so the double blank after "upper(NAME) " and the
    // blanks inside the brackets are part of what is expected. The cases in the SQL dialect leave
    // the selection empty because their text is not run here.
    const GenCase cases[] = {
        // A number column reads the same in both dialects.
        {"greater than", false, {{"Qty", "Greater Than", "100", "DONE"}}, "( QTY > 100)", {1, 4}},
        {"greater than, sql", true, {{"Qty", "Greater Than", "100", "DONE"}}, "( QTY > 100)", {}},
        {"not less or equal", false, {{"Qty", "Not Less or Equal", "100", "DONE"}}, "( QTY > 100)", {1, 4}},
        {"less or equal", false, {{"Qty", "Less or Equal", "0", "DONE"}}, "( QTY <= 0)", {5, 6}},
        {"not equal", false, {{"Qty", "Not Equal", "100", "DONE"}}, "( QTY <> 100)", {1, 2, 4, 5, 6}},
        {"negative number", false, {{"Qty", "Equal", "-5", "DONE"}}, "( QTY = -5)", {6}},
        // Text columns in capitals unless case-sensitive.
        {"equal", false, {{"Name", "Equal", "Smith", "DONE"}}, "( upper(NAME)  = 'SMITH')", {1}},
        {"equal, sql", true, {{"Name", "Equal", "Smith", "DONE"}}, "( NAME = 'SMITH')", {}},
        {"begins with", false, {{"Name", "Begins With", "sm", "DONE"}}, "( MATCH(upper(NAME) , 'SM*'))", {1, 2}},
        {"begins with, sql", true, {{"Name", "Begins With", "ab", "DONE"}}, "( NAME LIKE 'AB%')", {}},
        {"not begins with", false, {{"Name", "Not Begins With", "sm", "DONE"}}, "( NOT MATCH(upper(NAME) , 'SM*'))", {3, 4, 5, 6}},
        {"ends with", false, {{"Name", "Ends With", "S", "DONE"}}, "( MATCH(upper(NAME) , '*S'))", {2, 4}},
        {"not ends with, sql", true, {{"Name", "Not Ends With", "s", "DONE"}}, "( NAME NOT LIKE '%S')", {}},
        {"contains", false, {{"Name", "Contains", "ith", "DONE"}}, "( MATCH(upper(NAME) , '*ITH*'))", {1, 2}},
        {"not contains", false, {{"Name", "Not Contains", "o", "DONE"}}, "( NOT MATCH(upper(NAME) , '*O*'))", {1, 2, 5}},
        {"in", false, {{"Name", "IN", "(smith, jones)", "DONE"}}, "( INLIST(upper(NAME) , 'SMITH','JONES') <> 0)", {1, 4}},
        {"not in", false, {{"Name", "Not IN", "smith jones", "DONE"}}, "( NOT (INLIST(upper(NAME) , 'SMITH','JONES') <> 0))", {2, 3, 5, 6}},
        {"in on numbers", false, {{"Qty", "IN", "50,200", "DONE"}}, "( INLIST(QTY, 50,200) <> 0)", {2, 4}},
        {"in on numbers, sql", true, {{"Qty", "IN", "1,2", "DONE"}}, "( QTY IN (1,2))", {}},
        {"not in, sql", true, {{"Name", "Not IN", "ab,cd", "DONE"}}, "( NAME NOT IN ('AB','CD'))", {}},
        // Bounds split at the first comma, else at " AND ".
        {"between numbers", false, {{"Qty", "Between", "50 AND 150", "DONE"}}, "( INRANGE(QTY, 50, 150))", {1, 2, 3}},
        {"between numbers, sql", true, {{"Qty", "Between", "5 and 9", "DONE"}}, "( QTY BETWEEN 5 AND 9)", {}},
        {"not between numbers", false, {{"Qty", "Not Between", "0,150", "DONE"}}, "( NOT INRANGE(QTY, 0, 150))", {4, 6}},
        {"between texts", false, {{"Name", "Between", "a,m", "DONE"}}, "( upper(NAME)  >= 'A' AND upper(NAME)  <= 'M')", {4, 5, 6}},
        {"between quoted texts", false, {{"Name", "Between", "'a','m'", "DONE"}}, "( upper(NAME)  >= 'A' AND upper(NAME)  <= 'M')", {4, 5, 6}},
        {"between texts, sql", true, {{"Name", "Between", "a,m", "DONE"}}, "( NAME BETWEEN 'A' AND 'M')", {}},
        {"not between texts binds as one", false,
         {{"Name", "Not Between", "a,m", "AND"}, {"Qty", "Greater Than", "60", "DONE"}},
         "( (upper(NAME)  < 'A' OR upper(NAME)  > 'M') AND QTY > 60)", {1, 3}},
        {"not between texts, sql", true, {{"Name", "Not Between", "a,m", "DONE"}}, "( NAME NOT BETWEEN 'A' AND 'M')", {}},
        {"is null", false, {{"Qty", "Is Null", "", "DONE"}}, "( NULL(QTY) = 1)", {}},
        {"not null, sql", true, {{"Qty", "Not Null", "", "DONE"}}, "( QTY IS NOT NULL)", {}},
        // Dates and times through their own templates.
        {"date equal", false, {{"Due", "Equal", "01/02/2024", "DONE"}}, "( DUE = deformat('01/02/2024', @d17))", {1, 3}},
        {"date greater", false, {{"Due", "Greater Than", "01/15/2024", "DONE"}}, "( DUE > deformat('01/15/2024', @d17))", {2, 6}},
        {"date between", false, {{"Due", "Between", "01/01/2024,01/31/2024", "DONE"}},
         "( inrange(DUE, deformat('01/01/2024', @d17), deformat('01/31/2024', @d17)))", {1, 3}},
        {"date in", false, {{"Due", "IN", "01/02/2024 12/31/2023", "DONE"}},
         "( INLIST(left(format(DUE, @d17)), '01/02/2024','12/31/2023') <> 0)", {1, 3, 4}},
        {"date contains uses the general template", false, {{"Due", "Contains", "2023", "DONE"}}, "( MATCH(DUE, '*2023*'))", {}},
        {"date equal, sql", true, {{"Due", "Equal", "01/02/2024", "DONE"}}, "( CONVERT(char(15), DUE, 111) = '2024/01/02')", {}},
        {"date between, sql", true, {{"Due", "Between", "01/01/2024 AND 01/31/2024", "DONE"}},
         "( CONVERT(char(15), DUE, 111) BETWEEN '2024/01/01' AND '2024/01/31')", {}},
        {"date in, sql", true, {{"Due", "IN", "01/02/2024, 12/31/2023", "DONE"}},
         "( CONVERT(char(15), DUE, 111) IN ('2024/01/02','2023/12/31'))", {}},
        {"date contains, sql", true, {{"Due", "Contains", "2024", "DONE"}}, "( DUE LIKE '%2024%')", {}},
        {"time equal", false, {{"At", "Equal", "09:30:00", "DONE"}}, "( format(AT, @t4) = '09:30:00')", {1, 3}},
        {"time greater", false, {{"At", "Greater Than", "12:00:00", "DONE"}}, "( format(AT, @t4) > '12:00:00')", {2, 4}},
        {"time between", false, {{"At", "Between", "08:00:00,10:00:00", "DONE"}},
         "( inrange(AT, deformat('08:00:00', @t4), deformat('10:00:00', @t4)))", {1, 3, 6}},
        {"time in", false, {{"At", "IN", "09:30:00 17:45:00", "DONE"}},
         "( INLIST(left(format(AT, @t4)), '09:30:00','17:45:00') <> 0)", {1, 3, 4}},
        {"time less, sql", true, {{"At", "Less Than", "09:30:00", "DONE"}}, "( CONVERT(char(15), AT, 108) < '09:30:00')", {}},
        // Connectors and groups.
        {"and", false, {{"Qty", "Greater Than", "60", "AND"}, {"Name", "Begins With", "s", "DONE"}},
         "( QTY > 60 AND MATCH(upper(NAME) , 'S*'))", {1}},
        {"or", false, {{"Qty", "Less Than", "0", "OR"}, {"Name", "Equal", "jones", "DONE"}},
         "( QTY < 0 OR upper(NAME)  = 'JONES')", {4, 6}},
        {"group", false,
         {{"Qty", "Greater Than", "60", "AND (..."}, {"Name", "Equal", "smith", "OR"}, {"Name", "Equal", "jones", "...) DONE"}},
         "( QTY > 60 AND ( upper(NAME)  = 'SMITH' OR upper(NAME)  = 'JONES' ))", {1, 4}},
        {"group closed mid-query", false,
         {{"Name", "Equal", "o'brien", "OR (..."}, {"Qty", "Greater Than", "60", "AND"}, {"Qty", "Less Than", "160", "...) OR"},
          {"Qty", "Equal", "-5", "DONE"}},
         "( upper(NAME)  = 'O''BRIEN' OR ( QTY > 60 AND QTY < 160 ) OR QTY = -5)", {1, 3, 6}},
    };
    for (const GenCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = modelWith(c.sql, c.rows);
        // A refusal ends the whole test, not just this case, and shows the reason. The comparisons
        // after it are expectations, so one wrong text still lets the later cases run.
        ASSERT_EQ(m->GenerateFilter(), 1) << m->REASON;
        EXPECT_EQ(m->SQLFILTERSTR, c.text);
        EXPECT_EQ(m->REASON, "");
        // The expression compiler reads the filter language, so an SQL text is checked by its
        // wording alone.
        if (c.sql)
            continue;
        PersonRecords records = people();
        std::string error;
        // A text that does not compile also gives an empty selection. The message is therefore
        // checked apart from the records, or a broken text could pass for one that selects
        // nothing.
        const std::vector<int> got = records.selected(m->SQLFILTERSTR, &error);
        EXPECT_EQ(error, "");
        // Cases with no expected records, such as "date contains", need just compile. "is null" is
        // compared although its list is empty: no quantity here counts as null, not even the 0 of
        // record 5.
        if (!c.selected.empty() || std::string(c.what).starts_with("is null")) {
            EXPECT_EQ(got, c.selected);
        }
    }
}

// Every operator on every kind of column, in both dialects, gives a text;
// in the filter language every one of them compiles.
TEST(FilterTexts, EveryOperatorOnEveryColumnGivesAText)
{
    // The operand depends on the operator: one value, two bounds parted by a comma, or a list of
    // items.
    struct Column {
        const char *name, *value, *range, *set;
    };
    const Column columns[] = {
        {"Name", "sm", "a,m", "ab cd"},
        {"Qty", "100", "50,150", "50,200"},
        // A blank does not part a date or a time of a set in the SQL dialect.
        {"Due", "01/02/2024", "01/01/2024,01/31/2024", "01/02/2024,12/31/2023"},
        {"At", "09:30:00", "08:00:00,10:00:00", "09:30:00,17:45:00"},
    };
    PersonRecords records = people();
    // The names come from the filter-language table for both dialects, which relies on the two
    // tables holding the same names; the operator table test checks that. With 22 operators, four
    // columns and two dialects this makes 176 texts.
    for (bool sql : {false, true})
        for (const DefaultOpeRow &op : decodeDefaultOpe(filterOperators(), OpeShape::General))
            for (const Column &c : columns) {
                SCOPED_TRACE(op.name + " on " + c.name + (sql ? ", sql" : ""));
                const bool range = op.name.find("Between") != std::string::npos;
                // The search minds case, and this is what keeps "Begins With" and "Contains" out:
                // they hold "in" in small letters, while "IN" and "Not IN" match. "Between"
                // likewise covers "Not Between".
                const bool set = op.name.find("IN") != std::string::npos;
                QueryModel m(sql);
                m.row(c.name, op.name, range ? c.range : set ? c.set : c.value, "DONE");
                ASSERT_EQ(m.GenerateFilter(), 1) << m.REASON;
                if (sql)
                    continue;
                std::string error;
                // The selection is dropped on purpose; what counts is whether the text compiles,
                // and that shows in the message.
                records.selected(m.SQLFILTERSTR, &error);
                EXPECT_EQ(error, "") << m.SQLFILTERSTR;
            }
}

TEST(FilterTexts, ACaseSensitiveColumnComparesAsTyped)
{
    for (bool sql : {false, true}) {
        QueryModel m(sql);
        // The columns are added as not case-sensitive, so this call is what takes away both the
        // upper() around the column and the capitals in the values: 'Smith' instead of 'SMITH'.
        m.SetCaseSensitive(1);
        m.row("Name", "Equal", "Smith", "AND");
        m.row("Name", "Between", "a,m", "AND");
        m.row("Name", "IN", "ab cd", "DONE");
        ASSERT_EQ(m.GenerateFilter(), 1) << m.REASON;
        // The range shows the difference between the dialects: SQL has one BETWEEN, while the
        // filter language gets two comparisons for a text column.
        EXPECT_EQ(m.SQLFILTERSTR, sql ? "( NAME = 'Smith' AND NAME BETWEEN 'a' AND 'm' AND NAME IN ('ab','cd'))"
                                      : "( NAME = 'Smith' AND NAME >= 'a' AND NAME <= 'm' AND INLIST(NAME, 'ab','cd') <> 0)");
    }
}

TEST(FilterTexts, PicturesBindValuesAndSetsAsTheTemplatesSay)
{
    QueryModel m(true);
    // The picture carries a word after @d17. Values must still be read by the @d17 part, while
    // [APP_PIC] must give the whole picture, word included.
    m.column("Stamp", "STAMP", FilterType::Date, "@d17 DATETIME");
    // COLOPEQREF points at this queue, so an operator added here is known to GenerateFilter
    // without being registered anywhere else.
    m.ops.buffer().OPERATORUSER = "On Days";
    // The blanks around @d10 must not matter. The template has no quotes of its own, yet the two
    // dates come out as '2024/01/02','2024/03/15'.
    m.ops.buffer().OPERATOR = "[COL] IN ([MV, @d10 ])";
    m.ops.add();
    m.ops.buffer().OPERATORUSER = "Shown As";
    // Places the second bound and leaves the first out, so "01/02/2024 and 03/15/2024" gives just
    // '2024/03/15' after the column's picture.
    m.ops.buffer().OPERATOR = "[APP_PIC] [PIC,@d10][V2]";
    m.ops.add();
    m.row("Stamp", "Equal", "01/02/2024", "AND");
    m.row("Due", "On Days", "01/02/2024,03/15/2024", "AND");
    m.row("Stamp", "Shown As", "01/02/2024 and 03/15/2024", "DONE");
    ASSERT_EQ(m.GenerateFilter(), 1) << m.REASON;
    EXPECT_EQ(m.SQLFILTERSTR, "( CONVERT(char(15), STAMP, 111) = '2024/01/02' AND DUE IN ('2024/01/02','2024/03/15') AND "
                              "@d17 DATETIME '2024/03/15')");
}

TEST(FilterTexts, SetsSplitTheirItemsAsEachDialectSays)
{
    QueryModel filter(false), sql(true);
    for (QueryModel *m : {&filter, &sql}) {
        m->COLFILTERQ.get(3);   // the date column's picture reads the items
        // GenerateSet is called here without GenerateFilter, which would otherwise go through the
        // rows, so the row buffer is put in a known, blank state first.
        m->FILTERQ.buffer() = FilterRow{};
    }
    // Brackets, commas and blanks all part the items of a text set. Called directly, the items
    // keep the case they were typed in.
    EXPECT_EQ(filter.GenerateSet("(ab, cd ef)", FilterType::Text), "'ab','cd','ef'");
    // Type 3 is the type of the Qty column: its items are written without quotes, and the brackets
    // around the last one drop away.
    EXPECT_EQ(filter.GenerateSet("1, 2 (3)", 3), "1,2,3");
    EXPECT_EQ(filter.GenerateSet("01/02/2024 03/15/2024", FilterType::Date), "'01/02/2024','03/15/2024'");
    EXPECT_EQ(sql.GenerateSet("01/02/2024 , 03/15/2024", FilterType::Date), "'2024/01/02','2024/03/15'");
    // A picture passed as third argument decides how the date is written; without it the SQL
    // dialect wrote 2024/01/02 for the same day.
    EXPECT_EQ(sql.GenerateSet("01/02/2024", FilterType::Date, "@d2"), "'01/02/2024'");
    // No items give an empty text here. The refusal of an empty set comes from GenerateFilter, as
    // the next test shows.
    EXPECT_EQ(sql.GenerateSet("", FilterType::Text), "");
    // A quote parts items too, so it cannot reach a literal from within a set.
    EXPECT_EQ(sql.GenerateSet("it's", FilterType::Text), "'it','s'");
}

TEST(FilterTexts, UnsoundQueriesAreRefusedNamingTheRow)
{
    struct Refusal {
        const char *what;
        std::vector<Row> rows;
        std::string reason;
    };
    // Row numbers in the reasons are 1-based. A surplus close names the closing row: in the second
    // case row 1 opens, row 2 closes, and row 3 is at fault. A group left open names the row that
    // opened it, not the last one.
    const Refusal cases[] = {
        {"a group closed that was never opened", {{"Qty", "Greater Than", "100", "...) DONE"}},
         "Row 1 closes a group that was not opened"},
        {"a group closed twice", {{"Qty", "Greater Than", "1", "AND (..."}, {"Qty", "Less Than", "9", "...) AND"}, {"Qty", "Equal", "5", "...) DONE"}},
         "Row 3 closes a group that was not opened"},
        {"a group left open", {{"Qty", "Greater Than", "1", "OR (..."}, {"Qty", "Less Than", "9", "DONE"}},
         "Row 1 opens a group that is not closed"},
        {"unterminated", {{"Qty", "Greater Than", "100", "AND"}}, "The query is not terminated by 'DONE' or '...) DONE'"},
        {"a row after the end", {{"Qty", "Greater Than", "1", "DONE"}, {"Qty", "Less Than", "9", "DONE"}},
         "Row 2 follows a row that ends the query"},
        {"unknown column", {{"Qty", "Greater Than", "1", "AND"}, {"Price", "Equal", "2", "DONE"}},
         "Row 2: the column \"Price\" is not one of the list's columns"},
        {"unknown operator", {{"Qty", "Roughly", "1", "DONE"}}, "Row 1: the operator \"Roughly\" is not known"},
        {"unknown connection", {{"Qty", "Equal", "1", "XOR"}, {"Qty", "Equal", "1", "DONE"}},
         "Row 1: the connection \"XOR\" is not known"},
        {"a range of one value", {{"Qty", "Between", "5", "DONE"}},
         "Row 1: the value \"5\" gives no condition (a range needs two values, as in 5,9 or 5 AND 9)"},
        {"a number with more", {{"Name", "Equal", "x", "AND"}, {"Qty", "Equal", "100 OR 1=1", "DONE"}},
         "Row 2: \"100 OR 1=1\" is not a number"},
        {"a word for a number", {{"Qty", "Greater Than", "abc", "DONE"}}, "Row 1: \"abc\" is not a number"},
        {"an empty number", {{"Qty", "Greater Than", "", "DONE"}}, "Row 1: \"\" is not a number"},
        {"a bound that is no number", {{"Qty", "Between", "1,9) OR (1=1", "DONE"}}, "Row 1: \"9) OR (1=1\" is not a number"},
        {"a set item that is no number", {{"Qty", "IN", "1,2,x", "DONE"}}, "Row 1: \"x\" is not a number"},
        {"an empty set", {{"Name", "IN", " ( ) ", "DONE"}}, "Row 1: the list of values is empty"},
    };
    auto clip = clipboard();
    for (const Refusal &c : cases)
        for (bool sql : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (sql ? ", sql" : ""));
            auto m = modelWith(sql, c.rows);
            m->COPYTOCB = 1;
            // A text left from an earlier run must be cleared on refusal, or a caller that ignores
            // the result 0 would go on filtering with the old query.
            m->SQLFILTERSTR = "( stale)";
            // With COPYTOCB on, this marker shows that a refused query leaves the clipboard as it
            // was.
            clip->setText("before");
            EXPECT_EQ(m->GenerateFilter(), 0);
            EXPECT_EQ(m->SQLFILTERSTR, "");
            EXPECT_EQ(m->REASON, c.reason);
            EXPECT_EQ(clip->text(), "before");
        }
    // No rows at all also give 0 and an empty text; the reason is not checked for this case.
    QueryModel empty(false);
    EXPECT_EQ(empty.GenerateFilter(), 0);
    EXPECT_EQ(empty.SQLFILTERSTR, "");
}

TEST(FilterTexts, UnsafeValuesStayInsideTheirLiterals)
{
    PersonRecords records;
    // Each value holds something that means more elsewhere: a quote, a wildcard, the range word
    // AND, a template tag. The fifth is exactly 20 characters, the full size of Person::NAME, so a
    // longer one would not fit the record.
    const char *values[] = {"O'Brien", "50% off", "a*b (x)", "x AND y", "it's (a) ' OR '1'='1", "a[VAL]b"};
    for (const char *v : values)
        records.add(v, 1);
    // Becomes record 7, the control: it holds none of the values, so a value that broke out into a
    // condition true for all would bring it in.
    records.add("other", 2);
    struct OpCase {
        const char *op;
        bool exact;   // selects exactly the record holding the value
    };
    // Just "Equal" must give one record and no other. The pattern operators are held to less: the
    // record itself must pass and the control must not.
    const OpCase ops[] = {{"Equal", true}, {"Begins With", false}, {"Ends With", false}, {"Contains", false}, {"Not Equal", false}};
    for (bool caseSensitive : {false, true})
        for (const OpCase &o : ops)
            for (std::size_t i = 0; i < std::size(values); ++i) {
                SCOPED_TRACE(std::string(o.op) + " " + values[i]);
                QueryModel m(false);
                m.SetCaseSensitive(caseSensitive ? 1 : 0);
                m.row("Name", o.op, values[i], "DONE");
                ASSERT_EQ(m.GenerateFilter(), 1) << m.REASON;
                std::string error;
                const std::vector<int> got = records.selected(m.SQLFILTERSTR, &error);
                ASSERT_EQ(error, "") << m.SQLFILTERSTR;
                const int self = int(i + 1);
                const bool holds = std::find(got.begin(), got.end(), self) != got.end();
                // "Not Equal" turns the check round: there the record holding the value is the one
                // that must be missing.
                EXPECT_EQ(holds, std::string(o.op) != "Not Equal") << m.SQLFILTERSTR;
                if (o.exact) {
                    EXPECT_EQ(got, std::vector<int>{self}) << m.SQLFILTERSTR;
                }
                EXPECT_EQ(std::find(got.begin(), got.end(), 7) != got.end(), std::string(o.op) == "Not Equal");
            }
    // A range's bounds and a date's text stay literals too.
    QueryModel m(false);
    // Both bounds are the same value, parted at the comma. A name both >= and <= it can be just
    // that value, so record 5 alone must pass.
    m.row("Name", "Between", "it's (a) ' OR '1'='1,it's (a) ' OR '1'='1", "DONE");
    ASSERT_EQ(m.GenerateFilter(), 1) << m.REASON;
    std::string error;
    EXPECT_EQ(records.selected(m.SQLFILTERSTR, &error), std::vector<int>{5}) << m.SQLFILTERSTR;
    EXPECT_EQ(error, "");
    // Dates are refused instead of quoted, since the text must be readable by the column's
    // picture. In the range the first bound is good, so the reason must show the second bound and
    // not the whole value.
    const std::pair<Row, std::string> dates[] = {
        {{"Due", "Equal", "01/02/2024') OR (1=1", "DONE"}, "01/02/2024') OR (1=1"},
        {{"Due", "Between", "01/01/2024,x' OR 'a'='a", "DONE"}, "x' OR 'a'='a"},
    };
    for (const auto &[row, shown] : dates)
        for (bool sql : {false, true}) {
            auto d = modelWith(sql, {row});
            EXPECT_EQ(d->GenerateFilter(), 0);
            EXPECT_EQ(d->REASON, "Row 1: \"" + shown + "\" cannot be read with the column's picture @d17");
        }
    // The same values in the SQL dialect: quotes doubled inside every literal.
    QueryModel s(true);
    s.row("Name", "Contains", "it's", "AND");
    s.row("Due", "Equal", "01/02/2024", "AND");
    // Outer quotes are taken off and a doubled quote inside them counts as one: 'a''b' is read as
    // a'b, put in capitals and written again as 'A''B'. The unquoted c'd becomes 'C''D'.
    s.row("Name", "Between", "'a''b', c'd", "DONE");
    ASSERT_EQ(s.GenerateFilter(), 1) << s.REASON;
    EXPECT_EQ(s.SQLFILTERSTR, "( NAME LIKE '%IT''S%' AND CONVERT(char(15), DUE, 111) = '2024/01/02' AND NAME BETWEEN 'A''B' AND 'C''D')");
}

TEST(FilterTexts, TheClipboardGetsExactlyTheTextReturned)
{
    auto clip = clipboard();
    // A marker, to tell a clipboard left alone from one that was written to.
    clip->setText("before");
    QueryModel m(false);
    m.row("Qty", "Greater Than", "100", "DONE");
    ASSERT_EQ(m.GenerateFilter(), 1);
    EXPECT_EQ(clip->text(), "before");   // COPYTOCB 0 leaves it alone
    m.COPYTOCB = 1;
    m.row("Name", "Equal", "y", "DONE");
    m.FILTERQ.get(1);
    // Row 1 still says DONE, and a row after that would be refused. It is fetched into the buffer,
    // changed, and written back by put().
    m.FILTERQ.buffer().CONNECTION = "OR";
    m.FILTERQ.put();
    for (int i = 0; i < 12; ++i) {   // a text beyond 1024 characters is kept whole
        // The same step for the last row, so that DONE moves on to the row added below.
        m.FILTERQ.get(m.FILTERQ.records());
        m.FILTERQ.buffer().CONNECTION = "OR";
        m.FILTERQ.put();
        // Twelve values of 100 characters, from a's to l's, make 1200 characters before any column
        // names or operators, well past the 1024 checked below.
        m.row("Name", "Contains", std::string(100, char('a' + i)), "DONE");
    }
    ASSERT_EQ(m.GenerateFilter(), 1) << m.REASON;
    EXPECT_GT(m.SQLFILTERSTR.size(), 1024u);
    // The closing bracket is the last thing written, so it shows that the end of the text was not
    // cut off.
    EXPECT_EQ(m.SQLFILTERSTR.back(), ')');
    EXPECT_EQ(clip->text(), m.SQLFILTERSTR);
}

TEST(OperatorTables, DecodeToTheSameNamesInBothDialects)
{
    const auto sql = decodeDefaultOpe(sqlOperators(), OpeShape::General);
    const auto filter = decodeDefaultOpe(filterOperators(), OpeShape::General);
    ASSERT_EQ(sql.size(), 22u);
    ASSERT_EQ(filter.size(), 22u);
    // Names are compared place by place, so the two tables must agree in order as well as in
    // content.
    for (std::size_t i = 0; i < sql.size(); ++i) {
        EXPECT_EQ(sql[i].name, filter[i].name);
        // Rows of the general shape carry no column type; 0 stands there, whereas the
        // type-specific rows below have one.
        EXPECT_EQ(sql[i].dataType, 0);
    }
    EXPECT_EQ(sql.front().templ, "[Col] = [Val]");
    // The index is 0-based, so this is the twentieth row. The outer brackets make NOT cover the
    // whole comparison with 0.
    EXPECT_EQ(filter[19].templ, "NOT (INLIST([COL], [MV]) <> 0)");
    const auto sqlEx = decodeDefaultOpe(sqlOperatorsEx(), OpeShape::TypeSpecific);
    const auto filterEx = decodeDefaultOpe(filterOperatorsEx(), OpeShape::TypeSpecific);
    ASSERT_EQ(sqlEx.size(), 28u);
    ASSERT_EQ(filterEx.size(), 30u);
    EXPECT_EQ(sqlEx[16].dataType, FilterType::Time);
    EXPECT_EQ(sqlEx[16].templ, "CONVERT(char(15), [COL], 108) BETWEEN '[PIC, @t04][V1]' AND '[PIC, @t04][V2]'");
    EXPECT_EQ(filterEx.back().dataType, FilterType::Text);
    // The count and the type codes are little-endian; a table cut short
    // gives the rows that fit and no more.
    const TDefaultOpe bytes = sqlOperatorsEx();
    // The count takes the first two bytes, low byte first: 28 + 0 * 256 = 28, the size decoded
    // above. The first row's type code starts right after it.
    EXPECT_EQ(bytes[0], 28);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 4);
    // One byte less leaves the last row incomplete, so it is dropped whole and 27 of the 28
    // remain.
    EXPECT_EQ(decodeDefaultOpe(bytes.first(bytes.size() - 1), OpeShape::TypeSpecific).size(), 27u);
    // A single byte cannot hold the two-byte count, so there are no rows at all.
    EXPECT_TRUE(decodeDefaultOpe(bytes.first(1), OpeShape::TypeSpecific).empty());
    // Loaded sorted by name.
    TypedQueue<FilterOperator> ops{filterOperatorLayout()};
    loadOperators(ops, filterOperators());
    ASSERT_EQ(ops.records(), 22u);
    std::string previous;
    // Queue records are numbered from 1, and get() copies the record into the buffer that the next
    // lines read.
    for (std::size_t i = 1; i <= ops.records(); ++i) {
        ops.get(i);
        EXPECT_LE(previous, ops.buffer().OPERATORUSER.str());
        previous = ops.buffer().OPERATORUSER.str();
    }
}

} // namespace
} // namespace tevo::testing
