// The fresh payables books that the posting tests and the crash harness
// start from, and the one way both read and write whole records of a data
// set (straight through the record files, as any other program would).
//
// The books: the ledger and job costing on and posted at once, payables and
// ledger period 4 of 2026; vendors ACME (with opening figures) and BOLT, and
// as many plain vendors as asked for; the accounts the postings name, each
// with 1000 in period 4 and in the year's total; jobs J1 and J2 (materials
// and expenditure 1000); bank account 2 on 1200/HQ; a discounts-taken
// account 5900 the settings do not name; the counters record,
// ledger line ids from 1001. The opening figures are read back from the
// files, so the checks compare with what was stored, not with what was
// meant. Nothing here depends on a test framework: failures come back as
// text in a caller's list.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "storage/dataset.h"
#include "storage/record_file.h"

namespace tevo::testing {

// TODAY() while the books are worked on.
inline constexpr Date kBooksToday = 82000;

Decimal dec(const char *text);

// "5000/ADM": how accounts are named in the opening figures and in the
// checks' texts (department in capitals, trailing blanks dropped).
std::string accountKey(std::int32_t number, std::string_view dept);

struct BooksAccount {
    std::int32_t number;
    const char *dept;
    const char *drcr;
};
// The chart, in the order it is stored (COA:SYSID 1, 2, ...).
inline constexpr BooksAccount kBooksAccounts[] = {{2100, "", "C"},    {2200, "", "D"},    {5100, "", "D"},
                                                  {5000, "ADM", "D"}, {5010, "OPS", "D"}, {5020, "", "D"},
                                                  {1200, "HQ", "D"},  {5900, "", "C"}};
// The account discounts taken are posted to when the settings name it.
inline constexpr std::int32_t kBooksDiscountsAccount = 5900;
// The accounts a document's expense lines name: 5000/ADM, 5010/OPS, 5020.
inline constexpr std::span<const BooksAccount> kBooksExpenseAccounts{kBooksAccounts + 3, 3};
inline constexpr const char *kBooksJobs[] = {"J1", "J2"};
inline constexpr std::uint8_t kBooksBank = 2;

// SYSDATA as the posting reads it from SDT: ledger and job costing on,
// posted at once; period 4 of 2026; control 2100, tax 2200, shipping 5100;
// no discounts-taken account (a test that posts discounts names 5900).
SYSDATARecord booksSettings();

// What the books held before anything was posted.
struct BooksOpening {
    std::map<std::string, CUSTOMERRecord> vendors;   // by code
    std::map<std::string, JobsRecord> jobs;          // by number
    std::map<std::string, NOMCOARecord> accounts;    // by accountKey
    std::map<std::uint8_t, BankRecord> banks;        // by code
};

// The vendors' codes: ACME, BOLT and `moreVendors` plain vendors V01, V02, ...
std::vector<std::string> booksVendors(int moreVendors);

// Writes the books, with the vendors of booksVendors(moreVendors), into an
// empty data set. Answers the opening figures as stored.
BooksOpening seedBooks(const DataSet &ds, int moreVendors, std::vector<std::string> &problems);

// Every record of a file in the order of `key` (-1: file order). A file
// that cannot be opened adds a problem and gives nothing.
template <class R>
std::vector<R> readRecords(const DataSet &ds, FileId id, int key, std::vector<std::string> &problems)
{
    std::vector<R> out;
    const FileDecl &decl = dictionaryFile(id).decl;
    RecordFile f(ds, decl);
    if (Status s = f.open(); !s.ok()) {
        problems.push_back("cannot open " + decl.label + ": " + s.text);
        return out;
    }
    if (Status s = f.setStart(key); !s.ok())
        problems.push_back("cannot read " + decl.label + ": " + s.text);
    else
        while (f.next().ok()) {
            R r;
            std::memcpy(static_cast<void *>(&r), f.record(), sizeof r);
            out.push_back(r);
        }
    f.close();
    return out;
}

// Adds one record; a failure is answered (the file keeps what it had).
template <class R>
Status addRecord(const DataSet &ds, FileId id, const R &r)
{
    RecordFile f(ds, dictionaryFile(id).decl);
    Status s = f.open();
    if (s.ok()) {
        std::memcpy(f.record(), static_cast<const void *>(&r), sizeof r);
        s = f.add();
        f.close();
    }
    return s;
}

// What storing a document takes out of its bank account: a payment's
// total, for anything else nothing.
Decimal drawnOnBank(const TransRecord &doc);

// The bank accounts moved as the payment form moves them when `before`
// (none: a new document) is stored as `after` (none: deleted). A failure
// is answered; what was moved before it stays.
Status moveBanks(const DataSet &ds, const TransRecord *before, const TransRecord *after);

} // namespace tevo::testing
