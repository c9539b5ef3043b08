// Reading a setting's text as a whole number.
#include "windowaddons/messagebox/message_settings.h"

#include "runtime/values/value.h"

namespace tevo {

std::int64_t settingNumber(std::string_view text)
{
    try {
        return Value(text).number().toInt64();
    } catch (...) {                 // beyond 64 bits: no number a field can hold
        return 0;
    }
}

} // namespace tevo
