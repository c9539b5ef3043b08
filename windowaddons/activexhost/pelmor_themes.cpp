// The outside-control host's themes, paint manager, fonts, icons and language.
//
// Placeholder bodies until the owner of these operations lands them.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/windows/window.h"

namespace tevo {

void PelmorCommonClass::AddIconCalcLoadCmd(std::string_view, std::string &, std::string &, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ApplyTheme(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SetCurrentTheme(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::GetCurrentTheme()
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::ApplyResourceThemeFile(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ApplyOffice2007ThemeFile(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ApplyLanguageRsc(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SetPaintManagerProperty(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

std::string PelmorCommonClass::GetPaintManagerProperty(std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

void PelmorCommonClass::PaintManagerRefresh()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SetToolTipStyle(std::uint8_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::EnableGdiPlus(std::uint8_t)
{
    // TEVO-PLACEHOLDER
}

std::uint8_t PelmorCommonClass::SetFontAttribs(std::string_view, std::string_view, std::string_view, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::AddIcon(std::string_view, std::int32_t, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::string PelmorCommonClass::GetIconName(std::int32_t)
{
    // TEVO-PLACEHOLDER
    return {};
}

} // namespace tevo
