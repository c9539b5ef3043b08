// Query by example: the expressions the limits give (the quick filters'
// against the dialog's), each compiled by the runtime's filter compiler; a
// quick filter on a cell selecting exactly the rows that hold the cell's
// value; the expression handed to the owner and the marker settings.
#include <gtest/gtest.h>

#include <functional>

#include "listenhance/vantry.h"
#include "tests/listenhance/vantry_fixture.h"
#include "runtime/expr/expr.h"
#include "runtime/values/bind.h"
#include "runtime/values/strfuncs.h"

namespace tevo::testing {
namespace {

// Two fields as the enhancement registers them: a text column and a
// number column.
struct Limits : ::testing::Test {
    // Each test gets its own query and its own pair of bound variables, so limits set by one test
    // cannot reach another.
    VantryQueryClass q;
    std::string name;
    Decimal income;
    Bindings names;

    void SetUp() override
    {
        q.Init();
        // The first name is in lower case and the second in capitals. The tests set limits under
        // CUS:NAME and expect CUS:NAME in the text, so a limit has to reach this field whatever
        // the case of the first spelling.
        q.AddItem("cus:name", "CUS:NAME", "@s20", 1);
        // Registered second, so its term follows that of CUS:NAME in a joined expression. Its
        // numeric picture goes with values written bare, as in JOB:INCOME <= 1500, where the text
        // column has quotes.
        q.AddItem("JOB:INCOME", "JOB:INCOME", "@N-12.2", 1);
        names.bind("CUS:NAME", name);
        names.bind("JOB:INCOME", income);
    }
};

// One row of the table: `limits` is run on an emptied query, and `filter` is the exact text
// expected back. An empty `filter` means that no expression comes out, and the compile step is
// then skipped.
struct FilterCase {
    const char *what;
    std::function<void(VantryQueryClass &)> limits;
    std::string filter;
};

TEST_F(Limits, EachLimitGivesItsExpressionAndEveryExpressionCompiles)
{
    // Builds a case from one quick filter. The returned closure holds copies of the arguments, so
    // it can run later from the table; `field` and `op` stay pointers, which is enough because the
    // table passes literals.
    const auto cell = [](const char *field, const char *op, std::string value, bool caseFree) {
        return [=](VantryQueryClass &q) { q.SetCellLimit(field, op, value, caseFree); };
    };
    // Puts the typed text in the fourth argument, the one read as an equality. The text itself can
    // change the operator: ">M" adds a direction and gives >=, "Sm*" compares the first 2
    // characters, and "~*abc" turns the INSTRING test from <> 0 to = 0.
    const auto middle = [](const char *field, std::string value) {
        return [=](VantryQueryClass &q) { q.SetLimit(field, "", "", value); };
    };
    // Far longer than the 20 characters of the column's picture, so a limit cut to the picture or
    // to a fixed buffer would fail the exact comparison.
    const std::string longValue(2000, 'x');
    // Values become literals by two rules. Text is quoted with inner quotes doubled, so O'Brien
    // gives 'O''Brien'. A number column takes a value bare only if it reads as a number: "1500"
    // stays 1500, while "1,500) OR (1" is quoted whole and cannot add a condition of its own.
    // Folding case changes both sides, UPPER around the field and capitals in the literal, and is
    // dropped for the number column.
    const FilterCase cases[] = {
        {"no limit", [](VantryQueryClass &) {}, ""},
        // The popup's quick filters.
        {"equal", cell("CUS:NAME", "=", "Smith", false), "(CUS:NAME = 'Smith')"},
        {"equal in capitals", cell("CUS:NAME", "=", "Smith", true), "(UPPER(CUS:NAME) = 'SMITH')"},
        {"not equal", cell("CUS:NAME", "~=", "Smith", false), "(CUS:NAME ~= 'Smith')"},
        {"less or equal", cell("JOB:INCOME", "<=", "1500", false), "(JOB:INCOME <= 1500)"},
        {"less", cell("JOB:INCOME", "<", "1500", false), "(JOB:INCOME < 1500)"},
        {"greater or equal", cell("JOB:INCOME", ">=", "-12.5", false), "(JOB:INCOME >= -12.5)"},
        {"greater", cell("JOB:INCOME", ">", "1500", false), "(JOB:INCOME > 1500)"},
        {"a quote", cell("CUS:NAME", "=", "O'Brien", false), "(CUS:NAME = 'O''Brien')"},
        {"markers are characters of a cell", cell("CUS:NAME", "=", "*ab<", false), "(CUS:NAME = '*ab<')"},
        {"a cell starting with a comparison", cell("CUS:NAME", "=", ">=5", true), "(UPPER(CUS:NAME) = '>=5')"},
        {"a cell starting with ^", cell("CUS:NAME", "=", "^top*", false), "(CUS:NAME = '^top*')"},
        {"a cell starting with ^ in capitals", cell("CUS:NAME", "=", "^top", true), "(UPPER(CUS:NAME) = '^TOP')"},
        {"an empty cell", cell("CUS:NAME", "=", "", false), "(CUS:NAME = '')"},
        {"an empty cell in capitals", cell("CUS:NAME", "=", "", true), "(UPPER(CUS:NAME) = '')"},
        {"a number column in capitals", cell("JOB:INCOME", "=", "7", true), "(JOB:INCOME = 7)"},
        {"a text that is no number, against a number column", cell("JOB:INCOME", "=", "1,500) OR (1", false),
         "(JOB:INCOME = '1,500) OR (1')"},
        {"nothing is cut", cell("CUS:NAME", "=", longValue, false), "(CUS:NAME = '" + longValue + "')"},
        {"two fields in registration order",
         [](VantryQueryClass &q) {
             // Set in the reverse of the registration order on purpose: the expected text still
             // has CUS:NAME first, so the order of the calls has no influence.
             q.SetCellLimit("JOB:INCOME", ">", "10", false);
             q.SetCellLimit("CUS:NAME", "=", "A", false);
         },
         "(CUS:NAME = 'A') AND (JOB:INCOME > 10)"},
        {"the second quick filter on a column replaces the first",
         [](VantryQueryClass &q) {
             // If both limits were kept, the text would join two terms for CUS:NAME; just the
             // later operator and value, ~= and B, may remain.
             q.SetCellLimit("CUS:NAME", "=", "A", false);
             q.SetCellLimit("CUS:NAME", "~=", "B", false);
         },
         "(CUS:NAME ~= 'B')"},
        {"a field not registered", cell("CUS:CODE", "=", "A", false), ""},
        // The dialog's values, markers read.
        {"contains", middle("CUS:NAME", "*abc"), "INSTRING('abc',CUS:NAME,1,1) <> 0"},
        {"contains in capitals", middle("CUS:NAME", "*^abc"), "INSTRING('ABC',UPPER(CUS:NAME),1,1) <> 0"},
        {"begins", middle("CUS:NAME", "Sm*"), "SUB(CUS:NAME,1,2) = 'Sm'"},
        {"begins in capitals", middle("CUS:NAME", "^Sm*"), "SUB(UPPER(CUS:NAME),1,2) = 'SM'"},
        {"a typed comparison joins the equal", middle("CUS:NAME", ">M"), "(CUS:NAME >= 'M')"},
        {"not equal typed", middle("CUS:NAME", "~O'Neil"), "(CUS:NAME ~= 'O''Neil')"},
        {"less or equal typed", [](VantryQueryClass &q) { q.SetLimit("JOB:INCOME", "", "=1500"); },
         "(JOB:INCOME <= 1500)"},
        {"greater typed", [](VantryQueryClass &q) { q.SetLimit("JOB:INCOME", "9"); }, "(JOB:INCOME > 9)"},
        {"not contains", middle("CUS:NAME", "~*abc"), "INSTRING('abc',CUS:NAME,1,1) = 0"},
        {"does not begin", middle("CUS:NAME", "~ab*"), "SUB(CUS:NAME,1,2) <> 'ab'"},
        {"both directions typed", middle("CUS:NAME", "><x"), "(CUS:NAME <> 'x')"},
        {"negation typed after a direction", middle("CUS:NAME", "<~x"), "(CUS:NAME ~<= 'x')"},
        {"not equal nothing on a number", middle("JOB:INCOME", "~"), "(JOB:INCOME ~= 0)"},
        {"a bare operand must be a number", middle("JOB:INCOME", "1 OR 1"), "(JOB:INCOME = '1 OR 1')"},
        {"an indicator before a direction is a character", middle("CUS:NAME", "<*b"), "(CUS:NAME <= '*b')"},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one query, so without this a limit from the case before would be joined
        // to the next one with AND.
        q.Reset();
        c.limits(q);
        // Compared as text, spacing and parentheses included; an equivalent expression written
        // another way fails.
        EXPECT_EQ(q.GetFilter(), c.filter);
        Expression e;
        if (!c.filter.empty()) {
            // The exact text alone would not show that the filter compiler accepts it. Compiling
            // against the bound names checks the syntax and that both field names resolve.
            EXPECT_TRUE(e.compile(q.GetFilter(), names)) << e.error().message << " at " << e.error().position;
        }
    }
}

// Covers three depths of clearing: one field's limits, every field's limits, and with Kill the
// registered fields themselves.
TEST_F(Limits, ResetRemovesOneFieldsLimitsOrEveryOne)
{
    q.SetCellLimit("CUS:NAME", "=", "A", false);
    // A value in the second argument is a lower bound without equality, so "5" gives > and not >=.
    q.SetLimit("JOB:INCOME", "5");
    q.Reset("CUS:NAME");
    EXPECT_EQ(q.GetFilter(), "(JOB:INCOME > 5)");
    q.Reset();
    EXPECT_EQ(q.GetFilter(), "");
    q.Kill();
    // After Kill the name is no longer registered, and the limit is dropped without an error, as
    // for CUS:CODE in the table above.
    q.SetLimit("JOB:INCOME", "5");
    EXPECT_EQ(q.GetFilter(), "") << "killed: no fields";
}

TEST_F(Limits, TheQueryIndicatorIsOneCharacter)
{
    EXPECT_EQ(q.GetQIndicator(), "*");
    // An empty text leaves the indicator as it was, so the query is not left without one.
    q.SetQIndicator("");
    EXPECT_EQ(q.GetQIndicator(), "*");
    q.SetQIndicator("%#");
    EXPECT_EQ(q.GetQIndicator(), "%");
    // With % as the indicator, a trailing % means "begins with", and the 2 in SUB is the length of
    // "ab" without the marker.
    q.SetLimit("CUS:NAME", "", "", "ab%");
    EXPECT_EQ(q.GetFilter(), "SUB(CUS:NAME,1,2) = 'ab'");
    // The former indicator is now an ordinary character: *ab is compared whole instead of being
    // read as "contains ab".
    q.SetLimit("CUS:NAME", "", "", "*ab");
    EXPECT_EQ(q.GetFilter(), "(CUS:NAME = '*ab')");
}

// Each cell value, as the equal quick filter takes it, selects exactly the
// rows whose field holds that value: in capitals (Upper 1) the rows equal
// to it ignoring case, else those equal to it; trailing blanks never count.
TEST(QuickFilters, SelectExactlyTheRowsHoldingTheCellsValue)
{
    // The values are chosen to collide if a step is missed: O'Brien and O''Brien differ by one
    // quote, "" and "  " must count as equal, UP and up are equal in capitals alone, and <5, *ab,
    // ^up and ~x start with characters that the dialog would read as markers.
    const std::vector<std::string> rows = {"O'Brien", "O''Brien", "<5", "5", ">=7", "=7", "*ab", "ab*", "ab",
                                           "^up", "UP", "up", "", "  ", "Smith", "SMITH", "a'b*", "~x", "x"};
    std::string value;
    std::int32_t number = 0;
    Bindings names;
    // The binding refers to the variable, so a value assigned later is seen by an expression that
    // is already compiled.
    names.bind("PER:NOTE", value);
    names.bind("PER:AGE", number);
    for (bool capitals : {false, true})
        for (const std::string &cell : rows) {
            SCOPED_TRACE((capitals ? "Upper 1: '" : "Upper 0: '") + cell + "'");
            VantryQueryClass q;
            q.Init();
            q.AddItem("PER:NOTE", "PER:NOTE", "@s20", 1);
            // Capitals are asked for only when the cell does not read as a number; the expected
            // result below is chosen by the same condition, and the two must stay in step.
            q.SetCellLimit("PER:NOTE", "=", cell, capitals && !NUMERIC(cell));
            Expression e;
            // Stops the test on failure, since the row checks below would have no compiled
            // expression to run.
            ASSERT_TRUE(e.compile(q.GetFilter(), names)) << q.GetFilter();
            for (const std::string &row : rows) {
                value = row;
                // The expected answer is worked out from the values alone, without the filter
                // text. For the cell "UP" in capitals the rows UP and up hold it and ^up does not.
                const bool holds = capitals && !NUMERIC(cell) ? UPPER(CLIP(row)) == UPPER(CLIP(cell))
                                                              : CLIP(row) == CLIP(cell);
                EXPECT_EQ(e.test(), holds) << "row '" << row << "'";
            }
        }
    // A number shown with a string picture: the rows holding that number.
    VantryQueryClass q;
    q.Init();
    q.AddItem("PER:AGE", "PER:AGE", "@s5", 1);
    q.SetCellLimit("PER:AGE", "=", "42", false);
    Expression e;
    ASSERT_TRUE(e.compile(q.GetFilter(), names)) << q.GetFilter();
    // 420 begins with the same digits as 42, so a comparison by leading text would wrongly select
    // it.
    for (std::int32_t age : {41, 42, 420, 0}) {
        number = age;
        EXPECT_EQ(e.test(), age == 42) << age;
    }
}

TEST(CurrentFilter, LosesOnlyParenthesesThatEncloseTheWholeExpression)
{
    VantryClass v;
    EXPECT_EQ(v.GetCurrentFilter(1), "") << "no query object";
    v.QC = std::make_unique<VantryQueryClass>();
    v.QC->Init();
    v.QC->AddItem("CUS:NAME", "CUS:NAME", "@s20", 1);
    v.QC->AddItem("CUS:AREA", "CUS:AREA", "@s4", 1);
    v.QC->SetCellLimit("CUS:NAME", "=", "Smith", false);
    EXPECT_EQ(v.GetCurrentFilter(0), "(CUS:NAME = 'Smith')");
    EXPECT_EQ(v.GetCurrentFilter(1), "CUS:NAME = 'Smith'");
    v.QC->SetCellLimit("CUS:AREA", "=", "N", false);
    // The text starts with ( and ends with ), but the two belong to different pairs; removing them
    // would leave CUS:NAME = 'Smith') AND (CUS:AREA = 'N', which is unbalanced.
    EXPECT_EQ(v.GetCurrentFilter(1), "(CUS:NAME = 'Smith') AND (CUS:AREA = 'N')");
    // The parentheses inside the quoted value must not be counted. Counting them would close the
    // outer pair at the ) after a, and the enclosing pair would be kept by mistake.
    v.QC->SetCellLimit("CUS:NAME", "=", "a)(b", false);
    v.QC->Reset("CUS:AREA");
    EXPECT_EQ(v.GetCurrentFilter(1), "CUS:NAME = 'a)(b'");
    v.QC->SetLimit("CUS:NAME", "", "", "*x");
    // This expression does not begin with a parenthesis, so it comes back unchanged.
    EXPECT_EQ(v.GetCurrentFilter(1), "INSTRING('x',CUS:NAME,1,1) <> 0");
    v.QC->Kill();
    v.QC.reset();
}

TEST(VantryTokens, NewTokensShowWhenRefreshedOnly)
{
    PeopleList p;
    p.add("Cole", "B", 40, "Oslo");
    p.add("abel", "C", 30, "Bergen");
    p.bind({}, ">Header");
    p.v.AddAllColumnSortOrders();
    ASSERT_TRUE(p.v.SQ->get(1));
    p.v.CurrentCol = 1;
    p.v.ShowNewSort();
    // Reads the header from the list control at each call, so the checks see what is displayed and
    // not just the stored tokens.
    const auto header = [&] { return p.w->prop(p.list(), Prop::ColumnHeader, 1).text(); };
    ASSERT_EQ(header(), ">Name");
    // Each token is one character: "+x" is stored as "+". The header keeps the old mark because no
    // refresh was asked for.
    p.v.SetTokens("+x", "-");
    EXPECT_EQ(p.v.AscToken, "+");
    EXPECT_EQ(p.v.DescToken, "-");
    EXPECT_EQ(header(), ">Name") << "not redrawn";
    // Absent tokens leave the stored ones alone, so this call only redraws, and the + set before
    // appears.
    p.v.SetTokens(std::nullopt, std::nullopt, 1);
    EXPECT_EQ(header(), "+Name");
    EXPECT_EQ(p.v.GetQIndicator(), "") << "a queue list has no query object";
    p.v.SetQIndicator("%");
    EXPECT_EQ(p.v.GetQIndicator(), "");
}

} // namespace
} // namespace tevo::testing
