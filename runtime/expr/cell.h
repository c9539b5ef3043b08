// ExprCell: one value on the evaluator's stack, and the rules every operator and
// function of the expression language shares for reading, comparing and
// testing values.
//
// A cell is a number (a Decimal) or a text (a view into a record buffer, a
// bound variable, the program's constants or the evaluation's arena), so
// reading a field or a literal copies no characters. The rules:
//   - truth: a number that is not zero, a text that is not all blanks;
//   - a text read as a number: Decimal::parse, and 0 when it is not one;
//   - a number written as text: its plain digits, trailing zero places
//     dropped (12.500000 -> "12.5");
//   - comparison: two texts compare byte by byte with trailing blanks
//     ignored, letter case counting; two numbers compare as Decimals; a
//     number against a text compares numerically when the text reads as a
//     number, otherwise as texts (the number written as text).
#pragma once

#include <string_view>

#include "runtime/expr/arena.h"
#include "runtime/values/decimal.h"
#include "runtime/values/value.h"

namespace tevo {

struct ExprCell {
    bool isNumber = false;
    std::string_view text;      // when !isNumber
    Decimal number;             // when isNumber

    static ExprCell ofText(std::string_view s) { ExprCell c; c.text = s; return c; }
    static ExprCell ofNumber(const Decimal &n) { ExprCell c; c.isNumber = true; c.number = n; return c; }
    // In place, member by member: building a whole ExprCell and copying it
    // costs the evaluator's inner loop a store-forwarding stall.
    void setText(std::string_view s) { isNumber = false; text = s; }
    void setNumber(const Decimal &n) { isNumber = true; number = n; }
};

bool cellTruth(const ExprCell &c);
Decimal cellNumber(const ExprCell &c);
std::string_view cellText(const ExprCell &c, EvalArena &arena);
// <0, 0, >0 by the comparison rule above.
int compareCells(const ExprCell &a, const ExprCell &b, EvalArena &arena);

Value cellValue(const ExprCell &c);
// A cell for v whose text (if any) is copied into the arena.
ExprCell cellOf(const Value &v, EvalArena &arena);

} // namespace tevo
