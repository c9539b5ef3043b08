// The posting data set, its document helpers and the invariants.
#include "tests/payables/support/posting_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <set>

#include "framework/filemanager_driver.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_record.h"
#include "runtime/datetime.h"
#include "runtime/packed.h"
#include "runtime/strfuncs.h"
#include "utilities/sysid.h"

namespace tevo::testing {

Decimal dec(const char *text) { return *Decimal::parse(text); }

namespace {

std::string accountKey(std::int32_t number, std::string_view dept)
{
    return std::to_string(number) + "/" + UPPER(CLIP(dept));
}

NOMCOARecord makeAccount(std::int32_t sysId, std::int32_t number, const char *dept, const char *drcr)
{
    NOMCOARecord a;
    a.SYSID = sysId;
    a.ACCOUNTNUMBER = number;
    a.DEPARTMENT = dept;
    a.DRCR = drcr;
    a.DESCRIPTION = "Account " + std::to_string(number);
    a.CURRENTYEAR[3] = dec("1000");    // period 4
    a.CURRENTYEAR[15] = dec("1000");   // the year's total
    return a;
}

} // namespace

void PostingData::SetUp()
{
    char tmpl[] = "/tmp/tevo-posting-XXXXXX";
    folder = mkdtemp(tmpl);
    ds = std::make_unique<DataSet>(folder);
    useDataSet(ds.get());
    installDialogPresenter(script);
    errors.Init();
    errors.SetProcedureName("UpdatePurchaseInvoice");
    postingServices() = PostingServices{&errors, drawFromCounters};
    setToday(kToday);

    *SDT = SYSDATARecord{};
    SDT->GENERALLEDGER = 1;
    SDT->GLLEDGERIMMEDIATE = 1;
    SDT->JOBCOSTING = 1;
    SDT->CURRENTAPPERIOD = 4;
    SDT->CURRENTAPYEAR = 2026;
    SDT->CURRENTGLYEAR = 2026;
    SDT->PURCHASECONTROLACCOUNT = 2100;
    SDT->PURCHASETAXACCOUNT = 2200;
    SDT->PURCHASESHIPPINGACCOUNT = 5100;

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

    std::int32_t id = 0;
    for (auto [number, dept, side] : {std::tuple{2100, "", "C"}, {2200, "", "D"}, {5100, "", "D"}, {5000, "ADM", "D"},
                                      {5010, "OPS", "D"}, {5020, "", "D"}, {1200, "HQ", "D"}})
        add(FileId::NOMCOA, makeAccount(++id, number, dept, side));

    for (const char *code : {"J1", "J2"}) {
        JobsRecord j;
        j.SYSID = ++id;
        j.JOBNUMBER = code;
        j.DESCRIPTION = std::string("Job ") + code;
        j.MATERIALS = dec("1000");
        j.EXPENDITURE = dec("1000");
        j.LASTMATERIAL = 81000;
        add(FileId::Jobs, j);
    }

    BankRecord bank;
    bank.CODE = 2;
    bank.DESCRIPTION = "Current account";
    bank.GLACCOUNT = 1200;
    bank.DEPARTMENT = "HQ";
    add(FileId::Bank, bank);

    SYSNUMBRecord numbers;
    numbers.SYSID = 1;
    numbers.GLTRANSACTIONNUMBER = 1000;
    add(FileId::SYSNUMB, numbers);

    for (const CUSTOMERRecord &c : all<CUSTOMERRecord>(FileId::CUSTOMER))
        openingVendors[c.CODE.str()] = c;
    for (const JobsRecord &j : all<JobsRecord>(FileId::Jobs))
        openingJobs[j.JOBNUMBER.str()] = j;
    for (const NOMCOARecord &a : all<NOMCOARecord>(FileId::NOMCOA))
        openingAccounts[accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view())] = a;
}

void PostingData::TearDown()
{
    postingFiles().release();
    postingServices() = PostingServices{nullptr, SysId};
    installDialogPresenter(nullptr);
    useDataSet(nullptr);
    closeThreadConnections();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(script->problems(), "");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// --- documents

TransRecord paperDocument(const char *side, const char *type)
{
    TransRecord t;
    t.CUSTOMER = "ACME";
    t.DESCRIPTION = "Paper and toner";
    t.SOURCE = "P";
    t.INVOICEORCASH = side;
    t.TYPE = type;
    t.GLACCOUNT = 5000;
    t.DEPARTMENT = "ADM";
    t.JOBNUMBER = "J1";
    t.JOBANALYSIS = "MAT";
    t.AMOUNT = dec("100");
    t.TAX = dec("15");
    t.TOTAL = dec("115");
    t.PERIOD = 4;
    t.YEAR = 2026;
    return t;
}

TransRecord PostingData::invoice(const char *type)
{
    TransRecord t = paperDocument("I", type);
    t.DATE = kToday - 3;
    t.BALANCE = t.TOTAL;
    return t;
}

TransRecord PostingData::payment(const char *type)
{
    TransRecord t;
    t.DATE = kToday - 1;
    t.CUSTOMER = "ACME";
    t.DESCRIPTION = "Cheque 4711";
    t.SOURCE = "P";
    t.INVOICEORCASH = "C";
    t.TYPE = type;
    t.TOTAL = dec("95");
    t.PAYMENTDISCOUNT = dec("5");
    t.BANKACCOUNT = 2;
    t.BANKTYPE = type;
    t.PERIOD = 4;
    t.YEAR = 2026;
    return t;
}

TransDtlRecord PostingData::detail(std::int32_t account, const char *dept, const char *text, const char *amount,
                                   const char *jobNumber)
{
    TransDtlRecord d;
    d.ACCOUNTNUMBER = account;
    d.DEPARTMENT = dept;
    d.DESCRIPTION = text;
    d.AMOUNT = dec(amount);
    d.DRCR = "C";
    d.JOBNUMBER = jobNumber;
    return d;
}

bool PostingData::post(TransRecord &doc, std::vector<TransDtlRecord> lines)
{
    doc.SYSID = ++nextTransId;
    if (doc.INVOICENUMBER == 0)
        doc.INVOICENUMBER = 7000 + doc.SYSID;
    for (TransDtlRecord &l : lines) {
        l.INVOICESYSID = doc.SYSID;
        l.INVOICENUMBER = doc.INVOICENUMBER;
        l.SYSID = ++nextDetailId;
        add(FileId::TransDtl, l);
    }
    add(FileId::Trans, doc);
    *PostingRecord = doc;
    const bool ok = InsertPurchaseInvoice();
    if (checkAfterEach)
        checkInvariants();
    return ok;
}

bool PostingData::change(const TransRecord &before, const TransRecord &now)
{
    restore(now);
    *PostingRecord = before;
    const bool reversed = DeletePurchaseInvoice();
    *PostingRecord = now;
    const bool posted = InsertPurchaseInvoice();
    if (checkAfterEach)
        checkInvariants();
    return reversed && posted;
}

bool PostingData::remove(const TransRecord &doc)
{
    RecordFile f(*ds, dictionaryFile(FileId::Trans).decl);
    EXPECT_TRUE(f.open().ok());
    reinterpret_cast<TransRecord *>(f.record())->SYSID = doc.SYSID;
    EXPECT_TRUE(f.get(TransRecord::SysIdKey.index).ok());
    EXPECT_TRUE(f.remove().ok());
    f.close();
    *PostingRecord = doc;
    const bool ok = DeletePurchaseInvoice();
    if (checkAfterEach)
        checkInvariants();
    return ok;
}

// --- the files

CUSTOMERRecord PostingData::vendor(const char *code)
{
    for (const CUSTOMERRecord &c : all<CUSTOMERRecord>(FileId::CUSTOMER))
        if (c.CODE == std::string_view(code))
            return c;
    ADD_FAILURE() << "no vendor " << code;
    return {};
}

JobsRecord PostingData::job(const char *code)
{
    for (const JobsRecord &j : all<JobsRecord>(FileId::Jobs))
        if (j.JOBNUMBER == std::string_view(code))
            return j;
    ADD_FAILURE() << "no job " << code;
    return {};
}

NOMCOARecord PostingData::account(std::int32_t number, const char *dept)
{
    for (const NOMCOARecord &a : all<NOMCOARecord>(FileId::NOMCOA))
        if (accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view()) == accountKey(number, dept))
            return a;
    ADD_FAILURE() << "no account " << number << "/" << dept;
    return {};
}

TransRecord PostingData::stored(std::int32_t sysId)
{
    for (const TransRecord &t : all<TransRecord>(FileId::Trans))
        if (t.SYSID == sysId)
            return t;
    ADD_FAILURE() << "no document " << sysId;
    return {};
}

void PostingData::restore(const TransRecord &doc)
{
    RecordFile f(*ds, dictionaryFile(FileId::Trans).decl);
    ASSERT_TRUE(f.open().ok());
    reinterpret_cast<TransRecord *>(f.record())->SYSID = doc.SYSID;
    ASSERT_TRUE(f.get(TransRecord::SysIdKey.index).ok());
    std::memcpy(f.record(), static_cast<const void *>(&doc), sizeof doc);
    const Status s = f.put();
    ASSERT_TRUE(s.ok()) << s.text;
    f.close();
}

std::vector<std::string> PostingData::linesOf(std::int32_t sysId)
{
    std::vector<std::string> out;
    for (const NOMTRANRecord &l : all<NOMTRANRecord>(FileId::NOMTRAN, NOMTRANRecord::SysidKey.index))
        if (l.TRANSYSID == sysId)
            out.push_back(std::to_string(l.SYSID) + " " + accountKey(l.ACCOUNTNUMBER, l.DEPARTMENT.view()) + " "
                          + l.DRCR.str() + " " + l.AMOUNT.value().toString(2) + " " + std::to_string(l.PERIODNUMBER)
                          + "/" + std::to_string(l.YEAR) + " " + std::to_string(l.POSTDATE) + " "
                          + l.DESCRIPTION.str());
    return out;
}

Decimal PostingData::moved(std::int32_t number, const char *dept, int element)
{
    const auto e = std::size_t(element - 1);
    return account(number, dept).CURRENTYEAR[e].value()
           - openingAccounts.at(accountKey(number, dept)).CURRENTYEAR[e].value();
}

// --- the invariants

void PostingData::checkInvariants()
{
    checkDocumentsBalance();
    checkAccounts();
    checkVendorsAndJobs();
    checkOnePostingPerDocument();
}

void PostingData::checkDocumentsBalance()
{
    std::map<std::int32_t, Decimal> net;   // debits less credits
    for (const NOMTRANRecord &l : all<NOMTRANRecord>(FileId::NOMTRAN))
        net[byValue(l.TRANSYSID)] += l.DRCR == "D" ? l.AMOUNT.value() : -l.AMOUNT.value();
    for (const auto &[doc, n] : net)
        EXPECT_TRUE(n.isZero()) << "the lines of document " << doc << " are out by " << n.toString();
}

void PostingData::checkAccounts()
{
    const std::vector<NOMTRANRecord> lines = all<NOMTRANRecord>(FileId::NOMTRAN);
    for (const NOMCOARecord &a : all<NOMCOARecord>(FileId::NOMCOA)) {
        const std::string key = accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view());
        std::vector<Decimal> expected(16);
        for (std::size_t e = 0; e < 16; ++e)
            expected[e] = openingAccounts.at(key).CURRENTYEAR[e].value();
        for (const NOMTRANRecord &l : lines) {
            if (accountKey(l.ACCOUNTNUMBER, l.DEPARTMENT.view()) != key || l.YEAR != SDT->CURRENTGLYEAR
                || l.PERIODNUMBER < 1 || l.PERIODNUMBER > 15)
                continue;
            const Decimal delta = l.DRCR == a.DRCR.view() ? l.AMOUNT.value() : -l.AMOUNT.value();
            expected[std::size_t(l.PERIODNUMBER - 1)] += delta;
            expected[15] += delta;
        }
        for (std::size_t e = 0; e < 16; ++e)
            EXPECT_EQ(a.CURRENTYEAR[e].value().toString(6), expected[e].toString(6))
                << "account " << key << " element " << e + 1;
    }
}

void PostingData::checkVendorsAndJobs()
{
    const std::vector<TransRecord> docs = all<TransRecord>(FileId::Trans);
    for (const CUSTOMERRecord &c : all<CUSTOMERRecord>(FileId::CUSTOMER)) {
        const CUSTOMERRecord &o = openingVendors.at(c.CODE.str());
        Decimal balance = o.VALUEOFINVOICES, ytd = o.YTDSALES, count = o.NOOFINVOICES;
        std::vector<Decimal> periods(13);
        for (std::size_t p = 0; p < 13; ++p)
            periods[p] = o.PERIODSALES[p].value();
        for (const TransRecord &t : docs) {
            if (!(t.CUSTOMER == c.CODE.view()))
                continue;
            const Decimal total = t.TOTAL, net = total - t.TAX.value(), settled = total + t.PAYMENTDISCOUNT.value();
            const std::string kind = t.INVOICEORCASH.str() + t.TYPE.str();
            Decimal sales;
            if (kind == "II") {
                balance += total;
                sales = net;
            } else if (kind == "IC") {
                balance -= total;
                sales = -net;
            } else if (kind == "CP") {
                balance -= settled;
            } else if (kind == "CR") {
                balance += settled;
            }
            if (kind[0] == 'I')
                count += 1;
            ytd += sales;
            if (t.PERIOD >= 1 && t.PERIOD <= 13)
                periods[t.PERIOD - 1u] += sales;
        }
        const std::string code = c.CODE.str();
        EXPECT_EQ(c.VALUEOFINVOICES.value(), balance) << "vendor " << code;
        EXPECT_EQ(c.NOOFINVOICES.value(), count) << "vendor " << code;
        EXPECT_EQ(c.YTDSALES.value(), ytd) << "vendor " << code;
        EXPECT_EQ(c.YTDPROFIT.value(), ytd) << "vendor " << code;
        for (std::size_t p = 0; p < 13; ++p)
            EXPECT_EQ(c.PERIODSALES[p].value(), periods[p]) << "vendor " << code << " period " << p + 1;
    }
    if (SDT->JOBCOSTING == 0)
        return;   // the jobs keep what they had
    for (const JobsRecord &j : all<JobsRecord>(FileId::Jobs)) {
        Decimal materials = openingJobs.at(j.JOBNUMBER.str()).MATERIALS;
        for (const TransRecord &t : docs) {
            if (!(t.JOBNUMBER == j.JOBNUMBER.view()) || t.INVOICEORCASH != "I")
                continue;
            materials += t.TYPE == "I" ? t.AMOUNT.value() : t.TYPE == "C" ? -t.AMOUNT.value() : Decimal();
        }
        EXPECT_EQ(j.MATERIALS.value(), materials) << "job " << j.JOBNUMBER.str();
        EXPECT_EQ(j.EXPENDITURE.value(), materials) << "job " << j.JOBNUMBER.str();
    }
}

void PostingData::checkOnePostingPerDocument()
{
    // document -> posting number -> account -> debits less credits
    std::map<std::int32_t, std::map<std::int32_t, std::map<std::string, Decimal>>> nets;
    for (const NOMTRANRecord &l : all<NOMTRANRecord>(FileId::NOMTRAN))
        nets[byValue(l.TRANSYSID)][byValue(l.POSTINGNUMBER)][accountKey(l.ACCOUNTNUMBER, l.DEPARTMENT.view())] +=
            l.DRCR == "D" ? l.AMOUNT.value() : -l.AMOUNT.value();
    std::set<std::int32_t> storedDocs;
    for (const TransRecord &t : all<TransRecord>(FileId::Trans))
        storedDocs.insert(byValue(t.SYSID));
    for (const auto &[doc, postings] : nets) {
        int counting = 0;
        for (const auto &[number, accounts] : postings) {
            bool nets0 = true;
            for (const auto &[acct, n] : accounts)
                nets0 = nets0 && n.isZero();
            counting += nets0 ? 0 : 1;
        }
        EXPECT_LE(counting, storedDocs.count(doc) ? 1 : 0) << "document " << doc << " counts lines of "
                                                             << counting << " postings";
    }
}

} // namespace tevo::testing
