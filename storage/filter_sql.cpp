// Filter terms translated into SQL conditions.
#include "storage/filter_sql.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "storage/key_sql.h"
#include "storage/latin1_text.h"

namespace tevo {

namespace {

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

bool wordAt(std::string_view s, std::size_t i, std::string_view word) {
    if (i + word.size() > s.size() || (i > 0 && nameChar(s[i - 1])))
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(s[i + k])) != word[k])
            return false;
    return i + word.size() == s.size() || !nameChar(s[i + word.size()]);
}

// The terms joined by AND at the top level; nothing when an OR stands
// there or the text does not scan (an open quote or parenthesis).
std::vector<std::string_view> conjuncts(std::string_view s) {
    std::vector<std::string_view> terms;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quoted) {
            if (c == '\'')
                quoted = false;   // a doubled quote reopens at once
            continue;
        }
        if (c == '\'')
            quoted = true;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth < 0)
            return {};
        else if (depth == 0 && wordAt(s, i, "OR"))
            return {};
        else if (depth == 0 && wordAt(s, i, "AND")) {
            terms.push_back(s.substr(start, i - start));
            i += 2;
            start = i + 1;
        }
    }
    if (quoted || depth != 0)
        return {};
    terms.push_back(s.substr(start));
    return terms;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The terms joined by AND, taken through the parentheses that enclose a
// whole filter or a whole term ("(A) AND ((B) AND C)" gives A, B and C), in
// the order they stand. A part with an OR at its own top level gives
// nothing, which leaves its siblings alone. Worked with a stack of its own,
// so no nesting a user types can exhaust a thread's stack.
std::vector<std::string_view> andedTerms(std::string_view filter) {
    std::vector<std::string_view> terms;
    std::vector<std::string_view> pending{filter};
    while (!pending.empty()) {
        std::string_view s = trimmed(pending.back());
        pending.pop_back();
        while (enclosedWhole(s))
            s = trimmed(s.substr(1, s.size() - 2));
        const std::vector<std::string_view> parts = conjuncts(s);
        if (parts.size() == 1)
            terms.push_back(parts.front());
        else
            pending.insert(pending.end(), parts.rbegin(), parts.rend());
    }
    return terms;
}

// The operator at the front of s, as SQL writes it; its length in `used`.
std::optional<std::string> comparison(std::string_view s, std::size_t &used) {
    static const std::pair<std::string_view, std::string_view> ops[] = {
        {"~<=", ">"}, {"~>=", "<"}, {"~=", "<>"}, {"~<", ">="}, {"~>", "<="},
        {"<>", "<>"}, {"<=", "<="}, {">=", ">="}, {"=", "="},   {"<", "<"}, {">", ">"},
    };
    for (const auto &[text, sql] : ops)
        if (s.substr(0, text.size()) == text) {
            used = text.size();
            return std::string(sql);
        }
    return std::nullopt;
}

// A number literal scaled to `places` as a whole number; nullopt when it is
// no plain number, has more places or does not fit.
std::optional<std::int64_t> scaledNumber(std::string_view s, int places) {
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s = trimmed(s.substr(1));
    }
    std::size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);
    if (whole.empty() && frac.empty())
        return std::nullopt;
    while (!frac.empty() && frac.back() == '0')
        frac.remove_suffix(1);
    for (std::string_view part : {whole, frac})
        for (char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
    if (int(frac.size()) > places || whole.size() + std::size_t(places) > 17)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : whole)
        v = v * 10 + (c - '0');
    for (int i = 0; i < places; ++i)
        v = v * 10 + (i < int(frac.size()) ? frac[std::size_t(i)] - '0' : 0);
    return negative ? -v : v;
}

// A quoted text literal, unquoted; nullopt when s is not exactly one.
std::optional<std::string> quotedText(std::string_view s) {
    if (s.size() < 2 || s.front() != '\'' || s.back() != '\'')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\'') {
            if (i + 2 >= s.size() || s[i + 1] != '\'')
                return std::nullopt;
            ++i;
        }
        out += s[i];
    }
    return out;
}

// deformat('text', @picture) of two constants as the literal of its value:
// a number bare, a text quoted. Nothing when the literal is not that or the
// picture cannot read the text; the evaluator then decides alone.
std::optional<std::string> foldedDeformat(std::string_view s) {
    if (!wordAt(s, 0, "DEFORMAT"))
        return std::nullopt;
    s = trimmed(s.substr(8));
    if (s.size() < 2 || s.front() != '(' || s.back() != ')')
        return std::nullopt;
    s = trimmed(s.substr(1, s.size() - 2));
    // The quoted text ends at a quote that is not doubled.
    std::size_t end = 1;
    while (end < s.size() && !(s[end] == '\'' && (end + 1 == s.size() || s[end + 1] != '\'')))
        end += s[end] == '\'' ? 2 : 1;
    if (s.empty() || s.front() != '\'' || end >= s.size())
        return std::nullopt;
    const std::optional<std::string> text = quotedText(s.substr(0, end + 1));
    std::string_view rest = trimmed(s.substr(end + 1));
    if (!text || !rest.starts_with(','))
        return std::nullopt;
    rest = trimmed(rest.substr(1));
    std::string picture;
    if (std::optional<std::string> quoted = quotedText(rest))
        picture = *quoted;
    else if (rest.starts_with('@') && rest.find_first_of(" ,()'") == std::string_view::npos)
        picture = rest;
    else
        return std::nullopt;
    const std::optional<Picture> p = Picture::tryParse(picture);
    const std::optional<Value> v = p ? p->deformat(*text) : std::nullopt;
    if (!v)
        return std::nullopt;
    return v->isNumber() ? v->text() : quote(v->text());
}

bool wholeOrDecimal(FieldType t) {
    switch (t) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::UShort:
    case FieldType::Long:
    case FieldType::ULong:
    case FieldType::Decimal:
        return true;
    default:
        return false;
    }
}

// The value of a literal written as a name bound to a constant.
const Value *constantNamed(std::string_view literal, const Bindings *names) {
    if (!names || literal.empty() || std::isdigit(static_cast<unsigned char>(literal[0])))
        return nullptr;
    for (char c : literal)
        if (!nameChar(c))
            return nullptr;
    const Binding *b = names->find(literal);
    return b && b->kind == Binding::Kind::Constant ? &b->constant : nullptr;
}

// A text literal as SQL writes it, quotes doubled.
std::string sqlText(std::string_view latin1) {
    std::string utf8;
    latin1ToUtf8(CLIP(latin1), utf8);
    std::string quoted = "'";
    for (char ch : utf8)
        quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
    return quoted + "'";
}

// The text a term compares with: the constant's, or the quoted literal's.
// None for a text holding a NUL, which no SQL text carries whole: such a
// term is the evaluator's alone.
std::optional<std::string> comparedText(const Value *constant, std::string_view literal) {
    std::optional<std::string> text;
    if (constant)
        text = constant->isString() ? std::optional<std::string>(constant->text()) : std::nullopt;
    else
        text = quotedText(literal);
    if (text && text->find('\0') != std::string::npos)
        return std::nullopt;
    return text;
}

// UPPER(FIELD) = 'TEXT' (or <>) on a STRING field. Where TEXT holds no
// letter UPPER would change, the field's capitals equal it exactly when the
// field equals it ignoring case, which is what the case-free collation
// decides (letters folded by the same table, trailing blanks ignored).
// Against a text with a small letter the field's capitals never match, and
// that is left to the evaluator.
std::optional<std::string> upperTextSql(const Dialect &dialect, const std::string &column, const Column &c,
                                        const std::string &op, const Value *constant, std::string_view literal) {
    if (c.type != FieldType::String || (op != "=" && op != "<>"))
        return std::nullopt;
    std::optional<std::string> text = comparedText(constant, literal);
    if (!text || UPPER(*text) != *text)
        return std::nullopt;
    return dialect.keyTerm(dialect.unindexed(column), true, true) + " " + op + " " +
           dialect.keyValue(sqlText(*text), true);
}

std::optional<std::string> termSql(const Dialect &dialect, std::string_view term, const FileDecl &decl,
                                   const RecordCodec &codec, const std::string &alias, const Bindings *names) {
    term = trimmed(term);
    // UPPER(FIELD): the field's text in capitals.
    const bool upper = wordAt(term, 0, "UPPER") && trimmed(term.substr(5)).starts_with('(');
    if (upper)
        term = trimmed(trimmed(term.substr(5)).substr(1));
    std::size_t n = 0;
    while (n < term.size() && nameChar(term[n]))
        ++n;
    if (n == 0 || std::isdigit(static_cast<unsigned char>(term[0])))
        return std::nullopt;
    // Exactly the name the view binds the field by, or the evaluator might
    // mean something else by it.
    int field = decl.layout.find(term.substr(0, n));
    if (field < 0 || !equalsNoCase(decl.layout.field(field).label, term.substr(0, n)))
        return std::nullopt;
    int col = codec.columnOfField(field);
    if (col < 0)
        return std::nullopt;
    std::string_view rest = trimmed(term.substr(n));
    if (upper) {
        if (!rest.starts_with(')'))
            return std::nullopt;
        rest = trimmed(rest.substr(1));
    }
    std::size_t used = 0;
    std::optional<std::string> op = comparison(rest, used);
    if (!op)
        return std::nullopt;
    std::string_view literal = trimmed(rest.substr(used));
    // A date template's deformat of constants is its value, so the date's
    // condition reaches SQL as a number.
    const std::optional<std::string> folded = foldedDeformat(literal);
    if (folded)
        literal = *folded;
    const Column &c = codec.columns()[std::size_t(col)];
    // Kept off the term's own index: the view's order chooses the index, or
    // each page would sort every matching row.
    const std::string column = quoteName(alias) + "." + quoteName(c.name);
    const Value *constant = constantNamed(literal, names);
    if (upper)
        return upperTextSql(dialect, column, c, *op, constant, literal);
    if (wholeOrDecimal(c.type)) {
        if (constant && !constant->isNumber())
            return std::nullopt;
        const std::string number = constant ? constant->text() : std::string(literal);
        std::optional<std::int64_t> v = scaledNumber(number, c.places);
        if (!v)
            return std::nullopt;
        return dialect.unindexed(column) + " " + *op + " " + std::to_string(*v);
    }
    if (c.type == FieldType::String && (*op == "=" || *op == "<>")) {
        std::optional<std::string> text = comparedText(constant, literal);
        if (!text)
            return std::nullopt;
        return dialect.exactText(dialect.unindexed(column)) + " " + *op + " " + sqlText(*text);
    }
    return std::nullopt;
}

} // namespace

bool enclosedWhole(std::string_view s) {
    if (s.size() < 2 || s.front() != '(' || s.back() != ')')
        return false;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quoted)
            quoted = c != '\'';   // a doubled quote reopens at once
        else if (c == '\'')
            quoted = true;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return i + 1 == s.size();
    }
    return false;
}

std::string filterCondition(const Dialect &dialect, std::string_view filter, const FileDecl &decl,
                            const RecordCodec &codec, const std::string &alias, const Bindings *names) {
    std::string sql;
    std::size_t taken = 0;
    for (std::string_view term : andedTerms(filter)) {
        if (taken == dialect.filterTerms())
            break;   // the rest are the evaluator's alone
        if (std::optional<std::string> t = termSql(dialect, term, decl, codec, alias, names)) {
            sql += " AND (" + *t + ")";
            ++taken;
        }
    }
    return sql;
}

} // namespace tevo
