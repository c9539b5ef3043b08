// The posting books with the dictionary's managers loaded, for the tests of
// allocation runs and of the cheque posting: documents of vendor ACME made
// and posted as their forms would, payments completed as the payment form
// completes them (stored, drawn on the bank, allocated, read again and
// posted in one frame),
// payments tagged for the cheque run, and the allocation rows read back.
// The invariants are checked after every completion.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "payables/allocation_run.h"
#include "payables/posting.h"
#include "payables/posting_record.h"
#include "runtime/values/datetime.h"
#include "tests/payables/support/document_fixture.h"

namespace tevo::testing {

struct AllocationBooks : DocumentBooks {
    // 10 March 2026, the day the documents of these tests are dated around.
    const Date day = DATE(3, 10, 2026);

    // An invoice (or credit note, "C") of ACME of `total`, no tax, dated
    // `date`, under payment terms `terms`, stored and posted.
    TransRecord document(const char *type, const char *total, Date date, std::int32_t terms = 0)
    {
        TransRecord t = invoice(type);
        t.AMOUNT = dec(total);
        t.TAX = Decimal();
        t.TOTAL = dec(total);
        t.DATE = date;
        t.PAYMENTTERMS = terms;
        EXPECT_TRUE(post(t));
        return t;
    }

    // A payment of ACME of `amount`, dated `date`, with its id and number,
    // not yet stored.
    TransRecord newPayment(const char *amount, Date date)
    {
        TransRecord p = payment();
        p.TOTAL = dec(amount);
        p.AMOUNT = dec(amount);
        p.BALANCE = dec(amount);
        p.PAYMENTDISCOUNT = Decimal();
        p.DATE = date;
        p.SYSID = ++nextTransId;
        p.INVOICENUMBER = 8000 + p.SYSID;
        return p;
    }

    using Allocate = std::function<AllocationOutcome(const TransRecord &payment)>;

    // As the payment form completes: stores the payment, runs `allocate`
    // on it (none: method "N"), reads it again and posts it, in one frame
    // kept only when all of it was done; `p` becomes what was stored.
    AllocationOutcome complete(TransRecord &p, const Allocate &allocate = {})
    {
        AllocationOutcome out;
        out.payment = p;
        inOneFrame([&] {
            add(FileId::Trans, p);
            moveBanks(nullptr, &p);
            if (allocate)
                out = allocate(p);
            if (!out.written)
                return false;
            *PostingRecord = out.payment;
            return InsertPurchaseInvoice() != PostingOutcome::NotPosted;
        });
        if (out.written)
            p = stored(p.SYSID);
        if (checkAfterEach)
            checkInvariants();
        return out;
    }

    AllocationOutcome automatic(TransRecord &p)
    {
        return complete(p, [](const TransRecord &pay) { return allocateAutomatically(pay); });
    }

    // A payment of `amount` completed without an allocation and tagged, as
    // the payments list tags it.
    TransRecord taggedPayment(const char *amount, Date date)
    {
        TransRecord p = newPayment(amount, date);
        complete(p);
        tag(p);
        return p;
    }

    // Flags the stored payment and adds its tag row (numbered by the file).
    void tag(TransRecord &p)
    {
        p.TAGGED = 1;
        restore(p);
        Tag2PrntRecord t;
        t.SYSID = p.SYSID;
        add(FileId::Tag2Prnt, t);
    }

    // The tag id of the document's row; 0 when it has none.
    std::int32_t tagOf(const TransRecord &doc)
    {
        for (const Tag2PrntRecord &t : all<Tag2PrntRecord>(FileId::Tag2Prnt))
            if (t.SYSID == doc.SYSID)
                return t.TAGID;
        return 0;
    }

    // Takes the document's tag row and flag away, as an untag would.
    void untag(TransRecord &doc)
    {
        const std::int32_t id = tagOf(doc);
        doc.TAGGED = 0;
        restore(doc);
        RecordFile tags(*ds, dictionaryFile(FileId::Tag2Prnt).decl);
        ASSERT_TRUE(tags.open().ok());
        reinterpret_cast<Tag2PrntRecord *>(tags.record())->TAGID = id;
        ASSERT_TRUE(tags.get(Tag2PrntRecord::ByTagId.index).ok());
        ASSERT_TRUE(tags.remove().ok());
        tags.close();
    }

    void addTerms(std::uint8_t code, const char *rule, int days, const char *percent)
    {
        TERMSRecord t;
        t.CODE = code;
        t.CALCULATEDFROM = rule;
        t.DISCOUNTDAYS = static_cast<std::uint8_t>(days);
        t.DISCOUNTPERCENTAGE = dec(percent);
        add(FileId::TERMS, t);
    }

    std::vector<SALLOCRecord> rowsOf(std::int32_t paymentId)
    {
        std::vector<SALLOCRecord> out;
        for (const SALLOCRecord &r : all<SALLOCRecord>(FileId::SALLOC, SALLOCRecord::PaymentKey.index))
            if (r.PAYMENTSYSID == paymentId)
                out.push_back(r);
        return out;
    }

    // How far ACME's count of open invoices has moved since the start.
    long long countMoved()
    {
        return (vendor("ACME").NOOFINVOICES.value() - opening.vendors.at("ACME").NOOFINVOICES.value()).toInt64();
    }

    // Trans, SALLOC and Tag2Prnt as bytes, to compare before and after.
    std::vector<std::string> allocationFiles()
    {
        return {bytesOf(all<TransRecord>(FileId::Trans)), bytesOf(all<SALLOCRecord>(FileId::SALLOC)),
                bytesOf(all<Tag2PrntRecord>(FileId::Tag2Prnt)), bytesOf(all<CUSTOMERRecord>(FileId::CUSTOMER))};
    }

    template <class R>
    static std::string bytesOf(const std::vector<R> &rows)
    {
        return std::string(reinterpret_cast<const char *>(rows.data()), rows.size() * sizeof(R));
    }
};

} // namespace tevo::testing
