// The face table of installedFace.
#include "runtime/reports/fonts.h"

#include <array>
#include <utility>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// The lookup scans from the top and stops at the first match, so a name entered twice would take
// its upper row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kFaces{{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
}};

} // namespace

std::string installedFace(std::string_view face)
{
    face = trimBoth(face);
    for (const auto &[named, installed] : kFaces)
        if (equalsNoCase(face, named))
            return std::string(installed);
    // A face without a row comes back trimmed but otherwise spelled as given, copied so the result
    // does not depend on the caller's buffer.
    return std::string(face);
}

} // namespace tevo
