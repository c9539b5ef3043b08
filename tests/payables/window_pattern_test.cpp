// The common pattern over every list and form of payables and over job
// costing's customer job form (reached through its exported name, as
// payables calls it), one table each:
//   - a list opened plainly (request 0) hides Select and Close answers 1;
//     opened to pick (4) Select shows, enabled and the default only while
//     the list has rows, and Close answers 2; opened to view (6) Add, Edit
//     and Delete call no form;
//   - a form opened to view (6) shows the record, and OK writes nothing
//     and answers 2;
//   - a form opened to delete (3) shows no window, asks first, and answers
//     1 only when the record went (a detail line, staged by the invoice
//     form, is answered and left for that form to delete); refused, it
//     answers 2 and the record stays;
//   - the audit details, a window with Close only, answer as a list's Close.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "dictionary/exported_procedures.h"
#include "dictionary/globals.h"
#include "dictionary/managers.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message.h"
#include "tests/jobcosting/job_windows.h"

namespace tevo::testing {
namespace {

struct ListRow {
    const char *procedure;
    std::function<void()> call;
};

const ListRow kLists[] = {
    {"BrowsePurchaseInvoices", tevopays::BrowsePurchaseInvoices},
    {"BrowseVendorPayments", tevopays::BrowseVendorPayments},
    {"BrowseVendors", tevopays::BrowseVendors},
    {"SelectVendor", tevopays::SelectVendor},
    {"DisplayPeriodPurchaseInvoices", [] { tevopays::DisplayPeriodPurchaseInvoices("V001", 2026, 5); }},
    {"SelectJob", tevopays::SelectJob},
    {"SelectJobAnalysis", tevopays::SelectJobAnalysis},
    {"DisplayVendorPaymentAllocation",
     [] { tevopays::DisplayVendorPaymentAllocation(50, DATE(2, 1, 2026), "V001", 50.0); }},
    {"DisplayVendorInvoicePaymentAllocation",
     [] { tevopays::DisplayVendorInvoicePaymentAllocation(12, 1012, DATE(1, 12, 2026), "V001", 80.0); }},
};

struct WindowPattern : JobWindows {
    // A row for each list and a record for each form of the tables.
    void storeRows()
    {
        storeVendor("V001", "Vendor One");
        storeVendor("V002", "Vendor Two");   // no documents: it may be deleted
        storeDocument({12, 1012, DATE(1, 12, 2026), "PII", "V001", "80.00", "0.00", "", 2026, 5});
        storeDocument({13, 1013, DATE(1, 13, 2026), "PII", "V001", "30.00", "30.00", "", 2026, 5});
        storeDocument({14, 501, DATE(2, 1, 2026), "PCP", "V001", "80.00", "0.00", "", 2026, 5});
        storeAllocation({50, 501, DATE(2, 1, 2026), 12, 1012, DATE(1, 12, 2026), "80.00", "I"});
        BankRecord bank;   // the account payment 501 was drawn on, which its delete puts back
        bank.DESCRIPTION = "Current account";
        store(FileId::Bank, bank);
        TransDtlRecord line;
        line.SYSID = 77;
        line.INVOICESYSID = 13;
        line.DESCRIPTION = "Toner";
        line.AMOUNT = *Decimal::parse("30.00");
        store(FileId::TransDtl, line);
        JobsRecord job;
        job.SYSID = 1;
        job.JOBNUMBER = "J1";
        job.DESCRIPTION = "Roof repair";
        store(FileId::Jobs, job);
        JobAnalRecord code;
        code.CODE = "T1";
        code.DESCRIPTION = "Timber";
        code.LABORORMATERIALS = "M";
        store(FileId::JobAnal, code);
    }
    void storeVendor(const char *code, const char *name)
    {
        CUSTOMERRecord c;
        c.CODE = code;
        c.NAME = name;
        c.CLASS = "V";
        store(FileId::CUSTOMER, c);
    }
    // Every stored row of a file, byte for byte.
    template <class R>
    std::string contents(FileId id)
    {
        std::string out;
        for (const R &r : stored<R>(id))
            out.append(reinterpret_cast<const char *>(&r), sizeof r);
        return out;
    }
    Window &open(const ListRow &row, int request)
    {
        run(row.call, request);
        return window(row.procedure);
    }
    void close(Window &w, int answer)
    {
        drv->press(w, "?Close");
        drv->settle();
        EXPECT_EQ(response, answer);
    }
};

TEST_F(WindowPattern, AListOpenedPlainlyHidesSelectAndCloseCompletes)
{
    storeRows();
    for (const ListRow &row : kLists) {
        SCOPED_TRACE(row.procedure);
        Window &w = open(row, Request::None);
        const int select = w.feq("?Select:2");
        EXPECT_TRUE(w.effectivelyHidden(select));
        EXPECT_TRUE(w.effectivelyDisabled(select));
        close(w, Response::Completed);
    }
}

TEST_F(WindowPattern, AListOpenedToPickMakesSelectTheDefaultOnlyWhileThereAreRows)
{
    for (bool rows : {false, true}) {
        if (rows)
            storeRows();
        for (const ListRow &row : kLists) {
            SCOPED_TRACE(std::string(row.procedure) + (rows ? " with rows" : " empty"));
            Window &w = open(row, Request::Select);
            const int select = w.feq("?Select:2");
            ASSERT_EQ(w.list(w.feq("?Browse:1"))->rows() > 0, rows);
            EXPECT_FALSE(w.effectivelyHidden(select));
            EXPECT_EQ(w.effectivelyDisabled(select), !rows);
            EXPECT_EQ(w.prop(select, Prop::Default).number().toInt64(), rows ? 1 : 0);
            close(w, Response::Cancelled);
        }
    }
}

TEST_F(WindowPattern, AListOpenedToViewCallsNoForm)
{
    storeRows();
    for (const ListRow &row : kLists) {
        SCOPED_TRACE(row.procedure);
        Window &w = open(row, Request::View);
        ASSERT_GT(w.list(w.feq("?Browse:1"))->rows(), 0);
        for (const char *update : {"?Insert:3", "?Change:3", "?Delete:3"}) {
            const int feq = w.feq(update);
            if (feq == 0 || w.effectivelyDisabled(feq) || w.effectivelyHidden(feq))
                continue;
            drv->press(w, update);
            EXPECT_EQ(openWindows().back(), &w) << update << " opened a window";
        }
        close(w, Response::Completed);
    }
}

struct FormRow {
    const char *procedure;
    std::function<void()> call;
    std::function<void()> seed;   // the record put into the buffer, as its list does
    std::function<std::string(WindowPattern &)> contents;   // the file it writes
    const char *shown;       // an entry showing the record, and the record's text there
    const char *shownText;
    bool deleteWrites;       // a confirmed delete removes the stored row (a line's waits for its document)
};

// Fetches a stored row into the thread's buffer by its key, the file left
// open for the form as a list leaves its file open for it.
void fetch(FileId file, const KeyId &key, const std::function<void()> &setKey)
{
    DictionaryAccess *access = accessOf(file);
    ASSERT_EQ(access->Open(), Level::Benign);
    setKey();
    ASSERT_EQ(access->Fetch(key.index), Level::Benign);
}

// Document 13, the one without allocations, which its forms change.
void fetchDocument() { fetch(FileId::Trans, TransRecord::SysIdKey, [] { TRN->SYSID = 13; }); }

// The line form before the invoice form: deleting the document takes its
// lines with it.
const FormRow kForms[] = {
    {"UpdateVendor01", tevopays::UpdateVendor01,
     [] { fetch(FileId::CUSTOMER, CUSTOMERRecord::CodeKey, [] { CUS->CODE = "V002"; }); },
     [](WindowPattern &t) { return t.contents<CUSTOMERRecord>(FileId::CUSTOMER); }, "?CUS:NAME", "Vendor Two", true},
    {"UpdatePurchaseInvoiceDetail", [] { tevopays::UpdatePurchaseInvoiceDetail(0); },
     [] {
         fetchDocument();
         fetch(FileId::TransDtl, TransDtlRecord::SysIdkey, [] { TDT->SYSID = 77; });
     },
     [](WindowPattern &t) { return t.contents<TransDtlRecord>(FileId::TransDtl); }, "?TDT:DESCRIPTION", "Toner", false},
    {"UpdatePurchaseInvoice", [] { tevopays::UpdatePurchaseInvoice(); },
     fetchDocument,
     [](WindowPattern &t) { return t.contents<TransRecord>(FileId::Trans) + t.contents<TransDtlRecord>(FileId::TransDtl); },
     "?TRN:DESCRIPTION", "Document 1013", true},
    {"UpdatePurchasePayment", [] { tevopays::UpdatePurchasePayment(); },
     [] { fetch(FileId::Trans, TransRecord::SysIdKey, [] { TRN->SYSID = 14; }); },
     [](WindowPattern &t) { return t.contents<TransRecord>(FileId::Trans) + t.contents<BankRecord>(FileId::Bank); },
     "?TRN:DESCRIPTION", "Document 501", true},
    {"UpdateJobAnal", tevopays::UpdateJobAnal,
     [] { fetch(FileId::JobAnal, JobAnalRecord::CodeKey, [] { JBA->CODE = "T1"; }); },
     [](WindowPattern &t) { return t.contents<JobAnalRecord>(FileId::JobAnal); }, "?JBA:DESCRIPTION", "Timber", true},
    {"UpdateCustomerJob", [] { callExported("UpdateCustomerJob"); },
     [] { fetch(FileId::Jobs, JobsRecord::CodeKey, [] { JOB->JOBNUMBER = "J1"; }); },
     [](WindowPattern &t) { return t.contents<JobsRecord>(FileId::Jobs); }, "?JOB:DESCRIPTION", "Roof repair", true},
};

TEST_F(WindowPattern, AFormOpenedToViewShowsTheRecordAndOkWritesNothing)
{
    storeRows();
    for (const FormRow &row : kForms) {
        SCOPED_TRACE(row.procedure);
        const std::string before = row.contents(*this);
        run(row.call, Request::View, row.seed);
        Window &w = window(row.procedure);
        EXPECT_EQ(caption(row.procedure), "View Record");
        EXPECT_EQ(trimmed(drv->shows(w, row.shown)), row.shownText);
        drv->type(w, row.shown, "Changed");
        drv->press(w, "?OK");
        drv->settle();
        EXPECT_FALSE(drv->isOpen(row.procedure));
        EXPECT_EQ(response, Response::Cancelled);
        EXPECT_TRUE(row.contents(*this) == before) << "OK of a view wrote";
    }
}

TEST_F(WindowPattern, AFormOpenedToDeleteAsksWithoutAWindowAndAnswersOneOnlyWhenDeleted)
{
    storeRows();
    for (const FormRow &row : kForms) {
        for (const int answer : {button::No, button::Yes}) {
            const bool confirmed = answer == button::Yes;
            SCOPED_TRACE(std::string(row.procedure) + (confirmed ? " confirmed" : " refused"));
            const std::string before = row.contents(*this);
            script->expectMessage("delete the highlighted record", answer);
            run(row.call, Request::Delete, row.seed);
            drv->settle();
            EXPECT_FALSE(drv->isOpen(row.procedure));
            EXPECT_EQ(response, confirmed ? Response::Completed : Response::Cancelled);
            const std::string after = row.contents(*this);
            if (confirmed && row.deleteWrites)
                EXPECT_LT(after.size(), before.size()) << "answered 1 with the record still stored";
            else
                EXPECT_TRUE(after == before) << "a delete not done wrote";
        }
    }
}

TEST_F(WindowPattern, TheAuditDetailsCloseAnswersAsAListsClose)
{
    storeRows();
    const std::string before = contents<TransRecord>(FileId::Trans);
    for (const auto &[request, answer] : {std::pair{Request::None, Response::Completed},
                                         std::pair{Request::Select, Response::Cancelled}}) {
        SCOPED_TRACE(request);
        run(tevopays::APAuditDetails, request, fetchDocument);
        Window &w = window("APAuditDetails");
        EXPECT_EQ(trimmed(drv->shows(w, "?TRN:PERIOD")), "5");
        drv->press(w, "?Close");
        drv->settle();
        EXPECT_EQ(response, answer);
    }
    EXPECT_TRUE(contents<TransRecord>(FileId::Trans) == before);
}

} // namespace
} // namespace tevo::testing
