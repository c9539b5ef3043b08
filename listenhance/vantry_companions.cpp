// The companions of an enhanced list (vantry_companions.h).
#include "listenhance/vantry_companions.h"

#include "runtime/system/trace.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

// Traces text for lists that no browse drives, each companion under its own prefix with trailing
// blanks cut; both sort-order calls ignore their arguments and answer 0.
void VantryFileClass::Ods(std::string_view text) { traceLine("VANTRY_FC " + std::string(CLIP(text))); }
std::uint8_t VantryFileClass::AddSortOrder(StepClass *, int) { return 0; }

void VantryListClass::Ods(std::string_view text) { traceLine("VANTRY_LC " + std::string(CLIP(text))); }
std::uint8_t VantryListClass::AddSortOrder(StepClass *, int) { return 0; }

} // namespace tevo
