// The fresh books: their settings, the records seeded and the opening
// figures read back.
#include "tests/payables/support/posting_books.h"

#include "runtime/values/strfuncs.h"

namespace tevo::testing {

// The parse result is dereferenced without a check, so the text must be a well-formed decimal
// number.
Decimal dec(const char *text) { return *Decimal::parse(text); }

std::string accountKey(std::int32_t number, std::string_view dept)
{
    // A blank department leaves the slash in place: 2100 with "" gives "2100/", and 5000 with "adm
    // " gives "5000/ADM".
    return std::to_string(number) + "/" + UPPER(CLIP(dept));
}

SYSDATARecord booksSettings()
{
    SYSDATARecord s;
    s.GENERALLEDGER = 1;
    s.GLLEDGERIMMEDIATE = 1;
    s.JOBCOSTING = 1;
    // seedBooks puts its opening period figures in element 3, which is period 4, so the two must
    // change together.
    s.CURRENTAPPERIOD = 4;
    s.CURRENTAPYEAR = 2026;
    s.CURRENTGLYEAR = 2026;
    s.PURCHASECONTROLACCOUNT = 2100;
    s.PURCHASETAXACCOUNT = 2200;
    s.PURCHASESHIPPINGACCOUNT = 5100;
    return s;
}

std::vector<std::string> booksVendors(int moreVendors)
{
    std::vector<std::string> codes{"ACME", "BOLT"};
    // 9 gives V09 and 10 gives V10, so up to 99 the codes sort in number order. With 0 the list is
    // just ACME and BOLT.
    for (int i = 1; i <= moreVendors; ++i)
        codes.push_back((i < 10 ? "V0" : "V") + std::to_string(i));
    return codes;
}

namespace {

NOMCOARecord openingAccount(std::int32_t sysId, const BooksAccount &b)
{
    NOMCOARecord a;
    a.SYSID = sysId;
    a.ACCOUNTNUMBER = b.number;
    a.DEPARTMENT = b.dept;
    a.DRCR = b.drcr;
    a.DESCRIPTION = "Account " + std::to_string(b.number);
    a.CURRENTYEAR[3] = dec("1000");    // period 4
    a.CURRENTYEAR[15] = dec("1000");   // the year's total
    return a;
}

} // namespace

BooksOpening seedBooks(const DataSet &ds, int moreVendors, std::vector<std::string> &problems)
{
    // A failure is noted and the seeding goes on, so one run names each file that refused its
    // record.
    const auto add = [&](FileId id, const auto &r) {
        if (Status s = addRecord(ds, id, r); !s.ok())
            problems.push_back("cannot seed " + dictionaryFile(id).label() + ": " + s.text);
    };

    // No document is stored behind these figures, so a check has to start from them: 5 invoices
    // and one new unpaid one make 6. Being non-zero, they also show whether a posting adds to a
    // figure or overwrites it.
    CUSTOMERRecord acme;
    acme.SYSID = 1;
    acme.CODE = "ACME";
    acme.NAME = "Acme Supplies";
    acme.CLASS = "V";
    acme.NOOFINVOICES = 5;
    acme.VALUEOFINVOICES = dec("200");
    acme.HIGHESTBALANCE = dec("250");
    acme.PERIODSALES[3] = dec("40");
    acme.PERIODPROFIT[3] = dec("40");
    acme.YTDSALES = dec("900");
    acme.YTDPROFIT = dec("900");
    acme.DATEOFLASTSALE = 81000;
    add(FileId::CUSTOMER, acme);
    CUSTOMERRecord bolt;
    bolt.SYSID = 2;
    bolt.CODE = "BOLT";
    bolt.NAME = "Bolt and Nut";
    bolt.CLASS = "V";
    add(FileId::CUSTOMER, bolt);
    const std::vector<std::string> codes = booksVendors(moreVendors);
    // The first two codes are stored above with SYSID 1 and 2, so V01 at index 2 gets 3.
    for (std::size_t i = 2; i < codes.size(); ++i) {
        CUSTOMERRecord v;
        v.SYSID = std::int32_t(i + 1);
        v.CODE = codes[i];
        v.NAME = "Vendor " + codes[i];
        v.CLASS = "V";
        add(FileId::CUSTOMER, v);
    }

    std::int32_t id = 0;
    for (const BooksAccount &b : kBooksAccounts)
        add(FileId::NOMCOA, openingAccount(++id, b));

    for (const char *code : kBooksJobs) {
        JobsRecord j;
        // The counter runs on from the chart: eight accounts take 1 to 8, so J1 gets 9 and J2 gets
        // 10.
        j.SYSID = ++id;
        j.JOBNUMBER = code;
        j.DESCRIPTION = std::string("Job ") + code;
        j.MATERIALS = dec("1000");
        j.EXPENDITURE = dec("1000");
        j.LASTMATERIAL = 81000;
        add(FileId::Jobs, j);
    }

    BankRecord bank;
    bank.CODE = kBooksBank;
    bank.DESCRIPTION = "Current account";
    bank.GLACCOUNT = 1200;
    bank.DEPARTMENT = "HQ";
    add(FileId::Bank, bank);

    SYSNUMBRecord numbers;
    numbers.SYSID = 1;
    numbers.GLTRANSACTIONNUMBER = 1000;
    add(FileId::SYSNUMB, numbers);

    BooksOpening o;
    // A file that cannot be opened adds a problem and leaves its map empty.
    for (const CUSTOMERRecord &c : readRecords<CUSTOMERRecord>(ds, FileId::CUSTOMER, -1, problems))
        o.vendors[c.CODE.str()] = c;
    for (const JobsRecord &j : readRecords<JobsRecord>(ds, FileId::Jobs, -1, problems))
        o.jobs[j.JOBNUMBER.str()] = j;
    for (const NOMCOARecord &a : readRecords<NOMCOARecord>(ds, FileId::NOMCOA, -1, problems))
        o.accounts[accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view())] = a;
    for (const BankRecord &k : readRecords<BankRecord>(ds, FileId::Bank, -1, problems))
        o.banks[k.CODE] = k;
    return o;
}

// SOURCE is not looked at, so callers pass payables documents only.
Decimal drawnOnBank(const TransRecord &doc)
{
    return doc.INVOICEORCASH == std::string_view("C") && doc.TYPE == std::string_view("P") ? doc.TOTAL.value()
                                                                                           : Decimal();
}

// The old total goes back before the new one comes off: a payment changed from 95 to 60 moves its
// bank by +95 and then -60, leaving it 35 higher. Each step reads the bank record afresh, so the
// second builds on the first when both name the same account.
Status moveBanks(const DataSet &ds, const TransRecord *before, const TransRecord *after)
{
    const auto move = [&](std::uint8_t code, const Decimal &by) -> Status {
        // Leaving early means an invoice, which may name no bank account, never reaches the lookup
        // by code.
        if (by.isZero())
            return {};
        RecordFile f(ds, dictionaryFile(FileId::Bank).decl);
        if (Status s = f.open(); !s.ok())
            return s;
        auto *bank = reinterpret_cast<BankRecord *>(f.record());
        bank->CODE = code;
        // An unknown bank code fails here; nothing is written and the status goes back to the
        // caller.
        Status s = f.get(BankRecord::CodeKey.index);
        if (s.ok()) {
            bank->BALANCE = bank->BALANCE.value() + by;
            s = f.put();
        }
        f.close();
        return s;
    };
    if (before)
        if (Status s = move(before->BANKACCOUNT, drawnOnBank(*before)); !s.ok())
            return s;
    return after ? move(after->BANKACCOUNT, -drawnOnBank(*after)) : Status{};
}

} // namespace tevo::testing
