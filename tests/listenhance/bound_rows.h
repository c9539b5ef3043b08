// The row queue of a browse of people with their depot, as the tests of
// lists bound to a browse declare it: name, age and depot shown, the mark
// and the view position kept.
#pragma once

#include <cstdint>

#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"

namespace tevo::testing {

#pragma pack(push, 1)
struct BoundRow {
    String<20> NAME;
    std::int32_t AGE;
    String<20> DEPOT;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

inline RecordLayout boundRowLayout()
{
    return layoutOf<BoundRow>("Queue:Browse", "",
                              {field("PER:NAME", &BoundRow::NAME), field("PER:AGE", &BoundRow::AGE),
                               field("DEP:NAME", &BoundRow::DEPOT), field("MARK", &BoundRow::MARK),
                               field("VIEWPOSITION", &BoundRow::VIEWPOSITION)});
}

} // namespace tevo::testing
