// Value: what an expression, a picture or a reflected field hands around.
//
// A value is either text or a number. Numbers are Decimals, so sums and
// comparisons are exact; REAL fields come in through their shortest
// round-trip text. Text is Latin-1.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/values/decimal.h"

namespace tevo {

class Value {
public:
    enum class Kind { String, Number };

    Value() = default;                                   // the empty string
    Value(std::string s) : kind_(Kind::String), s_(std::move(s)) {}     // NOLINT
    Value(std::string_view s) : kind_(Kind::String), s_(s) {}           // NOLINT
    Value(const char *s) : kind_(Kind::String), s_(s) {}                // NOLINT
    Value(Decimal n) : kind_(Kind::Number), n_(n) {}                    // NOLINT
    // Any whole number: int, long long, the fixed-width types of fields.
    template <std::integral T>
    Value(T n) : kind_(Kind::Number), n_(n) {}                          // NOLINT

    Kind kind() const { return kind_; }
    bool isString() const { return kind_ == Kind::String; }
    bool isNumber() const { return kind_ == Kind::Number; }

    // The text as stored (strings) or the number's plain text.
    std::string text() const { return isString() ? s_ : n_.toString(); }
    const std::string &stringRef() const { return s_; }
    // The number, or the text read as a number (text that is not a number
    // reads as 0).
    Decimal number() const;
    // True for a non-zero number or a text that is not blank.
    bool truth() const;

private:
    Kind kind_ = Kind::String;
    std::string s_;
    Decimal n_;
};

} // namespace tevo
