// Fuzz target of the expression compiler and evaluator. An input is the
// text of an expression, compiled against the filter tests' fixture (five
// record buffers, variables and constants) and evaluated on its three
// records.
//
// Promises checked:
//   - a bad text is an error with a message and a position from 1 to the
//     text's length plus one; the failed expression selects nothing and
//     gives '';
//   - a text cut from a longer one reports its error in the longer text's
//     places; blanks after a text change neither the verdict nor the place;
//   - evaluating is repeatable and test() is the truth of evaluate();
//   - "(text)" gives the same value and "NOT (text)" the opposite truth,
//     unless the parentheses pass the nesting limit; a value equals itself;
//   - the comparison of values is antisymmetric;
//   - an order text that does not compile says where, inside the text.
#include "fuzz_support.h"

#include <optional>
#include <string>
#include <vector>

#include "runtime/expr/expr.h"
#include "runtime/expr/expr_fixture.h"
#include "runtime/expr/order.h"
#include "runtime/values/datetime.h"

namespace tevo::fuzz {
namespace {

bool sameValue(const Value &a, const Value &b)
{
    return a.kind() == b.kind() && a.text() == b.text();
}

bool atNestingLimit(const Expression &e)
{
    return e.error().message.find("nested") != std::string::npos;
}

void checkRefused(const Expression &e, std::string_view text)
{
    require(!e.valid(), "a refused text leaves no expression");
    require(!e.error().message.empty(), "a refused text has a message");
    require(e.error().position >= 1 && e.error().position <= int(text.size()) + 1,
            "a refused text's position lies in the text");
    require(!e.test(), "a refused text selects nothing");
    require(sameValue(e.evaluate(), Value()), "a refused text gives ''");
}

int sign(int c) { return (c > 0) - (c < 0); }

// The text made part of a longer one; nullopt when only the nesting limit
// stops it compiling.
std::optional<Expression> around(testing::FilterFixture &fx, const std::string &text)
{
    Expression e;
    if (e.compile(text, fx.names))
        return e;
    require(atNestingLimit(e), "a compiled text compiles inside another");
    return std::nullopt;
}

void checkCompiled(testing::FilterFixture &fx, const Expression &e, std::string_view text)
{
    const std::string t(text);
    const std::optional<Expression> inParens = around(fx, "(" + t + ")");
    const std::optional<Expression> negated = around(fx, "NOT (" + t + ")");
    const std::optional<Expression> itself = around(fx, "(" + t + ") = (" + t + ")");
    std::vector<Value> values;
    for (std::size_t r = 0; r < fx.records.size(); ++r) {
        fx.load(r);
        const Value v = e.evaluate();
        require(sameValue(e.evaluate(), v), "evaluating again gives the same value");
        require(e.test() == v.truth(), "test() is the truth of the value");
        if (inParens)
            require(sameValue(inParens->evaluate(), v), "parentheses keep the value");
        if (negated)
            require(negated->test() == !v.truth(), "NOT gives the opposite truth");
        if (itself)
            require(itself->test(), "a value equals itself");
        values.push_back(v);
    }
    for (const Value &a : values)
        for (const Value &b : values)
            require(sign(compareValues(a, b)) == -sign(compareValues(b, a)),
                    "comparison is antisymmetric");
}

} // namespace
} // namespace tevo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tevo;
    using fuzz::require;
    static testing::FilterFixture *fx = [] {
        setToday(DATE(6, 15, 2026));
        setClock(TIME(9, 30));
        return new testing::FilterFixture;
    }();
    const std::string_view text = fuzz::textOf(data, size);

    Expression e;
    const bool ok = e.compile(text, fx->names);
    if (ok)
        fuzz::checkCompiled(*fx, e, text);
    else
        fuzz::checkRefused(e, text);

    constexpr int first = 7;
    Expression cut;
    require(cut.compile(text, fx->names, first) == ok, "a cut text compiles alike");
    require(ok || cut.error().position == e.error().position + first - 1,
            "a cut text's error counts in the longer text");

    Expression padded;
    require(padded.compile(std::string(text) + "   ", fx->names) == ok,
            "trailing blanks change no verdict");
    require(ok || padded.error().position == e.error().position,
            "trailing blanks move no error");

    OrderExpression order;
    if (!order.compile(text, fx->names))
        require(order.error().position >= 1 && order.error().position <= int(size) + 1,
                "an order's error lies in its text");
    return 0;
}
