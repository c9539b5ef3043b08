// The tokens of the expression language and the lexer that reads them.
//
// Every token carries its 1-based position in the text. Names are letters,
// digits, '_' and ':' beginning with a letter or '_' ("CUS:Class"); AND, OR
// and NOT are keywords in any case. A text literal is single-quoted with ''
// for a quote. A picture token begins with '@' and runs to a blank, ',' or
// ')' ("@n-15.2b"); characters between '~' are its literal part, and a
// pattern or key-in picture ("@P(###)###-####P") runs to its closing letter.
// A comparison is a run of the characters < > = ~, each at most once,
// standing for a set of outcomes (less, equal, greater); '~' takes the
// complement, so "~=" is "<>" and "~<=" is ">". The set may be neither empty
// nor all three.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tevo {

enum class TokenKind : std::uint8_t {
    End, Number, Text, Picture, Name, LParen, RParen, Comma,
    Plus, Minus, Star, Slash, Percent, Amp, Compare, And, Or, Not,
    Error,
};

// Outcome bits of a comparison.
enum : std::uint8_t { CmpLess = 1, CmpEqual = 2, CmpGreater = 4 };

struct Token {
    TokenKind kind = TokenKind::End;
    int pos = 0;                 // 1-based
    std::string_view raw;        // the token as written
    std::string text;            // a literal's value (quotes undone)
    std::uint8_t outcomes = 0;   // Compare: the outcomes that make it true
};

class Lexer {
public:
    // Positions count from `first` (1 unless the text was cut from a longer one).
    explicit Lexer(std::string_view text, int first = 1) : text_(text), first_(first) {}
    // The next token; an Error token's `text` says what is wrong.
    Token next();

private:
    Token make(TokenKind kind, std::size_t start, std::size_t end);
    Token error(std::size_t at, std::string message);
    Token readText(std::size_t start);
    Token readPicture(std::size_t start);
    Token readCompare(std::size_t start);

    std::string_view text_;
    std::size_t at_ = 0;
    int first_ = 1;
};

} // namespace tevo
