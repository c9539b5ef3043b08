// The outside-control host's placement, sizing, visibility, pointer and MDI.
//
// Placeholder bodies until the owner of these operations lands them.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/windows/window.h"

namespace tevo {

void PelmorCommonClass::MdiCtrlsCreate()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::MdiCtrlsShow()
{
    // TEVO-PLACEHOLDER
}

std::string PelmorCommonClass::MdiGetChildSelected()
{
    // TEVO-PLACEHOLDER
    return {};
}

void PelmorCommonClass::MdiResizeChildren()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::MdiSetChildSelected()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::MdiSetChildSelections()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SyncOcxHeight()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SyncOcxWidth()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SyncPositionsFromResize()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SyncPositionsFromOrig()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SyncPositionsFromOcx()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SetWindowHeight()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ResizeStoreDimensions()
{
    // TEVO-PLACEHOLDER
}

std::uint8_t PelmorCommonClass::ResizeCheckResized()
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::Show()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::Hide()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::EnsureVisible()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::Redraw()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::RepaintControl(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::RedrawControl(std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::MoveCursor(std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::MouseClick(std::uint8_t)
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::MoveControl(std::int32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint8_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::BringControlToTop(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::GetCursorXPos()
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::GetCursorYPos()
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::uint8_t PelmorCommonClass::GetOcxInFocus()
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::EnableWindow(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::DisableWindow(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SyncEnhancedCtrlPosition(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SetActiveEnhancedCtrl(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::GetActiveEnhancedCtrl(std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::ClearEnhancers()
{
    // TEVO-PLACEHOLDER
}

std::int32_t PelmorCommonClass::WindowsTile()
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::WindowsCascade()
{
    // TEVO-PLACEHOLDER
    return 0;
}

std::int32_t PelmorCommonClass::WindowsArrange()
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::MdiFindChildWindows()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::MdiCtrlsAction(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::MdiSetChildActive(std::uint32_t)
{
    // TEVO-PLACEHOLDER
}

} // namespace tevo
