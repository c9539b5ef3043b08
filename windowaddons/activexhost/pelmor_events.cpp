// The outside-control host's events, callbacks, window watch and cross-thread
// tasks.
//
// Placeholder bodies until the owner of these operations lands them.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/windows/window.h"

namespace tevo {

void PelmorCommonClass::Event(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::EventFunc(int, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::EventFuncCommon(int, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ExecutePendingTask(std::int32_t, std::int32_t, std::uint8_t, const PelmorTaskParams &)
{
    // TEVO-PLACEHOLDER
}

std::string PelmorCommonClass::GetOcxLastEventName(std::int32_t, int)
{
    // TEVO-PLACEHOLDER
    return {};
}

std::string PelmorCommonClass::GetOcxParam(int, std::int16_t)
{
    // TEVO-PLACEHOLDER
    return {};
}

std::int32_t PelmorCommonClass::GetOcxParamCount(int)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::Keystroke(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ProcessShortcutKey(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::PropChange(std::int32_t, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::RegisterEventProc(std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::RegisterPropChange(std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeEvent(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeNotify(std::int32_t, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeSubclassEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeTimer()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeWindowEvent(Window &)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::UnregisterEventProc(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::UnregisterPropChange(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

long PelmorCommonClass::OcxEventCallback(int, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::OcxPropChangeCallback(std::int32_t, const std::string &)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::SetOcxParam(int, std::int16_t, std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeEventCommon(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeWindowEventCommon(Window &)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeNotifyCommon(std::int32_t, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeTimerCommon()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::TakeSubclassEventCommon(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ExecutePendingTaskCommon(std::int32_t, std::int32_t, std::uint8_t, const PelmorTaskParams &)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ApplyWindowCallback(std::uint8_t)
{
    // TEVO-PLACEHOLDER
}

long PelmorCommonClass::SubclassWindowProc(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
    return 0;
}

void PelmorCommonClass::AddTrapableEvent(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::DeleteTrapableEvent(std::string_view)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ClearTrapableEvents()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddTrapableKeystroke(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::DeleteTrapableKeystroke(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ClearTrapableKeystrokes()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddShortcutKey(std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddPendingEvent(std::int32_t, std::int32_t)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ProcessPendingEvents()
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::AddPendingTask(std::int32_t, std::int32_t, std::int32_t, std::uint8_t, const PelmorTaskParams &)
{
    // TEVO-PLACEHOLDER
}

void PelmorCommonClass::ProcessPendingTasks()
{
    // TEVO-PLACEHOLDER
}

} // namespace tevo
