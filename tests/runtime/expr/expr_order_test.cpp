// Order expressions: records sorted by several parts, ascending and
// descending, and bad parts reported where they stand in the whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "expr_fixture.h"
#include "runtime/expr/order.h"

namespace tevo {
namespace {

using testing::FilterFixture;

// The fixture's records (numbered 1..3) in the order the text gives.
std::string sorted(FilterFixture &fx, const std::string &text)
{
    OrderExpression order;
    // A compile error comes back as text in place of the order, so one table can hold both good
    // and bad cases.
    if (!order.compile(text, fx.names))
        return "error at " + std::to_string(order.error().position) + ": " + order.error().message;
    // Each record's keys are taken right after its load, because the next load overwrites the
    // buffers the expression reads.
    std::vector<std::vector<Value>> keys;
    for (std::size_t i = 0; i < fx.records.size(); ++i) {
        fx.load(i);
        keys.push_back(order.values());
    }
    // Record indices are sorted instead of the keys, so keys[i] still belongs to record i; the
    // stable sort leaves equal records in their original order.
    std::vector<std::size_t> at(keys.size());
    std::iota(at.begin(), at.end(), 0);
    std::stable_sort(at.begin(), at.end(),
                     [&](std::size_t a, std::size_t b) { return order.compare(keys[a], keys[b]) < 0; });
    std::string out;
    // Indices become the digits 1 to 9, which suits at most nine records.
    for (const std::size_t i : at)
        out += char('1' + i);
    return out;
}

TEST(OrderExpression, SortsByEachPartInTurn)
{
    FilterFixture fx;
    // For "CUS:Class,-UPPER(CUS:Name)", class C puts record 2 first; within V the descending name
    // puts SMITH before O'BRIEN, giving "213". Error positions count from 1 over the whole text,
    // not within the part.
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"JOB:JobNumber", "132"},                       // 'J100' < 'K200' < 'j050'
        {"UPPER(JOB:JobNumber)", "213"},
        {"-UPPER(JOB:JobNumber)", "312"},
        {"+QTY", "321"},
        {"JOB:Expenditure, -QTY", "231"},
        {"CUS:Class,-UPPER(CUS:Name)", "213"},
        {" UPPER(JOB:DESCRIPTIONLESS) ", "error at 8: unknown name 'JOB:DESCRIPTIONLESS'"},
        {"UPPER(JOB:JobType), -UPPER(JOB:Customer), TRN:SysId, -TRN:Date, CUS:Code, NAME", "132"},
        {"QTY,,NAME", "error at 5: an order part is empty"},
        {"QTY, SUB(NAME, 1, 2", "error at 20: ')' is missing for the '(' at position 9"},
        {"QTY, 'a", "error at 6: text not closed by a quote"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sorted(fx, c.text), c.expected) << c.text;
}

TEST(OrderExpression, ComparesValuesAsTheLanguageDoes)
{
    EXPECT_EQ(compareValues(Value("AB"), Value("AB   ")), 0);
    EXPECT_LT(compareValues(Value("AB"), Value("ab")), 0);
    EXPECT_EQ(compareValues(Value(10), Value("10.00")), 0);
    // Numbers compare by value; as text, '10' would come before '9'.
    EXPECT_GT(compareValues(Value(10), Value(9)), 0);
}

} // namespace
} // namespace tevo
