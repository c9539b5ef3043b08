// Order expressions: splitting the text into parts and comparing records by
// their parts' values (see order.h).
#include "runtime/expr/order.h"

#include <algorithm>

#include "runtime/expr/cell.h"
#include "runtime/expr/lexer.h"

namespace tevo {
namespace {

// Compiles an order text into parts and ranks records by them. compile lexes the text once to find
// the separating commas, then strips blanks and sign from each slice and compiles the rest. values
// evaluates the parts, and compare ranks two such lists, stopping at the first part that differs.
// A failed compile leaves no parts, and compare then returns 0.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

int compareValues(const Value &a, const Value &b)
{
    EvalArena scratch;
    return compareCells(cellOf(a, scratch), cellOf(b, scratch), scratch);
}

bool OrderExpression::compile(std::string_view text, const Bindings &names)
{
    parts_.clear();
    error_ = {};
    // The commas that end parts: those outside every parenthesis.
    std::vector<std::size_t> ends;
    Lexer lexer(text);
    int depth = 0;
    for (Token t = lexer.next(); t.kind != TokenKind::End; t = lexer.next()) {
        if (t.kind == TokenKind::Error) {
            error_ = {t.text, t.pos};
            return false;
        }
        if (t.kind == TokenKind::LParen)
            ++depth;
        else if (t.kind == TokenKind::RParen)
            --depth;
        else if (t.kind == TokenKind::Comma && depth <= 0)
            ends.push_back(std::size_t(t.pos - 1));
    }
    // The end of the text closes the last part, so at least one part is tried: empty text fails as
    // an empty part at position 1.
    ends.push_back(text.size());

    std::vector<OrderPart> parts;
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        std::size_t at = start;
        while (at < end && isBlank(text[at]))
            ++at;
        OrderPart part;
        // The sign belongs to the whole part: "-A+B" sorts by A+B descending, not by the sum of -A
        // and B.
        if (at < end && (text[at] == '-' || text[at] == '+')) {
            part.descending = text[at] == '-';
            ++at;
        }
        std::size_t last = end;
        while (last > at && isBlank(text[last - 1]))
            --last;
        if (last == at) {
            error_ = {"an order part is empty", int(at) + 1};
            return false;
        }
        // In "A,-B" the second part begins at offset 3 and is compiled with first position 4, so
        // its error positions fit the whole text.
        if (!part.expression.compile(text.substr(at, last - at), names, int(at) + 1)) {
            error_ = part.expression.error();
            return false;
        }
        parts.push_back(std::move(part));
        start = end + 1;
    }
    parts_ = std::move(parts);
    return true;
}

std::vector<Value> OrderExpression::values() const
{
    std::vector<Value> out;
    out.reserve(parts_.size());
    for (const OrderPart &p : parts_)
        out.push_back(p.expression.evaluate());
    return out;
}

int OrderExpression::compare(const std::vector<Value> &a, const std::vector<Value> &b) const
{
    // Positions past the shorter list are ignored, so lists equal up to there tie.
    const std::size_t n = std::min({parts_.size(), a.size(), b.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const int c = compareValues(a[i], b[i]);
        if (c != 0)
            return parts_[i].descending ? -c : c;
    }
    return 0;
}

} // namespace tevo
