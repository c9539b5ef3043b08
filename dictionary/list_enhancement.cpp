// The list enhancement bound to a procedure's list through the binder that
// list enhancement registers (list_enhancement.h).
#include "dictionary/list_enhancement.h"

#include "dictionary/window_procedure.h"

namespace tevo {

namespace {

// Registered during the libraries' static initialisation, read only by
// windows opened after it.
ListBinder listBinder = nullptr;

} // namespace

void setListBinder(ListBinder binder)
{
    listBinder = binder;
}

ListEnhancement::ListEnhancement() = default;

ListEnhancement::~ListEnhancement() = default;

void ListEnhancement::bind(WindowProcedure &procedure, BrowseClass &list, Queue &rows, Window &w)
{
    if (binding_ || !procedure.INIMgr || !listBinder)
        return;
    binding_ = listBinder(procedure, list, rows, w);
}

} // namespace tevo
