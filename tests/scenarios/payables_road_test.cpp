// The payables road driven through the program's menu as a bookkeeper
// drives it: a detailed vendor invoice added through the list, its form,
// the header's lookups and the line form; OK refused while the lines leave
// part of the amount, then accepted; the invoice edited (one line changed)
// and deleted. After each step the data set is read as another program
// reads it: the document and its lines, the vendor, the job (moved by the
// line on it alone), the ledger lines and balances, and the books'
// invariants.
#include "scenarios/support/road_books.h"

#include "runtime/values/strfuncs.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo::testing {
namespace {

struct Road : RoadBooks {
    // What the books should show of the one invoice while it is stored.
    struct Expected {
        const char *amount;
        std::vector<const char *> lines;   // the TransDtl amounts, in order
        const char *on5000, *on5020;       // the expense accounts' moves
        const char *changedBy;
        const char *onJ1;                  // the lines on job J1
    };
    void expectPosted(const Expected &e)
    {
        const std::vector<TransRecord> docs = read<TransRecord>(FileId::Trans);
        ASSERT_EQ(docs.size(), 1u);
        const TransRecord &doc = docs.front();
        EXPECT_EQ(doc.CUSTOMER, "ACME");
        EXPECT_EQ(doc.SOURCE, "P");
        EXPECT_EQ(doc.TYPE, "I");
        EXPECT_EQ(doc.DETAILEDPOSTING, 1);
        EXPECT_EQ(doc.AMOUNT.value(), dec(e.amount));
        EXPECT_EQ(doc.TOTAL.value(), doc.AMOUNT.value() + doc.TAX.value());
        EXPECT_EQ(byValue(doc.PAYMENTTERMS), 30);
        EXPECT_EQ(byValue(doc.DUEDATE), byValue(doc.DATE) + 30) << "the terms set the due date";
        EXPECT_EQ(doc.JOBNUMBER, "J1");
        EXPECT_EQ(doc.JOBANALYSIS, "MAT");
        EXPECT_EQ(doc.DEPARTMENT, "ADM");
        EXPECT_EQ(byValue(doc.GLACCOUNT), 5000);
        EXPECT_EQ(doc.ENTEREDBY, kUser);
        EXPECT_EQ(doc.LASTCHANGED.CHANGEDBY, e.changedBy);
        EXPECT_NE(byValue(doc.DATEENTERED), 0);

        std::vector<Decimal> amounts, wanted;
        for (const TransDtlRecord &d : read<TransDtlRecord>(FileId::TransDtl)) {
            EXPECT_EQ(byValue(d.INVOICESYSID), byValue(doc.SYSID));
            EXPECT_EQ(byValue(d.INVOICENUMBER), byValue(doc.INVOICENUMBER));
            amounts.push_back(d.AMOUNT.value());
        }
        for (const char *a : e.lines)
            wanted.push_back(dec(a));
        EXPECT_EQ(amounts, wanted);

        const CUSTOMERRecord acme = vendor("ACME");
        const CUSTOMERRecord &was = opening.vendors.at("ACME");
        EXPECT_EQ(acme.NOOFINVOICES.value(), was.NOOFINVOICES.value() + dec("1"));
        EXPECT_EQ(acme.VALUEOFINVOICES.value(), was.VALUEOFINVOICES.value() + doc.TOTAL.value());
        const JobsRecord j1 = job("J1");
        EXPECT_EQ(j1.MATERIALS.value(), opening.jobs.at("J1").MATERIALS.value() + dec(e.onJ1));
        EXPECT_EQ(j1.EXPENDITURE.value(), opening.jobs.at("J1").EXPENDITURE.value() + dec(e.onJ1));

        EXPECT_EQ(ledgerNet(doc.SYSID, 5000, "ADM"), dec(e.on5000));
        EXPECT_EQ(ledgerNet(doc.SYSID, 5020, ""), dec(e.on5020));
        EXPECT_EQ(ledgerNet(doc.SYSID, 2100, ""), -Decimal(doc.TOTAL.value())) << "the creditors' control";
        EXPECT_EQ(moved(5000, "ADM", 4), dec(e.on5000));
        EXPECT_EQ(moved(5020, "", 4), dec(e.on5020));
        EXPECT_EQ(moved(5000, "ADM", 16), dec(e.on5000));
        checkInvariants();
    }
};

TEST_F(Road, AnInvoiceIsAddedEditedAndDeletedThroughTheMenuWithTheBooksRightAfterEachStep)
{
    startProgram();
    drv.chooseMenu(frame(), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");

    // Add: the header through its lookups, the date setting the due date.
    Window &invoice = newInvoice(list);
    EXPECT_EQ(CLIP(drv.shows(invoice, "?CUSTOMERNAME")), "Acme Supplies");
    lookUp(invoice, "?LOOKUP:6", "MaintainPaymentTerms", "Net 30 days");
    EXPECT_EQ(CLIP(drv.shows(invoice, "?TERMSNAME")), "Net 30 days");
    lookUp(invoice, "?LOOKUP:4", "SelectGLNonIncomeAccount", "5000");
    lookUp(invoice, "?LOOKUP:5", "SelectDepartment", "Administration");
    EXPECT_EQ(CLIP(drv.shows(invoice, "?DEPARTMENTNAME")), "Administration");
    lookUp(invoice, "?LOOKUP:2", "SelectJob", "Job J1");
    EXPECT_EQ(CLIP(drv.shows(invoice, "?JOBNAME")), "Job J1");
    lookUp(invoice, "?LOOKUP:3", "SelectJobAnalysis", "Timber and fixings");
    EXPECT_EQ(CLIP(drv.shows(invoice, "?JOBANALYSISNAME")), "Timber and fixings");
    drv.type(invoice, "?TRN:DATE", "12/01/2026");
    EXPECT_EQ(CLIP(drv.shows(invoice, "?TRN:DUEDATE")), "12/31/2026") << "30 days from the date";
    drv.type(invoice, "?TRN:DESCRIPTION", "Timber for the Harbour job");

    // Three lines through the line form, the third after OK was refused.
    drv.chooseTab(invoice, "?COMPLEXTAB");
    enterLine(invoice, "?INSERT", {"40", "5000", "Administration", "Job J1", "Timber and fixings", "Oak boards"});
    enterLine(invoice, "?INSERT", {"35", "5020", "", "", "", "Screws"});
    drv.type(invoice, "?TRN:AMOUNT", "100");
    script->expectMessage("Please distribute the remaining           25.00", button::Ok);
    drv.press(invoice, "?OK");
    ASSERT_TRUE(drv.isOpen("UpdatePurchaseInvoice")) << "refused while 25.00 is left";
    EXPECT_TRUE(read<TransRecord>(FileId::Trans).empty());
    EXPECT_TRUE(read<TransDtlRecord>(FileId::TransDtl).empty());
    checkInvariants();
    enterLine(invoice, "?INSERT", {"25", "5020", "", "", "", "Glue"});
    completeInvoice(invoice);
    expectPosted({"100", {"40", "35", "25"}, "40", "60", kUser, "40"});

    // Edit, by another user: the second line from 35 to 45, the amount
    // with it.
    CurrentUserId = "ANNE";
    drv.selectRow(list, "?Browse:1", 1);
    drv.press(list, "?Change:3");
    Window &again = drv.window("UpdatePurchaseInvoice");
    EXPECT_EQ(again.prop(again.feq("?POSTINGSHEET"), Prop::Selected).number().toInt64(), again.feq("?COMPLEXTAB"))
        << "a detailed document opens on its lines";
    drv.selectRow(again, "?INVOICEDETAIL", 2);
    drv.press(again, "?CHANGE");
    Window &line = drv.window("UpdatePurchaseInvoiceDetail");
    drv.type(line, "?TDT:AMOUNT", "45");
    drv.press(line, "?OK");
    drv.type(again, "?TRN:AMOUNT", "110");
    completeInvoice(again);
    expectPosted({"110", {"40", "45", "25"}, "40", "70", "ANNE", "40"});

    // Delete: confirmed, and the books are as they were before the road.
    deleteFirstDocument(list);
    EXPECT_TRUE(read<TransDtlRecord>(FileId::TransDtl).empty());
    const CUSTOMERRecord acme = vendor("ACME");
    const CUSTOMERRecord &was = opening.vendors.at("ACME");
    EXPECT_EQ(acme.NOOFINVOICES.value(), was.NOOFINVOICES.value());
    EXPECT_EQ(acme.VALUEOFINVOICES.value(), was.VALUEOFINVOICES.value());
    EXPECT_EQ(job("J1").MATERIALS.value(), opening.jobs.at("J1").MATERIALS.value());
    for (const BooksAccount &a : kBooksAccounts)
        EXPECT_TRUE(moved(a.number, a.dept, 4).isZero()) << accountKey(a.number, a.dept);
    checkInvariants();

    drv.press(list, "?Close");
    exitProgram();
}

} // namespace
} // namespace tevo::testing
