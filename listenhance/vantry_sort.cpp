// Column sort orders: the browse's two orders per sortable column, the sort
// strings of a queue list (LSQ), making a column the sort column
// (ShowNewSort, SetSortColumn) and naming its order (SetupOrder).
//
// Invariants: an order expression or sort string holds every term of the
// column's order, never cut; the orders are added once however often
// AddAllColumnSortOrders is called; a sort column that names no column or
// no order changes no order (SetupOrder answers 0).
#include <algorithm>

#include "framework/browse.h"
#include "framework/eipmanager.h"
#include "framework/popup.h"
#include "listenhance/vantry.h"
#include "runtime/system/beep.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

const int kQnos = vantryGQLayout().find("QNOS");
const int kSeq = vantryGQLayout().find("SEQ");

// Order terms as one text: "A,-B".
std::string joined(const std::vector<std::string> &terms, std::size_t from = 0)
{
    std::string out;
    for (std::size_t k = from; k < terms.size(); ++k)
        out += (out.empty() ? "" : ",") + terms[k];
    return out;
}

} // namespace

std::string VantryRootClass::orderTerm(std::string_view field, std::string_view picture,
                                       std::uint8_t fieldDescending, std::string_view direction,
                                       bool forBrowse) const
{
    const bool descending = direction == "1";
    const std::string sign = descending != (fieldDescending != 0) ? "-" : "";
    const bool text = picture.size() >= 2 && upperChar(picture[1]) == 'S';
    const std::string name(CLIP(field));
    if (forBrowse && text && Upper == 1)
        return sign + "UPPER(" + name + ")";
    return sign + name;
}

std::vector<std::string> VantryRootClass::columnOrderTerms(std::string_view direction, bool forBrowse)
{
    std::vector<std::string> terms;
    const VantryGQ &column = FQ->buffer();
    for (std::size_t k = 1; k <= SOQ->records(); ++k) {
        const auto *s = static_cast<const VantrySortField *>(SOQ->entry(k));
        if (s->QNOS == column.QNOS)
            terms.push_back(orderTerm(s->FIELDNAME.view(), s->PICTURE.view(), s->ASCDESC, direction, forBrowse));
    }
    const bool own = terms.empty();
    if (own)
        terms.push_back(orderTerm(column.FIELD.view(), column.PICTURE.view(), column.ASCDESC, direction, forBrowse));
    if (own || ApplyAll == 1)
        for (std::size_t k = 1; k <= AOQ->records(); ++k) {
            const auto *s = static_cast<const VantrySortField *>(AOQ->entry(k));
            terms.push_back(orderTerm(s->FIELDNAME.view(), s->PICTURE.view(), s->ASCDESC, direction, forBrowse));
        }
    return terms;
}

void VantryRootClass::FindAnySubFields(std::uint8_t replace, std::string_view direction)
{
    if (!BC || !FQ)
        return;
    // The view takes the order's terms in two parts: those replacing the
    // key's order and those following it, each whole.
    const std::vector<std::string> terms = columnOrderTerms(direction, true);
    const std::size_t first = replace == 1 && !terms.empty() ? 1 : 0;
    if (first == 1)
        BC->SetOrder(terms.front());
    const std::string following = joined(terms, first);
    if (!following.empty())
        BC->AppendOrder(following);
}

// The SQ record showing queue field `qnos` takes the FQ record's sort order.
void VantryRootClass::copySortFieldToColumn(const VantryGQ &field)
{
    for (std::size_t k = 1; k <= SQ->records(); ++k)
        if (static_cast<const VantryGQ *>(SQ->entry(k))->QNOS == field.QNOS) {
            SQ->get(k);
            SQ->buffer().SORTFIELD = field.SORTFIELD;
            SQ->put();
        }
}

void VantryRootClass::AddAllColumnSortOrders(std::uint8_t replace)
{
    if (ListType != 1 || !BC || sortOrdersAdded_)
        return;
    sortOrdersAdded_ = true;
    RPU = &BC->Popup();
    SetSubClassFunc();
    AddItemsToPopup();
    // The browse shows the popup on a right click before the click's own
    // events reach the enhancement: it is prepared for that click first.
    BC->SetPopupHook([this] { preparePopupForClick(); });
    SQ->sort(kQnos);
    long n = 0;
    for (std::size_t k = 1; FQ->get(k); ++k) {
        if (FQ->buffer().SORTFIELD == 0)
            continue;
        ++n;
        AddColumnSortOrder(n);
        FQ->put();
        copySortFieldToColumn(FQ->buffer());
        FindAnySubFields(replace, "0");
        AddColumnSortOrder(n);
        FindAnySubFields(replace, "1");
    }
    SQ->sort(kSeq);
    if (EIPManager *eip = BC->EditInPlace())
        for (const EIPManager::EditEntry &e : eip->EQ()) {
            if (!e.editor)
                continue;
            for (VantryColumnQueue *q : {SQ.get(), FQ.get()})
                for (std::size_t k = 1; q->get(k); ++k)
                    if (q->buffer().COL == e.column) {
                        q->buffer().EC = e.editor;
                        q->put();
                    }
        }
}

void VantryRootClass::AddAllColumnSortOrders()
{
    if ((ListType != 2 && ListType != 3) || sortOrdersAdded_)
        return;
    sortOrdersAdded_ = true;
    LSQ = std::make_unique<VantrySortStringQueue>(vantrySortStringLayout());
    PopupClass *popup = ListType == 2 ? FC->Popup.get() : LC->Popup.get();
    if (popup && W) {
        popup->Init(*W);
        popupInitialised_ = true;
    }
    RPU = popup;
    SetSubClassFunc();
    AddItemsToPopup();
    LSQ->free();
    SQ->sort(kQnos);
    for (std::size_t k = 1; FQ->get(k); ++k) {
        if (FQ->buffer().SORTFIELD == 0)
            continue;
        FQ->buffer().SORTFIELD = std::uint8_t(LSQ->records() + 1);
        FQ->put();
        copySortFieldToColumn(FQ->buffer());
        for (std::string_view direction : {"0", "1"}) {
            LSQ->buffer().SEQ = std::int32_t(LSQ->records() + 1);
            setSortString(*LSQ, joined(columnOrderTerms(direction, false)));
            LSQ->add();
        }
    }
    SQ->sort(kSeq);
}

void VantryRootClass::ShowNewSort()
{
    if (!SQ || SQ->position() == 0)
        return;
    EraseVisual();
    if (RRestoreHeader)
        *RRestoreHeader = 1;
    VantryGQ &record = SQ->buffer();
    if (CurrentCol == sequenceNbr()) {
        record.ASCDESC = record.ASCDESC == 0 ? 1 : 0;
    } else {
        record.ASCDESC = AscDesc;
        AscDesc = 0;
        setSequenceNbr(std::uint8_t(CurrentCol));
    }
    HdrToken = record.ASCDESC == 0 ? AscToken : DescToken;
    SetNewOrderFields();
    QNos = std::uint8_t(SQ->buffer().QNOS);
    SQ->put();
    if (ListType == 1) {
        if (RViewOrder)
            *RViewOrder = 1;
    } else {
        if (RViewOrder)
            *RViewOrder = 0;
        std::uint8_t order = 0;
        SetupOrder(order);
        if (order != 0 && LSQ && BQ)
            for (std::size_t k = 1; LSQ->get(k); ++k)
                if (LSQ->buffer().SEQ == order) {
                    try {
                        BQ->sort(std::string(CLIP(sortString(*LSQ))));
                    } catch (const UnknownField &) {
                        beep();
                    }
                    break;
                }
    }
    if (W) {
        W->display();
        W->setPendingKey(0);
    }
}

void VantryRootClass::SetupOrder(std::uint8_t &order)
{
    order = 0;
    const std::size_t kept = SQ ? SQ->position() : 0;
    if (SQ && sequenceNbr() != 0 && sqWithSeq(sequenceNbr()) && SQ->buffer().SORTFIELD != 0)
        order = std::uint8_t(SQ->buffer().SORTFIELD + (SQ->buffer().ASCDESC == 1 ? 1 : 0));
    SetVisual();
    if (kept != 0 && SQ->position() != kept)
        SQ->get(kept);
}

void VantryClass::SetSortColumn(std::uint8_t n)
{
    if (!sqWithSeq(n))
        return;
    CurrentCol = n;
    ShowNewSort();
    QNos = std::uint8_t(SQ->buffer().QNOS);
    if (BC)
        BC->ResetSort(true);
}

} // namespace tevo
