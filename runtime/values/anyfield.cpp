// ANY members of classes (anyfield.h).
#include "runtime/values/anyfield.h"

#include "runtime/values/strfuncs.h"

namespace tevo {

// Switches a member between its own value and a reference that is resolved at each read; an
// invalid reference is replaced by an empty Value.
void AnyField::refer(FieldRef variable)
{
    if (variable.valid())
        v_ = variable;
    else
        v_ = Value();
}

Value AnyField::value() const
{
    if (const FieldRef *r = std::get_if<FieldRef>(&v_))
        return r->get();
    return std::get<Value>(v_);
}

std::string AnyField::text() const { return std::string(CLIP(value().text())); }

} // namespace tevo
