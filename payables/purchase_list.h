// The purchase document list (BrowsePurchaseInvoices): the invoices and
// credit notes of payables (Trans rows of source "P", side "I") in three
// orders, one a tab, each with its entry locator.
//
// PurchaseInvoiceList is the list as the procedure sets it up, kept apart
// from the window procedure so that the benchmark measures the very same
// list. Invariants:
//   - every order is ranged on the leading key components TRN:SOURCE and
//     TRN:INVOICEORCASH: the side is the range's limit, the source the
//     value the buffer holds when the order is reset ("P", put there when
//     the list starts; insert priming keeps it);
//   - TransactionTotal and TransactionBalance are the row's stored total
//     and balance, negated unless the row is an invoice (type "I"); only the
//     list shows them negated, nothing is written;
//   - tab n of the sheet shows order n.
#pragma once

#include <cstdint>

#include "dictionary/window_procedure.h"
#include "framework/browse.h"
#include "framework/locator.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"

namespace tevo {
class Window;
}

namespace tevo::tevopays {

#pragma pack(push, 1)
// A row of the list: the columns in order, then the hidden fields.
struct PurchaseListRow {
    std::int32_t INVOICENUMBER;
    std::int32_t DATE;
    String<10> CUSTOMER;
    String<30> DESCRIPTION;
    String<15> CUSTOMERREFERENCE;
    String<1> TYPE;
    DecimalField<9, 6> TransactionTotal;
    DecimalField<9, 6> TransactionBalance;
    std::int32_t SALESORDERNO;
    String<1> RequiredSource;
    String<1> RequiredInvoiceOrCash;
    std::int32_t SYSID;
    String<1> SOURCE;
    String<1> INVOICEORCASH;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

RecordLayout purchaseListRowLayout();

class PurchaseInvoiceList : public BrowseClass {
public:
    PurchaseInvoiceList();

    // After BrowseClass::Init over Trans and the window's opening: the
    // names bound, "P" into TRN:SOURCE, the three orders with their ranges
    // and locators, and the row fields.
    void SetUp(Window &w);

    void SetQueueRecord() override;
    int ResetSort(bool force) override;

    // The values the view's range and expressions reach by name.
    String<1> RequiredSource{"P"};
    String<1> RequiredInvoiceOrCash{"I"};
    DecimalField<9, 6> TransactionTotal;
    DecimalField<9, 6> TransactionBalance;

    TypedQueue<PurchaseListRow> rows;
    EntryLocatorClass byDate, byNumber, byReference;

private:
    Window *w_ = nullptr;
    int sheet_ = 0;
};

// The list with `form` as its update form (UpdatePurchaseInvoice for the
// menu's; tests put their own), on the calling thread; the answer is left
// in GlobalResponse and returned.
int browsePurchaseInvoices(ProcedureCall form);

} // namespace tevo::tevopays
