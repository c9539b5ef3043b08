// The lexer of the expression language (see lexer.h for its tokens).
#include "runtime/expr/lexer.h"

#include <array>

#include "runtime/values/strfuncs.h"

namespace tevo {
namespace {

// Cuts the expression text into tokens, one for each call of next(). After skipping blanks, next()
// chooses by the first character: single-character operators, numbers and names are handled in
// place, while quoted texts, pictures and comparisons go to their own readers. These all finish in
// make() or error(), which build the token and move at_, the one reading position they share.
// Offsets inside the lexer count from 0, and first_ turns them into the positions reported to the
// user.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isNameStart(char c) { return isLetter(c) || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == ':'; }

struct Single {
    char c;
    TokenKind kind;
};
constexpr std::array<Single, 9> singles{{
    {'(', TokenKind::LParen}, {')', TokenKind::RParen}, {',', TokenKind::Comma},
    {'+', TokenKind::Plus}, {'-', TokenKind::Minus}, {'*', TokenKind::Star},
    {'/', TokenKind::Slash}, {'%', TokenKind::Percent}, {'&', TokenKind::Amp},
}};

struct Keyword {
    std::string_view word;
    TokenKind kind;
};
constexpr std::array<Keyword, 3> keywords{{
    {"AND", TokenKind::And}, {"OR", TokenKind::Or}, {"NOT", TokenKind::Not},
}};

} // namespace

// The range runs from start up to but not including end, and reading goes on at end. With first_ =
// 11, a token at offset 0 reports position 11.
Token Lexer::make(TokenKind kind, std::size_t start, std::size_t end)
{
    Token t;
    t.kind = kind;
    t.pos = int(start) + first_;
    t.raw = text_.substr(start, end - start);
    at_ = end;
    return t;
}

// Moving to the end of the text makes any later next() return End, so one fault cannot set off a
// string of others.
Token Lexer::error(std::size_t at, std::string message)
{
    Token t;
    t.kind = TokenKind::Error;
    t.pos = int(at) + first_;
    t.text = std::move(message);
    at_ = text_.size();
    return t;
}

Token Lexer::next()
{
    while (at_ < text_.size() && isBlank(text_[at_]))
        ++at_;
    const std::size_t start = at_;
    if (start >= text_.size()) {
        // Point just past the last character written, not past trailing blanks.
        std::size_t last = text_.size();
        while (last > 0 && isBlank(text_[last - 1]))
            --last;
        // make() would put the position after the blanks. For "a + " with first_ = 1, last is 3
        // and the position becomes 4.
        Token t = make(TokenKind::End, start, start);
        t.pos = int(last) + first_;
        return t;
    }
    const char c = text_[start];

    for (const Single &s : singles)
        if (s.c == c)
            return make(s.kind, start, start + 1);
    if (c == '\'')
        return readText(start);
    if (c == '@')
        return readPicture(start);
    if (c == '<' || c == '>' || c == '=' || c == '~')
        return readCompare(start);
    // Both "5." and ".5" are numbers, but a point alone is not. A sign is never part of a number,
    // since '+' and '-' were already taken as tokens above.
    if (isDigit(c) || (c == '.' && start + 1 < text_.size() && isDigit(text_[start + 1]))) {
        std::size_t end = start;
        while (end < text_.size() && isDigit(text_[end]))
            ++end;
        if (end < text_.size() && text_[end] == '.') {
            ++end;
            while (end < text_.size() && isDigit(text_[end]))
                ++end;
        }
        // Without this, "12ab" would fall apart into the number 12 and the name ab.
        if (end < text_.size() && isNameChar(text_[end]))
            return error(start, "malformed number");
        Token t = make(TokenKind::Number, start, end);
        t.text = std::string(t.raw);
        return t;
    }
    if (isNameStart(c)) {
        std::size_t end = start;
        while (end < text_.size() && isNameChar(text_[end]))
            ++end;
        Token t = make(TokenKind::Name, start, end);
        // Only a whole word can be a keyword, so ORDER stays a name although it begins with OR.
        for (const Keyword &k : keywords)
            if (equalsNoCase(t.raw, k.word))
                t.kind = k.kind;
        return t;
    }
    // char may be signed, and a byte above 127 would then show as a negative code.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126)
        return error(start, "unexpected character (code " + std::to_string(u) + ")");
    return error(start, std::string("unexpected character '") + c + "'");
}

// The token's text has the outer quotes removed and each doubled quote made single, so 'it''s'
// gives it's. An unclosed text is reported at its opening quote.
Token Lexer::readText(std::size_t start)
{
    std::string value;
    std::size_t i = start + 1;
    for (;;) {
        if (i >= text_.size())
            return error(start, "text not closed by a quote");
        if (text_[i] == '\'') {
            if (i + 1 < text_.size() && text_[i + 1] == '\'') {
                value += '\'';
                i += 2;
                continue;
            }
            break;
        }
        value += text_[i++];
    }
    Token t = make(TokenKind::Text, start, i + 1);
    t.text = std::move(value);
    return t;
}

Token Lexer::readPicture(std::size_t start)
{
    std::size_t i = start + 1;
    if (i >= text_.size() || !isLetter(text_[i]))
        return error(start, "picture expected after '@'");
    const char kind = upperChar(text_[i]);
    ++i;
    // These two kinds run to the next same letter in either case, so blanks, commas and
    // parentheses may stand between: "@p(##) ##p" is one token. Letters right after the closing
    // one belong to the picture too.
    if (kind == 'P' || kind == 'K') {
        while (i < text_.size() && upperChar(text_[i]) != kind)
            ++i;
        if (i >= text_.size())
            return error(start, std::string("picture not closed by '") + kind + "'");
        ++i;
        while (i < text_.size() && isLetter(text_[i]))
            ++i;
    } else {
        // Other pictures stop before a blank, comma or parenthesis, so the ')' in "FORMAT(x,
        // @d10)" is left for the call. Between two '~' those characters are part of the picture.
        bool literal = false;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '~')
                literal = !literal;
            else if (!literal && (isBlank(c) || c == ',' || c == ')' || c == '('))
                break;
            ++i;
        }
        if (literal)
            return error(start, "picture literal not closed by '~'");
    }
    Token t = make(TokenKind::Picture, start, i);
    t.text = std::string(t.raw);
    return t;
}

Token Lexer::readCompare(std::size_t start)
{
    std::size_t end = start;
    bool seen[4] = {};
    std::uint8_t outcomes = 0;
    bool negate = false;
    while (end < text_.size()) {
        const char c = text_[end];
        // Slots 0 to 2 are also the bit numbers set in outcomes, so they must agree with the
        // values of CmpLess, CmpEqual and CmpGreater.
        const int slot = c == '<' ? 0 : c == '=' ? 1 : c == '>' ? 2 : c == '~' ? 3 : -1;
        if (slot < 0)
            break;
        // Each character may occur once, in any order: "=<" means the same as "<=", while "==" is
        // refused.
        if (seen[slot])
            return error(start, "unknown operator '" + std::string(text_.substr(start, end + 1 - start)) + "'");
        seen[slot] = true;
        if (slot == 3)
            negate = true;
        else
            outcomes |= std::uint8_t(1u << slot);
        ++end;
    }
    // No outcome means a '~' alone; all three, as in "<=>", would hold for every pair.
    if (outcomes == 0 || outcomes == (CmpLess | CmpEqual | CmpGreater))
        return error(start, "unknown operator '" + std::string(text_.substr(start, end - start)) + "'");
    Token t = make(TokenKind::Compare, start, end);
    // Negation flips all three flags: "~<" starts with less and ends with equal and greater, the
    // same token outcomes as ">=".
    t.outcomes = negate ? std::uint8_t(outcomes ^ (CmpLess | CmpEqual | CmpGreater)) : outcomes;
    return t;
}

} // namespace tevo
