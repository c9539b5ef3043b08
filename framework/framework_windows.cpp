// The framework's own windows: the progress window of processes and
// reports, and the print preview.
#include "framework/printpreview.h"
#include "framework/process.h"
#include "runtime/windef.h"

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

const WindowDefRegistration previewWindow(kProgressModule, {
    .label = std::string(kPreviewWindowLabel),
    .caption = "Print Preview",
    .at = {0, 0, 420, 330},
    .flags = wflag::System | wflag::Resizable | wflag::MaxBox | wflag::Center | wflag::Gray,
    .controls = {
        {.type = T::Button, .feq = "?Preview:Previous", .text = "&Previous", .at = {4, 4, 45, 14}},
        {.type = T::Button, .feq = "?Preview:Next", .text = "&Next", .at = {52, 4, 45, 14}},
        {.type = T::String, .feq = "?Preview:PageOf", .at = {102, 7, 80, 10}},
        {.type = T::Button, .feq = "?Preview:ZoomIn", .text = "Zoom &In", .at = {186, 4, 45, 14}},
        {.type = T::Button, .feq = "?Preview:ZoomOut", .text = "Zoom &Out", .at = {234, 4, 45, 14}},
        {.type = T::Button, .feq = "?Preview:Print", .text = "&Print", .at = {282, 4, 45, 14}},
        {.type = T::Button, .feq = "?Preview:PrintPage", .text = "Print P&age", .at = {330, 4, 45, 14}},
        {.type = T::Button, .feq = "?Preview:Close", .text = "&Close", .at = {378, 4, 38, 14}},
        {.type = T::Image, .feq = "?Preview:Page", .at = {4, 22, 412, 304}},
    },
});

} // namespace

} // namespace tevo
