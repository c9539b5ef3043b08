// The window titles of the "Text Bar" sort marker, as plain functions.
//
// With a pair of double quotes in the title text, the header takes the
// pair's place and the direction follows the rest of the text; without one
// the header and direction follow the title; a blank title is the header
// and direction alone. Invariants: the text after the pair is kept whole
// (only trailing blanks go); erasing gives back "key sequence" in the
// pair's place, "Key Sequence" for a blank title, and a title without a
// quote exactly as it was.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

std::string textBarTitle(std::string_view title, std::string_view header, bool descending);
std::string textBarErased(std::string_view title);

} // namespace tevo
