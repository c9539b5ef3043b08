// The list enhancement registered with the dictionary as the binder of every
// list window, when this library is loaded: each list is bound under its
// procedure's name and the INI manager's file, so its layout, sort column
// and direction come back when the window opens again.
#include "dictionary/list_enhancement.h"
#include "dictionary/window_procedure.h"
#include "framework/browse.h"
#include "framework/iniclass.h"
#include "listenhance/vantry_binding.h"

namespace tevo {

namespace {

std::unique_ptr<WindowComponent> bindVantry(WindowProcedure &procedure, BrowseClass &list, Queue &rows, Window &w)
{
    auto binding = std::make_unique<VantryBinding>(procedure.Procedure, procedure.INIMgr->FileName());
    binding->Attach(procedure, list, rows, w, list.ListControl);
    return binding;
}

[[maybe_unused]] const bool registered = (setListBinder(bindVantry), true);

} // namespace

} // namespace tevo
