// Making documents and storing, changing and deleting them with their
// postings, each through the purchase form's one save step.
#include "tests/crash/support/crash_documents.h"

#include <cstdint>

#include "dictionary/dictionary.h"
#include "dictionary/sysid.h"
#include "framework/requests.h"
#include "payables/check_posting.h"
#include "payables/document_save.h"
#include "payables/payment_save.h"
#include "runtime/values/strfuncs.h"
#include "storage/transaction.h"

namespace tevo::testing {

namespace {

// A vendor's count of invoices holds three digits: past this, payments only.
constexpr long kInvoiceCountCeiling = 990;

std::string idText(std::int32_t id) { return std::to_string(id); }

} // namespace

// --- making

long DocumentMaker::pick(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }

Decimal DocumentMaker::money(long lowCents, long highCents) { return Decimal::fromScaled(pick(lowCents, highCents), 2); }

std::string DocumentMaker::vendor()
{
    static const std::vector<std::string> codes = booksVendors(kCrashVendors);
    return codes[std::size_t(pick(0, long(codes.size()) - 1))];
}

bool DocumentMaker::canTakeInvoice(const std::string &code)
{
    OpenedFile customers(Access::CUSTOMER);
    CUS->CODE = code;
    return customers.ok() && customers->TryFetch(CUSTOMERRecord::CodeKey.index) == Level::Benign
           && CUS->NOOFINVOICES.value() < Decimal(kInvoiceCountCeiling);
}

NewDocument DocumentMaker::make()
{
    NewDocument d;
    TransRecord &t = d.doc;
    t.SOURCE = "P";
    t.CUSTOMER = vendor();
    t.DATE = kBooksToday - std::int32_t(pick(0, 40));
    t.PERIOD = std::uint8_t(pick(0, 9) < 6 ? 4 : pick(1, 13));
    t.YEAR = pick(0, 9) == 0 ? 2025 : 2026;
    t.LASTCHANGED.CHANGEDBY = "CRASH";
    t.LASTCHANGED.DATECHANGED = kBooksToday;
    t.LASTCHANGED.TIMECHANGED = ++stamp_;
    const long kind = pick(0, 99);
    if (kind < 65 && canTakeInvoice(t.CUSTOMER.str())) {
        t.INVOICEORCASH = "I";
        t.TYPE = kind < 50 ? "I" : "C";
        t.DESCRIPTION = kind < 50 ? "Supplies" : "Supplies returned";
        const BooksAccount &a = kBooksExpenseAccounts[std::size_t(pick(0, 2))];
        t.GLACCOUNT = a.number;
        t.DEPARTMENT = a.dept;
        const long job = pick(0, 2);
        t.JOBNUMBER = job < 2 ? kBooksJobs[job] : "";
        t.JOBANALYSIS = job < 2 ? "MAT" : "";
        if (pick(0, 9) < 3) {
            t.DETAILEDPOSTING = 1;
            Decimal sum;
            for (long n = pick(1, 3); n > 0; --n) {
                TransDtlRecord l;
                const BooksAccount &la = kBooksExpenseAccounts[std::size_t(pick(0, 2))];
                l.ACCOUNTNUMBER = la.number;
                l.DEPARTMENT = la.dept;
                l.DESCRIPTION = "Detail " + std::to_string(n);
                l.DRCR = "C";
                l.AMOUNT = money(1, 200000);
                const long lineJob = pick(0, 2);
                l.JOBNUMBER = lineJob < 2 ? kBooksJobs[lineJob] : "";
                sum += l.AMOUNT.value();
                d.details.push_back(l);
            }
            t.AMOUNT = sum;
        } else {
            t.AMOUNT = money(1, 500000);
        }
        t.TAX = pick(0, 9) < 3 ? Decimal() : money(0, 50000);
        t.SHIPPING = pick(0, 9) < 6 ? Decimal() : money(100, 5000);
        t.TOTAL = t.AMOUNT.value() + t.TAX.value() + t.SHIPPING.value();
        t.BALANCE = t.TOTAL.value();
    } else {
        t.INVOICEORCASH = "C";
        t.TYPE = kind < 90 ? "P" : "R";
        t.DESCRIPTION = kind < 90 ? "Payment" : "Refund";
        t.TOTAL = money(100, 300000);
        t.BALANCE = t.TOTAL.value();
        t.PAYMENTDISCOUNT = pick(0, 9) < 7 ? Decimal() : money(1, 2000);
        t.BANKACCOUNT = kBooksBank;
        t.BANKTYPE = t.TYPE.view();
    }
    return d;
}

TransRecord DocumentMaker::changed(const TransRecord &before)
{
    TransRecord t = before;
    t.DESCRIPTION = std::string(CLIP(before.DESCRIPTION.view()).substr(0, 20)) + " changed";
    t.LASTCHANGED.TIMECHANGED = ++stamp_;
    if (pick(0, 3) == 0) {
        const std::string other = vendor();
        if (t.INVOICEORCASH != "I" || canTakeInvoice(other))
            t.CUSTOMER = other;
    }
    if (t.INVOICEORCASH == "I") {
        if (pick(0, 3) == 0) {
            const long job = pick(0, 2);
            t.JOBNUMBER = job < 2 ? kBooksJobs[job] : "";
        }
        if (t.DETAILEDPOSTING == 0)
            t.AMOUNT = money(1, 500000);
        t.TAX = pick(0, 9) < 3 ? Decimal() : money(0, 50000);
        t.TOTAL = t.AMOUNT.value() + t.TAX.value() + t.SHIPPING.value();
        t.BALANCE = t.TOTAL.value();
    } else {
        t.TOTAL = money(100, 300000);
        t.BALANCE = t.TOTAL.value();
    }
    return t;
}

// --- the work, a save each

namespace {

// Whether a SALLOC row names the document, as paying payment or as
// document paid (a read that fails counts as named).
bool namedByAllocation(std::int32_t id)
{
    OpenedFile rows(Access::SALLOC);
    if (!rows.ok())
        return true;
    for (const KeyId key : {SALLOCRecord::PaymentKey, SALLOCRecord::InvoiceKey}) {
        rows->ClearBuffer();
        SAL->PAYMENTSYSID = id;
        SAL->INVOICESYSID = id;
        if (rows->SetAt(key.index, 1) != Level::Benign)
            return true;
        const int r = rows->TryNext();
        if (r == Level::Fatal
            || (r == Level::Benign && (key.index == SALLOCRecord::PaymentKey.index ? SAL->PAYMENTSYSID : SAL->INVOICESYSID) == id))
            return true;
    }
    return false;
}

// What the forms leave alone: a document allocated, paid or tagged.
bool inAllocation(const TransRecord &t)
{
    return !t.AMOUNTPAID.value().isZero() || t.PAID != 0 || t.TAGGED != 0 || namedByAllocation(t.SYSID);
}

// The stored document `id` into `out`; false when it is not there.
bool readDocument(std::int32_t id, TransRecord &out)
{
    OpenedFile trans(Access::Trans);
    if (!trans.ok())
        return false;
    trans->ClearBuffer();
    TRN->SYSID = id;
    if (trans->TryFetch(TransRecord::SysIdKey.index) != Level::Benign)
        return false;
    out = *TRN;
    return true;
}

// Saves TRN as the purchase or payment form does. A step the posting skipped is a
// fault, yet what it did is committed, as the form commits it; a save not
// done at all is a fault of which nothing was written. A stale copy (the
// row changed since it was read) is refused and is no fault.
SaveResult saveAsTheForm(CrashDriver &driver, std::uint8_t request, const TransRecord *entry,
                         DocumentLines *lines, const std::string &what)
{
    // Payments and refunds are saved as their own form saves them, which
    // draws a payment on its bank account; nothing is allocated here.
    const TransRecord &doc = request == Request::Delete ? *entry : *TRN;
    const SaveResult r =
        doc.INVOICEORCASH == std::string_view("C")
            ? savePayment({request, entry, AllocationMethod::None})
            : saveDocument({request, entry, lines, [request] { return writeTransRow(request); }, {}});
    if (r == SaveResult::SavedNotFullyPosted)
        driver.fault(what + " skipped a step");
    else if (r == SaveResult::NotSaved || r == SaveResult::Refused)
        driver.fault(what + " was not done");
    return r;
}

} // namespace

bool storeAndPost(CrashDriver &driver, NewDocument d)
{
    TransRecord &t = d.doc;
    t.SYSID = SysId("TRANS");
    t.INVOICENUMBER = 7000 + t.SYSID;
    DocumentLines lines;
    for (const TransDtlRecord &l : d.details) {
        StagedLine staged{l, ""};
        staged.line.SYSID = SysId("TRANSDTL");
        if (staged.line.SYSID == 0)
            t.SYSID = 0;
        lines.add(staged);
    }
    if (t.SYSID == 0) {
        driver.fault("no id could be drawn");
        return false;
    }
    *TRN = t;
    if (!isStored(saveAsTheForm(driver, Request::Insert, nullptr, &lines, "storing document " + idText(t.SYSID))))
        return false;
    driver.log("stored " + idText(t.SYSID));
    return true;
}

std::int32_t highestDocument()
{
    OpenedFile trans(Access::Trans);
    if (!trans.ok())
        return 0;
    trans->ClearBuffer();
    TRN->SYSID = INT32_MAX;
    if (trans->SetAt(TransRecord::SysIdKey.index) != Level::Benign || trans->TryPrevious() != Level::Benign)
        return 0;
    return TRN->SYSID;
}

bool changeAndPost(CrashDriver &driver, DocumentMaker &maker, std::int32_t id)
{
    TransRecord before;
    if (!readDocument(id, before) || inAllocation(before))
        return false;
    *TRN = maker.changed(before);
    if (isStored(saveAsTheForm(driver, Request::Change, &before, nullptr, "changing document " + idText(id))))
        driver.log("changed " + idText(id));
    return true;
}

bool deleteAndReverse(CrashDriver &driver, std::int32_t id)
{
    TransRecord before;
    if (!readDocument(id, before) || inAllocation(before))
        return false;   // deleted before, or the forms would refuse it
    driver.log("deleting " + idText(id));
    if (isStored(saveAsTheForm(driver, Request::Delete, &before, nullptr, "deleting document " + idText(id))))
        driver.log("deleted " + idText(id));
    return true;
}

bool payByCheque(CrashDriver &driver, NewDocument d, std::int32_t chequeNumber)
{
    if (!storeAndPost(driver, std::move(d)))
        return false;
    TransRecord p = *TRN;
    // Tagged as the payments list tags it: the tag row and the flag in one
    // frame.
    {
        OpenedFile trans(Access::Trans), tags(Access::Tag2Prnt);
        const DataSet &ds = dataSetInUse();
        if (!trans.ok() || !tags.ok() || !logout(ds, 2).ok()) {
            driver.fault("payment " + idText(p.SYSID) + " could not be tagged");
            return false;
        }
        tags->ClearBuffer();
        T2P->SYSID = p.SYSID;
        trans->ClearBuffer();
        TRN->SYSID = p.SYSID;
        trans->Hold(5);
        const bool tagged = tags->Insert() == Level::Benign
                            && trans->Fetch(TransRecord::SysIdKey.index) == Level::Benign
                            && (TRN->TAGGED = 1, trans->Update() == Level::Benign);
        if (!tagged || !commit(ds).ok()) {
            rollback(ds);
            trans->ReleaseHold();
            driver.fault("payment " + idText(p.SYSID) + " could not be tagged");
            return false;
        }
        p = *TRN;
    }
    const tevopays::PrintedCheck cheque{T2P->TAGID, p.SYSID, chequeNumber, p.BALANCE.value()};
    if (!tevopays::postCheques(std::span<const tevopays::PrintedCheck>(&cheque, 1))) {
        driver.fault("the cheque of payment " + idText(p.SYSID) + " was not posted");
        return false;
    }
    return true;
}

} // namespace tevo::testing
