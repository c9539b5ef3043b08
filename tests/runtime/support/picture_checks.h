// Checks shared by the picture tests: Decimal literals and what a picture
// reads back from a text.
#pragma once

#include "runtime/pictures/picture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace tevo {

inline Decimal decimalOf(const char *text)
{
    const std::optional<Decimal> d = Decimal::parse(text);
    if (!d)
        throw std::invalid_argument(text);
    return *d;
}

// The picture reads `expected` from the text (a number compared as a number,
// a string as text), or refuses it when `expected` is nullopt.
inline void expectReads(std::string_view picture, std::string_view text,
                        const std::optional<Value> &expected)
{
    const std::optional<Value> v = Picture(picture).deformat(text);
    if (!expected) {
        EXPECT_FALSE(v.has_value());
        return;
    }
    ASSERT_TRUE(v.has_value());
    if (expected->isNumber()) {
        EXPECT_TRUE(v->isNumber());
        EXPECT_EQ(v->number(), expected->number());
    } else {
        EXPECT_EQ(v->text(), expected->text());
    }
}

} // namespace tevo
