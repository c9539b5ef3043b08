// The function table of the expression language and its implementations.
//
// Rules chosen here: MATCH ignores trailing blanks of the text and of the
// pattern ('*' any run, '?' one character), and counts letter case unless
// its third argument is not 0; NULL is 1 for a text that is all blanks and 0
// otherwise (numbers are never null); INLIST and INRANGE compare as '='
// does; CHOOSE(n, v1 .. vk) gives vn, and vk when n is outside 1..k (so
// CHOOSE(test, a, b) gives a when the test holds, else b); INT truncates
// toward zero; lengths and positions are clamped to 0..MaxLength.
#include "runtime/expr/functions.h"

#include <array>
#include <cstring>
#include <optional>

#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"

namespace tevo {
namespace {

constexpr int MaxLength = 65535;

int toInt(const ExprCell &c, int lo = -2147483647, int hi = 2147483647)
{
    const Decimal n = cellNumber(c).truncated(0);
    if (n < Decimal(lo))
        return lo;
    if (n > Decimal(hi))
        return hi;
    return int(n.toInt64());
}

ExprCell number(const Decimal &n) { return ExprCell::ofNumber(n); }
ExprCell text(std::string_view s, EvalContext &ctx) { return ExprCell::ofText(ctx.arena.copy(s)); }
std::string_view arg(const ExprCell *a, int i, EvalContext &ctx) { return cellText(a[i], ctx.arena); }

// upperChar and lowerChar as tables: UPPER of a field runs for every record
// a view reads.
struct CaseMap {
    unsigned char to[256];
    explicit CaseMap(char (*map)(char))
    {
        for (int c = 0; c < 256; ++c)
            to[c] = static_cast<unsigned char>(map(static_cast<char>(c)));
    }
};
const CaseMap toUpper(upperChar);
const CaseMap toLower(lowerChar);

ExprCell mapCase(std::string_view s, EvalContext &ctx, const CaseMap &map)
{
    char *out = ctx.arena.allocate(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<char>(map.to[static_cast<unsigned char>(s[i])]);
    return ExprCell::ofText({out, s.size()});
}

ExprCell fnUpper(const ExprCell *a, int, EvalContext &ctx) { return mapCase(arg(a, 0, ctx), ctx, toUpper); }
ExprCell fnLower(const ExprCell *a, int, EvalContext &ctx) { return mapCase(arg(a, 0, ctx), ctx, toLower); }
ExprCell fnClip(const ExprCell *a, int, EvalContext &ctx) { return ExprCell::ofText(CLIP(arg(a, 0, ctx))); }

ExprCell fnSub(const ExprCell *a, int, EvalContext &ctx)
{
    return text(SUB(arg(a, 0, ctx), toInt(a[1]), toInt(a[2], 0, MaxLength)), ctx);
}

ExprCell fnInstring(const ExprCell *a, int argc, EvalContext &ctx)
{
    const int step = argc > 2 ? toInt(a[2]) : 1;
    const int start = argc > 3 ? toInt(a[3]) : 1;
    return number(INSTRING(arg(a, 0, ctx), arg(a, 1, ctx), step, start));
}

ExprCell fnLeft(const ExprCell *a, int argc, EvalContext &ctx)
{
    const std::string_view s = arg(a, 0, ctx);
    return text(argc > 1 ? LEFT(s, toInt(a[1], 0, MaxLength)) : LEFT(s), ctx);
}

ExprCell fnRight(const ExprCell *a, int argc, EvalContext &ctx)
{
    const std::string_view s = arg(a, 0, ctx);
    return text(argc > 1 ? RIGHT(s, toInt(a[1], 0, MaxLength)) : RIGHT(s), ctx);
}

ExprCell fnLen(const ExprCell *a, int, EvalContext &ctx) { return number(LEN(arg(a, 0, ctx))); }

bool sameChar(char x, char y, bool noCase)
{
    return noCase ? upperChar(x) == upperChar(y) : x == y;
}

// Wildcard match without recursion: on a mismatch, the last '*' takes one
// more character.
bool wildMatch(std::string_view s, std::string_view p, bool noCase)
{
    std::size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (pi < p.size() && (p[pi] == '?' || sameChar(p[pi], s[si], noCase))) {
            ++si;
            ++pi;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

ExprCell fnMatch(const ExprCell *a, int argc, EvalContext &ctx)
{
    const bool noCase = argc > 2 && cellTruth(a[2]);
    return number(wildMatch(CLIP(arg(a, 0, ctx)), CLIP(arg(a, 1, ctx)), noCase) ? 1 : 0);
}

ExprCell fnInrange(const ExprCell *a, int, EvalContext &ctx)
{
    const bool in = compareCells(a[0], a[1], ctx.arena) >= 0 && compareCells(a[0], a[2], ctx.arena) <= 0;
    return number(in ? 1 : 0);
}

ExprCell fnInlist(const ExprCell *a, int argc, EvalContext &ctx)
{
    for (int i = 1; i < argc; ++i)
        if (compareCells(a[0], a[i], ctx.arena) == 0)
            return number(i);
    return number(0);
}

ExprCell fnNull(const ExprCell *a, int, EvalContext &)
{
    return number(!a[0].isNumber && CLIP(a[0].text).empty() ? 1 : 0);
}

// The picture of a FORMAT or DEFORMAT call: parsed when compiling when it
// was a constant, else now.
std::optional<Picture> pictureOf(const ExprCell &c, EvalContext &ctx)
{
    if (ctx.call.picture >= 0)
        return ctx.program.pictures[std::size_t(ctx.call.picture)];
    return Picture::tryParse(cellText(c, ctx.arena));
}

ExprCell fnFormat(const ExprCell *a, int, EvalContext &ctx)
{
    const std::optional<Picture> pic = pictureOf(a[1], ctx);
    if (!pic) {
        ctx.failed = true;
        return ExprCell::ofText({});
    }
    return text(pic->format(cellValue(a[0])), ctx);
}

ExprCell fnDeformat(const ExprCell *a, int, EvalContext &ctx)
{
    const std::optional<Picture> pic = pictureOf(a[1], ctx);
    std::optional<Value> v;
    if (pic)
        v = pic->deformat(arg(a, 0, ctx));
    if (!v) {
        ctx.failed = true;
        return number(0);
    }
    return cellOf(*v, ctx.arena);
}

ExprCell fnAbs(const ExprCell *a, int, EvalContext &) { return number(cellNumber(a[0]).abs()); }
ExprCell fnInt(const ExprCell *a, int, EvalContext &) { return number(cellNumber(a[0]).truncated(0)); }
ExprCell fnRound(const ExprCell *a, int, EvalContext &) { return number(cellNumber(a[0]).round(cellNumber(a[1]))); }

ExprCell fnChoose(const ExprCell *a, int argc, EvalContext &)
{
    const int n = toInt(a[0]);
    return n >= 1 && n < argc ? a[n] : a[argc - 1];
}

ExprCell fnToday(const ExprCell *, int, EvalContext &) { return number(TODAY()); }
ExprCell fnClock(const ExprCell *, int, EvalContext &) { return number(CLOCK()); }
ExprCell fnDate(const ExprCell *a, int, EvalContext &) { return number(DATE(toInt(a[0]), toInt(a[1]), toInt(a[2]))); }
ExprCell fnDay(const ExprCell *a, int, EvalContext &) { return number(DAY(toInt(a[0]))); }
ExprCell fnMonth(const ExprCell *a, int, EvalContext &) { return number(MONTH(toInt(a[0]))); }
ExprCell fnYear(const ExprCell *a, int, EvalContext &) { return number(YEAR(toInt(a[0]))); }

constexpr std::array<FunctionDef, 24> table{{
    {"UPPER", 1, 1, true, -1, fnUpper},
    {"LOWER", 1, 1, true, -1, fnLower},
    {"CLIP", 1, 1, true, -1, fnClip},
    {"SUB", 3, 3, true, -1, fnSub},
    {"INSTRING", 2, 4, true, -1, fnInstring},
    {"LEFT", 1, 2, true, -1, fnLeft},
    {"RIGHT", 1, 2, true, -1, fnRight},
    {"LEN", 1, 1, true, -1, fnLen},
    {"MATCH", 2, 3, true, -1, fnMatch},
    {"INRANGE", 3, 3, true, -1, fnInrange},
    {"INLIST", 2, -1, true, -1, fnInlist},
    {"NULL", 1, 1, true, -1, fnNull},
    {"FORMAT", 2, 2, true, 1, fnFormat},
    {"DEFORMAT", 2, 2, true, 1, fnDeformat},
    {"ABS", 1, 1, true, -1, fnAbs},
    {"ROUND", 2, 2, true, -1, fnRound},
    {"INT", 1, 1, true, -1, fnInt},
    {"CHOOSE", 2, -1, true, -1, fnChoose},
    {"TODAY", 0, 0, false, -1, fnToday},
    {"CLOCK", 0, 0, false, -1, fnClock},
    {"DATE", 3, 3, true, -1, fnDate},
    {"DAY", 1, 1, true, -1, fnDay},
    {"MONTH", 1, 1, true, -1, fnMonth},
    {"YEAR", 1, 1, true, -1, fnYear},
}};

} // namespace

int findFunction(std::string_view name)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (equalsNoCase(table[i].name, name))
            return int(i);
    return -1;
}

const FunctionDef &functionAt(int index)
{
    return table[std::size_t(index)];
}

} // namespace tevo
