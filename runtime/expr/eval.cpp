// The evaluator of compiled expressions: one loop over the program with a
// value stack, and the operators' work on cells.
//
// Nothing here throws out: arithmetic that overflows gives 0 (as division
// by zero does), and a function that throws gives 0 and counts as failed.
#include "runtime/expr/program.h"

#include <charconv>
#include <cstring>

#include "runtime/expr/functions.h"
#include "runtime/expr/lexer.h"
#include "runtime/values/strfuncs.h"

namespace tevo {
namespace {

// Runs a compiled program on a stack of cells. run() walks the instructions: loads push a cell,
// the two jumps settle AND and OR on the spot, and the rest take their operands off the stack and
// go to apply(), which leaves the result in the first operand's slot. Texts built on the way take
// arena memory, which the next run() resets, so a result must be used before then. Field bytes are
// copied out with memcpy, so a number may lie at an address not aligned for its type.
template <typename T>
T readAs(const void *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A REAL through its shortest round-trip text, as a field's text shows it.
Decimal realToDecimal(double d)
{
    // 0.1 prints as "0.1" and becomes exactly that Decimal. Exponents, inf and nan, caught by
    // their 'e' or 'n', and texts that parse() refuses go through fromDouble() instead, and end as
    // 0 if that gives nothing.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    if (res.ec == std::errc()) {
        const std::string_view s(buf, std::size_t(res.ptr - buf));
        if (s.find_first_of("eEn") == std::string_view::npos)
            if (const auto n = Decimal::parse(s))
                return *n;
    }
    return Decimal::fromDouble(d, Decimal::MaxScale / 2).value_or(Decimal());
}

void loadField(const Instr &in, EvalArena &arena, ExprCell &out)
{
    const char *p = static_cast<const char *>(in.addr);
    switch (in.fieldType) {
    case FieldType::Byte: out.setNumber(int(readAs<std::uint8_t>(p))); return;
    case FieldType::Short: out.setNumber(int(readAs<std::int16_t>(p))); return;
    case FieldType::UShort: out.setNumber(int(readAs<std::uint16_t>(p))); return;
    case FieldType::Long: out.setNumber(int(readAs<std::int32_t>(p))); return;
    // An unsigned 32-bit value such as 4294967295 does not fit an int, hence the wider type.
    case FieldType::ULong: out.setNumber(static_cast<long long>(readAs<std::uint32_t>(p))); return;
    case FieldType::Real: out.setNumber(realToDecimal(readAs<double>(p))); return;
    case FieldType::Decimal: out.setNumber(unpackDecimal(p, int(in.size), in.places)); return;
    // The text ends at the first zero byte, or at the field's size when there is none.
    case FieldType::CString: out.setText({p, strnlen(p, in.size)}); return;
    case FieldType::Memo:
    case FieldType::Any: out = cellOf(FieldRef{in.desc, const_cast<char *>(p)}.get(), arena); return;
    case FieldType::String:
    case FieldType::Group:
    case FieldType::Blob:
        break;
    }
    out.setText({p, in.size});
}

Decimal arithmetic(Op op, const Decimal &x, const Decimal &y)
{
    try {
        switch (op) {
        case Op::Add: return x + y;
        case Op::Subtract: return x - y;
        case Op::Multiply: return x * y;
        case Op::Divide: return x / y;
        case Op::Remainder: return x % y;
        default: break;
        }
    } catch (const DecimalOverflow &) {
    }
    return Decimal();
}

// The default holds for two-operand operators only: run() must handle loads and jumps before it
// asks.
int operandCount(const Instr &in)
{
    switch (in.op) {
    case Op::Negate:
    case Op::Not:
    case Op::Truth:
        return 1;
    case Op::Call:
        return in.argc;
    default:
        return 2;
    }
}

// The work of execute(), reached directly from run() (not through the
// library's exported symbol).
void apply(const Instr &in, ExprCell *args, const ExprProgram &program, EvalArena &arena, bool &failed)
{
    // For a call without arguments this is the free slot above the top of the stack, so
    // stackNeeded must count it.
    ExprCell &a = args[0];
    switch (in.op) {
    case Op::Negate:
        a.setNumber(-cellNumber(a));
        return;
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide:
    case Op::Remainder:
        a.setNumber(arithmetic(in.op, cellNumber(a), cellNumber(args[1])));
        return;
    case Op::Concat: {
        const std::string_view x = cellText(a, arena), y = cellText(args[1], arena);
        char *out = arena.allocate(x.size() + y.size());
        // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
        if (!x.empty())
            std::memcpy(out, x.data(), x.size());
        if (!y.empty())
            std::memcpy(out + x.size(), y.data(), y.size());
        a.setText({out, x.size() + y.size()});
        return;
    }
    case Op::Compare: {
        const int c = compareCells(a, args[1], arena);
        // The three-way result becomes one flag, tested against the outcomes the operator accepts:
        // for >=, equal cells give CmpEqual, which is in the mask, so the result is 1.
        const std::uint8_t outcome = c < 0 ? CmpLess : (c == 0 ? CmpEqual : CmpGreater);
        a.setNumber((in.outcomes & outcome) ? 1 : 0);
        return;
    }
    case Op::Not:
        a.setNumber(cellTruth(a) ? 0 : 1);
        return;
    case Op::Truth:
        a.setNumber(cellTruth(a) ? 1 : 0);
        return;
    case Op::Call: {
        EvalContext ctx{arena, program, in};
        try {
            a = functionAt(in.index).fn(args, in.argc, ctx);
        } catch (...) {
            a.setNumber(0);
            ctx.failed = true;
        }
        failed = ctx.failed;
        return;
    }
    case Op::Constant:
    case Op::Field:
    case Op::StdString:
    case Op::DecimalVar:
    case Op::AndJump:
    case Op::OrJump:
        break;
    }
}

} // namespace

void execute(const Instr &in, ExprCell *args, const ExprProgram &program, EvalArena &arena, bool &failed)
{
    apply(in, args, program, arena, failed);
}

const ExprCell &ExprProgram::run() const
{
    static const ExprCell empty;
    arena.reset();
    if (stack.size() < stackNeeded)
        stack.resize(stackNeeded);
    if (code.empty())
        return empty;
    // Taken after the resize, which may move the cells.
    ExprCell *sp = stack.data();
    std::size_t pc = 0;
    bool failed = false;
    while (pc < code.size()) {
        const Instr &in = code[pc++];
        switch (in.op) {
        case Op::Constant:
            *sp++ = constants[std::size_t(in.index)];
            break;
        case Op::Field:
            loadField(in, arena, *sp++);
            break;
        case Op::StdString:
            (sp++)->setText(*static_cast<const std::string *>(in.addr));
            break;
        case Op::DecimalVar:
            (sp++)->setNumber(*static_cast<const Decimal *>(in.addr));
            break;
        case Op::AndJump:
        case Op::OrJump:
            // A false left operand settles AND, a true one OR: it becomes 0 or 1 and control jumps
            // to in.index. Otherwise it is popped and the instructions that follow push the right
            // operand in its place.
            if (cellTruth(sp[-1]) == (in.op == Op::OrJump)) {
                sp[-1].setNumber(in.op == Op::OrJump ? 1 : 0);
                pc = std::size_t(in.index);
            } else {
                --sp;
            }
            break;
        default:
            // A call with three arguments moves sp down by three, and the result then takes one
            // slot, so the stack ends two cells lower.
            sp -= operandCount(in);
            apply(in, sp, *this, arena, failed);
            ++sp;
            break;
        }
    }
    return stack[0];
}

} // namespace tevo
