// The allocation rules, on records alone.
#include "payables/allocation_rules.h"

#include "payables/posting_rules.h"
#include "utilities/dates.h"

namespace tevo {

namespace {

// Works out what a payment gives one document and moves the figures on records in memory, leaving
// reads and writes to the caller. In an automatic allocation earnedDiscount feeds automaticShare,
// whose share goes to applyShare and then allocationRow; applyToPayment takes the totals at the
// end, and undoShare reverses a row. Each move builds a copy and assigns it back only once its
// figures fit, so a refused move leaves the caller's record as it was.
const Decimal kHundred(100);

// BALANCE and AMOUNTPAID moved by sign x settled, both or neither.
bool settle(TransRecord &doc, const Decimal &settled)
{
    // A credit note with BALANCE 40 is open at -40; settling -40 gives moved = 40, so its BALANCE
    // falls to 0 as an invoice's would.
    const Decimal moved = settled * Decimal(allocationSign(doc));
    TransRecord next = doc;
    if (!next.BALANCE.trySet(Decimal(doc.BALANCE) - moved) || !next.AMOUNTPAID.trySet(Decimal(doc.AMOUNTPAID) + moved))
        return false;
    doc = next;
    return true;
}

} // namespace

int allocationSign(const TransRecord &doc)
{
    switch (documentKind(doc)) {
    case DocumentKind::Invoice:
    case DocumentKind::Refund: return 1;
    case DocumentKind::CreditNote:
    case DocumentKind::Payment: return -1;
    case DocumentKind::Other: break;
    }
    // With 0 settle moves nothing yet still returns true, so callers test the sign first.
    return 0;
}

Decimal openBalance(const TransRecord &doc) { return Decimal(doc.BALANCE) * Decimal(allocationSign(doc)); }

bool countedOpen(const TransRecord &doc)
{
    const DocumentKind k = documentKind(doc);
    return k == DocumentKind::Invoice || k == DocumentKind::CreditNote;
}

Date discountDate(const TransRecord &invoice, const TERMSRecord &terms)
{
    if (invoice.DATE == 0)
        return 0;
    const char rule = terms.CALCULATEDFROM.view()[0];
    if (rule == kFromInvoiceDate)
        return invoice.DATE + terms.DISCOUNTDAYS;
    if (rule == kFromMonthEnd) {
        // Tested before the days are added, or a failed month end would turn into a small false
        // date. For 10 March and 15 days, "M" gives 15 April, "I" 25 March.
        const Date monthEnd = MonthEndDate(invoice.DATE, 0);
        return monthEnd == 0 ? 0 : monthEnd + terms.DISCOUNTDAYS;
    }
    return 0;
}

Decimal earnedDiscount(const TransRecord &doc, const TERMSRecord &terms, Date paymentDate)
{
    if (documentKind(doc) != DocumentKind::Invoice || !Decimal(doc.PAYMENTDISCOUNT).isZero())
        return {};
    const Date last = discountDate(doc, terms);
    // The test for 0 is needed on its own: a payment date of 0 is not later than 0.
    if (last == 0 || paymentDate > last)
        return {};
    const Decimal discount = Decimal::divide(Decimal(doc.AMOUNT) * Decimal(terms.DISCOUNTPERCENTAGE), kHundred, 6);
    const Decimal open = openBalance(doc);
    if (discount.sign() <= 0 || open.sign() <= 0)
        return {};
    return discount > open ? open : discount;
}

AllocationShare automaticShare(const TransRecord &doc, const Decimal &earned, const Decimal &remaining)
{
    // Open 100 with 2 earned is due 98: remaining 98 settles it, remaining 50 gives 50 and no
    // discount. A credit note's negative due fits any positive remainder and raises it.
    const Decimal due = openBalance(doc) - earned;
    if (due > remaining)
        return {remaining, Decimal()};
    return {due, earned};
}

bool applyShare(TransRecord &doc, const AllocationShare &share, Date paymentDate)
{
    TransRecord next = doc;
    if (!settle(next, share.amount + share.discount))
        return false;
    if (documentKind(doc) == DocumentKind::Invoice && !share.discount.isZero()
        && !next.PAYMENTDISCOUNT.trySet(Decimal(doc.PAYMENTDISCOUNT) + share.discount))
        return false;
    next.PAID = Decimal(next.BALANCE).isZero() ? 1 : 0;
    if (paymentDate > next.PAYMENTDATE)
        next.PAYMENTDATE = paymentDate;
    doc = next;
    return true;
}

bool applyToPayment(TransRecord &payment, const Decimal &allocated, const Decimal &discount)
{
    TransRecord next = payment;
    // No allocationSign here, since `allocated` is already signed: 120 to an invoice and -20 from
    // a credit note take 100 off the payment.
    if (!next.BALANCE.trySet(Decimal(payment.BALANCE) - allocated)
        || !next.AMOUNTPAID.trySet(Decimal(payment.AMOUNTPAID) + allocated)
        || !next.PAYMENTDISCOUNT.trySet(Decimal(payment.PAYMENTDISCOUNT) + discount))
        return false;
    next.PAID = Decimal(next.BALANCE).isZero() ? 1 : 0;
    payment = next;
    return true;
}

SALLOCRecord allocationRow(const TransRecord &payment, const TransRecord &doc, const AllocationShare &share)
{
    SALLOCRecord row;
    row.PAYMENTSYSID = payment.SYSID;
    row.PAYMENTNUMBER = payment.INVOICENUMBER;
    row.PAYMENTDATE = payment.DATE;
    row.INVOICESYSID = doc.SYSID;
    row.INVOICENUMBER = doc.INVOICENUMBER;
    row.INVOICEDATE = doc.DATE;
    row.AMOUNT = share.amount;
    row.DISCOUNTALLOWED = share.discount;
    row.TYPE = doc.TYPE.view();
    return row;
}

bool undoShare(TransRecord &doc, const SALLOCRecord &row)
{
    const Decimal discount = row.DISCOUNTALLOWED;
    TransRecord next = doc;
    // A row of 98 plus 2 discount settles -100, raising an invoice's BALANCE from 0 to 100.
    if (!settle(next, -(Decimal(row.AMOUNT) + discount)))
        return false;
    if (documentKind(doc) == DocumentKind::Invoice && !discount.isZero()
        && !next.PAYMENTDISCOUNT.trySet(Decimal(doc.PAYMENTDISCOUNT) - discount))
        return false;
    next.PAID = Decimal(next.BALANCE).isZero() ? 1 : 0;
    doc = next;
    return true;
}

} // namespace tevo
