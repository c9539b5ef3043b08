// The purchase document's windows driven headless on the posting books.
// The invoice form: lines and document together (a cancelled form writes
// nothing, OK writes lines, document and posting, a delete takes the lines
// with the reversal) and the refusals. The line form writes nothing (its
// line is left in the buffer for the invoice form to stage), starts a new
// line from the document, follows the amount with its tax, and confirms a
// delete without a window; the audit details show the buffer's stamps and
// change nothing. The tax is a stand-in: code 1 is 10 percent.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "framework/requests.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/windows/headless.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"
#include "storage/record_file.h"
#include "tests/payables/support/document_fixture.h"

namespace tevo::testing {
namespace {

struct DocumentForms : DocumentBooks {
    std::unique_ptr<Headless> drv;
    int response = -1;
    TransDtlRecord lineLeft;     // the thread's TDT when the form returned
    TransRecord documentLeft;    // and its TRN

    void SetUp() override
    {
        DocumentBooks::SetUp();
        drv = std::make_unique<Headless>(*sched);
        tevotaxs::setTaxCalculation([](double amount, std::int32_t code) { return code == 1 ? amount / 10 : 0.0; });
    }
    void TearDown() override
    {
        tevotaxs::setTaxCalculation({});
        drv.reset();
        DocumentBooks::TearDown();
    }

    // Runs the procedure on a thread of its own with the document in TRN
    // and the line in TDT, as the invoice form calls it.
    void run(std::uint8_t request, const TransRecord &doc, const TransDtlRecord &line,
             const std::function<void()> &procedure)
    {
        response = -1;
        drv->start([=, this] {
            countCommitsOnThisThread();
            *TRN = doc;
            *TDT = line;
            GlobalRequest = request;
            procedure();
            response = GlobalResponse;
            lineLeft = *TDT;
            documentLeft = *TRN;
        });
    }
    bool ended() { return drv->waitUntil([this] { return response != -1; }); }
    // Account 5020 (the sixth of the chart by description) chosen through
    // the lookup button of a form.
    void pickAccount(Window &form, const char *button)
    {
        drv->press(form, button);
        Window &chart = drv->window("SelectGLNonIncomeAccount");
        drv->selectRow(chart, "?Browse:1", 6);
        drv->press(chart, "?Select:2");
        drv->settle();
    }
};

TransRecord documentOf(const char *type)
{
    TransRecord t = paperDocument("I", type);
    t.SYSID = 501;
    t.INVOICENUMBER = 7501;
    t.TAXCODE = 1;
    return t;
}

struct DetailCase {
    const char *name;
    const char *type;           // of the document
    std::uint8_t request;
    const char *amountTyped;    // "" for none
    const char *press;          // "?OK" or "?Cancel"
    int response;
    const char *amount, *tax, *side;
};
void PrintTo(const DetailCase &c, std::ostream *os) { *os << c.name; }

const DetailCase kDetailCases[] = {
    {"a new line of an invoice takes what is left", "I", Request::Insert, "", "?OK", 1, "50", "5", "C"},
    {"a new line of a credit note is a debit", "C", Request::Insert, "", "?OK", 1, "50", "5", "D"},
    {"a new line offered a negative remainder keeps it", "I", Request::Insert, "", "?OK", 1, "-20", "-2", "C"},
    {"a changed amount takes its tax", "I", Request::Change, "80", "?OK", 1, "80", "8", "C"},
    {"a cancelled change puts the line back", "I", Request::Change, "80", "?Cancel", 2, "30", "3", "C"},
};

struct DetailLineForm : DocumentForms, ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailLineForm, LeavesTheLineToTheInvoiceFormAndWritesNothing)
{
    const DetailCase &c = GetParam();
    const TransRecord doc = documentOf(c.type);
    TransDtlRecord line;
    if (c.request == Request::Change) {
        line = detail(5010, "OPS", "Toner", "30", "J1");
        line.TAXCODE = 1;
        line.TAXAMOUNT = dec("3");
        line.SYSID = 77;
        line.INVOICESYSID = doc.SYSID;
    }
    const double offered = c.amount[0] == '-' ? -20.0 : 50.0;
    const std::map<std::string, std::string> before = books();
    if (c.press == std::string_view("?Cancel") && c.amountTyped[0] != '\0')
        script->expectMessage("", button::No);   // the cancel query: discard
    run(c.request, doc, line, [offered] { tevopays::UpdatePurchaseInvoiceDetail(offered); });
    Window &w = drv->window("UpdatePurchaseInvoiceDetail");
    if (c.request == Request::Insert) {
        EXPECT_EQ(trimBoth(drv->shows(w, "?GLLEDGERNAME")), "") << "a new line's codes start blank";
        pickAccount(w, "?LOOKUP");
    }
    if (c.amountTyped[0] != '\0')
        drv->type(w, "?TDT:AMOUNT", c.amountTyped);
    drv->press(w, c.press);
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, c.response);
    EXPECT_EQ(lineLeft.AMOUNT.value(), dec(c.amount));
    EXPECT_EQ(lineLeft.TAXAMOUNT.value(), dec(c.tax));
    EXPECT_EQ(lineLeft.DRCR, c.side);
    if (c.request == Request::Insert) {
        EXPECT_NE(byValue(lineLeft.SYSID), 0) << "a new line draws its id";
        EXPECT_EQ(byValue(lineLeft.INVOICESYSID), byValue(doc.SYSID));
        EXPECT_EQ(byValue(lineLeft.INVOICENUMBER), byValue(doc.INVOICENUMBER));
        EXPECT_EQ(lineLeft.DESCRIPTION, "Paper and toner");
        EXPECT_EQ(byValue(lineLeft.ACCOUNTNUMBER), 5020);
    }
    expectSameBooks(before);
    EXPECT_TRUE(all<TransDtlRecord>(FileId::TransDtl).empty()) << "the line form writes no line";
}
INSTANTIATE_TEST_SUITE_P(Cases, DetailLineForm, ::testing::ValuesIn(kDetailCases));

// The names the line form shows beside its codes: a new line offered the
// document's tax code names it; a line opened for change names the account
// and tax code it holds, and an account not in the chart under the line's
// department (5020 is there without one) is shown by its number.
TEST_F(DocumentForms, TheLineFormNamesTheCodesItHolds)
{
    TaxRatesRecord vat;
    vat.CODE = 1;
    vat.DESCRIPTION = "Standard VAT 23%";
    add(FileId::TaxRates, vat);
    struct Case {
        const char *name;
        std::uint8_t request;
        std::int32_t account;        // of a changed line, on department OPS
        const char *accountShown, *tax;
    };
    const Case cases[] = {
        {"a new line", Request::Insert, 0, "", "Standard VAT 23%"},
        {"a line opened for change", Request::Change, 5010, "Account 5010", "Standard VAT 23%"},
        {"a line whose pair is not in the chart", Request::Change, 5020, "5020/OPS (not in the chart)",
         "Standard VAT 23%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransDtlRecord line;
        if (c.request == Request::Change) {
            line = detail(c.account, "OPS", "Toner", "30", "J1");
            line.TAXCODE = 1;
            line.SYSID = 77;
        }
        run(c.request, documentOf("I"), line, [] { tevopays::UpdatePurchaseInvoiceDetail(50); });
        Window &w = drv->window("UpdatePurchaseInvoiceDetail");
        EXPECT_EQ(CLIP(drv->shows(w, "?GLLEDGERNAME")), c.accountShown);
        EXPECT_EQ(CLIP(drv->shows(w, "?TAXNAME")), c.tax);
        drv->press(w, "?Cancel");
        ASSERT_TRUE(ended());
        EXPECT_EQ(response, 2);
    }
}

// With the ledger on, OK refuses a line whose account and department the
// chart does not hold, naming both, and the form stays open to put it right
// (the department's lookup cancelled clears it, the account is picked).
// Without the ledger the line is kept as typed.
TEST_F(DocumentForms, ALineOffTheChartIsRefusedAtOkWhileTheLedgerIsOn)
{
    for (const std::uint8_t ledger : {1, 0}) {
        SCOPED_TRACE(int(ledger));
        SDT->GENERALLEDGER = ledger;
        TransDtlRecord line = detail(5000, "SI", "Paper", "30", "J1");
        line.SYSID = 77;
        run(Request::Change, documentOf("I"), line, [] { tevopays::UpdatePurchaseInvoiceDetail(0); });
        Window &w = drv->window("UpdatePurchaseInvoiceDetail");
        if (ledger != 0) {
            script->expectMessage("GL account 5000 with department SI is not in the chart of accounts.", button::Ok);
            drv->press(w, "?OK");
            drv->settle();
            EXPECT_EQ(response, -1) << "the form stays open";
            drv->press(w, "?DEPARTMENTLOOKUP");
            drv->press(drv->window("SelectDepartment"), "?Close");
            drv->settle();
            pickAccount(w, "?LOOKUP");
        }
        drv->press(w, "?OK");
        ASSERT_TRUE(ended());
        EXPECT_EQ(response, 1);
        EXPECT_EQ(byValue(lineLeft.ACCOUNTNUMBER), ledger != 0 ? 5020 : 5000);
        EXPECT_EQ(lineLeft.DEPARTMENT, ledger != 0 ? "" : "SI");
    }
}

TEST_F(DocumentForms, ADeletedLineIsConfirmedWithoutAWindowAndNothingIsWritten)
{
    TransDtlRecord line = detail(5010, "OPS", "Toner", "30", "J1");
    line.SYSID = 77;
    for (const int answer : {button::No, button::Yes}) {
        script->expectMessage("", answer);
        run(Request::Delete, documentOf("I"), line, [] { tevopays::UpdatePurchaseInvoiceDetail(0); });
        ASSERT_TRUE(ended());
        EXPECT_EQ(response, answer == button::Yes ? 1 : 2);
        EXPECT_EQ(byValue(lineLeft.SYSID), 77);
    }
    EXPECT_FALSE(drv->isOpen("UpdatePurchaseInvoiceDetail"));
    EXPECT_TRUE(all<TransDtlRecord>(FileId::TransDtl).empty());
}

TEST_F(DocumentForms, TheAuditDetailsShowTheStampsAndChangeNothing)
{
    TransRecord doc = documentOf("I");
    doc.ENTEREDBY = "CLERK";
    doc.LASTCHANGED.CHANGEDBY = "AUDITOR";
    doc.POSTINGNUMBER = 0;
    run(Request::None, doc, {}, [] { tevopays::APAuditDetails(); });
    Window &w = drv->window("APAuditDetails");
    EXPECT_EQ(drv->shows(w, "?TRN:ENTEREDBY").substr(0, 5), "CLERK");
    EXPECT_EQ(drv->shows(w, "?TRN:CHANGEDBY").substr(0, 7), "AUDITOR");
    EXPECT_EQ(drv->shows(w, "?TRN:POSTINGNUMBER").find_first_not_of(' '), std::string::npos)
        << "no run shows blank";
    drv->press(w, "?CLOSE");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, 1);
    EXPECT_EQ(std::memcmp(&documentLeft, &doc, sizeof doc), 0);
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty());
}

// --- the invoice form

struct InvoiceForm : DocumentForms {
    // A line on account 5020 typed into the line form the invoice form
    // opened.
    void addLine(Window &invoice, const char *amount)
    {
        drv->press(invoice, "?INSERT");
        Window &line = drv->window("UpdatePurchaseInvoiceDetail");
        pickAccount(line, "?LOOKUP");
        drv->type(line, "?TDT:AMOUNT", amount);
        drv->press(line, "?OK");
        drv->settle();
    }
    Window &open(std::uint8_t request, const TransRecord &doc)
    {
        run(request, doc, {}, [] { tevopays::UpdatePurchaseInvoice("ACME", 0, 0); });
        Window &w = drv->window("UpdatePurchaseInvoice");
        drv->chooseTab(w, "?COMPLEXTAB");
        return w;
    }
    // A new detailed invoice of three lines of 30 saved through the form.
    TransRecord saveNew()
    {
        Window &w = open(Request::Insert, {});
        drv->type(w, "?TRN:DESCRIPTION", "Three lines");
        for (int i = 0; i < 3; ++i)
            addLine(w, "30");
        drv->type(w, "?TRN:AMOUNT", "90");
        drv->press(w, "?OK");
        EXPECT_TRUE(ended());
        EXPECT_EQ(response, 1);
        const std::vector<TransRecord> docs = all<TransRecord>(FileId::Trans);
        return docs.empty() ? TransRecord{} : docs.back();
    }
};

// A new document's defaults, from the caller's arguments and the vendor in
// the CUSTOMER buffer, as stored by OK (account 5020 looked up, amount 100).
struct DefaultsCase {
    const char *name;
    const char *bufferVendor;   // the caller's CUSTOMER buffer
    std::int32_t year;
    std::uint8_t period;
    int terms, taxCode;         // stored
    int storedYear, storedPeriod;
};
void PrintTo(const DefaultsCase &c, std::ostream *os) { *os << c.name; }

const DefaultsCase kDefaultsCases[] = {
    {"from the list: the current payables period", "", 0, 0, 0, 0, 2026, 4},
    {"with the vendor in the buffer: its terms and tax", "ACME", 2025, 11, 30, 1, 2025, 11},
    {"another vendor in the buffer lends nothing", "BOLT", 0, 0, 0, 0, 2026, 4},
};

struct NewDocumentDefaults : InvoiceForm, ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(NewDocumentDefaults, AreTakenWhenTheFormOpens)
{
    const DefaultsCase &c = GetParam();
    response = -1;
    drv->start([this, c] {
        countCommitsOnThisThread();
        CUS->CODE = c.bufferVendor;
        CUS->CREDITTERMS = 30;
        CUS->TAX = 1;
        GlobalRequest = Request::Insert;
        tevopays::UpdatePurchaseInvoice("ACME", c.year, c.period);
        response = GlobalResponse;
    });
    Window &w = drv->window("UpdatePurchaseInvoice");
    pickAccount(w, "?LOOKUP:4");
    drv->type(w, "?TRN:AMOUNT", "100");
    drv->press(w, "?OK");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, 1);
    const std::vector<TransRecord> docs = all<TransRecord>(FileId::Trans);
    ASSERT_EQ(docs.size(), 1u);
    const TransRecord &t = docs.front();
    EXPECT_NE(byValue(t.SYSID), 0);
    EXPECT_NE(byValue(t.INVOICENUMBER), 0);
    EXPECT_EQ(t.CUSTOMER, "ACME");
    EXPECT_EQ(t.SOURCE, "P");
    EXPECT_EQ(t.INVOICEORCASH, "I");
    EXPECT_EQ(t.TYPE, "I");
    EXPECT_EQ(byValue(t.DATE), kToday);
    EXPECT_EQ(byValue(t.TAXDATE), kToday);
    EXPECT_EQ(byValue(t.GLACCOUNT), 5020);
    EXPECT_EQ(byValue(t.PAYMENTTERMS), c.terms);
    EXPECT_EQ(byValue(t.TAXCODE), c.taxCode);
    EXPECT_EQ(byValue(t.YEAR), c.storedYear);
    EXPECT_EQ(t.PERIOD, c.storedPeriod);
    EXPECT_EQ(t.TAX.value(), dec(c.taxCode == 1 ? "10" : "0")) << "the amount's tax follows its code";
    EXPECT_EQ(t.TOTAL.value(), t.AMOUNT.value() + t.TAX.value());
    EXPECT_EQ(t.DETAILEDPOSTING, 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, NewDocumentDefaults, ::testing::ValuesIn(kDefaultsCases));

// A vendor chosen through the lookup of a new document lends it its terms
// and tax code, as a vendor handed to the form does: the due date and the
// tax follow at once, and OK asks nothing about the tax. A document being
// changed keeps its own. ACME's terms are "30 days net" (30 days from the
// invoice date), its tax code 1 (10 percent here).
TEST_F(InvoiceForm, AVendorChosenForANewDocumentLendsItsTermsAndTax)
{
    TERMSRecord terms;
    terms.CODE = 30;
    terms.DESCRIPTION = "30 days net";
    terms.DAYS = 30;
    terms.CALCULATEDFROM = "I";
    add(FileId::TERMS, terms);
    {
        RecordFile f(*ds, dictionaryFile(FileId::CUSTOMER).decl);
        ASSERT_TRUE(f.open().ok());
        auto &acme = *reinterpret_cast<CUSTOMERRecord *>(f.record());
        acme.CODE = "ACME";
        ASSERT_TRUE(f.get(CUSTOMERRecord::CodeKey.index).ok());
        acme.CREDITTERMS = 30;
        acme.TAX = 1;
        ASSERT_TRUE(f.put().ok());
        f.close();
    }
    const std::string dueIn30 = FORMAT(Value(kToday + 30), "@d17b");
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "a document changed" : "a new document");
        Window &w = changed ? open(Request::Change, saveNew()) : [this]() -> Window & {
            run(Request::Insert, {}, {}, [] { tevopays::UpdatePurchaseInvoice(); });
            return drv->window("UpdatePurchaseInvoice");
        }();
        const std::string dueBefore = drv->shows(w, "?TRN:DUEDATE");
        drv->press(w, "?LOOKUP");
        Window &vendors = drv->window("SelectVendor");
        drv->selectRow(vendors, "?Browse:1", 1);   // Acme Supplies
        drv->press(vendors, "?Select:2");
        drv->settle();
        EXPECT_EQ(CLIP(drv->shows(w, "?CUSTOMERNAME")), "Acme Supplies");
        EXPECT_EQ(CLIP(drv->shows(w, "?TERMSNAME")), changed ? "" : "30 days net");
        EXPECT_EQ(drv->shows(w, "?TRN:DUEDATE"), changed ? dueBefore : dueIn30);
        if (changed) {
            drv->press(w, "?Cancel");
            ASSERT_TRUE(ended());
            EXPECT_EQ(response, 2);
            continue;
        }
        drv->type(w, "?TRN:AMOUNT", "100");
        EXPECT_EQ(CLIP(LEFT(drv->shows(w, "?TRN:TAX"))), "10.00");
        pickAccount(w, "?LOOKUP:4");
        drv->press(w, "?OK");   // no question about the tax: a box would fail the test
        ASSERT_TRUE(ended());
        EXPECT_EQ(response, 1);
        const std::vector<TransRecord> docs = all<TransRecord>(FileId::Trans);
        ASSERT_EQ(docs.size(), 1u);
        const TransRecord &t = docs.front();
        EXPECT_EQ(t.CUSTOMER, "ACME");
        EXPECT_EQ(byValue(t.PAYMENTTERMS), 30);
        EXPECT_EQ(byValue(t.TAXCODE), 1);
        EXPECT_EQ(byValue(t.DUEDATE), kToday + 30);
        EXPECT_EQ(t.TAX.value(), dec("10"));
        EXPECT_EQ(t.TOTAL.value(), dec("110"));
    }
}

// The ledger's and job costing's entries go with their module; the lookup
// buttons stay.
TEST_F(InvoiceForm, TheModulesSwitchedOffHideTheirEntriesButNotTheLookups)
{
    struct Switch {
        bool ledger, jobs;
    };
    for (const Switch s : {Switch{false, true}, Switch{true, false}}) {
        SDT->GENERALLEDGER = s.ledger ? 1 : 0;
        SDT->JOBCOSTING = s.jobs ? 1 : 0;
        Window &w = open(Request::Insert, {});
        const auto hidden = [&](const char *label) {
            return w.prop(w.feq(label), Prop::Hide).number().toInt64() != 0;
        };
        for (const char *c : {"?GLLEDGERNAME", "?GLLEDGERNAME:PROMPT", "?DEPARTMENTNAME", "?TRN:DETAILEDPOSTING"})
            EXPECT_EQ(hidden(c), !s.ledger) << c;
        for (const char *c : {"?JOBNAME", "?JOBANALYSISNAME:PROMPT"})
            EXPECT_EQ(hidden(c), !s.jobs) << c;
        for (const char *c : {"?LOOKUP:4", "?LOOKUP:5", "?LOOKUP:2", "?LOOKUP:3"})
            EXPECT_FALSE(hidden(c)) << c;
        drv->press(w, "?Cancel");
        ASSERT_TRUE(ended());
    }
}

// "Expand >>" widens the sheet and its list over the balance, the terms
// and the dates and lowers the panel; "Contract <<" brings back the widths,
// the height and the ten controls, so the pair can be pressed again.
TEST_F(InvoiceForm, ExpandWidensTheLinesOverTheTermsAndContractPutsThemBack)
{
    Window &w = open(Request::Insert, {});
    const auto number = [&](const char *label, Prop p) { return w.prop(w.feq(label), p).number().toInt64(); };
    const char *const covered[] = {"?TRN:BALANCE", "?TRN:BALANCE:PROMPT", "?TERMSNAME", "?TERMSNAME:PROMPT",
                                   "?TRN:DUEDATE", "?TRN:DUEDATE:PROMPT", "?TRN:PAYMENTDISCOUNT",
                                   "?TRN:PAYMENTDISCOUNT:PROMPT", "?TRN:PAYMENTDATE", "?TRN:PAYMENTDATE:PROMPT"};
    struct Shape {
        const char *button;
        std::int64_t sheet, list, panel;
        bool hidden;
    };
    const Shape contracted{"Expand >>", 212, 205, 167, false}, expanded{"Contract <<", 409, 403, 64, true};
    for (const Shape &after : {expanded, contracted, expanded}) {
        SCOPED_TRACE(after.button);
        drv->press(w, "?EXPANDBUTTON");
        EXPECT_EQ(w.prop(w.feq("?EXPANDBUTTON"), Prop::Text).text(), after.button);
        EXPECT_EQ(number("?POSTINGSHEET", Prop::Width), after.sheet);
        EXPECT_EQ(number("?INVOICEDETAIL", Prop::Width), after.list);
        EXPECT_EQ(number("?PANEL1", Prop::Height), after.panel);
        for (const char *c : covered)
            EXPECT_EQ(number(c, Prop::Hide) != 0, after.hidden) << c;
        EXPECT_FALSE(number("?LOOKUP:6", Prop::Hide)) << "the terms' lookup stays";
    }
    drv->press(w, "?Cancel");
    ASSERT_TRUE(ended());
}

// No record is ever made in an empty Jobs or NOMCOA file by opening or
// leaving the form.
TEST_F(InvoiceForm, EmptyJobsAndChartFilesStayEmpty)
{
    for (FileId f : {FileId::Jobs, FileId::NOMCOA}) {
        RecordFile file(*ds, dictionaryFile(f).decl);
        ASSERT_TRUE(file.open(OpenMode::Exclusive).ok());
        ASSERT_TRUE(file.empty().ok());
        file.close();
    }
    checkAfterEach = false;
    Window &w = open(Request::Insert, {});
    drv->press(w, "?Cancel");
    ASSERT_TRUE(ended());
    EXPECT_TRUE(all<JobsRecord>(FileId::Jobs).empty());
    EXPECT_TRUE(all<NOMCOARecord>(FileId::NOMCOA).empty());
}

TEST_F(InvoiceForm, ANewDocumentWithTwoLinesCancelledStoresNothing)
{
    const std::map<std::string, std::string> before = books();
    Window &w = open(Request::Insert, {});
    addLine(w, "40");
    addLine(w, "60");
    script->expectMessage("", button::No);   // the cancel query: discard
    drv->press(w, "?Cancel");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, 2);
    expectSameBooks(before);
}

TEST_F(InvoiceForm, OkIsRefusedWhileTheLinesLeaveAnAmountThenSavesAllInOneCommit)
{
    CurrentUserId = "CLERK";
    Window &w = open(Request::Insert, {});
    addLine(w, "30");
    addLine(w, "30");
    drv->type(w, "?TRN:AMOUNT", "90");
    script->expectMessage("Please distribute the remaining           30.00", button::Ok);
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(response, -1) << "the form stays open";
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty());
    addLine(w, "30");
    const int commitsBefore = commits;
    drv->press(w, "?OK");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, 1);
    EXPECT_EQ(commits - commitsBefore, 1) << "lines, document and posting in one commit";
    const std::vector<TransRecord> docs = all<TransRecord>(FileId::Trans);
    ASSERT_EQ(docs.size(), 1u);
    const TransRecord &doc = docs.front();
    EXPECT_EQ(doc.DETAILEDPOSTING, 1);
    EXPECT_EQ(doc.ENTEREDBY, "CLERK");
    EXPECT_EQ(doc.LASTCHANGED.CHANGEDBY, "CLERK");
    EXPECT_EQ(byValue(doc.DATEENTERED), kToday);
    EXPECT_EQ(byValue(doc.TAXDATE), byValue(doc.DATE));
    EXPECT_EQ(doc.SOURCE, "P");
    EXPECT_EQ(doc.PERIOD, 4);
    std::vector<StagedLine> lines;
    ASSERT_TRUE(readLines(doc.SYSID, lines));
    ASSERT_EQ(lines.size(), 3u);
    for (const StagedLine &l : lines) {
        EXPECT_EQ(byValue(l.line.INVOICENUMBER), byValue(doc.INVOICENUMBER));
        EXPECT_EQ(l.line.DRCR, "C");
    }
    EXPECT_FALSE(linesOf(doc.SYSID).empty()) << "posted";
    checkInvariants();
    CurrentUserId = "";
}

// The toolbar's Save completes the form without a press of OK: the lines
// must still add up to the amount before anything is stored.
TEST_F(InvoiceForm, TheToolbarsSaveChecksTheDistributionAsOkDoes)
{
    Window &w = open(Request::Insert, {});
    addLine(w, "30");
    drv->type(w, "?TRN:AMOUNT", "90");
    drv->check(w, "?TRN:DETAILEDPOSTING", true);
    script->expectMessage("Please distribute the remaining           60.00", button::Ok);
    w.post(3013);   // the toolbar's Save
    drv->settle();
    EXPECT_EQ(response, -1) << "the form stays open";
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty());
    script->expectMessage("", button::No);   // the cancel query: discard
    drv->press(w, "?Cancel");
    ASSERT_TRUE(ended());
}

// OK refuses a document whose posting would name an account and department
// the chart does not hold (its own account, or a staged line's), names both,
// and stores nothing.
TEST_F(InvoiceForm, OkIsRefusedForAnAccountAndDepartmentTheChartHasNot)
{
    struct Case {
        bool detailed;
        const char *told;
    } cases[] = {{false, "GL account 5000 with department SI is not in the chart of accounts."},
                 {true, "GL account 5010 with department WS is not in the chart of accounts."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.detailed);
        TransRecord doc = documentOf("I");
        doc.SYSID = c.detailed ? 602 : 601;
        doc.INVOICENUMBER = 7000 + doc.SYSID;
        doc.DEPARTMENT = "SI";
        doc.DETAILEDPOSTING = c.detailed ? 1 : 0;
        doc.TOTAL = dec("115");
        doc.BALANCE = dec("115");
        add(FileId::Trans, doc);
        if (c.detailed) {
            TransDtlRecord l = detail(5010, "WS", "Toner", "100", "J1");
            l.SYSID = 88;
            l.INVOICESYSID = doc.SYSID;
            add(FileId::TransDtl, l);
        }
        const std::map<std::string, std::string> before = books();
        Window &w = open(Request::Change, doc);
        script->expectMessage(c.told, button::Ok);
        drv->press(w, "?OK");
        drv->settle();
        EXPECT_EQ(response, -1) << "the form stays open";
        expectSameBooks(before);
        drv->press(w, "?Cancel");   // nothing typed: no question
        ASSERT_TRUE(ended());
    }
}

TEST_F(InvoiceForm, ASaveWhosePostingFailsStoresNothingAndLeavesTheFormOpen)
{
    Window &w = open(Request::Insert, {});
    addLine(w, "30");
    drv->type(w, "?TRN:AMOUNT", "30");
    makePostingFail();
    const std::map<std::string, std::string> before = books();
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(response, -1) << "the form stays open with what was typed";
    EXPECT_EQ(drv->shows(w, "?TRN:AMOUNT").find("30.00") != std::string::npos, true);
    expectSameBooks(before);
    script->expectMessage("", button::No);   // the cancel query: discard
    drv->press(w, "?Cancel");
    ASSERT_TRUE(ended());
    expectSameBooks(before);
}

TEST_F(InvoiceForm, AChangeOfItsLinesCancelledLeavesTheRowsAsTheyWere)
{
    const TransRecord doc = saveNew();
    const std::map<std::string, std::string> before = books();
    Window &w = open(Request::Change, doc);
    addLine(w, "10");
    drv->selectRow(w, "?INVOICEDETAIL", 1);
    script->expectMessage("", button::Yes);   // the line's delete confirmed
    drv->press(w, "?DELETE");
    drv->settle();
    script->expectMessage("", button::No);
    drv->press(w, "?Cancel");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, 2);
    expectSameBooks(before);
}

TEST_F(InvoiceForm, ADeleteTakesTheLinesWithTheReversal)
{
    const TransRecord doc = saveNew();
    script->expectMessage("", button::Yes);   // the confirmation
    run(Request::Delete, doc, {}, [] { tevopays::UpdatePurchaseInvoice(); });
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, 1);
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty());
    EXPECT_TRUE(all<TransDtlRecord>(FileId::TransDtl).empty());
    checkInvariants();
}

TEST_F(InvoiceForm, AReceivablesRowIsRefusedBeforeAnythingOpens)
{
    TransRecord doc = saveNew();
    doc.SOURCE = "S";
    restore(doc);
    checkAfterEach = false;
    const std::map<std::string, std::string> before = books();
    for (std::uint8_t request : {Request::Change, Request::Delete}) {
        script->expectMessage("is not a payables invoice or credit note", button::Ok);
        run(request, doc, {}, [] { tevopays::UpdatePurchaseInvoice(); });
        ASSERT_TRUE(ended());
        EXPECT_EQ(response, 2);
    }
    expectSameBooks(before);
}

} // namespace
} // namespace tevo::testing
