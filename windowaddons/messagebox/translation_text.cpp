// Reading one text of the translation file.
#include "windowaddons/messagebox/translation_text.h"

#include "runtime/system/ini.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

std::string translatedText(std::string_view file, std::string_view section, std::string_view entry,
                           std::string_view fallback)
{
    return IniFile(CLIP(file)).read(section, entry, fallback);
}

} // namespace tevo
