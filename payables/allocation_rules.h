// The rules of allocating a vendor payment to the vendor's open payables
// documents, as plain functions on records: the discount a payment earns on
// an invoice, what one document takes of what remains, how a document and
// the payment move, the SALLOC row that records it and the undo of such a
// row. The automatic run, the manual writing step, the cheque posting and
// the delete of a payment all use these; nothing here touches a file.
//
// Amounts of a document are taken in the payment's direction: an invoice or
// refund is owed (its open balance counts +), a credit note or payment is
// owed back (it counts -). SAL:AMOUNT carries that signed amount.
//
// Invariants:
//   - every move keeps TRN:BALANCE + TRN:AMOUNTPAID = TRN:TOTAL on the
//     document it touches, credit notes and payments used up included;
//   - TRN:PAID is 1 exactly when TRN:BALANCE is 0 after a move;
//   - a discount is earned only on an invoice whose own TRN:PAYMENTDISCOUNT
//     is 0, never exceeds its open balance, and only by the allocation that
//     settles it (amount + discount = its open balance): an allocation cut
//     short by what remains earns none; the discount granted is added to
//     the invoice's TRN:PAYMENTDISCOUNT, so it is never granted twice;
//   - undoing a row puts back exactly what applying it moved (the payment
//     date aside, which only ever moves forward);
//   - a move whose result would not fit a field changes nothing.
#pragma once

#include <cstdint>

#include "dictionary/records_documents.h"
#include "dictionary/records_settings.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace tevo {

// +1 for an invoice or refund, -1 for a credit note or payment, 0 for
// anything else (which no allocation touches).
int allocationSign(const TransRecord &doc);

// The document's open balance in the payment's direction: BALANCE times
// allocationSign.
Decimal openBalance(const TransRecord &doc);

// Whether the document is an invoice or credit note: the documents a
// vendor's TRN:NOOFINVOICES counts while they are open.
bool countedOpen(const TransRecord &doc);

// The last day an invoice earns its discount under its terms (the TERMS
// record of its TRN:PAYMENTTERMS, cleared when there is none): "I" its date
// plus the discount days, "M" the last day of its month plus them; 0 (no
// discount) for any other rule or no date.
Date discountDate(const TransRecord &invoice, const TERMSRecord &terms);

// The discount a payment dated paymentDate earns on the document: for an
// invoice whose TRN:PAYMENTDISCOUNT is 0, paid on or before its discount
// date, TRN:AMOUNT x TER:DISCOUNTPERCENTAGE / 100 to 6 places, never above
// its open balance (nor below 0); 0 otherwise.
Decimal earnedDiscount(const TransRecord &doc, const TERMSRecord &terms, Date paymentDate);

// What one allocation gives a document: SAL:AMOUNT and SAL:DISCOUNTALLOWED.
struct AllocationShare {
    Decimal amount;
    Decimal discount;
    friend bool operator==(const AllocationShare &, const AllocationShare &) = default;
};

// The automatic run's share for one document: its open balance less the
// discount it earns (`earned`, from earnedDiscount), or, when that is more
// than `remaining`, `remaining` alone without a discount.
AllocationShare automaticShare(const TransRecord &doc, const Decimal &earned, const Decimal &remaining);

// Applies a share to the document, allocated by a payment dated
// paymentDate: BALANCE falls and AMOUNTPAID rises by sign x (amount +
// discount), an invoice's PAYMENTDISCOUNT rises by the discount, PAID
// follows the balance, PAYMENTDATE moves forward to paymentDate. False (and
// nothing changed) when a result does not fit its field.
bool applyShare(TransRecord &doc, const AllocationShare &share, Date paymentDate);

// Applies the totals of a run to the payment: BALANCE falls and AMOUNTPAID
// rises by `allocated`, PAYMENTDISCOUNT rises by `discount`, PAID follows
// the balance. False (and nothing changed) when a result does not fit.
bool applyToPayment(TransRecord &payment, const Decimal &allocated, const Decimal &discount);

// The SALLOC row of one allocation (SAL:CUSTOMERREFERENCE blank).
SALLOCRecord allocationRow(const TransRecord &payment, const TransRecord &doc, const AllocationShare &share);

// Takes back one SALLOC row from the document it names (as document):
// balance, amount paid, paid flag and an invoice's settlement discount are
// put back. False (and nothing changed) when a result does not fit.
bool undoShare(TransRecord &doc, const SALLOCRecord &row);

} // namespace tevo
