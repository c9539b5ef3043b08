// Expressions: the ledgers' and the query builders' filter texts against a
// fixture of three records, values of constant expressions, and bad texts
// that must be errors at the right place.
#include <gtest/gtest.h>

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <random>
#include <string>

#include "expr_fixture.h"
#include "runtime/expr/expr.h"
#include "runtime/values/bind.h"
#include "runtime/values/datetime.h"

namespace tevo {
namespace {

using testing::FilterFixture;

struct FilterCase {
    // Held as std::string because one case is built at run time by adding 1011 blanks.
    std::string text;
    // One digit per record in load order: "101" means that records 1 and 3 are selected and record
    // 2 is not.
    const char *expected;    // truth for records 1, 2 and 3
};

// Every filter text the ledgers name, and the query builders' generated
// forms with their columns and values filled in.
const FilterCase filterCases[] = {
    // customers, transactions and jobs
    {"(CUS:Class = ClassVendor)", "101"},
    {"CUS:Class = ClassVendor", "101"},
    {"TDT:InvoiceSysId = TRN:SysId", "100"},
    {"upper(TRN:Source) = upper(Payables) and upper(TRN:Customer) = upper(CUS:Code)", "110"},
    {"upper(TRN:Source) = upper(Payables) and upper(TRN:Customer) = upper(CUS:Code) and TRN:Paid = FalseValue", "100"},
    {"TRN:Paid = TrueValue", "010"},
    {"(TRN:Period = RequiredPeriod and TRN:Year = RequiredYear and TRN:InvoiceOrCash= 'I')", "100"},
    {"TRN:Date >= FromDate", "101"},
    {"TRN:DueDate >= FromDate", "110"},
    {"Upper(JOB:JobNumber) >= Upper(FromJob)", "101"},
    {"Upper(JOB:Customer) >= Upper(FromCustomerCode)", "011"},
    {"Upper(JOB:Salesperson) >= Upper(FromSalesperson)", "101"},
    {"Upper(JOB:JobType) >= Upper(FromType)", "011"},
    {"JOB:Expenditure > JOB:BudgetedExpenditure", "100"},
    {"INSTRING('URGENT', UPPER(JOB:Comments), 1, 1) <> 0", "101"},
    // trailing blanks and letter case
    {"CUS:Name = 'Smith   '", "100"},
    {"CUS:Name = 'smith'", "000"},
    {"CLIP(CUS:Name) & '!' = 'Smith!'", "100"},
    {"cus:name = 'Smith'", "100"},
    {"NAME = 'Abbot'", "100"},
    {"QTY = '150'", "100"},
    {"RATE = 0.1", "100"},
    {"RATE * 2 = 5", "010"},
    // the query-by-example filter
    {"(CUS:NAME = 'Smith')", "100"},
    {"(UPPER(CUS:NAME) = 'SMITH')", "100"},
    {"(CUS:NAME ~= 'Smith')", "011"},
    {"(CUS:NAME = 'O''Brien')", "001"},
    {"(CUS:NAME >= 'P')", "110"},
    {"(JOB:INCOME <= 1500)", "101"},
    {"(JOB:INCOME < 1500)", "001"},
    {"(JOB:INCOME >= 1500)", "110"},
    {"(JOB:INCOME > 1500)", "010"},
    {"(JOB:INCOME <> 1500)", "011"},
    {"(JOB:INCOME ~< 1500)", "110"},
    {"(JOB:INCOME ~> 1500)", "101"},
    {"(JOB:INCOME ~<= 1500)", "010"},
    {"(JOB:INCOME ~>= 1500)", "001"},
    {"(JOB:INCOME <~= 1500)", "010"},
    {"INSTRING('mit',CUS:NAME,1,1) <> 0", "110"},
    {"INSTRING('Smi',CUS:NAME,1,1) <> 0", "100"},
    {"INSTRING('SMI',UPPER(CUS:NAME),1,1) <> 0", "110"},
    {"SUB(CUS:NAME,1,2) = 'Sm'", "100"},
    {"SUB(UPPER(CUS:NAME),1,2) = 'SM'", "110"},
    {"INSTRING('1959',FORMAT(DDATE,@D10),1,1) <> 0", "100"},
    {"(CUS:NAME = 'Smith') AND (JOB:INCOME <= 1500)", "100"},
    // the query builder: the 22 general templates
    {"( upper(NAME)  = 'ABBOT')", "100"},
    {"( upper(NAME)  <> 'ABBOT')", "011"},
    {"( QTY > 100)", "100"},
    {"( QTY <= 100)", "011"},
    {"( QTY < 100)", "001"},
    {"( QTY >= 100)", "110"},
    {"( QTY >= 150)", "100"},
    {"( QTY < 150)", "011"},
    {"( QTY <= 150)", "111"},
    {"( QTY > 150)", "000"},
    {"( MATCH(upper(NAME) , 'AB*'))", "100"},
    {"( NOT MATCH(upper(NAME) , 'AB*'))", "011"},
    {"( MATCH(upper(NAME) , '*EF'))", "010"},
    {"( NOT MATCH(upper(NAME) , '*EF'))", "101"},
    {"( MATCH(upper(NAME) , '*BB*'))", "100"},
    {"( NOT MATCH(upper(NAME) , '*BB*'))", "011"},
    {"( INRANGE(QTY, 100, 150))", "110"},
    {"( NOT INRANGE(QTY, 100, 150))", "001"},
    {"( INLIST(upper(NAME) , 'AB','CDEF','EF') <> 0)", "010"},
    {"( NOT (INLIST(upper(NAME) , 'AB','CDEF','EF') <> 0))", "101"},
    {"( NULL(upper(NAME) ) = 1)", "001"},
    {"( NULL(upper(NAME) ) = 0)", "110"},
    // ... on a case-sensitive column and a number column
    {"( NAME = 'Abbot')", "100"},
    {"( MATCH(NAME, 'ab*'))", "000"},
    {"( INLIST(QTY, 5,150) <> 0)", "101"},
    {"( NOT (INLIST(QTY, 5,150) <> 0))", "010"},
    // ... date rows (column picture @d2) and time rows (@t4)
    {"( DDATE = deformat('10/31/1959', @d2))", "100"},
    {"( DDATE <> deformat('10/31/1959', @d2))", "011"},
    {"( DDATE > deformat('10/31/1959', @d2))", "010"},
    {"( DDATE <= deformat('10/31/1959', @d2))", "101"},
    {"( inrange(DDATE, deformat('01/01/1950', @d2), deformat('12/31/1969', @d2)))", "100"},
    {"( not inrange(DDATE, deformat('01/01/1950', @d2), deformat('12/31/1969', @d2)))", "011"},
    {"( INLIST(left(format(DDATE, @d2)), '10/31/1959','01/01/2020') <> 0)", "110"},
    {"( NOT (INLIST(left(format(DDATE, @d2)), '10/31/1959','01/01/2020') <> 0))", "001"},
    {"( format(TTIME, @t4) = '17:30:00')", "100"},
    {"( format(TTIME, @t4) >= '17:30:00')", "101"},
    {"( format(TTIME, @t4) < '17:30:00')", "010"},
    {"( inrange(TTIME, deformat('08:00:00', @t4), deformat('18:00:00', @t4)))", "110"},
    {"( INLIST(left(format(TTIME, @t4)), '08:00:00','23:00:00') <> 0)", "011"},
    // ... string Between and Not Between, connectors, the padded result
    {"( upper(NAME)  >= 'A' AND upper(NAME)  <= 'M')", "110"},
    {"( upper(NAME)  < 'A' OR upper(NAME)  > 'M')", "001"},
    {"( upper(NAME)  >= 'a' AND upper(NAME)  <= 'm')", "000"},
    {"( QTY > 100 AND ( upper(NAME)  = 'ABBOT' OR QTY < 10 ))", "100"},
    {"( QTY < 120 OR ( upper(NAME)  = 'ABBOT' AND QTY > 10 ))", "111"},
    {"( QTY > 100)" + std::string(1011, ' '), "100"},
};

// GoogleTest constructs this class anew for each TEST_F, so variables changed or names bound in
// one test do not reach the next.
class FilterTest : public ::testing::Test {
protected:
    FilterFixture fx;
};

// Each text is compiled once and then tested against all three records, as a view would do. For
// (JOB:INCOME <= 1500) the incomes 1500, 1500.01 and 20 give "101".
TEST_F(FilterTest, EveryFilterTextSelectsTheRightRecords)
{
    for (const FilterCase &c : filterCases) {
        Expression e;
        // A text that does not compile ends the test here, whereas a wrong selection below is only
        // recorded and the remaining texts still run.
        ASSERT_TRUE(e.compile(c.text, fx.names))
            << c.text << ": " << e.error().message << " at " << e.error().position;
        std::string got;
        for (std::size_t i = 0; i < fx.records.size(); ++i) {
            // Must come before test(), which reads whatever the bound buffers hold at that moment.
            fx.load(i);
            got += e.test() ? '1' : '0';
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST_F(FilterTest, VariablesAreReadWhenEvaluated)
{
    Expression e;
    // Record 1 passes both halves at first: its period is 3, and 'J100' is not below 'J1'.
    ASSERT_TRUE(e.compile("TRN:Period = RequiredPeriod and Upper(JOB:JobNumber) >= Upper(FromJob)", fx.names));
    fx.load(0);
    EXPECT_TRUE(e.test());
    // Changed without compiling again: the expression has to read the variable at each evaluation
    // and not keep the value it had at compile time.
    fx.requiredPeriod = 4;
    EXPECT_FALSE(e.test());
    // Put back first, so that the next false result can come only from the job number: 'J100'
    // sorts before 'K'.
    fx.requiredPeriod = 3;
    fx.fromJob = "k";
    EXPECT_FALSE(e.test());
}

TEST_F(FilterTest, PictureGivenAtRunTimeThatCannotBeReadGivesEmptyText)
{
    // The expression reads this string at each evaluation, so it has to outlive the last
    // evaluate().
    std::string picture = "@d10";
    fx.names.bind("Pic", picture);
    Expression e;
    // The picture comes from a variable, so its content cannot be judged at compile time. A bad
    // picture written as a literal, like @x9 in the bad texts, is a compile error instead.
    ASSERT_TRUE(e.compile("FORMAT(DDATE, Pic)", fx.names));
    fx.load(0);
    EXPECT_EQ(e.evaluate().text(), "1959/10/31");
    // The same compiled expression now meets a picture it cannot read; the result is empty text,
    // not a failure.
    picture = "@q";
    EXPECT_EQ(e.evaluate().text(), "");
}

struct ValueCase {
    const char *text;
    // Numeric results are normalized before they are turned into text, so they must be written
    // here without trailing zeros.
    const char *expected;    // the value as text
};

// The less obvious rules show in pairs. NOT binds looser than = but tighter than OR: NOT 1 = 2 is
// 1, and so is NOT 1 = 1 OR 1. A number against numeric text compares by value, so 9 < '10' holds,
// while two texts compare as text, so '9' < '10' does not. In arithmetic, text that is not a
// number counts as 0, and division by zero or an overflowing product gives 0. CHOOSE with an index
// of 0 or past the list takes the last choice.
const ValueCase valueCases[] = {
    // precedence and grouping
    {"1 + 2 * 3", "7"},
    {"(1 + 2) * 3", "9"},
    {"10 - 4 - 3", "3"},
    {"1 OR 0 AND 0", "1"},
    {"NOT 1 = 2", "1"},
    {"NOT 1 = 1 OR 1", "1"},
    {"'a' & 'b' & 1 + 2", "ab3"},
    {"- -3", "3"},
    {"-3 + 1", "-2"},
    {"2 * -3", "-6"},
    {"+5", "5"},
    // arithmetic, never a trap
    {"10 / 4", "2.5"},
    {"10 / 0", "0"},
    {"7 % 3", "1"},
    {"10 % 0", "0"},
    {"1000000000000000 * 1000000000000000 * 1000", "0"},
    {"'12' + 1", "13"},
    {"'12abc' + 1", "1"},
    {"1.50 & ''", "1.5"},
    // comparison rules
    {"'abc' < 'abd'", "1"},
    {"'AB' = 'AB   '", "1"},
    {"'ab' = 'AB'", "0"},
    {"' ab' = 'ab'", "0"},
    {"10 = '10.0'", "1"},
    {"9 < '10'", "1"},
    {"'9' < '10'", "0"},
    {"5 = 'abc'", "0"},
    {"10 < 'abc'", "1"},
    {"1 = 1 = 1", "1"},
    // literals
    {"'O''Brien'", "O'Brien"},
    {"''''", "'"},
    {"@n-15.2b", "@n-15.2b"},
    // functions, names in any case
    {"UPPER('a\xe9z')", "A\xc9Z"},
    {"lower('ABC')", "abc"},
    {"CLIP('ab  ') & '|'", "ab|"},
    {"SUB('abcdef', 2, 3)", "bcd"},
    {"INSTRING('c', 'abcabc', 1, 4)", "6"},
    {"INSTRING('x', 'abc')", "0"},
    {"LEFT('  ab') & '|'", "ab  |"},
    {"RIGHT('ab  ')", "  ab"},
    {"LEN('ab  ')", "4"},
    {"MATCH('abc', 'a?c')", "1"},
    {"MATCH('abc', 'A*')", "0"},
    {"MATCH('abc', 'A*', 1)", "1"},
    {"MATCH('abc  ', '*c')", "1"},
    {"MATCH('aXbXc', '*X*X*')", "1"},
    {"MATCH('ab', 'a')", "0"},
    {"MATCH('', '*')", "1"},
    {"INRANGE(5, 1, 10)", "1"},
    {"INRANGE('b', 'a', 'c')", "1"},
    {"INRANGE(11, 1, 10)", "0"},
    {"INLIST('cd', 'ab', 'cd ', 'ef')", "2"},
    {"INLIST('x', 'ab')", "0"},
    {"NULL('  ')", "1"},
    {"NULL('a')", "0"},
    {"NULL(0)", "0"},
    {"ABS(-2.5)", "2.5"},
    {"ROUND(2.345, 0.01)", "2.35"},
    {"ROUND(-2.345, 0.01)", "-2.35"},
    {"INT(-2.7)", "-2"},
    {"CHOOSE(2, 'a', 'b', 'c')", "b"},
    {"CHOOSE(9, 'a', 'b')", "b"},
    {"CHOOSE(1 = 1, 'yes', 'no')", "yes"},
    {"CHOOSE(1 = 2, 'yes', 'no')", "no"},
    {"DATE(3, 1, 2024) - 1 = DATE(2, 29, 2024)", "1"},
    {"DAY(DATE(2, 29, 2024)) & '/' & MONTH(DATE(2, 29, 2024)) & '/' & YEAR(DATE(2, 29, 2024))", "29/2/2024"},
    {"FORMAT(DATE(10, 31, 1959), @d10)", "1959/10/31"},
    {"FORMAT(DATE(10, 31, 1959), '@d10')", "1959/10/31"},
    {"DEFORMAT('1959/10/31', @D10) = DATE(10, 31, 1959)", "1"},
    {"TODAY() - DATE(1, 1, 2024)", "1"},
    {"CLOCK()", "360001"},
};

TEST(ExpressionValue, ConstantExpressionsGiveTheirValues)
{
    // Fixed before the loop because two cases depend on them: January 2 makes TODAY() - DATE(1, 1,
    // 2024) equal 1, and TIME(1, 0) is the 360001 expected from CLOCK().
    setToday(DATE(1, 2, 2024));
    setClock(TIME(1, 0));
    // Left empty, which proves that these texts need nothing but literals and functions.
    Bindings none;
    for (const ValueCase &c : valueCases) {
        Expression e;
        ASSERT_TRUE(e.compile(c.text, none)) << c.text << ": " << e.error().message;
        const Value v = e.evaluate();
        // Only numbers are normalized; a text result is compared exactly, so the blanks in "ab  |"
        // count.
        EXPECT_EQ(v.isNumber() ? v.number().normalized().toString() : v.text(), c.expected) << c.text;
    }
    // Clears the day and time set above, which would otherwise stay in force for tests run later
    // in the same process.
    setToday(0);
    setClock(0);
}

struct BadCase {
    std::string text;
    // Counted from 1; a fault found at the end of the text may stand one past its last character.
    int position;
    // Null marks a text that must compile after all; its position is then not looked at.
    const char *message;     // a part of the message
};

// An operand missing at the end is reported right after the last token: "(CUS:CLASS = 'V' AND"
// gives 21 with or without trailing blanks. Parentheses may nest 100 deep, so of 10000 opening
// ones the one at position 101 is refused, while the last case, a call inside 99 pairs, compiles.
// Literal arguments are checked while compiling, which is why DEFORMAT of '99/99/1959' fails here
// and not at evaluation.
const BadCase badCases[] = {
    {"", 1, "empty"},
    {"   ", 1, "empty"},
    {"(CUS:Class = 'V'", 17, "')' is missing"},
    {"CUS:Class = 'V')", 16, "without"},
    {"(CUS:CLASS = 'V' AND", 21, "missing at the end"},
    {"(CUS:CLASS = 'V' AND   ", 21, "missing at the end"},
    {"QTY >", 6, "missing at the end"},
    {"QTY > 100 AND", 14, "missing at the end"},
    {"NOT", 4, "missing at the end"},
    {"1 +", 4, "missing at the end"},
    {"NAME = 'Smith", 8, "not closed"},
    {"FOO = 1", 1, "unknown name 'FOO'"},
    {"QTY = 1 AND Bar", 13, "unknown name 'Bar'"},
    {"JOB:Hours = 0", 1, "unknown name"},
    {"FROB(NAME) = 1", 1, "unknown function 'FROB'"},
    {"UPPER(NAME, 1) = 'X'", 1, "UPPER takes 1 argument, not 2"},
    {"SUB(NAME, 1) = 'X'", 1, "SUB takes 3 arguments"},
    {"QTY = INLIST(NAME) <> 0", 7, "at least 2"},
    {"QTY > 0 AND UPPER() = ''", 13, "not 0"},
    {"()", 2, "missing before ')'"},
    {"QTY > > 1", 7, "missing before '>'"},
    {"QTY 100", 5, "operator is missing"},
    {"MATCH(NAME 'A*')", 12, "operator is missing"},
    {"NAME = 'x' 'y'", 12, "operator is missing"},
    {"QTY == 1", 5, "unknown operator"},
    {"QTY <>= 1", 5, "unknown operator"},
    {"QTY ~ 1", 5, "unknown operator"},
    {"NAME = #", 8, "unexpected character"},
    {"NAME = \"Smith\"", 8, "unexpected character"},
    {"( QTY > 100 ))", 14, "without"},
    {"QTY > 100,", 10, "outside"},
    {"12abc = 1", 1, "malformed number"},
    {"QTY = 123456789012345678901234567890123", 7, "too large"},
    {"@", 1, "picture"},
    {"FORMAT(DDATE, @n-10.2~%b) = ''", 15, "not closed"},
    {"FORMAT(DDATE, @x9) = ''", 15, "bad picture"},
    {"( DDATE = deformat('99/99/1959', @d2))", 20, "DEFORMAT cannot work"},
    {std::string(10000, '('), 101, "nested more than 100"},
    {std::string(150, '(') + "1" + std::string(150, ')'), 101, "nested more than 100"},
    {std::string(60, ' ') + std::string(120, 'X') + "(", 61, "unknown function"},
    {std::string(99, '(') + "UPPER('a')" + std::string(99, ')'), 0, nullptr},
};

TEST_F(FilterTest, BadTextsAreErrorsAtTheirPosition)
{
    for (const BadCase &c : badCases) {
        Expression e;
        const bool ok = e.compile(c.text, fx.names);
        // Shortened for the failure output, since some of these texts run to thousands of
        // characters.
        const std::string shown = c.text.substr(0, 60);
        if (!c.message) {
            EXPECT_TRUE(ok) << shown << ": " << e.error().message;
            continue;
        }
        // Stops the test if a bad text compiled, as the error checks below would then mean
        // nothing.
        ASSERT_FALSE(ok) << shown;
        EXPECT_EQ(e.error().position, c.position) << shown << ": " << e.error().message;
        // Only a part of the message is matched, so the wording around it can change without
        // touching the table.
        EXPECT_NE(e.error().message.find(c.message), std::string::npos) << shown << ": " << e.error().message;
        EXPECT_FALSE(e.valid());
        // A real record is loaded so that leftovers of a failed compile would show: for "QTY 100",
        // a kept QTY would read 150 and count as true.
        fx.load(0);
        EXPECT_FALSE(e.test()) << "a failed filter must select nothing: " << shown;
    }
}

TEST_F(FilterTest, LongChainsNeedNoDeepStack)
{
    // Both texts chain 20000 operators without any parentheses, so the nesting limit does not
    // apply. An implementation that recursed once per operator would need thousands of frames.
    std::string sum = "QTY";
    std::string negations;
    for (int i = 0; i < 20000; ++i) {
        sum += " + 1";
        negations += "- ";
    }
    Expression e, n;
    ASSERT_TRUE(e.compile(sum, fx.names)) << e.error().message;
    ASSERT_TRUE(n.compile(negations + "QTY", fx.names)) << n.error().message;
    // Record 2 has QTY 100, so the sum is 100 + 20000 = 20100; the 20000 minus signs are even in
    // number and cancel out, leaving 100.
    fx.load(1);
    EXPECT_EQ(e.evaluate().number(), Decimal(20100));
    EXPECT_EQ(n.evaluate().number(), Decimal(100));
}

// Logical threads run on stacks of 25,000 bytes: the deepest texts the
// language takes, and those it refuses, must fit there.
TEST_F(FilterTest, DeepTextsFitOnALogicalThreadsStack)
{
    // 99 pairs around a call stay just within the nesting limit, which makes this close to the
    // deepest text that compiles. Record 1's name is Abbot, so the test is also true.
    const std::string nested = std::string(99, '(') + "UPPER(NAME) = 'ABBOT'" + std::string(99, ')');
    // With record 1 loaded QTY is 150, so the leading QTY and each of the 5000 added conditions
    // are true, and the evaluation has to go through the whole chain.
    std::string chain = "QTY";
    for (int i = 0; i < 5000; ++i)
        chain += " AND (QTY > 1 OR NOT QTY < 0)";
    // Set inside the fiber but checked after it returns, so the assertion itself does not run on
    // the small stack.
    bool finished = false;
    // The protected stack ends in a guard page, so running past it faults at once instead of
    // silently overwriting other memory.
    boost::context::fiber thread(
        std::allocator_arg, boost::context::protected_fixedsize_stack(25000),
        [&](boost::context::fiber &&caller) {
            fx.load(0);
            Expression deep, refused, longChain;
            // The steps are joined by &&, so the flag becomes true only if the deep text compiles
            // and holds, the text with 10000 parentheses is refused, and the long chain compiles
            // and holds.
            finished = deep.compile(nested, fx.names) && deep.test()
                       && !refused.compile(std::string(10000, '(') + "1", fx.names)
                       && longChain.compile(chain, fx.names) && longChain.test();
            // A fiber function ends by returning the fiber to continue with, here the test that
            // resumed it.
            return std::move(caller);
        });
    // resume() consumes the fiber it is called on, hence the move. The lambda never suspends, so
    // this single call runs it to its end.
    thread = std::move(thread).resume();
    EXPECT_TRUE(finished);
}

// Random texts made of the language's own fragments: whatever compiles must
// evaluate without a crash, and whatever does not must say where.
TEST_F(FilterTest, RandomTextsNeverCrash)
{
    // Function names come with their opening parenthesis, and a lone quote is among the fragments,
    // so unclosed calls and texts arise as often as chance allows, next to valid ones.
    const char *fragments[] = {"(", ")", ",", " AND ", " OR ", "NOT ", "=", "<>", "~=", "<", ">=", "&",
                            "+", "-", "*", "/", "%", "'a'", "''", "'", "0", "1.5", "QTY", "NAME",
                            "CUS:Name", "JOB:Income", "RATE", "UPPER(", "SUB(", "INLIST(", "MATCH(",
                            "FORMAT(", "DEFORMAT(", "@d2", "@n-15.2b", "@s5", "CHOOSE(", "ROUND(",
                            "DATE(", "INSTRING(", " "};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(12345);
    // Both bounds of the distribution are included, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(fragments) - 1);
    std::uniform_int_distribution<int> length(1, 14);
    int compiled = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // The length is drawn once, in the loop's initializer; at least one fragment is added, so
        // the text is not empty.
        for (int i = length(rng); i > 0; --i)
            text += fragments[pick(rng)];
        Expression e;
        if (e.compile(text, fx.names)) {
            ++compiled;
            // All three records are tried because their values differ: record 3 has an empty NAME
            // and a RATE of 0, which can become a divisor. The result itself does not matter, only
            // that evaluation returns.
            for (std::size_t r = 0; r < fx.records.size(); ++r) {
                fx.load(r);
                (void)e.evaluate();
            }
        } else {
            EXPECT_GE(e.error().position, 1) << text;
            // One past the end is allowed, for faults where something is missing: "QTY >" has 5
            // characters and reports position 6.
            EXPECT_LE(e.error().position, int(text.size()) + 1) << text;
            EXPECT_FALSE(e.error().message.empty()) << text;
        }
    }
    // Guards the test's own worth: if hardly any text compiled, evaluation would go almost
    // unexercised while the loop still passed.
    EXPECT_GT(compiled, 100);
}

} // namespace
} // namespace tevo
