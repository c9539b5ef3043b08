// The payables books the posting benchmarks start from, written straight
// into a data set inside the caller's open frame: settings with the ledger
// and job costing on and posted at once (period 4 of 2026; control 2100,
// tax 2200, shipping 5100), a hundred vendors V0..V99 (the count of open
// invoices holds three digits, so the documents are spread over them), the
// six accounts the documents name, job J1 and the counters record with the
// ledger-line counter at `firstLedgerId`.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "payables/posting_files.h"
#include "payables/tevopays.h"
#include "storage/record_file.h"

namespace tevo::bench {

inline constexpr int kBooksVendors = 100;

// A fresh data set in a temporary folder of its own ("tevo-bench-<name>-"),
// in use on this thread with the dictionary and payables started over it;
// all of it goes with the object.
struct LoadedBooks {
    std::string folder;
    std::unique_ptr<DataSet> ds;

    explicit LoadedBooks(const std::string &name)
    {
        std::string tmpl = "/tmp/tevo-bench-" + name + "-XXXXXX";
        folder = mkdtemp(tmpl.data());
        ds = std::make_unique<DataSet>(folder);
        useDataSet(ds.get());
        tevobase::LibraryStartup();
        tevopays::LibraryStartup();
    }
    ~LoadedBooks()
    {
        postingFiles().release();
        tevopays::LibraryShutdown();
        tevobase::LibraryShutdown();
        DictionaryKill();
        useDataSet(nullptr);
        closeThreadConnections();
        std::filesystem::remove_all(folder);
    }
    LoadedBooks(const LoadedBooks &) = delete;
    LoadedBooks &operator=(const LoadedBooks &) = delete;
};

template <class R>
void addRecord(const DataSet &ds, FileId id, const R &r)
{
    RecordFile f(ds, dictionaryFile(id).decl);
    f.open();
    std::memcpy(f.record(), static_cast<const void *>(&r), sizeof r);
    f.add();
}

// Invoice `i` of the books: 90 of goods, 10 of shipping and 15 of tax on
// account 5000 for job J1, from vendor V(i mod 100), in 2026; its lines
// (and whether it has any) are the caller's.
inline TransRecord benchInvoice(std::int32_t i)
{
    TransRecord t;
    t.SYSID = i;
    t.INVOICENUMBER = i;
    t.DATE = 82000 + i % 30;
    t.CUSTOMER = "V" + std::to_string(i % kBooksVendors);
    t.DESCRIPTION = "Supplies " + std::to_string(i);
    t.SOURCE = "P";
    t.INVOICEORCASH = "I";
    t.TYPE = "I";
    t.GLACCOUNT = 5000;
    t.JOBNUMBER = "J1";
    t.DETAILEDPOSTING = 1;
    t.AMOUNT = *Decimal::parse("90");
    t.SHIPPING = *Decimal::parse("10");
    t.TAX = *Decimal::parse("15");
    t.TOTAL = *Decimal::parse("115");
    t.YEAR = 2026;
    return t;
}

inline void seedBenchBooks(const DataSet &ds, std::int32_t firstLedgerId = 0)
{
    *SDT = SYSDATARecord{};
    SDT->GENERALLEDGER = 1;
    SDT->GLLEDGERIMMEDIATE = 1;
    SDT->JOBCOSTING = 1;
    SDT->CURRENTAPPERIOD = 4;
    SDT->CURRENTAPYEAR = SDT->CURRENTGLYEAR = 2026;
    SDT->PURCHASECONTROLACCOUNT = 2100;
    SDT->PURCHASETAXACCOUNT = 2200;
    SDT->PURCHASESHIPPINGACCOUNT = 5100;
    for (int i = 0; i < kBooksVendors; ++i) {
        CUSTOMERRecord v;
        v.SYSID = i + 1;
        v.CODE = "V" + std::to_string(i);
        v.CLASS = "V";
        addRecord(ds, FileId::CUSTOMER, v);
    }
    int id = 0;
    for (int account : {2100, 2200, 5100, 5000, 5010, 5020}) {
        NOMCOARecord a;
        a.SYSID = ++id;
        a.ACCOUNTNUMBER = account;
        a.DRCR = account < 3000 ? "C" : "D";
        addRecord(ds, FileId::NOMCOA, a);
    }
    JobsRecord j;
    j.SYSID = 1;
    j.JOBNUMBER = "J1";
    addRecord(ds, FileId::Jobs, j);
    SYSNUMBRecord n;
    n.GLTRANSACTIONNUMBER = firstLedgerId;
    addRecord(ds, FileId::SYSNUMB, n);
}

} // namespace tevo::bench
