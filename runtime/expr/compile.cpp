// The compiler of the expression language: an operator-precedence parser
// whose pending operators wait on a heap stack rather than in recursion. It
// emits postfix code (program.h), resolves names against Bindings, and
// works out an operator or pure function whose operands are all constants
// once, here, so that a constant that cannot be worked out (a date text the
// picture cannot read) is an error at its position rather than a quiet 0.
#include <array>
#include <optional>
#include <vector>

#include "runtime/expr/expr.h"
#include "runtime/expr/functions.h"
#include "runtime/expr/lexer.h"
#include "runtime/expr/program.h"
#include "runtime/values/bind.h"
#include "runtime/values/strfuncs.h"

namespace tevo {
namespace {

// Turns expression text into code in one pass, with run switching between expecting an operand and
// expecting an operator. Operands are emitted at once, while operators, parentheses and calls wait
// in pending_ until reduce or a closing token releases them. Higher Prec values bind tighter, so a
// + b * c comes out as a b c * +. Emitting keeps prog_.code, positions_ and depth_ in step, and
// code that removes instructions has to adjust all three.
enum Prec : int { PrecOr = 1, PrecAnd, PrecNot, PrecCompare, PrecConcat, PrecAdd, PrecMultiply, PrecUnary };

struct BinaryDef {
    TokenKind kind;
    int prec;
    Op op;
};
constexpr std::array<BinaryDef, 9> binaries{{
    {TokenKind::Or, PrecOr, Op::OrJump},
    {TokenKind::And, PrecAnd, Op::AndJump},
    {TokenKind::Compare, PrecCompare, Op::Compare},
    {TokenKind::Amp, PrecConcat, Op::Concat},
    {TokenKind::Plus, PrecAdd, Op::Add},
    {TokenKind::Minus, PrecAdd, Op::Subtract},
    {TokenKind::Star, PrecMultiply, Op::Multiply},
    {TokenKind::Slash, PrecMultiply, Op::Divide},
    {TokenKind::Percent, PrecMultiply, Op::Remainder},
}};

// Gives nullptr for a token that is no binary operator, which run uses to report a missing
// operator.
const BinaryDef *binaryOf(TokenKind k)
{
    for (const BinaryDef &b : binaries)
        if (b.kind == k)
            return &b;
    return nullptr;
}

// An operator, parenthesis or call waiting for its right side to end.
struct Pending {
    enum class Kind { Prefix, Binary, Paren, Call };
    Kind kind = Kind::Paren;
    int prec = 0;
    Op op = Op::Constant;
    std::uint8_t outcomes = 0;
    int pos = 0;            // the operator, the '(' or the function's name
    int open = 0;           // Paren, Call: the '('
    int jump = -1;          // AND/OR: the jump to aim past the right side
    int function = -1;      // Call
    int argc = 0;           // Call: arguments finished so far
};

std::string describe(const Token &t)
{
    if (t.kind == TokenKind::End)
        return "the end of the text";
    return "'" + std::string(t.raw) + "'";
}

std::string argumentRule(const FunctionDef &f)
{
    const auto plural = [](int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); };
    std::string rule = std::string(f.name) + " takes ";
    // A negative maxArgs means there is no upper limit.
    if (f.maxArgs < 0)
        return rule + "at least " + plural(f.minArgs);
    if (f.minArgs == f.maxArgs)
        return rule + plural(f.minArgs);
    return rule + std::to_string(f.minArgs) + " to " + plural(f.maxArgs);
}

// Serves one compilation. It keeps references to the bindings and the program, so both have to
// outlive it, and error has meaning only after run has returned false.
class Compiler {
public:
    Compiler(std::string_view text, int first, const Bindings &names, ExprProgram &program)
        : lexer_(text, first), names_(names), prog_(program) {}

    bool run();
    CompileError error;

private:
    Token take();
    const Token &peek();
    bool fail(int pos, std::string message);

    void emit(const Instr &in, int pos, int pops);
    void pushConstant(const ExprCell &c, int pos);
    bool emitOperation(const Instr &in, int pos, int operands);
    bool apply(const Pending &p);
    bool reduce(int prec);
    bool openNest(Pending p);
    bool operand(const Token &t, bool &done);
    bool name(const Token &t);
    bool finishCall(const Pending &p);
    bool binary(const Token &t);
    bool closeParen(const Token &t);
    bool comma(const Token &t);
    bool end(const Token &t);

    Lexer lexer_;
    std::optional<Token> peeked_;
    const Bindings &names_;
    ExprProgram &prog_;
    std::vector<Pending> pending_;
    std::vector<int> positions_;     // source position of each instruction
    // Values on the evaluation stack after the code emitted so far; its peak becomes stackNeeded.
    std::size_t depth_ = 0;
    // Counts the parentheses and calls in pending_, not the waiting operators.
    int nesting_ = 0;
};

Token Compiler::take()
{
    // A token that peek has read ahead must be used up before the lexer is asked again, or it
    // would be lost.
    if (peeked_) {
        Token t = std::move(*peeked_);
        peeked_.reset();
        return t;
    }
    return lexer_.next();
}

// The reference points into peeked_ and is no longer valid after the next take.
const Token &Compiler::peek()
{
    if (!peeked_)
        peeked_ = lexer_.next();
    return *peeked_;
}

// Always returns false, so a caller can record the error and stop in one return statement.
bool Compiler::fail(int pos, std::string message)
{
    error.position = pos;
    error.message = std::move(message);
    return false;
}

void Compiler::emit(const Instr &in, int pos, int pops)
{
    prog_.code.push_back(in);
    positions_.push_back(pos);
    // Each instruction removes pops values and leaves one: a binary operator at depth 3 leaves
    // depth 2.
    depth_ = depth_ - std::size_t(pops) + 1;
    if (depth_ > prog_.stackNeeded)
        prog_.stackNeeded = depth_;
}

void Compiler::pushConstant(const ExprCell &c, int pos)
{
    ExprCell kept = c;
    // The characters are copied because c may view a token or a scratch arena that is about to go.
    // kept.text views the copy, so the strings in prog_.texts must not move when more are added.
    if (!c.isNumber)
        kept.text = prog_.texts.emplace_back(c.text);
    Instr in;
    in.op = Op::Constant;
    in.index = std::int32_t(prog_.constants.size());
    prog_.constants.push_back(kept);
    emit(in, pos, 0);
}

// Emits an operation on the last `operands` values, or, when they are all
// constants and the operation always gives the same result, its result.
bool Compiler::emitOperation(const Instr &in, int pos, int operands)
{
    const std::size_t n = std::size_t(operands);
    // An operation without operands is not worked out here, even if its function is pure.
    bool constant = n > 0 && prog_.code.size() >= n
                    && (in.op != Op::Call || functionAt(in.index).pure);
    // A constant is one instruction for one value, so if the last n instructions are all
    // constants, they are exactly the n operands. Earlier results count too: in 1 + 2 + 3 the
    // first sum is already a constant when the second is reached.
    for (std::size_t i = prog_.code.size() - (constant ? n : 0); constant && i < prog_.code.size(); ++i)
        constant = prog_.code[i].op == Op::Constant;
    if (!constant) {
        emit(in, pos, operands);
        return true;
    }
    const std::size_t first = prog_.code.size() - n;
    std::vector<ExprCell> args;
    for (std::size_t i = first; i < prog_.code.size(); ++i)
        args.push_back(prog_.constants[std::size_t(prog_.code[i].index)]);
    EvalArena scratch;
    bool failed = false;
    execute(in, args.data(), prog_, scratch, failed);
    // Read before the code is cut back. The result and any error take the position of the first
    // operand, not that of the operator.
    const int firstPos = positions_[first];
    if (failed) {
        std::string shown;
        for (std::size_t i = 0; i < n; ++i)
            shown += (i ? ", '" : "'") + std::string(cellText(prog_.constants[std::size_t(prog_.code[first + i].index)], scratch)) + "'";
        return fail(firstPos, std::string(functionAt(in.index).name) + " cannot work on " + shown);
    }
    prog_.code.resize(first);
    positions_.resize(first);
    // pushConstant counts the result again. stackNeeded keeps the peak the operands reached, so it
    // may be larger than the final code needs but not smaller.
    depth_ -= n;
    // The result may view scratch, so it has to be copied before this function returns.
    pushConstant(args[0], firstPos);
    return true;
}

bool Compiler::apply(const Pending &p)
{
    Instr in;
    in.op = p.op;
    switch (p.kind) {
    case Pending::Kind::Prefix:
        return emitOperation(in, p.pos, 1);
    case Pending::Kind::Binary:
        if (p.op == Op::AndJump || p.op == Op::OrJump) {
            in.op = Op::Truth;
            // Emitted directly and never worked out early, so a later fold stops at this
            // instruction and cannot cut away code that the jump index counts.
            emit(in, p.pos, 1);
            // Aims at the instruction after Truth. For a AND b the code is a, AndJump, b, Truth;
            // the jump at index 1 gets 4, which may be the end of the code.
            prog_.code[std::size_t(p.jump)].index = std::int32_t(prog_.code.size());
            return true;
        }
        in.outcomes = p.outcomes;
        return emitOperation(in, p.pos, 2);
    case Pending::Kind::Paren:
    case Pending::Kind::Call:
        break;
    }
    return true;
}

// Applies the waiting operators that bind at least as tightly as `prec`.
bool Compiler::reduce(int prec)
{
    while (!pending_.empty()) {
        const Pending &top = pending_.back();
        // Operators of equal strength are applied too, which makes them group from the left: 8 - 3
        // - 2 is (8 - 3) - 2. An open parenthesis or call stops the loop at any prec, so reduce(0)
        // finishes just the innermost nest.
        if (top.kind == Pending::Kind::Paren || top.kind == Pending::Kind::Call || top.prec < prec)
            break;
        // Copied because pop_back ends the element that top refers to.
        const Pending p = top;
        pending_.pop_back();
        if (!apply(p))
            return false;
    }
    return true;
}

bool Compiler::openNest(Pending p)
{
    // Parentheses and calls share this limit; prefix operators do not count towards it.
    if (nesting_ >= Expression::MaxNesting)
        return fail(p.pos, "nested more than " + std::to_string(Expression::MaxNesting) + " deep");
    ++nesting_;
    pending_.push_back(p);
    return true;
}

bool Compiler::name(const Token &t)
{
    const Binding *b = names_.find(t.raw);
    if (!b)
        return fail(t.pos, "unknown name '" + std::string(t.raw) + "'");
    Instr in;
    switch (b->kind) {
    case Binding::Kind::Field:
        if (!b->field.valid())
            return fail(t.pos, "'" + std::string(t.raw) + "' is bound to nothing");
        in.op = Op::Field;
        in.fieldType = b->field.desc->type;
        in.size = b->field.desc->size;
        in.places = b->field.desc->places;
        // The address is fixed at compile time, so the bound storage has to stay in place for as
        // long as the program is run.
        in.addr = b->field.addr;
        in.desc = b->field.desc;
        if (b->ownedDesc)
            prog_.ownedDescs.push_back(b->ownedDesc);
        break;
    case Binding::Kind::StdString:
        in.op = Op::StdString;
        in.addr = b->variable;
        break;
    case Binding::Kind::DecimalVar:
        in.op = Op::DecimalVar;
        in.addr = b->variable;
        break;
    case Binding::Kind::Constant: {
        EvalArena scratch;
        // Compiled like a literal: it takes part in working out constants early, and a later
        // change to the binding does not reach this program.
        pushConstant(cellOf(b->constant, scratch), t.pos);
        return true;
    }
    }
    emit(in, t.pos, 0);
    return true;
}

// A value, a name, a call or an opening: `done` tells whether a whole
// operand has been read (an operator may follow).
bool Compiler::operand(const Token &t, bool &done)
{
    done = false;
    switch (t.kind) {
    case TokenKind::Number: {
        const auto n = Decimal::parse(t.text);
        if (!n)
            return fail(t.pos, "number " + t.text + " is too large");
        pushConstant(ExprCell::ofNumber(*n), t.pos);
        done = true;
        return true;
    }
    case TokenKind::Text:
    case TokenKind::Picture:
        pushConstant(ExprCell::ofText(t.text), t.pos);
        done = true;
        return true;
    case TokenKind::Name: {
        // The next token decides: with a '(' the name is looked up among the functions, without
        // one among the bindings, so one word may serve as both.
        if (peek().kind != TokenKind::LParen) {
            done = true;
            return name(t);
        }
        const int f = findFunction(t.raw);
        if (f < 0)
            return fail(t.pos, "unknown function '" + std::string(t.raw) + "'");
        Pending p;
        p.kind = Pending::Kind::Call;
        p.pos = t.pos;
        p.open = take().pos;
        p.function = f;
        if (!openNest(p))
            return false;
        // A call without arguments is closed here, because closeParen would count one argument for
        // its ')'.
        if (peek().kind == TokenKind::RParen) {
            take();
            done = true;
            const Pending call = pending_.back();
            pending_.pop_back();
            --nesting_;
            return finishCall(call);
        }
        return true;
    }
    case TokenKind::LParen: {
        Pending p;
        p.kind = Pending::Kind::Paren;
        p.pos = p.open = t.pos;
        return openNest(p);
    }
    case TokenKind::Minus:
    case TokenKind::Not: {
        Pending p;
        p.kind = Pending::Kind::Prefix;
        p.pos = t.pos;
        p.op = t.kind == TokenKind::Minus ? Op::Negate : Op::Not;
        p.prec = t.kind == TokenKind::Minus ? PrecUnary : PrecNot;
        // Pushed without a reduce, since the operand is still to come. PrecNot lies below
        // PrecCompare, so NOT a = b negates the whole comparison.
        pending_.push_back(p);
        return true;
    }
    // A leading plus emits nothing, but done stays false, so a value must still follow.
    case TokenKind::Plus:
        return true;
    case TokenKind::End:
        if (prog_.code.empty() && pending_.empty())
            return fail(t.pos, "the expression is empty");
        return fail(t.pos, "a value is missing at the end of the text");
    default:
        return fail(t.pos, "a value is missing before " + describe(t));
    }
}

bool Compiler::finishCall(const Pending &p)
{
    const FunctionDef &f = functionAt(p.function);
    if (p.argc < f.minArgs || (f.maxArgs >= 0 && p.argc > f.maxArgs))
        return fail(p.pos, argumentRule(f) + ", not " + std::to_string(p.argc));
    Instr in;
    in.op = Op::Call;
    in.index = p.function;
    in.argc = std::uint16_t(p.argc);
    // Holds only when the picture was actually given and comes last: a pictureArg of 1 fits a call
    // with 2 arguments, not one with 1 or 3.
    if (f.pictureArg >= 0 && f.pictureArg == p.argc - 1) {
        // The picture is the last argument, so a constant there is all of it.
        const std::size_t at = prog_.code.size() - 1;
        if (prog_.code[at].op == Op::Constant) {
            EvalArena scratch;
            const std::string text(cellText(prog_.constants[std::size_t(prog_.code[at].index)], scratch));
            std::optional<Picture> pic;
            // An exception and an empty result are treated alike: both become a bad picture error
            // at the argument's position.
            try {
                pic = Picture::tryParse(text);
            } catch (...) {
            }
            if (!pic)
                return fail(positions_[at], "bad picture '" + text + "'");
            in.picture = std::int32_t(prog_.pictures.size());
            prog_.pictures.push_back(*pic);
        }
    }
    return emitOperation(in, p.pos, p.argc);
}

bool Compiler::binary(const Token &t)
{
    // run has already matched this token against binaryOf, so b is not null here.
    const BinaryDef *b = binaryOf(t.kind);
    // Whatever binds at least as tightly on the left has to be emitted first: at the plus in a * b
    // + c, the multiplication is applied before the plus starts to wait.
    if (!reduce(b->prec))
        return false;
    Pending p;
    p.kind = Pending::Kind::Binary;
    p.prec = b->prec;
    p.op = b->op;
    p.outcomes = t.outcomes;
    p.pos = t.pos;
    // The jump must stand between the two sides, so it is emitted now with its target open; apply
    // fills that in once the right side is complete.
    if (b->op == Op::AndJump || b->op == Op::OrJump) {
        Instr jump;
        jump.op = b->op;
        p.jump = int(prog_.code.size());
        emit(jump, t.pos, 1);
        --depth_;      // the left value stays only when the jump is taken
    }
    pending_.push_back(p);
    return true;
}

bool Compiler::closeParen(const Token &t)
{
    if (!reduce(0))
        return false;
    if (pending_.empty())
        return fail(t.pos, "')' without a matching '('");
    // After reduce(0) the top can only be a parenthesis or a call.
    Pending p = pending_.back();
    pending_.pop_back();
    --nesting_;
    if (p.kind == Pending::Kind::Paren)
        return true;
    // Commas have counted the arguments before the last one, and the ')' adds that one: f(a, b)
    // reaches 1 at the comma and 2 here.
    ++p.argc;
    // finishCall stores the count in 16 bits, so this limit keeps the cast from losing any of it.
    if (p.argc > 60000)
        return fail(p.pos, "too many arguments");
    return finishCall(p);
}

bool Compiler::comma(const Token &t)
{
    if (!reduce(0))
        return false;
    // The innermost nest has to be the call itself, so f((a, b)) is refused although a call is
    // open further out.
    if (pending_.empty() || pending_.back().kind != Pending::Kind::Call)
        return fail(t.pos, "',' outside the arguments of a function");
    ++pending_.back().argc;
    return true;
}

bool Compiler::end(const Token &t)
{
    if (!reduce(0))
        return false;
    if (!pending_.empty()) {
        // All operators have been applied, so what is left is an unclosed '(' and the innermost
        // one is reported.
        const Pending &open = pending_.back();
        return fail(t.pos, "')' is missing for the '(' at position " +
                    std::to_string(open.open));
    }
    return true;
}

bool Compiler::run()
{
    bool expectOperand = true;
    for (;;) {
        const Token t = take();
        // Checked before the state is looked at, so a lexer error is reported as such and not as a
        // missing value or operator.
        if (t.kind == TokenKind::Error)
            return fail(t.pos, t.text);
        if (expectOperand) {
            bool done = false;
            if (!operand(t, done))
                return false;
            // Stays true after an opening parenthesis, a prefix operator or the start of a call,
            // where a value must still come.
            expectOperand = !done;
            continue;
        }
        switch (t.kind) {
        case TokenKind::End:
            return end(t);
        case TokenKind::RParen:
            if (!closeParen(t))
                return false;
            // expectOperand stays false, since a closed parenthesis or call is a whole operand and
            // an operator may follow.
            break;
        case TokenKind::Comma:
            if (!comma(t))
                return false;
            expectOperand = true;
            break;
        default:
            if (!binaryOf(t.kind))
                return fail(t.pos, "an operator is missing before " + describe(t));
            if (!binary(t))
                return false;
            expectOperand = true;
            break;
        }
    }
}

} // namespace

std::unique_ptr<ExprProgram> compileProgram(std::string_view text, const Bindings &names,
                                            CompileError &error, int first)
{
    auto program = std::make_unique<ExprProgram>();
    Compiler compiler(text, first, names, *program);
    if (!compiler.run()) {
        error = compiler.error;
        return nullptr;
    }
    error = {};
    // Done last because stackNeeded is final only after a successful run.
    program->stack.resize(program->stackNeeded);
    return program;
}

} // namespace tevo
