// The compiled form of an expression: a flat program for a stack machine.
//
// The parser turns the expression tree into postfix order: each operator
// follows the code of its operands, so evaluation is one loop over the
// instructions with a value stack, never a recursion, whatever the text's
// shape. AND and OR jump over their right operand when the left one decides.
// Names are resolved when compiling: an instruction holds the address it
// reads. Invariants: `stackNeeded` is the deepest the stack gets; every jump
// goes forward; a constant's text lives in `texts`, which never moves.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/expr/arena.h"
#include "runtime/expr/cell.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/fields.h"

namespace tevo {

enum class Op : std::uint8_t {
    Constant,        // push constants[index]
    Field,           // push the field at addr (fieldType, size, places)
    StdString,       // push the text of the std::string at addr
    DecimalVar,      // push the Decimal at addr
    Negate,
    Add, Subtract, Multiply, Divide, Remainder,
    Concat,
    Compare,         // outcomes: which of less/equal/greater make it true
    Not,
    AndJump,         // left false: leave 0 and go to index; else pop
    OrJump,          // left true: leave 1 and go to index; else pop
    Truth,           // top becomes 1 or 0
    Call,            // functions[index] on the top argc cells
};

struct Instr {
    Op op = Op::Constant;
    FieldType fieldType = FieldType::Long;
    std::uint8_t places = 0;
    std::uint8_t outcomes = 0;
    std::uint16_t argc = 0;
    std::int32_t index = 0;      // constant, jump target, function
    std::int32_t picture = -1;   // Call: a picture parsed when compiling
    std::uint32_t size = 0;      // Field: bytes
    const void *addr = nullptr;
    const FieldDesc *desc = nullptr;   // Field: its descriptor (memos)
};

struct ExprProgram;

// What a function sees while it runs.
struct EvalContext {
    EvalArena &arena;
    const ExprProgram &program;
    const Instr &call;
    bool failed = false;       // set by a function that could not do its work
};

struct ExprProgram {
    std::vector<Instr> code;
    std::vector<ExprCell> constants;
    std::deque<std::string> texts;              // constants' characters
    std::vector<Picture> pictures;
    std::vector<std::shared_ptr<const FieldDesc>> ownedDescs;
    std::size_t stackNeeded = 0;

    // Scratch of evaluation, reused; hence one evaluation at a time.
    mutable std::vector<ExprCell> stack;
    mutable EvalArena arena;

    // Runs the program; the result is valid until the next run.
    const ExprCell &run() const;
};

// Runs one instruction other than a jump or a push on the cells it consumes
// (`args`, `argc` of them for a call, 1 or 2 for operators); the result goes
// to args[0]. Used by run() and by the compiler to fold constants. `failed`
// tells whether a function could not do its work.
void execute(const Instr &in, ExprCell *args, const ExprProgram &program, EvalArena &arena, bool &failed);

class Bindings;
struct CompileError;
// The program for `text`, or nullptr with `error` filled in.
// Positions count from `first`.
std::unique_ptr<ExprProgram> compileProgram(std::string_view text, const Bindings &names,
                                            CompileError &error, int first = 1);

} // namespace tevo
