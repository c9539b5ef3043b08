// Order expressions: the sort order of a view written as text, parts joined
// by commas, each an expression with an optional leading '-' for a
// descending part or '+' for an ascending one, such as
// "UPPER(JOB:DESCRIPTION),-UPPER(JOB:CUSTOMER)". Text has no length limit.
//
// Parts are split at the commas outside parentheses and quotes, and each is
// compiled as an Expression; an error's position counts from the start of
// the whole text. Records are ordered by comparing their parts' values in
// turn with the comparison rule of '=' (compareValues), each reversed when
// its part is descending.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/expr/expr.h"
#include "runtime/values/value.h"

namespace tevo {

struct OrderPart {
    Expression expression;
    bool descending = false;
};

class OrderExpression {
public:
    // Replaces the order by the compiled text; false (and error()) when a
    // part is bad, leaving the order empty.
    bool compile(std::string_view text, const Bindings &names);
    const CompileError &error() const { return error_; }
    const std::vector<OrderPart> &parts() const { return parts_; }

    // The values of the parts for the bound memory's current content.
    std::vector<Value> values() const;
    // <0 when a sorts before b, 0 when they tie, >0 after; a and b come
    // from values().
    int compare(const std::vector<Value> &a, const std::vector<Value> &b) const;

private:
    std::vector<OrderPart> parts_;
    CompileError error_;
};

// The language's comparison of two values: <0, 0 or >0.
int compareValues(const Value &a, const Value &b);

} // namespace tevo
