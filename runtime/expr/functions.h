// The functions of the expression language: one table of name, argument
// counts and implementation.
//
// Names are found without regard to case. A function receives its
// arguments already evaluated and returns one cell; it never throws for any
// argument (a function that cannot do its work gives '' or 0 and sets the
// context's `failed`). A pure function gives the same result for the same
// arguments, so the compiler may work it out once when they are constants.
#pragma once

#include <string_view>

#include "runtime/expr/cell.h"
#include "runtime/expr/program.h"

namespace tevo {

using ExprFunction = ExprCell (*)(const ExprCell *args, int argc, EvalContext &ctx);

struct FunctionDef {
    std::string_view name;
    int minArgs;
    int maxArgs;          // -1: any number
    bool pure;
    int pictureArg;       // the last argument's index when it is a picture, else -1
    ExprFunction fn;
};

// The function's index in the table, -1 when there is none of that name.
int findFunction(std::string_view name);
const FunctionDef &functionAt(int index);

} // namespace tevo
