// Finding the image files windows name, by the rules of image_files.h.
#include "runtime/system/image_files.h"

#include <filesystem>
#include <system_error>

#include "runtime/values/strfuncs.h"

namespace tevo {

std::string findImageFile(std::string_view name)
{
    std::string_view clipped = CLIP(name);
    if (!clipped.empty() && clipped.front() == '~')
        clipped.remove_prefix(1);
    if (clipped.empty())
        return {};
    const std::string plain(clipped);
    for (const std::string &candidate : {plain, UPPER(plain), LOWER(plain)}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

} // namespace tevo
