// The window definitions of the list enhancement in tevobase: the progress
// window of its long reads.
//
// Every control a procedure reaches is named by its label; the names are
// those of the header that uses them (listenhance/vantry_rows.h).
#include <string>

#include "listenhance/vantry_rows.h"
#include "runtime/windows/windef.h"

namespace tevo {

namespace {

using T = ControlType;

// "Progress...": a thermometer, two empty lines and a "Cancel" that nothing
// reads while the rows are read.
const WindowDefRegistration vantryProgress(kVantryModule, {
    .label = std::string(kVantryProgressLabel),
    .caption = "Progress...",
    .at = {0, 0, 142, 59},
    .flags = wflag::Center | wflag::Gray,
    .controls = {
        {.type = T::Progress, .feq = std::string(kVantryProgressBar), .at = {15, 15, 111, 12}, .high = 100},
        {.type = T::String, .feq = "?VantryProgress:UserString", .at = {0, 3, 141, 10}},
        {.type = T::String, .feq = "?VantryProgress:PctText", .at = {0, 30, 141, 10}},
        {.type = T::Button, .feq = std::string(kVantryProgressCancel), .text = "Cancel", .at = {45, 42, 50, 15}},
    },
});

} // namespace

} // namespace tevo
