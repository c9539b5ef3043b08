// The list's shown columns as the list tools read them (the exports and
// the print): each column's title, justification letters, the list
// queue's field it shows and the picture it is shown with, in the order of
// the column queue.
//
// Invariants: one entry per column-queue record, in its order; a field the
// queue does not have reads as an empty text; a picture that cannot be
// parsed shows the value's plain text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/pictures/picture.h"
#include "runtime/values/fields.h"
#include "runtime/values/value.h"

namespace tevo {

class VantryClass;

struct VantryShownColumn {
    std::string header;   // without trailing blanks
    std::string hjust;
    std::string fjust;
    FieldRef field;       // into the list queue's buffer
    std::optional<Picture> picture;

    // The buffer's value as the list shows it, without surrounding blanks.
    std::string value() const;
    // `v` through the column's picture (its plain text without one).
    std::string format(const Value &v) const;
};

std::vector<VantryShownColumn> vantryShownColumns(const VantryClass &v);

} // namespace tevo
