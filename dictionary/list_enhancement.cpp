// The list enhancement bound to a procedure's list (list_enhancement.h).
#include "dictionary/list_enhancement.h"

#include "dictionary/window_procedure.h"
#include "framework/browse.h"
#include "framework/iniclass.h"
#include "listenhance/vantry_binding.h"

namespace tevo {

ListEnhancement::ListEnhancement() = default;

ListEnhancement::~ListEnhancement() = default;

void ListEnhancement::bind(WindowProcedure &procedure, BrowseClass &list, Queue &rows, Window &w)
{
    if (binding_ || !procedure.INIMgr)
        return;
    binding_ = std::make_unique<VantryBinding>(procedure.Procedure, procedure.INIMgr->FileName());
    binding_->Attach(procedure, list, rows, w, list.ListControl);
}

} // namespace tevo
