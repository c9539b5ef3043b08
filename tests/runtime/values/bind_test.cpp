// Bindings: names of any case, every kind of variable, scopes that hide and
// restore names, unbinding, and an outer set of process-wide names.
#include <gtest/gtest.h>

#include <string>

#include "runtime/expr/expr.h"
#include "runtime/values/bind.h"

namespace tevo {
namespace {

// Compiles short expressions against a set of bound names and compares the text of the result. The
// helper valueOf folds both outcomes into one string: a failed compile gives "error: " and the
// message, a number is normalized first, and other results give their text. The tests bind local
// variables, then change them, hide them or remove their names, and look at what the next compile
// or evaluation sees. A compiled expression reads the variables themselves, so they have to live
// as long as it is evaluated.
std::string valueOf(const char *text, const Bindings &names)
{
    Expression e;
    if (!e.compile(text, names))
        return "error: " + e.error().message;
    const Value v = e.evaluate();
    return v.isNumber() ? v.number().normalized().toString() : v.text();
}

TEST(Bindings, EveryKindOfVariableIsReadAtEvaluation)
{
    std::string text = "abc";
    Decimal amount = *Decimal::parse("12.50");
    std::int32_t count = 7;
    double rate = 0.25;
    String<6> code("AB");
    CString<6> tag("xy");
    DecimalField<5, 2> price;
    price = *Decimal::parse("3.10");

    Bindings names;
    names.bind("Text", text);
    names.bind("Amount", amount);
    names.bind("Count", count);
    names.bind("Rate", rate);
    names.bind("Code", code);
    names.bind("Tag", tag);
    names.bind("Price", price);
    names.bindConstant("Limit", 100);

    const char *all = "TEXT & '|' & amount & '|' & Count & '|' & rate & '|' & code & '|' & tag & '|' & price & '|' & LIMIT";
    // The joined result is text, so the normalizing in valueOf does not touch it: 12.50 becomes
    // 12.5 inside the & operator. Code keeps its padding to six characters, Tag has none.
    EXPECT_EQ(valueOf(all, names), "abc|12.5|7|0.25|AB    |xy|3.1|100");

    Expression e;
    ASSERT_TRUE(e.compile(all, names));
    // No second compile follows these changes; the same compiled expression must pick them up.
    // CDEFGHIJ is cut to six characters, and the empty tag leaves two bars side by side.
    text = "a much longer text than before";
    amount = -1;
    count = 0;
    rate = 1e-3;
    code = "CDEFGHIJ";
    tag = "";
    price = Decimal(0);
    EXPECT_EQ(e.evaluate().text(), "a much longer text than before|-1|0|0.001|CDEFGH||0|100");
}

TEST(Bindings, ScopesHideAndRestoreNames)
{
    std::int32_t outerValue = 1, innerValue = 2, other = 3;
    Bindings names;
    names.bind("X", outerValue);
    names.pushScope();
    names.bind("x", innerValue);
    names.bind("Y", other);
    EXPECT_EQ(valueOf("X", names), "2");
    names.popScope();
    EXPECT_EQ(valueOf("X", names), "1");
    // Searching backwards from position 0 can match at the start alone, so 0 means the message
    // begins with this text.
    EXPECT_EQ(valueOf("Y", names).rfind("error: unknown name 'Y'", 0), 0u);
    names.popScope();      // unmatched: nothing to drop
    EXPECT_EQ(valueOf("X", names), "1");
}

TEST(Bindings, UnbindRemovesTheLatestBindingOnly)
{
    std::int32_t a = 1, b = 2, c = 3;
    Bindings names;
    names.bind("A", a);
    names.pushScope();
    names.bind("A", b);
    names.bind("C", c);
    // Removes the inner A, which uncovers the outer one; the next call removes that, and a third
    // finds nothing.
    EXPECT_TRUE(names.unbind("a"));
    EXPECT_EQ(valueOf("A", names), "1");
    EXPECT_TRUE(names.unbind("A"));
    EXPECT_FALSE(names.unbind("A"));
    // The scope still holds C, and popping it must not touch what lies below.
    names.bind("B", b);
    names.popScope();
    EXPECT_EQ(valueOf("C", names).rfind("error", 0), 0u);
    EXPECT_EQ(valueOf("B", names).rfind("error", 0), 0u);
}

TEST(Bindings, OwnNamesComeBeforeTheOuterOnes)
{
    Bindings process;
    process.bindConstant("ClassVendor", "V");
    process.bindConstant("Payables", "P");
    Bindings thread(&process);
    std::string mine = "mine";
    thread.bind("Payables", mine);
    EXPECT_EQ(valueOf("classvendor & payables", thread), "Vmine");
    EXPECT_EQ(valueOf("Payables", process), "P");
}

TEST(Bindings, AnExpressionOutlivesTheBindingsItWasCompiledWith)
{
    String<4> code("QQ");
    Expression e;
    {
        // These bindings are destroyed at the closing brace, while the bound variable lives on
        // outside it.
        Bindings names;
        names.bind("Code", code);
        ASSERT_TRUE(e.compile("Code = 'QQ'", names));
    }
    EXPECT_TRUE(e.test());
    code = "RR";
    EXPECT_FALSE(e.test());
}

} // namespace
} // namespace tevo
