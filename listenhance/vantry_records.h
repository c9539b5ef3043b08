// The records of the list enhancement's queues: the column record of the
// column queue SQ and the field queue FQ, the sort-field record of SOQ and
// AOQ, the format slots of FORQ, the sort strings of LSQ and the graph's
// categories of QSel, each with the layout its TypedQueue is made with.
//
// Invariants: every layout describes its struct exactly (the queue checks the
// size); the references of a column record (EC, LEFT, RIGHT) are bytes the
// layout does not describe, copied with the entry and never compared or
// sorted on; a cleared record (VantryGQ{}) holds no reference.
#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "runtime/values/anyvalue.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"

namespace tevo {

class EditClass;

struct VantryGQ {
    String<35> FIELD;
    String<35> DESCRIPTION;
    std::int32_t ICON = 0;
    String<35> HEADER;
    std::int16_t QNOS = 0;
    std::int16_t SEQ = 0;
    std::int16_t COL = 0;
    std::int32_t NFG = 0;
    std::int32_t NBG = 0;
    std::int32_t SFG = 0;
    std::int32_t SBG = 0;
    std::int16_t WIDTHDLU = 0;
    std::int16_t WIDTHPIX = 0;
    std::int16_t XPOSPIX = 0;
    String<1> HJUST;
    String<1> FJUST;
    std::uint8_t HOFFSET = 0;
    std::uint8_t FOFFSET = 0;
    std::uint8_t ULINE = 0;
    std::uint8_t FIXED = 0;
    std::uint8_t BORDER = 0;
    std::uint8_t RESIZE = 0;
    std::uint8_t DISPLAY = 0;
    std::uint8_t ASCDESC = 0;
    std::uint8_t CONTROLFIELD = 0;
    std::uint8_t VIEWFIELD = 0;
    std::int32_t TABCONTROL = 0;
    std::uint8_t TOTALOK = 0;
    std::uint8_t GRAPHOK = 0;
    std::uint8_t GRAPHTYPE = 0;
    std::uint8_t SORTFIELD = 0;
    String<1> LOCATORTYPE;
    std::uint8_t COLORS = 0;
    std::uint8_t ICONX = 0;
    std::uint8_t STYLESET = 0;
    std::uint8_t TIPSET = 0;
    std::uint8_t MAXWIDTH = 0;
    CString<20> PICTURE;
    EditClass *EC = nullptr;
    FieldRef LEFT;
    FieldRef RIGHT;
    String<4096> FORMAT;
};
const RecordLayout &vantryGQLayout();
using VantryColumnQueue = TypedQueue<VantryGQ>;

// One component of a column's sort order (SOQ), or of the components
// appended to every column's order (AOQ).
struct VantrySortField {
    std::int16_t QNOS = 0;
    std::int16_t SEQ = 0;
    String<35> FIELDNAME;
    std::uint8_t ASCDESC = 0;
    CString<3> PICTURE;
};
const RecordLayout &vantrySortFieldLayout();
using VantrySortQueue = TypedQueue<VantrySortField>;

// A format slot: the owner's key (a tab's number) and its saved format,
// "0" while never set.
struct VantryFormatSlot {
    std::int32_t CONTROL = 0;
    String<4096> FORMAT;
};
const RecordLayout &vantryFormatSlotLayout();
using VantryFormatQueue = TypedQueue<VantryFormatSlot>;

// A queue list's sort order: its number and the sort string that orders the
// list's queue ("N,-K"). The string is an ANY text, as long as the order
// needs: a long order is never cut. Read and written through sortString()
// and setSortString().
struct VantrySortString {
    std::int32_t SEQ = 0;
    AnySlot SORTSTRING;
};
const RecordLayout &vantrySortStringLayout();
using VantrySortStringQueue = TypedQueue<VantrySortString>;
std::string sortString(VantrySortStringQueue &q);
void setSortString(VantrySortStringQueue &q, std::string_view text);

// A category of a column's bar graph.
struct VantryGraphCategory {
    String<80> NAME;
    std::int32_t COUNT = 0;
    DecimalField<3, 1> PERCENT;      // five digits: a share of 100.0 fits
    DecimalField<6, 2> TOTAL;        // eleven digits
    String<20> TEXTSFX;
};
const RecordLayout &vantryGraphCategoryLayout();
using VantryGraphQueue = TypedQueue<VantryGraphCategory>;

} // namespace tevo
