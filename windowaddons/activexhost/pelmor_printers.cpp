// The outside-control host's printers, registry and frame menu.
//
// Placeholder bodies until the owner of these operations lands them.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/windows/window.h"

namespace tevo {

std::uint8_t PelmorCommonClass::PrintSetup(std::string_view)
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::uint8_t PelmorCommonClass::PageSetup(std::string_view)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::BuildPrinterQueue()
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::GetTotalPrintJobs(std::string_view)
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::GetPrintJobStatus(std::string_view, std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::SetRegistryEntry(std::string_view, std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

std::string PelmorCommonClass::GetRegistryEntry(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

void PelmorCommonClass::BuildFrameMenuQ()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::HideFrameMenu()
{
    // TEVO-PLACEHOLDER
}

} // namespace tevo
