// What reading and writing a list format share: the one-letter column flags
// with the queue fields each takes, the justification letters, and the test
// a picture must pass to stand between two '@'. Private to listformat*.cpp.
//
// Invariant: kColumnFlags is in the order flags are written; the icon letter
// ('I' or 'J') is written right after the first of them ('*').
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/windows/listformat.h"

namespace tevo::listformat {

struct ColumnFlag {
    char letter;
    bool ListColumn::*member;
    int extraFields;                  // queue fields it takes after the column's own
};

inline constexpr ColumnFlag kColumnFlags[] = {
    {'*', &ListColumn::cellColours, 4}, {'Y', &ListColumn::cellStyle, 1},
    {'P', &ListColumn::cellTip, 1},     {'F', &ListColumn::fixed, 0},
    {'_', &ListColumn::underline, 0},   {'M', &ListColumn::resizable, 0},
    {'|', &ListColumn::rightBorder, 0},
};

inline constexpr char kPlainIcon = 'I';
inline constexpr char kTransparentIcon = 'J';

// L, C, R or D; nothing else, not even a blank.
std::optional<Justify> justifyLetter(char c);

// Why `picture` (with its leading '@') cannot stand in a format; empty when
// it can.
std::string pictureFault(std::string_view picture);

} // namespace tevo::listformat
