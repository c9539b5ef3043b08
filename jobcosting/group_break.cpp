// The group breaks of the job reports (see group_break.h).
#include "jobcosting/group_break.h"

#include "dictionary/dictionary.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevojobs {

std::string keyedCode(std::string_view code) { return UPPER(CLIP(code)); }

void bindKeyedBreak(Report &r, std::string_view name, std::string_view field)
{
    r.bind(name, [f = dictionaryField(field)] { return Value(keyedCode(f.text())); });
}

} // namespace tevo::tevojobs
