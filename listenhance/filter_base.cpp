// cFilterBase: the query model and its generation of filter texts
// (filter_base.h).
//
// A template is read once into pieces (literal text and tokens, each token
// knowing whether it stands between the template's own single quotes) and
// every token is rendered from the row, so a value inserted is never read
// again as a token, and a value inside the template's quotes is escaped
// there while one outside them is quoted whole.
#include "listenhance/filter_base.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "listenhance/filter_literals.h"
#include "runtime/pictures/picture.h"
#include "runtime/system/clipboard.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Kinds of piece a template breaks into. Text also stands for "no token": plainToken returns it
// for an unknown name, and readTemplate then keeps the brackets as literal text.
enum class Tok { Text, Col, Mv, MvPic, Val, V1, V2, AppPic, PicBound };

struct Piece {
    Tok kind = Tok::Text;
    // For Tok::Text this is copied to the output unchanged; kinds other than Text, MvPic and
    // PicBound leave it empty.
    std::string text;          // literal text; the picture of MvPic and PicBound
    Tok bound = Tok::Text;     // PicBound: Val, V1 or V2
    // Set on token pieces only. ParseAndReplace uses it to choose between escaping a value inside
    // quotes that are already there and adding quotes of its own.
    bool quoted = false;       // stands between the template's single quotes
};

// Expects the text between the brackets already in upper case and compares it whole, so "[ VAL ]"
// with blanks inside is no token.
Tok plainToken(std::string_view upperInner)
{
    static constexpr std::pair<std::string_view, Tok> kTokens[] = {
        {"COL", Tok::Col}, {"MV", Tok::Mv}, {"VAL", Tok::Val}, {"V1", Tok::V1}, {"V2", Tok::V2}, {"APP_PIC", Tok::AppPic},
    };
    for (const auto &[name, tok] : kTokens)
        if (upperInner == name)
            return tok;
    return Tok::Text;
}

// The template as pieces. Tokens are found without regard to case; a
// "[PIC,pic]" directly before "[VAL]", "[V1]" or "[V2]" binds it.
std::vector<Piece> readTemplate(std::string_view t)
{
    std::vector<Piece> pieces;
    bool quoted = false;
    // Keeps the quote state while copying literal text: each apostrophe flips it, so a doubled one
    // leaves it as it was. Neighbouring literals are merged into one piece.
    auto literal = [&](std::string_view s) {
        for (char c : s)
            if (c == '\'')
                quoted = !quoted;
        if (!pieces.empty() && pieces.back().kind == Tok::Text)
            pieces.back().text += s;
        else
            pieces.push_back({Tok::Text, std::string(s), Tok::Text, false});
    };
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t open = t.find('[', i);
        const std::size_t close = open == std::string_view::npos ? open : t.find(']', open);
        // With no bracket left, or one that is never closed, the rest of the template is plain
        // text and reading ends.
        if (close == std::string_view::npos) {
            literal(t.substr(i));
            break;
        }
        literal(t.substr(i, open - i));
        const std::string inner = UPPER(t.substr(open + 1, close - open - 1));
        i = close + 1;
        if (inner.starts_with("MV,")) {
            // Skips the four characters of "[MV,". With "[MV, @d6]" at position 0 and its "]" at
            // 8, the four characters from position 4 are " @d6", trimmed to "@d6".
            pieces.push_back({Tok::MvPic, std::string(trimBoth(t.substr(open + 4, close - open - 4))), Tok::Text, quoted});
        } else if (inner.starts_with("PIC,")) {
            const std::string picture(trimBoth(t.substr(open + 5, close - open - 5)));
            // The bound token must start right at `i`; even one blank between the two brackets
            // leaves the picture unbound.
            const std::size_t next = i < t.size() && t[i] == '[' ? t.find(']', i) : std::string_view::npos;
            const Tok bound = next == std::string_view::npos ? Tok::Text : plainToken(UPPER(t.substr(i + 1, next - i - 1)));
            if (bound == Tok::Val || bound == Tok::V1 || bound == Tok::V2) {
                pieces.push_back({Tok::PicBound, picture, bound, quoted});
                // Steps over the bound token too, or it would be rendered a second time as a plain
                // value.
                i = next + 1;
            }
            // Otherwise the picture binds nothing and the token after it
            // stands on its own.
        } else if (const Tok tok = plainToken(inner); tok != Tok::Text) {
            pieces.push_back({tok, {}, Tok::Text, quoted});
        } else {
            // An unknown bracketed name goes back in with its brackets, and through literal() so
            // that apostrophes inside it still count for the quote state.
            literal(t.substr(open, close - open + 1));
        }
    }
    return pieces;
}

// VALUE split into its two bounds: at the first comma, else at the first
// " AND " (in any case); false when it holds neither.
bool splitBounds(std::string_view value, std::string &v1, std::string &v2)
{
    // A comma wins over AND: "1,5 AND 9" splits into "1" and "5 AND 9". Without a comma, "5 AND 9"
    // finds " AND " at 1 and takes the second bound from 1 + 5 = 6, giving "5" and "9".
    std::size_t at = value.find(',');
    std::size_t skip = 1;
    if (at == std::string_view::npos) {
        at = UPPER(value).find(" AND ");
        skip = 5;
    }
    if (at == std::string_view::npos)
        return false;
    v1 = trimBoth(value.substr(0, at));
    v2 = trimBoth(value.substr(at + skip));
    return true;
}

// Types whose values are placed between quotes. A value of any other type must pass plainNumber
// before it is placed.
bool textLike(std::int32_t type) { return type == FilterType::Text || type == FilterType::Date || type == FilterType::Time; }

// The picture a picture-bound value is read with: the column's, without a
// " DATETIME" part and the one character before it.
std::string readingPicture(std::string_view columnPicture)
{
    std::string pic(CLIP(columnPicture));
    const std::size_t at = UPPER(pic).find("DATETIME");
    // "@d10 DATETIME" has the word at 5 and is cut to 4 characters, "@d10". A picture that starts
    // with the word becomes empty.
    if (at != std::string::npos)
        pic.resize(at > 0 ? at - 1 : 0);
    return pic;
}

// `text` read with `from` and written with `to`; nothing when either
// picture cannot be read or `from` cannot read the text.
std::optional<std::string> reformatted(std::string_view text, std::string_view from, std::string_view to)
{
    // Both pictures are parsed before the text is read, so the caller gets either a complete
    // result or nothing, never text in the old format.
    const std::optional<Picture> in = Picture::tryParse(from);
    const std::optional<Picture> out = Picture::tryParse(to);
    if (!in || !out)
        return std::nullopt;
    const std::optional<Value> v = in->deformat(trimBoth(text));
    if (!v)
        return std::nullopt;
    return std::string(trimBoth(out->format(*v)));
}

// One way of joining a row to the next. A closing connector takes effect after its own row's
// condition, an opening one before the next row's.
struct Connector {
    std::string_view name;   // as offered, in upper case
    std::string_view text;   // what it appends after a blank; "" nothing
    int depth;               // +1 opens a group, -1 closes one
    bool done;
};

// queryConnectors returns the names in this order, and connectorNamed matches against them, so a
// name changed here changes both what is offered and what is accepted.
constexpr std::array<Connector, 8> kConnectors{{
    {"AND", "AND", 0, false},
    {"AND (...", "AND (", 1, false},
    {"...) AND", ") AND", -1, false},
    {"OR", "OR", 0, false},
    {"OR (...", "OR (", 1, false},
    {"...) OR", ") OR", -1, false},
    {"DONE", "", 0, true},
    {"...) DONE", ")", -1, true},
}};

const Connector *connectorNamed(std::string_view connection)
{
    // Case and surrounding blanks are forgiven, the rest must match exactly. The pointer returned
    // refers to the constant table and stays valid.
    const std::string name = UPPER(trimBoth(connection));
    for (const Connector &c : kConnectors)
        if (c.name == name)
            return &c;
    return nullptr;
}

std::string rowText(std::size_t row) { return "Row " + std::to_string(row); }

void appendClipped(std::string &s, std::string_view more)
{
    // Trailing blanks of `s` go first, so pieces that begin with one blank are joined by exactly
    // one, even after a padded condition.
    s.resize(CLIP(s).size());
    s += more;
}

// Finds the entry whose `field` equals `name` (trailing blanks ignored) and
// makes it current; false when there is none.
template <class Q, class F>
bool findEntry(Q &q, F field, std::string_view name)
{
    // The first match wins when names repeat, and the comparison minds case. After a miss the
    // buffer holds the last entry read, so callers must not use it.
    for (std::size_t i = 1; i <= q.records(); ++i) {
        q.get(i);
        if (CLIP((q.buffer().*field).view()) == CLIP(name))
            return true;
    }
    return false;
}

} // namespace

std::array<std::string_view, 8> queryConnectors()
{
    std::array<std::string_view, 8> names;
    std::transform(kConnectors.begin(), kConnectors.end(), names.begin(), [](const Connector &c) { return c.name; });
    return names;
}

// A looser test than connectorNamed: containing "DONE" is enough. GenerateFilter uses it as an
// early check and still looks up each row's exact connector.
bool endsQuery(std::string_view connection) { return UPPER(connection).find("DONE") != std::string::npos; }

cFilterBase::cFilterBase() = default;
cFilterBase::~cFilterBase() = default;

std::uint8_t cFilterBase::GenerateFilter()
{
    // Both results are cleared before anything can return, so an empty query answers 0 with no
    // reason and no text from an earlier run.
    REASON.clear();
    SQLFILTERSTR.clear();
    const std::size_t rows = FILTERQ.records();
    if (rows == 0)
        return 0;
    // Keeps a reason that is already set, which lets the loop pass an empty one after
    // ParseAndReplace has recorded its own.
    auto refused = [this](std::string reason) {
        SQLFILTERSTR.clear();
        if (REASON.empty())
            REASON = std::move(reason);
        return std::uint8_t(0);
    };
    FILTERQ.get(rows);
    if (!endsQuery(FILTERQ.buffer().CONNECTION))
        return refused("The query is not terminated by 'DONE' or '...) DONE'");
    if (!COLOPEQREF)
        return refused("The query has no operators to build a filter from");
    // The whole filter stands in one outer pair of parentheses. Condition A with "AND (..."
    // followed by B with "...) DONE" grows to "( A AND ( B ))", while depth goes 0, 1, 0.
    std::string text = "(";
    int depth = 0;
    std::size_t lastOpened = 0;
    bool ended = false;
    for (std::size_t row = 1; row <= rows; ++row) {
        FILTERQ.get(row);
        const FilterRow &r = FILTERQ.buffer();
        if (ended)
            return refused(rowText(row) + " follows a row that ends the query");
        const Connector *connector = connectorNamed(r.CONNECTION.view());
        if (!connector)
            return refused(rowText(row) + ": the connection \"" + r.CONNECTION.str() + "\" is not known");
        // This lookup and the next make the row's column and operator current. ParseAndReplace
        // takes no arguments and reads those buffers, so both must succeed before it is called.
        if (!findEntry(COLFILTERQ, &FilterColumn::COLNAME, r.COLUMN.view()))
            return refused(rowText(row) + ": the column \"" + r.COLUMN.str() + "\" is not one of the list's columns");
        if (!findEntry(*COLOPEQREF, &FilterOperator::OPERATORUSER, r.OPERATOR.view()))
            return refused(rowText(row) + ": the operator \"" + r.OPERATOR.str() + "\" is not known");
        const std::string condition = ParseAndReplace();
        // Tells a refused value, which has its reason already, from a row that merely yields no
        // condition, which is explained just below.
        if (!REASON.empty())
            return refused({});
        if (CLIP(condition).empty())
            return refused(rowText(row) + ": the value \"" + r.VALUE.str() + "\" gives no condition (a range needs two values, as in 5,9 or 5 AND 9)");
        appendClipped(text, " " + condition);
        depth += connector->depth;
        if (connector->depth > 0)
            lastOpened = row;
        // Tested at each row, because a close that comes before its open would still add up to
        // zero at the end.
        if (depth < 0)
            return refused(rowText(row) + " closes a group that was not opened");
        if (!connector->text.empty())
            appendClipped(text, " " + std::string(connector->text));
        // Takes effect on the next pass, where any further row is refused. A "DONE" in the middle
        // therefore cannot cut the query short unnoticed.
        ended = connector->done;
    }
    if (depth > 0)
        return refused(rowText(lastOpened) + " opens a group that is not closed");
    appendClipped(text, ")");
    // The text is published and copied to the clipboard only here, after every check has passed.
    SQLFILTERSTR = std::move(text);
    if (COPYTOCB == 1)
        clipboard()->setText(SQLFILTERSTR);
    return 1;
}

std::string cFilterBase::GenerateSet(std::string_view value, std::int32_t datatype, std::optional<std::string_view> picture)
{
    const std::string_view pic = picture ? *picture : std::string_view("@d10");
    const bool dateOrTime = datatype == FilterType::Date || datatype == FilterType::Time;
    // In the SQL dialect a date or time keeps its inner blanks: "1 Jan 2024, 2 Jan 2024" is two
    // items. Otherwise a blank separates items, so the text "red blue" gives 'red','blue'.
    const bool blankSplits = !(USESQL == 1 && dateOrTime);
    const std::string_view quote = textLike(datatype) ? "'" : "";
    std::string set;
    std::size_t i = 0;
    // Runs up to and including the end position, so an empty value makes one pass, finds an empty
    // item and returns "".
    while (i <= value.size()) {
        std::size_t end = i;
        // Parentheses and apostrophes separate items as commas do, so "('A','B')" gives A and B,
        // and an item can hold no apostrophe that would need doubling.
        while (end < value.size() && std::string_view("(),'").find(value[end]) == std::string_view::npos && !(blankSplits && value[end] == ' '))
            ++end;
        std::string item(CLIP(value.substr(i, end - i)));
        if (!blankSplits)
            item = std::string(trimBoth(item));
        // Moves past the separator before the empty-item test; otherwise the `continue` would
        // repeat at the same place forever. "5,,9" gives 5,9.
        i = end + 1;
        if (item.empty())
            continue;
        if (USESQL == 1 && dateOrTime) {
            // The picture given applies to dates only; times are written with "@t04" whatever the
            // caller passes.
            const std::string_view to = datatype == FilterType::Date ? pic : std::string_view("@t04");
            const std::optional<std::string> shown = reformatted(item, CLIP(COLFILTERQ.buffer().COLPICTURE.view()), to);
            if (!shown) {
                // Failure is reported through REASON, since the empty string returned also means a
                // list without items. The caller has to look at REASON first.
                REASON = rowText(FILTERQ.position()) + ": \"" + item + "\" cannot be read with the column's picture " +
                         COLFILTERQ.buffer().COLPICTURE.str();
                return {};
            }
            item = *shown;
        } else if (!textLike(datatype) && !plainNumber(item)) {
            REASON = rowText(FILTERQ.position()) + ": \"" + item + "\" is not a number";
            return {};
        }
        if (!set.empty())
            set += ",";
        set += std::string(quote) + item + std::string(quote);
    }
    return set;
}

std::string cFilterBase::ParseAndReplace()
{
    const FilterRow &row = FILTERQ.buffer();
    const FilterColumn &col = COLFILTERQ.buffer();
    const std::int32_t type = col.COLDATATYPE;
    const bool caseFree = col.CASESENSITIVE == 0;
    const std::string here = rowText(FILTERQ.position());

    std::string templ = COLOPEQREF ? COLOPEQREF->buffer().OPERATOR.str() : std::string();
    // A type-specific entry with the same operator name and the column's type replaces the general
    // template; the first such entry wins.
    if (COLOPEEXQREF)
        for (std::size_t i = 1; i <= COLOPEEXQREF->records(); ++i) {
            const auto *e = static_cast<const FilterOperatorEx *>(COLOPEEXQREF->entry(i));
            if (e->COLDATATYPE == type && CLIP(e->OPERATORUSER.view()) == CLIP(row.OPERATOR.view())) {
                templ = e->OPERATOR.str();
                break;
            }
        }

    // The helpers below return an empty string on refusal, which looks like ordinary empty output.
    // This flag lets the loop tell the two apart after each piece.
    bool refusedHere = false;
    auto refuse = [&](std::string why) {
        if (REASON.empty())
            REASON = here + ": " + std::move(why);
        refusedHere = true;
        return std::string();
    };
    auto cased = [&](std::string s) { return caseFree ? UPPER(s) : s; };
    // A date or time the template reads with the column's picture must be
    // one that picture reads, or the text would not compile.
    const bool readByPicture = (type == FilterType::Date || type == FilterType::Time) &&
                               UPPER(templ).find("DEFORMAT(") != std::string::npos;
    auto unreadable = [&](const std::string &v) {
        if (!readByPicture)
            return false;
        const std::string from = readingPicture(col.COLPICTURE.view());
        // A value typed with its own quotes is tested without them. The reformatted text is only a
        // test here; the value itself is placed as typed.
        const std::string text = wellFormedLiteral(v) ? v.substr(1, v.size() - 2) : v;
        if (reformatted(text, from, from))
            return false;
        refuse("\"" + v + "\" cannot be read with the column's picture " + from);
        return true;
    };
    // A text value for its place: escaped inside the template's quotes,
    // quoted whole outside them (kept as typed when it is one literal).
    auto textFor = [&](const std::string &v, bool quoted, bool mayBeLiteral) {
        if (quoted)
            return doubledQuotes(v);
        // Bounds may be literals, so 'A' typed with its quotes stays 'A'. "[VAL]" passes false,
        // and quotes typed there are part of the value.
        return mayBeLiteral && wellFormedLiteral(v) ? v : quotedFilterText(v);
    };
    auto numberFor = [&](std::string_view v) {
        const std::string n(trimBoth(v));
        return plainNumber(n) ? n : refuse("\"" + n + "\" is not a number");
    };
    auto boundFor = [&](Tok which, const Piece &p) {
        std::string v1, v2;
        // Each bound token splits the value afresh, so a template may use "[V1]" and "[V2]" in any
        // order or more than once.
        if (!splitBounds(CLIP(row.VALUE.view()), v1, v2))
            return std::string();   // no condition; GenerateFilter says why
        const std::string &v = which == Tok::V1 ? v1 : v2;
        if (!textLike(type))
            return numberFor(v);
        if (unreadable(v))
            return std::string();
        return textFor(type == FilterType::Text ? cased(v) : v, p.quoted, true);
    };

    std::string out;
    // Set when a bound is missing or renders as nothing. The loop still goes on, so a later piece
    // can refuse with a more exact reason, but the condition returned is "".
    bool empty = false;
    for (const Piece &p : readTemplate(templ)) {
        switch (p.kind) {
        case Tok::Text:
            out += p.text;
            break;
        case Tok::Col: {
            const AnyValue *name = anyIn(&col.COLNAME_SQL);
            const std::string sql(CLIP(name && name->text() ? *name->text() : std::string()));
            // In the runtime's filter language a case-free text column is put in upper case like
            // its value: CUST and abc under "[COL]='[VAL]'" give "upper(CUST) ='ABC'".
            out += USESQL == 0 && type == FilterType::Text && caseFree ? "upper(" + sql + ") " : sql;
            break;
        }
        case Tok::Mv:
        case Tok::MvPic: {
            std::string set = p.kind == Tok::Mv ? GenerateSet(CLIP(row.VALUE.view()), type)
                                                : GenerateSet(CLIP(row.VALUE.view()), type, p.text);
            // REASON must be empty when this method is entered, as GenerateFilter ensures; one
            // left from before would be taken for a failure of GenerateSet.
            if (!REASON.empty())
                return refuse({});
            // Reached when the value holds separators alone, such as "(,)".
            if (set.empty())
                return refuse("the list of values is empty");
            out += cased(set);
            break;
        }
        case Tok::Val: {
            const std::string v(CLIP(row.VALUE.view()));
            // "[VAL]" takes the value whole: commas and AND in it are not treated as bounds.
            if (!textLike(type))
                out += numberFor(v);
            else if (!unreadable(v))
                out += textFor(type == FilterType::Text ? cased(v) : v, p.quoted, false);
            break;
        }
        case Tok::V1:
        case Tok::V2: {
            const std::string v = boundFor(p.kind, p);
            empty = empty || v.empty();
            out += v;
            break;
        }
        case Tok::PicBound: {
            // The value, or the one bound asked for, is read with the column's picture and written
            // with the template's, so the user types it as the column shows it.
            std::string v(CLIP(row.VALUE.view()));
            if (p.bound != Tok::Val) {
                std::string v1, v2;
                if (!splitBounds(v, v1, v2)) {
                    empty = true;
                    break;
                }
                v = p.bound == Tok::V1 ? v1 : v2;
            }
            const std::string from = readingPicture(col.COLPICTURE.view());
            const std::optional<std::string> shown = reformatted(v, from, p.text);
            if (!shown)
                return refuse("\"" + v + "\" cannot be read with the column's picture " + from);
            out += p.quoted ? doubledQuotes(*shown) : quotedFilterText(*shown);
            break;
        }
        case Tok::AppPic: {
            const std::string pic(CLIP(col.COLPICTURE.view()));
            if (pic.empty())
                return refuse("the column \"" + col.COLNAME.str() + "\" has no picture");
            out += pic;
            break;
        }
        }
        // Stops at the first refused piece, so no half-rendered condition is returned.
        if (refusedHere)
            return {};
    }
    return empty ? std::string() : out;
}

void cFilterBase::Reset()
{
    // Drops the rows and then blanks the buffer, so values of the last row do not carry over. The
    // columns, SQLFILTERSTR and REASON are left as they are.
    FILTERQ.free();
    FILTERQ.buffer() = FilterRow{};
    SAVED = 0;
    ISNEW = 1;
}

void cFilterBase::Save(std::string_view) {}
void cFilterBase::SaveAs(std::string_view) {}

void cFilterBase::SetCaseSensitive(std::uint8_t flag)
{
    for (std::size_t i = 1; i <= COLFILTERQ.records(); ++i) {
        // Reads, changes and writes back each column in turn, which leaves the last one current in
        // COLFILTERQ's buffer.
        COLFILTERQ.get(i);
        COLFILTERQ.buffer().CASESENSITIVE = flag;
        COLFILTERQ.put();
    }
}

int cFilterBase::Load() { return 0; }

} // namespace tevo
