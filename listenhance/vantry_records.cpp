// The layouts of the list enhancement's queue records (vantry_records.h),
// made once each from their structs.
#include "listenhance/vantry_records.h"

#include "runtime/values/reflect.h"

namespace tevo {

// Describes each queue record to the runtime as a list of named fields tied to struct members, so
// that queues can be sorted, bound and read by field. Each layout is a static local, built on the
// first call to its function and returned by reference from then on. The sort strings also get a
// reader and a writer that work on the queue's buffer through the layout.
const RecordLayout &vantryGQLayout()
{
    using G = VantryGQ;
    // The names are looked up as text, for example "DESCRIPTION" and "QNOS" when the reformat
    // window sorts the field queue and "HEADER" when it binds a control, so renaming one here
    // means changing those lookups too.
    static const RecordLayout layout = layoutOf<G>("VantryGQ", "", {
        field("FIELD", &G::FIELD),
        field("DESCRIPTION", &G::DESCRIPTION),
        field("ICON", &G::ICON),
        field("HEADER", &G::HEADER),
        field("QNOS", &G::QNOS),
        field("SEQ", &G::SEQ),
        field("COL", &G::COL),
        field("NFG", &G::NFG),
        field("NBG", &G::NBG),
        field("SFG", &G::SFG),
        field("SBG", &G::SBG),
        field("WIDTHDLU", &G::WIDTHDLU),
        field("WIDTHPIX", &G::WIDTHPIX),
        field("XPOSPIX", &G::XPOSPIX),
        field("HJUST", &G::HJUST),
        field("FJUST", &G::FJUST),
        field("HOFFSET", &G::HOFFSET),
        field("FOFFSET", &G::FOFFSET),
        field("ULINE", &G::ULINE),
        field("FIXED", &G::FIXED),
        field("BORDER", &G::BORDER),
        field("RESIZE", &G::RESIZE),
        field("DISPLAY", &G::DISPLAY),
        field("ASCDESC", &G::ASCDESC),
        field("CONTROLFIELD", &G::CONTROLFIELD),
        field("VIEWFIELD", &G::VIEWFIELD),
        field("TABCONTROL", &G::TABCONTROL),
        field("TOTALOK", &G::TOTALOK),
        field("GRAPHOK", &G::GRAPHOK),
        field("GRAPHTYPE", &G::GRAPHTYPE),
        field("SORTFIELD", &G::SORTFIELD),
        field("LOCATORTYPE", &G::LOCATORTYPE),
        field("COLORS", &G::COLORS),
        field("ICONX", &G::ICONX),
        field("STYLESET", &G::STYLESET),
        field("TIPSET", &G::TIPSET),
        field("MAXWIDTH", &G::MAXWIDTH),
        field("PICTURE", &G::PICTURE),
        field("FORMAT", &G::FORMAT),
    });
    // The reference stays valid for the rest of the run, so callers may keep it.
    return layout;
}

const RecordLayout &vantrySortFieldLayout()
{
    using S = VantrySortField;
    static const RecordLayout layout = layoutOf<S>("VantrySortField", "", {
        field("QNOS", &S::QNOS),
        field("SEQ", &S::SEQ),
        field("FIELDNAME", &S::FIELDNAME),
        field("ASCDESC", &S::ASCDESC),
        field("PICTURE", &S::PICTURE),
    });
    return layout;
}

const RecordLayout &vantryFormatSlotLayout()
{
    using F = VantryFormatSlot;
    static const RecordLayout layout = layoutOf<F>("VantryFormatSlot", "", {
        field("CONTROL", &F::CONTROL),
        field("FORMAT", &F::FORMAT),
    });
    return layout;
}

const RecordLayout &vantrySortStringLayout()
{
    using L = VantrySortString;
    // SORTSTRING has to stay the second field: sortString and setSortString reach it by position
    // 1, counted from 0, and not by name.
    static const RecordLayout layout = layoutOf<L>("VantrySortString", "", {
        field("SEQ", &L::SEQ),
        field("SORTSTRING", &L::SORTSTRING),
    });
    return layout;
}

// Reads the buffer and not a stored entry, so the wanted entry has to be fetched into it first.
std::string sortString(VantrySortStringQueue &q)
{
    return fieldAt(q.layout(), &q.buffer(), 1).text();
}

// Changes the buffer only; the queue's entry takes the new text when the caller adds or puts the
// buffer.
void setSortString(VantrySortStringQueue &q, std::string_view text)
{
    fieldAt(q.layout(), &q.buffer(), 1).setText(text);
}

const RecordLayout &vantryGraphCategoryLayout()
{
    using C = VantryGraphCategory;
    static const RecordLayout layout = layoutOf<C>("VantryGraphCategory", "", {
        field("NAME", &C::NAME),
        field("COUNT", &C::COUNT),
        field("PERCENT", &C::PERCENT),
        field("TOTAL", &C::TOTAL),
        field("TEXTSFX", &C::TEXTSFX),
    });
    return layout;
}

} // namespace tevo
