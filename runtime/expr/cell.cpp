// The shared value rules of the expression language (see cell.h).
#include "runtime/expr/cell.h"

#include <string>

#include "runtime/values/strfuncs.h"

namespace tevo {

// Reads cells as truth, number or text, compares them, and converts them to and from Value. A
// number turned into text is written to the caller's arena and lasts until its reset, while a text
// cell hands on the view it already holds.
bool cellTruth(const ExprCell &c)
{
    return c.isNumber ? !c.number.isZero() : !CLIP(c.text).empty();
}

Decimal cellNumber(const ExprCell &c)
{
    if (c.isNumber)
        return c.number;
    return Decimal::parse(c.text).value_or(Decimal());
}

std::string_view cellText(const ExprCell &c, EvalArena &arena)
{
    if (!c.isNumber)
        return c.text;
    return arena.copy(c.number.normalized().toString());
}

int compareCells(const ExprCell &a, const ExprCell &b, EvalArena &arena)
{
    if (a.isNumber == b.isNumber) {
        if (!a.isNumber)
            return compareFixed(a.text, b.text);
        const auto order = a.number <=> b.number;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    const ExprCell &text = a.isNumber ? b : a;
    // The number 12.5 against "12.50" is compared as numbers and is equal; against "abc" it falls
    // through and "12.5" is compared as text.
    if (const auto n = Decimal::parse(text.text)) {
        // Both branches keep a on the left, so the sign needs no turning round.
        const auto order = a.isNumber ? a.number <=> *n : *n <=> b.number;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    return compareFixed(cellText(a, arena), cellText(b, arena));
}

Value cellValue(const ExprCell &c)
{
    if (c.isNumber)
        return Value(c.number);
    return Value(std::string(c.text));
}

ExprCell cellOf(const Value &v, EvalArena &arena)
{
    if (v.isNumber())
        return ExprCell::ofNumber(v.number());
    return ExprCell::ofText(arena.copy(v.stringRef()));
}

} // namespace tevo
