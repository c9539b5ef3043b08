// The list's mouse hook: registered once by AddAllColumnSortOrders, removed
// by Kill.
#include "listenhance/vantry.h"

namespace tevo {

void VantryRootClass::SetSubClassFunc()
{
    if (subclassed_)
        return;
    ClassName = "MordaVantryClass";
    ListBoxHandle = LB;
    subclassed_ = true;
}

void VantryRootClass::unhookList() { subclassed_ = false; }

} // namespace tevo
