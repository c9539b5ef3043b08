// FieldPairsClass: copying and comparing pairs of fields.
#include "framework/fieldpairs.h"

#include <algorithm>

#include "runtime/values/strfuncs.h"

namespace tevo {

// Copies and compares fields pair by pair; both lists are emptied together, because pairs may
// point at descriptions held in descs_.
void FieldPairsClass::Kill()
{
    pairs_.clear();
    descs_.clear();
}

void FieldPairsClass::AddPair(FieldRef left, FieldRef right)
{
    if (left.valid() && right.valid())
        pairs_.push_back({left, right});
}

FieldRef FieldPairsClass::RightOf(const void *left) const
{
    // The first match wins if a left field was paired twice.
    for (const Pair &p : pairs_)
        if (p.left.addr == left)
            return p.right;
    return {};
}

void FieldPairsClass::AssignLeftToRight()
{
    for (Pair &p : pairs_)
        p.right.set(p.left.get());
}

void FieldPairsClass::AssignRightToLeft()
{
    for (Pair &p : pairs_)
        p.left.set(p.right.get());
}

bool FieldPairsClass::SameValue(const FieldRef &a, const FieldRef &b)
{
    const Value va = a.get(), vb = b.get();
    // Applies only when both are numbers; otherwise texts are compared, where "AB  " equals "AB".
    if (va.isNumber() && vb.isNumber())
        return va.number() == vb.number();
    return CLIP(va.text()) == CLIP(vb.text());
}

bool FieldPairsClass::Equal() const
{
    // With no pairs the answer is true.
    return std::all_of(pairs_.begin(), pairs_.end(), [](const Pair &p) { return SameValue(p.left, p.right); });
}

} // namespace tevo
