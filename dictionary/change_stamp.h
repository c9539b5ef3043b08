// The last-change stamp: the one GROUP of the record layouts, carried by
// Trans and by the interface records of ARNomTrn with the same 20 bytes, so
// a stamp copies from one to the other as a whole.
#pragma once

#include <cstdint>

#include "runtime/values/fixedstring.h"

namespace tevo {

#pragma pack(push, 1)
struct LastChangedGroup {
    String<12> CHANGEDBY;
    std::int32_t DATECHANGED = 0;
    std::int32_t TIMECHANGED = 0;
};
#pragma pack(pop)
static_assert(sizeof(LastChangedGroup) == 20);

} // namespace tevo
