// The bookkeeper's steps through the program's windows, for the roads
// that walk them (tests/scenarios/*_road_qt_test.cpp): the first start on
// a fresh data set, the setup lists filled through their forms, a vendor,
// documents, payments and printed reports, each as a user does it with
// keys and clicks (road_on_screen.h); and the readings between steps of
// the data set as another program reads it, the books' invariants against
// the opening kept once the setup is done. A step that cannot be done as a
// user would throws, naming what stood in the way. Header only: the
// folder's other programs do not link the shell.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "dictionary/records_settings.h"
#include "scenarios/support/road_on_screen.h"
#include "tests/payables/support/ledger_invariants.h"

namespace tevo::testing {

struct BookkeeperSteps : RoadOnScreen {
    BooksOpening opening;

    // --- what the data set holds, read as another program reads it
    template <class R>
    std::vector<R> read(FileId id)
    {
        Violations v;
        std::vector<R> out = readRecords<R>(*ds, id, -1, v);
        for (const std::string &s : v)
            ADD_FAILURE() << s;
        return out;
    }
    SYSDATARecord settings() { return read<SYSDATARecord>(FileId::SYSDATA).at(0); }
    // The books as they stand, kept as the opening the later steps move.
    void keepOpening()
    {
        Violations v;
        const Books b = readBooks(*ds, v);
        for (const std::string &s : v)
            ADD_FAILURE() << s;
        opening = {};
        for (const CUSTOMERRecord &c : b.vendors)
            opening.vendors[c.CODE.str()] = c;
        for (const JobsRecord &j : b.jobs)
            opening.jobs[j.JOBNUMBER.str()] = j;
        for (const NOMCOARecord &a : b.accounts)
            opening.accounts[accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view())] = a;
        for (const BankRecord &k : b.banks)
            opening.banks[k.CODE] = k;
    }
    void checkInvariants(LedgerPosting how = LedgerPosting::AtOnce)
    {
        Violations v;
        const Books b = readBooks(*ds, v);
        for (const std::string &s : v)
            ADD_FAILURE() << s;
        for (const std::string &s : checkBooks(b, opening, settings(), how))
            ADD_FAILURE() << s;
    }

    // --- the steps
    // A list of the menu, a record added through its form (Add clicked,
    // then the keyboard alone: the fields typed in their Tab order, Enter
    // for OK; a radio button chosen by a click), the list closed again.
    struct Typed {
        const char *label, *text;
    };
    void addThroughForm(const char *item, const char *listName, const char *formName,
                        const std::vector<Typed> &fields, const char *radio = nullptr)
    {
        chooseMenu(item);
        Window &list = window(listName);
        press(list, "?Insert:3");
        Window &form = window(formName);
        EXPECT_EQ(focusedControl(form), fields.begin()->label) << formName << " opens in its first field";
        for (const Typed &f : fields)
            typeByKeys(form, f.label, f.text);
        if (radio)
            chooseRadio(form, radio);
        key(Qt::Key_Return);
        closed(formName);
        press(list, "?Close");
        closed(listName);
    }

    // The first start on the fresh data set: the current periods typed,
    // then the ledger and job costing switched on, posted at once or by
    // the ledger transfer; the program started again so its menus have
    // them.
    void firstStart(bool postedAtOnce)
    {
        launch();
        Window &periods = window("SetCurrentPeriods");
        for (const char *ledger : {"GL", "AR", "AP"}) {
            type(periods, std::string("?SDT:CURRENT") + ledger + "PERIOD", "4");
            type(periods, std::string("?SDT:CURRENT") + ledger + "YEAR", "2026");
        }
        press(periods, "?OK");
        closed("SetCurrentPeriods");
        window("MainMenu");
        chooseMenu("&Setup|&System Setup");
        Window &setup = window("SystemSetup");
        chooseTab(setup, "System Integration");
        check(setup, "?SDT:GENERALLEDGER", true);
        check(setup, "?SDT:ACCOUNTSRECEIVABLE", true);
        check(setup, "?SDT:JOBCOSTING", true);
        chooseTab(setup, "GL Accounts");
        check(setup, "?SDT:GLLEDGERIMMEDIATE", postedAtOnce);
        press(setup, "?OK");
        closed("SystemSetup");
        exitProgram();
        startOnScreen();
    }

    void enterSetupLists()
    {
        for (const auto &[code, name] : {std::pair{"ADM", "Administration"}, std::pair{"OPS", "Site operations"}})
            addThroughForm("&GL|&Departments", "BrowseDepartments", "UpdateDepartment",
                           {{"?DEP:CODE", code}, {"?DEP:NAME", name}});
        const struct {
            const char *number, *department, *description, *side;
        } chart[] = {
            {"1200", "", "Bank current account", "D"},
            {"2100", "", "Creditors control", "C"},
            {"2200", "", "VAT on purchases", "D"},
            {"5000", "ADM", "Materials for the office", "D"},
            {"5000", "OPS", "Materials for the site", "D"},
        };
        for (const auto &a : chart)
            addThroughForm("&GL|Chart of &Accounts", "BrowseGLChartOfAccounts", "UpdateGLAccount",
                           {{"?COA:ACCOUNTNUMBER", a.number},
                            {"?COA:DEPARTMENT", a.department},
                            {"?COA:DESCRIPTION", a.description},
                            {"?COA:DRCR", a.side}});
        addThroughForm("&Setup|&Tax Rate Tables", "BrowseTaxRates", "UpdateTaxRate",
                       {{"?TAX:CODE", "1"},
                        {"?TAX:DESCRIPTION", "Standard VAT 23%"},
                        {"?TAX:UPPERLIMIT[1]", "999999"},
                        {"?TAX:RATE1[1]", "23"}});

        addThroughForm("&Setup|&Payment Terms", "MaintainPaymentTerms", "UpdateTERMS",
                       {{"?TER:CODE", "30"}, {"?TER:DESCRIPTION", "30 days net"}, {"?TER:DAYS", "30"}},
                       "Invoice Date");

        chooseMenu("&Setup|&System Setup");
        Window &setup = window("SystemSetup");
        chooseTab(setup, "GL Accounts");
        type(setup, "?SDT:PURCHASECONTROLACCOUNT", "2100");
        type(setup, "?SDT:PURCHASETAXACCOUNT", "2200");
        press(setup, "?OK");
        closed("SystemSetup");

        addThroughForm("&Setup|&Bank Accounts", "MaintainBankAccounts", "UpdateBank",
                       {{"?BNK:CODE", "1"},
                        {"?BNK:DESCRIPTION", "Current account"},
                        {"?BNK:TYPE", "B"},
                        {"?BNK:GLACCOUNT", "1200"}});
        chooseMenu("&Setup|&System Setup");
        Window &defaults = window("SystemSetup");
        chooseTab(defaults, "Default Values");
        type(defaults, "?SDT:DEFAULTBANKACCOUNTNO", "1");
        press(defaults, "?OK");
        closed("SystemSetup");
    }

    // A job of a customer, and the analysis code its materials are costed
    // to.
    void enterJob()
    {
        enterCustomer();
        enterAnalysisCode("MAT", "Timber and fixings");
        addThroughForm("&Jobs|&Jobs", "BrowseJobs", "UpdateJobs",
                       {{"?JOB:JOBNUMBER", "J1001"}, {"?JOB:DESCRIPTION", "Harbour shop fit-out"}});
    }
    void enterCustomer()
    {
        addThroughForm("&Receivables|&Customers", "BrowseCustomers", "UpdateCustomer",
                       {{"?CUS:CODE", "HARB"}, {"?CUS:NAME", "Harbour Joinery Ltd"}});
    }
    // An analysis code of materials.
    void enterAnalysisCode(const char *code, const char *description)
    {
        addThroughForm("&Jobs|Job &Analysis Codes", "BrowseJobAnalysis", "UpdateJobAnal",
                       {{"?JBA:CODE", code}, {"?JBA:DESCRIPTION", description}}, "M");
    }
    // A job of the customer with its budgets, typed on the job form (its
    // budgeted expenditure the form's sum of labor and materials), and the
    // income it has earned so far, as the form takes it.
    struct JobBudget {
        const char *number, *description, *income, *labor, *materials, *earned;
    };
    void enterJobWithBudget(const JobBudget &j)
    {
        addThroughForm("&Jobs|&Jobs", "BrowseJobs", "UpdateJobs",
                       {{"?JOB:JOBNUMBER", j.number},
                        {"?JOB:DESCRIPTION", j.description},
                        {"?JOB:CUSTOMER", "HARB"},
                        {"?JOB:INCOME", j.earned},
                        {"?JOB:BUDGETEDINCOME", j.income},
                        {"?JOB:BUDGETEDLABORCOST", j.labor},
                        {"?JOB:BUDGETEDMATERIALCOST", j.materials}});
    }

    // --- documents
    // A new invoice or credit note of the vendor, its header typed; the
    // form left open for its posting.
    Window &newDocument(const char *vendorName, const char *number, const char *date, const char *description,
                        bool credit = false)
    {
        press(window("BrowsePurchaseInvoices"), "?Insert:3");
        Window &form = window("UpdatePurchaseInvoice");
        if (credit)
            chooseRadio(form, "Credit Note");
        lookUp(form, "?LOOKUP", "SelectVendor", vendorName);
        typeByKeys(form, "?TRN:DESCRIPTION", description);
        typeByKeys(form, "?TRN:INVOICENUMBER", number);
        typeByKeys(form, "?TRN:DATE", date);
        key(Qt::Key_Tab);
        return form;
    }
    // Posted to one account of a department (the Simple tab).
    void postSimply(Window &form, const char *department, const char *account, const char *amount)
    {
        lookUp(form, "?LOOKUP:5", "SelectDepartment", department);
        lookUp(form, "?LOOKUP:4", "SelectGLNonIncomeAccount", account);
        type(form, "?TRN:AMOUNT", amount);
    }
    struct Line {
        const char *amount, *department, *account, *job, *analysis, *description;
    };
    // A line of the Complex tab through its form.
    void addLine(Window &invoice, const Line &l)
    {
        press(invoice, "?INSERT");
        Window &form = window("UpdatePurchaseInvoiceDetail");
        lookUp(form, "?DEPARTMENTLOOKUP", "SelectDepartment", l.department);
        lookUp(form, "?LOOKUP", "SelectGLNonIncomeAccount", l.account);
        if (*l.job)
            lookUp(form, "?JOBNUMBERLOOKUP", "SelectJob", l.job);
        if (*l.analysis)
            lookUp(form, "?JOBANALYSISLOOKUP", "SelectJobAnalysis", l.analysis);
        typeByKeys(form, "?TDT:DESCRIPTION", l.description);
        typeByKeys(form, "?TDT:AMOUNT", l.amount);
        key(Qt::Key_Return);
        closed("UpdatePurchaseInvoiceDetail");
    }
    void completeDocument(Window &form)
    {
        press(form, "?OK");
        closed("UpdatePurchaseInvoice");
    }

    // A payment to the vendor, allocated as `method` says ("Auto",
    // "Manual", "None"); by hand, to the documents whose numbers are given.
    void pay(const char *vendor, const char *date, const char *amount, const char *method,
             std::initializer_list<const char *> byHand = {})
    {
        press(window("BrowseVendorPayments"), "?Insert:3");
        Window &form = window("UpdatePurchasePayment");
        typeByKeys(form, "?TRN:CUSTOMER", vendor);
        typeByKeys(form, "?TRN:DATE", date);
        typeByKeys(form, "?TRN:AMOUNT", amount);
        key(Qt::Key_Tab);
        chooseRadio(form, method);
        key(Qt::Key_Return);
        if (byHand.size() > 0) {
            Window &manual = window("ManualPurchaseAllocation");
            for (const char *number : byHand) {
                pick(manual, number, "?INVOICELIST");
                key(Qt::Key_Space);
            }
            press(manual, "?ACCEPT");
        }
        closed("UpdatePurchasePayment");
    }
    // A report of the menu run over everything through its range window
    // (whose button goes on), shown in its preview and printed from there;
    // the text of the paper.
    std::string printReport(const char *item, const char *range, std::initializer_list<Typed> fields,
                            const char *go = "?Continue", std::initializer_list<const char *> ticks = {})
    {
        chooseMenu(item);
        Window &w = window(range);
        for (const Typed &f : fields)
            type(w, f.label, f.text);
        for (const char *tick : ticks)
            check(w, tick, true);
        const std::size_t before = printed.size();
        press(w, go);
        Window &preview = window("Print Preview");
        press(preview, "?Print");
        if (isOpen("Print"))
            press(window("Print"), "?OK");
        if (!until([&] { return printed.size() > before; }))
            refuse(std::string(item) + " printed nothing");
        if (isOpen("Print Preview"))
            press(window("Print Preview"), "?Close");
        closed("Print Preview");
        return paper(before);
    }

    // The tables of the last print under their headings, up to `lines`
    // lines each (sample::tablesUnder).
    std::vector<std::vector<std::vector<std::string>>> printedTables(const std::vector<std::string> &headings,
                                                                     std::size_t lines)
    {
        return sample::tablesUnder(paperWords(printed.size() - 1), headings, lines);
    }
    // The lines of the last print's text (pdftotext -layout) holding `seen`,
    // their runs of blanks made one.
    std::vector<std::string> printedLinesWith(std::string_view seen)
    {
        std::vector<std::string> out;
        const std::string text = paper(printed.size() - 1);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string line;
            for (char c : std::string_view(text).substr(at, end - at))
                if (c != ' ' || (!line.empty() && line.back() != ' '))
                    line += c;
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            if (line.find(seen) != std::string::npos)
                out.push_back(line);
            at = end + 1;
        }
        return out;
    }

    // A condition built on a list's query by the keyboard alone: the list
    // reached with Tab, its popup opened by the menu key and "Query..."
    // chosen with the arrows; Insert, the column and the operator chosen in
    // their drop lists, the value typed, "DONE", Enter; Alt+A and Enter
    // apply it. The query window stays open.
    Window &queryByKeys(Window &rows, const char *column, const char *op, const char *value)
    {
        tabTo(rows, list(rows), "the list");
        key(Qt::Key_Menu);
        choosePopupEntryByKeys("Query...");
        Window &query = window("Query");
        tabTo(query, list(query, "?QueryList"), "the conditions");
        key(Qt::Key_Insert);
        chooseInDropList(column);
        key(Qt::Key_Tab);
        chooseInDropList(op);
        key(Qt::Key_Tab);
        if (!qobject_cast<QLineEdit *>(focused()))
            refuse("the value's cell takes no typing");
        keys(QString::fromLatin1(value));
        key(Qt::Key_Tab);
        chooseInDropList("DONE");
        key(Qt::Key_Return);
        key(Qt::Key_A, Qt::AltModifier);
        if (focused() != widget(query, "?QueryApply"))
            refuse("Alt+A does not reach Apply");
        key(Qt::Key_Return);
        return query;
    }

    // A vendor with its terms and tax code picked from their lists by the
    // lookup buttons beside them.
    void enterVendor(const char *code, const char *name, const char *line1, const char *line2)
    {
        chooseMenu("&Payables|&Vendors");
        Window &list = window("BrowseVendors");
        press(list, "?Insert:3");
        Window &form = window("UpdateVendor01");
        type(form, "?CUS:CODE", code);
        type(form, "?CUS:NAME", name);
        type(form, "?CUS:ADDRESS1", line1);
        type(form, "?CUS:ADDRESS2", line2);
        const struct {
            const char *button, *list, *entry, *shown;
        } picks[] = {{"?LOOKUP5", "MaintainPaymentTerms", "?TERMSNAME", "30 days net"},
                     {"?LOOKUP:TAX", "BrowseTaxRates", "?TAXNAME", "Standard VAT 23%"}};
        for (const auto &p : picks) {
            lookUp(form, p.button, p.list, p.shown);
            EXPECT_EQ(text(form, p.entry), p.shown);
        }
        press(form, "?OK");
        closed("UpdateVendor01");
        press(list, "?Close");
        closed("BrowseVendors");
    }
};

} // namespace tevo::testing
