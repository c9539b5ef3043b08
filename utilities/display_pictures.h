// The table of the 50 display pictures a user may choose for a setting
// (address fields, user-defined fields): each picture with its readable
// display format and an example, grouped by kind.
//
// FormatString turns a stored picture back into its display format; the
// "Available Display Formats" list shows the rows of one kind. The table is
// fixed data, in list order; pictures compare as whole strings, trailing
// blanks ignored, letter case counting.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/values/fixedstring.h"

namespace tevo {

enum class DisplayKind { Date, Time, Numeric, String };

struct DisplayPicture {
    DisplayKind kind;
    std::string_view picture;
    std::string_view format;
    std::string_view example;   // empty where the machine's setting decides
};

std::span<const DisplayPicture> displayPictures();

// The kind's name as the format-type option stores it ("Numeric", "String",
// "Date", "Time"), and back (nullopt for any other text).
std::string_view displayKindName(DisplayKind kind);
std::optional<DisplayKind> displayKindNamed(std::string_view name);

// The kind a list of formats opens on for a picture: upper-cased, holding
// "@D" a date, else "@T" a time, else "@N" a number, else a string.
DisplayKind displayKindOf(std::string_view picture);

// The rows of one kind, in table order.
std::vector<const DisplayPicture *> displayPicturesOf(DisplayKind kind);

// The display format of the row whose picture this is; nullopt when none.
std::optional<std::string_view> displayFormatOf(std::string_view picture);

// Sets description to the picture's display format; leaves it as it was
// for a picture outside the table.
template <std::size_t N>
void FormatString(std::string_view picture, String<N> &description)
{
    if (auto format = displayFormatOf(picture))
        description = *format;
}

// A row taken from the list: its picture and display format into the two.
template <std::size_t N, std::size_t M>
void takeDisplayPicture(const DisplayPicture &row, String<N> &picture, String<M> &description)
{
    picture = row.picture;
    description = row.format;
}

} // namespace tevo
