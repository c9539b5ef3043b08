// A text joined from its pieces: the size summed first, one allocation, out
// of line.
//
// For texts built from named constants ("SELECT number FROM " + kFilesTable
// + ...): g++ 12 at -O2 takes the inlined appends of a chain of std::string
// additions for writes past the end of a temporary string
// (-Warray-bounds), a false alarm that g++ 13 no longer raises, and
// warnings are errors.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tevo {

std::string joined(std::initializer_list<std::string_view> pieces);

} // namespace tevo
