// The companions of an enhanced list and the filter builder's field list
// (vantry_companions.h).
#include "listenhance/vantry_companions.h"

#include "runtime/system/trace.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

void VantryFileClass::Ods(std::string_view text) { traceLine("VANTRY_FC " + std::string(CLIP(text))); }
std::uint8_t VantryFileClass::AddSortOrder(StepClass *, int) { return 0; }

void VantryListClass::Ods(std::string_view text) { traceLine("VANTRY_LC " + std::string(CLIP(text))); }
std::uint8_t VantryListClass::AddSortOrder(StepClass *, int) { return 0; }

void VantryQueryClass::Init(BrowseClass &browse)
{
    browse_ = &browse;
    items_.clear();
}

void VantryQueryClass::AddItem(std::string_view name, std::string_view title, std::string_view picture, int flag)
{
    items_.push_back({std::string(name), std::string(title), std::string(picture), flag});
}

void VantryQueryClass::Kill()
{
    browse_ = nullptr;
    items_.clear();
}

} // namespace tevo
