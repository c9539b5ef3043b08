// The column format string of a list control, read into columns and written
// back.
//
// A format is its columns back to back, nothing between them. One column:
//   width           signed decimal, dialog units; starts the column
//   justification   L, C, R or D, then "(n)" for an indent other than 0
//   flags           '*' colours, 'I' icon or 'J' transparent icon, 'Y' style,
//                   'P' tip, 'F' fixed, '_' underline, 'M' resizable,
//                   '|' right border (read in any order, written in this one)
//   "~header~"      then the header's justification letter and "(n)"
//   "@picture@"     the display picture
//   "#n#"           the queue field the column shows
//   "E(a,b,c,d)"    text, background, selected text, selected background
//                   colours; an empty place is -1, the list's own colour
// Read and not kept: "S(...)", "Z(...)", "T...]", '/', '?', '[' and ']';
// the attributes between a ']' and the next column belong to the group it
// closes, and are checked like a column's but not kept either. None of
// these takes a queue field.
//
// Invariants: reading either gives every column or stops at the first fault
// with its 1-based position; it always ends, whatever the text. Every
// attribute is given at most once per column. toString writes only what
// parse reads back to an equal format, and never more than
// kListFormatMaxLength characters: a header holding '~', a picture holding
// '@' or one that is not a picture is refused, never written. Writing
// normalises: flags in the order above, zero indents left out, the header
// justification always written, colours only when one is not -1, a picture
// always with its leading '@'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

inline constexpr std::size_t kListFormatMaxLength = 4096;

enum class Justify : char { Left = 'L', Center = 'C', Right = 'R', Decimal = 'D' };

// A stored justification letter; a blank means Left. nullopt for any other.
std::optional<Justify> justifyFromLetter(char c);

enum class ColumnIcon : std::uint8_t { None, Plain, Transparent };

// -1 in any place means the list's own colour.
struct ColumnColours {
    std::int32_t text = -1;
    std::int32_t background = -1;
    std::int32_t selectedText = -1;
    std::int32_t selectedBackground = -1;
    bool operator==(const ColumnColours &) const = default;
};

struct ListColumn {
    std::int16_t width = 0;           // dialog units
    Justify justify = Justify::Left;
    std::uint8_t indent = 0;
    bool cellColours = false;         // '*': four colour fields in the queue
    ColumnIcon icon = ColumnIcon::None;
    bool cellStyle = false;           // 'Y'
    bool cellTip = false;             // 'P'
    bool fixed = false;               // 'F'
    bool underline = false;           // '_'
    bool resizable = false;           // 'M'
    bool rightBorder = false;         // '|'
    std::optional<std::string> header;  // none: the column has no "~...~"
    Justify headerJustify = Justify::Left;
    std::uint8_t headerIndent = 0;
    std::string picture;              // "@s20"; empty when the column has none
    std::int16_t field = 0;           // "#n#"; 0 when not given
    ColumnColours colours;

    // Queue fields the column takes: its own, 4 for '*', 1 for an icon,
    // 1 for 'Y', 1 for 'P', in that order.
    int queueFieldsTaken() const;
    bool operator==(const ListColumn &) const = default;
};

struct ListFormatError {
    std::size_t position = 0;         // 1-based, in the text read or written
    std::string message;
    bool operator==(const ListFormatError &) const = default;
};

template <class T>
struct ListFormatResult {
    std::optional<T> value;
    ListFormatError error;            // meaningful only without a value
    explicit operator bool() const { return value.has_value(); }
};

struct ListFormat {
    std::vector<ListColumn> columns;

    // Trailing blanks are not part of the format.
    static ListFormatResult<ListFormat> parse(std::string_view text);
    ListFormatResult<std::string> toString() const;

    // The queue field each column shows, by position: its "#n#", else the
    // field after the previous column's field and that column's extras.
    std::vector<int> queueFields() const;

    bool operator==(const ListFormat &) const = default;
};

} // namespace tevo
