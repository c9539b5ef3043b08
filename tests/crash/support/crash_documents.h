// The payables documents a crash driver makes and the three kinds of work
// it does on them, each through the purchase form's save step (one frame;
// payments and refunds through the payment form's, which moves the bank):
// a new document stored (with its detail lines, ids drawn through SysId)
// and posted; a stored document changed, the old copy reversed and the new
// one posted; a stored document deleted with its lines and its posting
// reversed. What a save commits is logged after its commit (a deletion
// also before it begins).
//
// A payment may also be paid by cheque: stored, tagged and posted as a
// printed cheque, which allocates it.
//
// Documents: invoices, credit notes, payments and refunds of the books'
// vendors, invoices sometimes detailed over several expense accounts and
// jobs, with or without shipping and tax, mostly of period 4 of 2026, now
// and then of another period or of 2025; every document's total is its
// amount (or its detail lines' sum) plus shipping and tax, so its lines
// balance. A vendor whose count of invoices nears its field's limit gets
// payments only.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "dictionary/records_documents.h"
#include "tests/crash/support/crash_driver.h"

namespace tevo::testing {

struct NewDocument {
    TransRecord doc;
    std::vector<TransDtlRecord> details;
};

class DocumentMaker {
public:
    explicit DocumentMaker(std::mt19937_64 &random) : random_(random) {}

    NewDocument make();
    // Another amount (unless detailed), description, and now and then
    // vendor or job; a new last-change stamp.
    TransRecord changed(const TransRecord &before);

private:
    long pick(long low, long high);   // uniform, both included
    Decimal money(long lowCents, long highCents);
    std::string vendor();
    // The vendor, or a vendor that can take one more invoice.
    bool canTakeInvoice(const std::string &code);

    std::mt19937_64 &random_;
    std::int32_t stamp_ = 0;
};

// A new document stored and posted; logs "stored <id>".
bool storeAndPost(CrashDriver &driver, NewDocument d);
// A new payment stored and posted, then tagged, then posted as a printed
// cheque (which settles it against its vendor's open documents), each in a
// frame of its own; logs "stored <id>" after the first.
bool payByCheque(CrashDriver &driver, NewDocument d, std::int32_t chequeNumber);
// The highest document id stored; 0 when none.
std::int32_t highestDocument();
// Document `id` changed by `maker` and posted again; false when it is not
// stored or is part of an allocation or a cheque run (what the forms do not
// change or delete). Logs "changed <id>".
bool changeAndPost(CrashDriver &driver, DocumentMaker &maker, std::int32_t id);
// Document `id` deleted and its posting reversed; false when it is not
// stored or is part of an allocation or a cheque run. Logs "deleting <id>" before, "deleted <id>" after.
bool deleteAndReverse(CrashDriver &driver, std::int32_t id);

} // namespace tevo::testing
