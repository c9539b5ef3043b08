// ListEnhancement: the list enhancement (column sorts, column moves, the
// layout kept in the INI file) bound to a procedure's browse list, one
// holder every list window of the system keeps beside its list.
//
// The dictionary knows the enhancement only through a binder: list
// enhancement, a library above the dictionary, registers its binder when it
// is loaded, so every list window is bound without the dictionary naming it.
//
// Invariants: a list is bound at most once, after its sort orders, fields
// and editors are set and its window is open; a procedure without an INI
// manager has nowhere to keep a layout and is left unbound, and so is every
// list while no binder is registered; the binding goes before the list it
// is bound to (declare the holder after the list).
#pragma once

#include <memory>

#include "framework/windowcomponent.h"

namespace tevo {

class BrowseClass;
class Queue;
class Window;
class WindowProcedure;

// Makes the enhancement of `list` (control "?Browse:1" of `w`, rows `rows`)
// under the procedure's name and INI manager, already attached to the
// window; nullptr leaves the list unbound.
using ListBinder = std::unique_ptr<WindowComponent> (*)(WindowProcedure &procedure, BrowseClass &list,
                                                        Queue &rows, Window &w);

// Registers the binder every list window uses from now on (one for the
// process; a later registration replaces it).
void setListBinder(ListBinder binder);

class ListEnhancement {
public:
    ListEnhancement();
    ~ListEnhancement();
    ListEnhancement(const ListEnhancement &) = delete;
    ListEnhancement &operator=(const ListEnhancement &) = delete;

    // Binds the enhancement to `list` (control "?Browse:1" of `w`), whose
    // rows are `rows`, under the procedure's name and INI manager.
    void bind(WindowProcedure &procedure, BrowseClass &list, Queue &rows, Window &w);

private:
    std::unique_ptr<WindowComponent> binding_;
};

} // namespace tevo
