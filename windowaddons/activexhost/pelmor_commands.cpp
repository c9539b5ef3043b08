// The outside-control host's control commands, properties, tokens, handles
// and registration.
//
// Placeholder bodies until the owner of these operations lands them.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/windows/window.h"

namespace tevo {

std::int32_t PelmorCommonClass::GetClientHandle(std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::GetFeq(std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::GetHandle(std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::GetHwnd(std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::OcxBind(std::string_view, FieldRef, std::uint8_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::OcxDirectCommand(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

std::string PelmorCommonClass::OcxDirectValue(std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

void PelmorCommonClass::OcxUnbind(std::string_view)
{
    // TEVO-PLACEHOLDER
}

std::uint8_t PelmorCommonClass::RegisterOcx()
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::string PelmorCommonClass::GetProperty(std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

std::string PelmorCommonClass::GetPropertyValue(std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

void PelmorCommonClass::SetProperty(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SetPropertyValue(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddToken(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::DeleteToken(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ClearTokens()
{
    // TEVO-PLACEHOLDER
    TokenQ.free();
}

std::string PelmorCommonClass::ProcessTokens(std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

std::string PelmorCommonClass::FindReplace(std::string_view, std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

std::string PelmorCommonClass::ExpandSpecialChrs(std::string_view, std::uint8_t)
{
    // TEVO-PLACEHOLDER
    return {};
}

void PelmorCommonClass::RaiseError(std::int32_t, std::string_view)
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::GetWindowHandle(std::string_view)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::SetParentCtrl(std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SelectControl(std::uint8_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::FindChildCtrls(std::int32_t, std::uint8_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::PerformStdAction(std::int16_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::Cut()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::Copy()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::Paste()
{
    // TEVO-PLACEHOLDER
}

std::string PelmorCommonClass::SelectFile(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

void PelmorCommonClass::About()
{
    // TEVO-PLACEHOLDER
}

std::uint8_t PelmorCommonClass::DisplaySplash()
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::ChildWindowEnumCallback(std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

} // namespace tevo
