// The outside-control host's clones, mimics, drop targets and data-source
// fields.
//
// Placeholder bodies until the owner of these operations lands them.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/windows/window.h"

namespace tevo {

void PelmorCommonClass::ProcessClones()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ProcessMimics()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddClone(std::string_view, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::DeleteClone(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ClearClones()
{
    // TEVO-PLACEHOLDER
    CloneQ.free();
}

void PelmorCommonClass::AddMimic(std::string_view, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::DeleteMimic(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ClearMimics()
{
    // TEVO-PLACEHOLDER
    MimicQ.free();
}

void PelmorCommonClass::InitDragDrop(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddDropTarget(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ProcessDropTargets()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddDataSourceField(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ClearDataSrcFields()
{
    // TEVO-PLACEHOLDER
    DataSrcFieldQ.free();
}

void PelmorCommonClass::AnalyseDataSrcFields(Queue &)
{
    // TEVO-PLACEHOLDER
}

std::string PelmorCommonClass::AddLayoutElement(std::string_view, std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

std::string PelmorCommonClass::GetLayoutElement(std::string_view, std::string_view)
{
    // TEVO-PLACEHOLDER
    return {};
}

} // namespace tevo
