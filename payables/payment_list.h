// The vendor payments list (BrowseVendorPayments): the payments and refunds
// of payables (Trans rows of source "P", side "C") in four orders, one a
// tab, with the bank account's description joined; the cheque-run tags,
// set and cleared one document at a time ("&Tag") or all at once when the
// list opens.
//
// PaymentList is the list as the procedure sets it up. Invariants:
//   - the first order is ranged on TRN:SOURCE and TRN:INVOICEORCASH (the
//     side the range's limit, the source the "P" the buffer holds when the
//     order is reset); the others filter on both beside their own limits,
//     so no invoice or receivables document is ever a row;
//   - every column is computed for every row: PaymentTotal and
//     PaymentBalance are the stored total and balance, negated for a
//     refund (type "R"); PaidText "Yes" or "No"; Dispute "Y" or blank; the
//     icon "~Tagged.ico" or "~UnTagged.ico" by TRN:TAGGED;
//   - tab n of the sheet shows order n, and "&Print Checks" is enabled
//     only while the fourth tab, the unpaid payments, is in front.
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

inline constexpr std::string_view kTaggedIcon = "~Tagged.ico";
inline constexpr std::string_view kUntaggedIcon = "~UnTagged.ico";

#pragma pack(push, 1)
// A row of the list: the columns in order (the first with its icon), then
// the hidden fields.
struct PaymentListRow {
    std::int32_t INVOICENUMBER;
    String<16> TagIcon;
    std::int32_t DATE;
    String<3> PaidText;
    String<10> CUSTOMER;
    String<30> DESCRIPTION;
    String<30> BankDescription;
    String<1> TYPE;
    DecimalField<9, 6> PaymentTotal;
    DecimalField<9, 6> PaymentBalance;
    String<1> Dispute;
    std::int32_t SYSID;
    std::uint8_t TAGGED;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

RecordLayout paymentListRowLayout();

class PaymentList : public BrowseClass {
public:
    PaymentList();

    // After BrowseClass::Init over Trans (joined to Bank) and the window's
    // opening: the names bound, "P" into TRN:SOURCE, the four orders with
    // their ranges, filters and locator, and the row fields.
    void SetUp(Window &w);

    void SetQueueRecord() override;
    int ResetSort(bool force) override;

    // The values the view's range and expressions reach by name.
    String<1> RequiredSource{"P"};
    String<1> RequiredInvoiceOrCash{"C"};
    String<3> PaidText;
    DecimalField<9, 6> PaymentTotal;
    DecimalField<9, 6> PaymentBalance;
    String<1> Dispute;

    TypedQueue<PaymentListRow> rows;
    StepLocatorClass byVendor[2];   // the paid and the unpaid tab's

private:
    Window *w_ = nullptr;
    int sheet_ = 0;
    int printChecks_ = 0;
};

// The list with `form` as its update form (UpdatePurchasePayment for the
// menu's; tests put their own), on the calling thread; the answer is left
// in GlobalResponse and returned.
int browseVendorPayments(ProcedureCall form);

} // namespace tevo::tevopays
