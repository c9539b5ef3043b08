// Value: reading a value as a number and as a truth.
//
// Text reads as a number only when the whole of it is one (blanks around
// allowed); anything else, "12abc" or "true" included, reads as 0.
#include "runtime/values/value.h"

#include "runtime/values/strfuncs.h"

namespace tevo {

Decimal Value::number() const
{
    if (isNumber())
        return n_;
    return Decimal::parse(s_).value_or(Decimal());
}

bool Value::truth() const
{
    return isNumber() ? !n_.isZero() : !CLIP(s_).empty();
}

} // namespace tevo
