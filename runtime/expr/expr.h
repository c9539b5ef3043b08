// Expression: a text of the filter and expression language, compiled once
// against Bindings and evaluated many times.
//
// The language, loosest binding first:
//   OR;  AND;  NOT (prefix);  comparisons = <> < > <= >= ~= ~< ~> ~<= ~>=
//   ('~' negates: "~=" is "<>", "~<" is ">=");  & (concatenation);
//   + -;  * / %;  unary - and +;  then literals, names, calls, (...).
// Binary operators group from the left. NOT is looser than comparisons, so
// "NOT MATCH(x, 'A*')" and "NOT x = y" read as meant. Keywords and function
// names are found in any case. Literals: numbers ("1500", "12.50"),
// single-quoted texts with '' for a quote, and bare pictures ("@d10").
// Comparison, truth and conversion rules are those of cell.h; the
// functions are listed in functions.cpp.
//
// Compiling resolves every name; evaluation does no parsing and no lookup,
// never throws and never reads outside bound memory. A bad text is a
// CompileError with a message and the 1-based position where the fault lies
// (the length of the text without trailing blanks plus one when the text
// ends too soon). Parentheses and calls nest at most MaxNesting deep, and
// neither compiling nor evaluating recurses, so a hostile text cannot
// exhaust a small stack.
//
// Evaluation reuses scratch memory held by the expression: an Expression is
// evaluated by one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/values/value.h"

namespace tevo {

class Bindings;
struct ExprProgram;

struct CompileError {
    std::string message;
    int position = 0;
};

class Expression {
public:
    static constexpr int MaxNesting = 100;

    Expression();
    ~Expression();
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    // Replaces this expression by the compiled text. On a bad text returns
    // false, keeps the error, and leaves the expression empty (an empty
    // expression evaluates to '' and tests false).
    bool compile(std::string_view text, const Bindings &names) { return compile(text, names, 1); }
    // The same for a text cut from a longer one at 1-based `first`: error
    // positions count in the longer text.
    bool compile(std::string_view text, const Bindings &names, int first);

    bool valid() const { return program_ != nullptr; }
    const CompileError &error() const { return error_; }
    const std::string &text() const { return text_; }

    // The value for the bound memory's current content.
    Value evaluate() const;
    // The truth of evaluate(): a number not 0, a text not all blanks.
    bool test() const;

private:
    std::unique_ptr<ExprProgram> program_;
    CompileError error_;
    std::string text_;
};

} // namespace tevo
