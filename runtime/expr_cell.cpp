// The shared value rules of the expression language (see expr_cell.h).
#include "runtime/expr_cell.h"

#include <string>

#include "runtime/strfuncs.h"

namespace tevo {

// Converts cells to truth, number, text and Value, and compares them. Blank text is false, yet the
// text "0" is true; text that does not parse counts as a default Decimal. A view from cellText
// must not outlive the cell's text or the arena it was copied into.
bool cellTruth(const Cell &c)
{
    return c.isNumber ? !c.number.isZero() : !CLIP(c.text).empty();
}

Decimal cellNumber(const Cell &c)
{
    if (c.isNumber)
        return c.number;
    return Decimal::parse(c.text).value_or(Decimal());
}

std::string_view cellText(const Cell &c, EvalArena &arena)
{
    if (!c.isNumber)
        return c.text;
    return arena.copy(c.number.normalized().toString());
}

int compareCells(const Cell &a, const Cell &b, EvalArena &arena)
{
    if (a.isNumber == b.isNumber) {
        if (!a.isNumber)
            return compareFixed(a.text, b.text);
        const auto order = a.number <=> b.number;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    const Cell &text = a.isNumber ? b : a;
    // Text that parses is compared as a number: 9 is below "10", though as text "9" would follow
    // it. The operands keep their order, so the sign still means a against b.
    if (const auto n = Decimal::parse(text.text)) {
        const auto order = a.isNumber ? a.number <=> *n : *n <=> b.number;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    return compareFixed(cellText(a, arena), cellText(b, arena));
}

Value cellValue(const Cell &c)
{
    if (c.isNumber)
        return Value(c.number);
    return Value(std::string(c.text));
}

Cell cellOf(const Value &v, EvalArena &arena)
{
    if (v.isNumber())
        return Cell::ofNumber(v.number());
    return Cell::ofText(arena.copy(v.stringRef()));
}

} // namespace tevo
