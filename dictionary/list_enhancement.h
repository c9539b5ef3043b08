// ListEnhancement: the list enhancement (column sorts, column moves, the
// layout kept in the INI file) bound to a procedure's browse list, one
// holder every list window of the system keeps beside its list.
//
// Invariants: a list is bound at most once, after its sort orders, fields
// and editors are set and its window is open; a procedure without an INI
// manager has nowhere to keep a layout and is left unbound; the binding
// goes before the list it is bound to (declare the holder after the list).
#pragma once

#include <memory>

namespace tevo {

class BrowseClass;
class Queue;
class VantryBinding;
class Window;
class WindowProcedure;

class ListEnhancement {
public:
    ListEnhancement();
    ~ListEnhancement();
    ListEnhancement(const ListEnhancement &) = delete;
    ListEnhancement &operator=(const ListEnhancement &) = delete;

    // Binds the enhancement to `list` (control "?Browse:1" of `w`), whose
    // rows are `rows`, under the procedure's name and INI manager.
    void bind(WindowProcedure &procedure, BrowseClass &list, Queue &rows, Window &w);

    VantryBinding *binding() const { return binding_.get(); }

private:
    std::unique_ptr<VantryBinding> binding_;
};

} // namespace tevo
