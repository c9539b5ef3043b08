// Joining the field tables of nested structs into one flat record table.
//
// Invariant: a member keeps its place after its group, and its parent index
// always points at an entry appended before it.
#include "runtime/values/reflect.h"

namespace tevo {

void appendFields(std::vector<FieldDesc> &out, const std::vector<FieldDesc> &in, int owner,
                  std::uint32_t shift)
{
    const int base = int(out.size());
    for (FieldDesc d : in) {
        d.offset += shift;
        d.parent = d.parent < 0 ? owner : d.parent + base;
        out.push_back(std::move(d));
    }
}

} // namespace tevo
