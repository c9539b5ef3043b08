// The payables road's books, for the scenarios that run the whole program:
// the posting books (settings with the ledger and job costing on, posted at
// once; vendors, chart, jobs, bank, counters) stored before the program
// starts, with what a bookkeeper enters beside them (a tax rate, terms of
// 30 days from the invoice date, the departments, an analysis code); the
// lookups of a form driven as a user drives them; and the checks made
// after each step on the data set as another program reads it, the books'
// invariants among them. Header only: the folder's other programs do not
// link the shell.
#pragma once

#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "dictionary/records_settings.h"
#include "tests/payables/support/ledger_invariants.h"
#include "tests/payables/support/posting_books.h"
#include "runtime/dialogs/message_box.h"
#include "tests/shell/shell_fixture.h"

namespace tevo::testing {

struct RoadBooks : ShellFixture {
    static constexpr const char *kUser = "CLERK";
    BooksOpening opening;

    void SetUp() override
    {
        ShellFixture::SetUp();
        opening = seedBooks(*ds, 0, problems);
        SYSDATARecord settings = booksSettings();
        settings.SYSID = 1;
        store(FileId::SYSDATA, settings);
        TaxRatesRecord rate;
        rate.CODE = 1;
        rate.SYSID = 1;
        rate.DESCRIPTION = "Standard";
        rate.UPPERLIMIT[0] = dec("999999");
        rate.RATE1[0] = dec("10");
        rate.TOTALRATE[0] = dec("10");
        store(FileId::TaxRates, rate);
        TERMSRecord terms;
        terms.CODE = 30;
        terms.DESCRIPTION = "Net 30 days";
        terms.DAYS = 30;
        terms.CALCULATEDFROM = "I";
        store(FileId::TERMS, terms);
        std::int32_t id = 0;
        for (const auto &[code, name] : {std::pair{"ADM", "Administration"}, std::pair{"OPS", "Operations"}}) {
            DeptRecord d;
            d.CODE = code;
            d.NAME = name;
            d.SYSID = ++id;
            store(FileId::Dept, d);
        }
        JobAnalRecord analysis;
        analysis.CODE = "MAT";
        analysis.DESCRIPTION = "Timber and fixings";
        analysis.LABORORMATERIALS = "M";
        store(FileId::JobAnal, analysis);
        CurrentUserId = kUser;
    }
    void TearDown() override
    {
        CurrentUserId = "";
        ShellFixture::TearDown();
    }

    // A document of vendor ACME stored as another program would store it:
    // its source and side say whose list shows it.
    static void storeDocument(std::int32_t sysid, const char *source, const char *invoiceOrCash,
                              const char *description, Date date = 0)
    {
        TransRecord t;
        t.SYSID = sysid;
        t.INVOICENUMBER = sysid;
        t.DATE = date ? date : 80000 + sysid;
        t.CUSTOMER = "ACME";
        t.SOURCE = source;
        t.INVOICEORCASH = invoiceOrCash;
        t.TYPE = "I";
        t.DESCRIPTION = description;
        store(FileId::Trans, t);
    }

    Window &frame() { return drv.window("MainMenu"); }
    // The program left by its menu; every thread ends.
    void exitProgram()
    {
        drv.chooseMenu(frame(), "?Exit");
        ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    }

    // A new purchase invoice from the list, its vendor picked (ACME); the
    // form left open for the rest of its header and its lines.
    Window &newInvoice(Window &list)
    {
        drv.press(list, "?Insert:3");
        Window &invoice = drv.window("UpdatePurchaseInvoice");
        lookUp(invoice, "?LOOKUP", "SelectVendor", "Acme Supplies");
        return invoice;
    }
    // OK on the invoice form, which closes.
    void completeInvoice(Window &invoice)
    {
        drv.press(invoice, "?OK");
        ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen("UpdatePurchaseInvoice"); }));
    }
    // The list's first document deleted, its question answered Yes; every
    // document gone.
    void deleteFirstDocument(Window &list)
    {
        drv.selectRow(list, "?Browse:1", 1);
        script->expectMessage("", button::Yes);
        drv.press(list, "?Delete:3");
        ASSERT_TRUE(drv.waitUntil([this] { return read<TransRecord>(FileId::Trans).empty(); }));
    }

    // Presses a lookup of `form` and chooses, in the list it opens, the row
    // that shows `text`; the list is left by its Select button.
    void lookUp(Window &form, const char *button, const char *list, const char *text)
    {
        drv.press(form, button);
        choose(drv.window(list), text);
    }
    void choose(Window &list, const char *text)
    {
        int found = 0;
        for (int row = 1; row <= 20 && found == 0; ++row) {
            drv.selectRow(list, "?Browse:1", row);
            if (drv.shows(list, "?Browse:1").find(text) != std::string::npos)
                found = row;
        }
        ASSERT_NE(found, 0) << text << " is not listed";
        drv.press(list, "?Select:2");
    }

    // A line typed into the line form that `button` of the invoice opened.
    struct Line {
        const char *amount;
        const char *account;   // as the chart's pick list shows it
        const char *department;
        const char *job;
        const char *analysis;
        const char *description;
    };
    void enterLine(Window &invoice, const char *button, const Line &l)
    {
        drv.press(invoice, button);
        Window &form = drv.window("UpdatePurchaseInvoiceDetail");
        lookUp(form, "?LOOKUP", "SelectGLNonIncomeAccount", l.account);
        if (*l.department)
            lookUp(form, "?DEPARTMENTLOOKUP", "SelectDepartment", l.department);
        if (*l.job)
            lookUp(form, "?JOBNUMBERLOOKUP", "SelectJob", l.job);
        if (*l.analysis)
            lookUp(form, "?JOBANALYSISLOOKUP", "SelectJobAnalysis", l.analysis);
        drv.type(form, "?TDT:DESCRIPTION", l.description);
        drv.type(form, "?TDT:AMOUNT", l.amount);
        drv.press(form, "?OK");
        ASSERT_FALSE(drv.isOpen("UpdatePurchaseInvoiceDetail"));
    }

    template <class R>
    std::vector<R> read(FileId id, int key = -1)
    {
        Violations v;
        std::vector<R> out = readRecords<R>(*ds, id, key, v);
        expectNone(v);
        return out;
    }
    static void expectNone(const Violations &found)
    {
        for (const std::string &v : found)
            ADD_FAILURE() << v;
    }

    // The invariants of the books over the whole data set.
    void checkInvariants()
    {
        Violations v;
        const Books books = readBooks(*ds, v);
        expectNone(v);
        expectNone(checkBooks(books, opening, booksSettings(), LedgerPosting::AtOnce));
    }

    // The record of a file whose code (read by `code`) is `wanted`.
    template <class R>
    R byCode(FileId id, std::string (*code)(const R &), const std::string &wanted)
    {
        for (const R &r : read<R>(id))
            if (code(r) == wanted)
                return r;
        ADD_FAILURE() << "no " << wanted << " in " << dictionaryFile(id).label();
        return {};
    }
    CUSTOMERRecord vendor(const char *code)
    {
        return byCode<CUSTOMERRecord>(FileId::CUSTOMER, [](const CUSTOMERRecord &c) { return c.CODE.str(); }, code);
    }
    JobsRecord job(const char *code)
    {
        return byCode<JobsRecord>(FileId::Jobs, [](const JobsRecord &j) { return j.JOBNUMBER.str(); }, code);
    }
    // The move of an account's figure for the period (1..16) since the start.
    Decimal moved(std::int32_t number, const char *dept, int element)
    {
        const std::string key = accountKey(number, dept);
        for (const NOMCOARecord &a : read<NOMCOARecord>(FileId::NOMCOA))
            if (accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view()) == key)
                return a.CURRENTYEAR[element - 1].value() - opening.accounts.at(key).CURRENTYEAR[element - 1].value();
        ADD_FAILURE() << "no account " << key;
        return {};
    }
    // The net of a document's ledger lines on one account, debits positive.
    Decimal ledgerNet(std::int32_t sysId, std::int32_t number, const char *dept)
    {
        Decimal net;
        for (const NOMTRANRecord &l : read<NOMTRANRecord>(FileId::NOMTRAN))
            if (l.TRANSYSID == sysId && accountKey(l.ACCOUNTNUMBER, l.DEPARTMENT.view()) == accountKey(number, dept))
                net = l.DRCR.str() == "D" ? net + l.AMOUNT.value() : net - l.AMOUNT.value();
        return net;
    }
};

} // namespace tevo::testing
