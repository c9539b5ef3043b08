// Binding a window's controls to a record held apart from the file's
// buffer: every control whose USE name is a field of the layout ("SDT:TAX1",
// an array element "SDT:PERIODENDDATE[3]", counted from 1) is bound to that
// field of `record`, so the window shows and edits the copy and never the
// buffer the file's managers (and, for a shared file, other threads) use.
//
// A USE name with the layout's prefix that names no field, or an element
// outside its array, is a fault in the window's definition: bindRecord
// throws std::invalid_argument naming it and binds nothing.
#pragma once

#include "runtime/values/fields.h"
#include "runtime/windows/window.h"

namespace tevo {

void bindRecord(Window &window, const RecordLayout &layout, void *record);

} // namespace tevo
