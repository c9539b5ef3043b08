// The framework's own windows: the progress window of processes and
// reports (the print preview is the runtime's, runtime/qt/qt_preview.h).
#include "framework/process.h"
#include "runtime/windows/windef.h"

namespace tevo {

namespace {

using T = ControlType;

const WindowDefRegistration progressWindow(kProgressModule, {
    .label = std::string(kProgressWindowLabel),
    .caption = "Report Progress...",
    .at = {0, 0, 142, 59},
    .flags = wflag::Center | wflag::Gray,
    .controls = {
        {.type = T::String, .feq = std::string(kProgressUserString), .at = {0, 3, 141, 10}},
        {.type = T::Progress, .feq = std::string(kProgressThermometer), .at = {15, 15, 111, 12}, .high = 100},
        {.type = T::String, .feq = std::string(kProgressPctText), .at = {0, 30, 141, 10}},
        {.type = T::Button, .feq = std::string(kProgressCancel), .text = "Cancel", .at = {45, 42, 50, 15}},
    },
});

} // namespace

} // namespace tevo
