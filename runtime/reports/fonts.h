// The typefaces report definitions name, mapped to the metric-compatible
// faces installed on the machine ("Arial" prints in "Liberation Sans").
// A face the table does not know is used as named; case is ignored.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

std::string installedFace(std::string_view face);

} // namespace tevo
