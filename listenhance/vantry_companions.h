// The companions an enhanced list is bound to when no BrowseClass drives it
// (VantryFileClass for a file's list, VantryListClass for a plain queue's).
//
// Invariants: a companion's Popup is made by the enhancement's Init and
// freed by its Kill, never by the companion; AddSortOrder adds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/popup.h"

namespace tevo {

class StepClass;

class VantryFileClass {
public:
    std::unique_ptr<PopupClass> Popup;
    // Writes "VANTRY_FC " and the text without trailing blanks to the trace.
    void Ods(std::string_view text);
    std::uint8_t AddSortOrder(StepClass *step, int key);
};

class VantryListClass {
public:
    std::unique_ptr<PopupClass> Popup;
    // Writes "VANTRY_LC " and the text without trailing blanks to the trace.
    void Ods(std::string_view text);
    std::uint8_t AddSortOrder(StepClass *step, int key);
};

} // namespace tevo
