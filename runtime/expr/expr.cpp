// Expression: the public face of the compiler and the evaluator.
#include "runtime/expr/expr.h"

#include "runtime/expr/program.h"

namespace tevo {

// Holds one compiled program and turns its result cell into a Value or a truth. compile() must
// succeed first; until then, and when run() throws, evaluate() gives a default Value and test()
// gives false.
Expression::Expression() = default;
// Defined here because unique_ptr needs the complete ExprProgram to delete it.
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

bool Expression::compile(std::string_view text, const Bindings &names, int first)
{
    text_ = std::string(text);
    // Dropped first, so that a throw below leaves no old program behind.
    program_.reset();
    try {
        program_ = compileProgram(text_, names, error_, first);
    } catch (const std::exception &e) {
        error_ = {std::string("cannot compile: ") + e.what(), first};
    }
    return program_ != nullptr;
}

Value Expression::evaluate() const
{
    if (!program_)
        return Value();
    try {
        return cellValue(program_->run());
    } catch (...) {
        return Value();
    }
}

bool Expression::test() const
{
    if (!program_)
        return false;
    try {
        return cellTruth(program_->run());
    } catch (...) {
        return false;
    }
}

} // namespace tevo
