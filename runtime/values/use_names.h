// USE names of the process: the resolvers that tell what variable a name
// in a window or report definition stands for on the calling thread when
// nothing of the window or report's own is bound to it. Windows and reports
// ask the same resolvers, in the order they were added, so a name (a
// record's field, a file's memo) means one thing wherever it is used.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/values/fields.h"

namespace tevo {

// Finds the variable a USE name stands for on the current thread (the
// dictionary registers one for "PRE:NAME" fields and memos); an invalid
// FieldRef when it does not know the name.
using UseResolver = std::function<FieldRef(std::string_view name)>;
int addUseResolver(UseResolver resolver);
void removeUseResolver(int id);

// The first resolver's answer that is valid; invalid when none knows it.
FieldRef resolveUseName(std::string_view name);

} // namespace tevo
