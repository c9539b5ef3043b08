// Documents with cheque-run tags for the tests of the tags and the payments
// list: the payables windows' fixture with a bank account, documents stored
// with their paid, tagged and disputed flags, the tag rows stored beside
// them (writes refused through support/refuse_from.h).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "runtime/values/packed.h"
#include "tests/payables/support/refuse_from.h"
#include "tests/payables/support/payables_windows.h"

namespace tevo::testing {

struct PaymentTags : PayablesWindows {
    struct Doc {
        std::int32_t sysId;
        std::int32_t number;
        const char *kind;   // source, side and type: "PCP" a payables payment
        const char *vendor;
        const char *total;
        const char *balance;
        bool paid = false;
        bool tagged = false;
        bool disputed = false;
    };

    void SetUp() override
    {
        PayablesWindows::SetUp();
        BankRecord bank;
        bank.CODE = 1;
        bank.DESCRIPTION = "Main Account";
        store(FileId::Bank, bank);
    }

    static TransRecord record(const Doc &d)
    {
        TransRecord t;
        t.SYSID = d.sysId;
        t.INVOICENUMBER = d.number;
        t.DATE = DATE(3, 1, 2026) + d.sysId;
        t.SOURCE = std::string(1, d.kind[0]);
        t.INVOICEORCASH = std::string(1, d.kind[1]);
        t.TYPE = std::string(1, d.kind[2]);
        t.CUSTOMER = d.vendor;
        t.DESCRIPTION = "Document " + std::to_string(d.number);
        t.TOTAL = *Decimal::parse(d.total);
        t.BALANCE = *Decimal::parse(d.balance);
        t.PAID = d.paid ? 1 : 0;
        t.TAGGED = d.tagged ? 1 : 0;
        t.DISPUTED = d.disputed ? 1 : 0;
        t.BANKACCOUNT = 1;
        return t;
    }
    // The document, and its tag row when it is tagged.
    void storeDocs(const std::vector<Doc> &docs)
    {
        for (const Doc &d : docs) {
            store(FileId::Trans, record(d));
            if (d.tagged)
                storeTag(d.sysId);
        }
    }
    void storeTag(std::int32_t sysId, std::int32_t tagId = 0)
    {
        Tag2PrntRecord t;
        t.TAGID = tagId;
        t.SYSID = sysId;
        store(FileId::Tag2Prnt, t);
    }

    TransRecord storedDoc(std::int32_t sysId)
    {
        for (const TransRecord &t : stored<TransRecord>(FileId::Trans))
            if (t.SYSID == sysId)
                return t;
        ADD_FAILURE() << "no document " << sysId;
        return {};
    }
    std::set<std::int32_t> taggedDocs()
    {
        std::set<std::int32_t> out;
        for (const TransRecord &t : stored<TransRecord>(FileId::Trans))
            if (t.TAGGED != 0)
                out.insert(byValue(t.SYSID));
        return out;
    }
    std::set<std::int32_t> tagRows()
    {
        std::set<std::int32_t> out;
        for (const Tag2PrntRecord &t : stored<Tag2PrntRecord>(FileId::Tag2Prnt))
            out.insert(byValue(t.SYSID));
        return out;
    }
    std::vector<std::int32_t> tagIds()
    {
        std::vector<std::int32_t> out;
        for (const Tag2PrntRecord &t : stored<Tag2PrntRecord>(FileId::Tag2Prnt))
            out.push_back(byValue(t.TAGID));
        return out;
    }
};

} // namespace tevo::testing
