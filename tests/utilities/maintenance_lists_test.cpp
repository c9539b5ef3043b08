// The lists of payment terms, bank accounts and users driven headless as
// the menu or a form calls them: the rows in key order with the columns'
// pictures, the step locator, insert, change and delete through each
// list's form, view mode and the pick list.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "framework/browse.h"
#include "list_rows.h"
#include "outside/tevobank/update_bank.h"
#include "recorded_help.h"
#include "runtime/system/help.h"
#include "runtime/windows/listmodel.h"
#include "windows_fixture.h"

namespace tevo::testing {
namespace {

// Drives three browse lists over a fixture that stores payment terms, bank accounts and users
// before each test. A test starts a list procedure with run, finds its window by the procedure's
// name, sends keys and button presses through the driver, and reads back the list's rows or the
// records on file. Insert and change open a form over the list, while delete asks through a
// message that must be scripted beforehand. Where a test reads the response, it closes the window
// and lets the driver settle first.
struct MaintenanceLists : WindowsFixture {
    void SetUp() override
    {
        WindowsFixture::SetUp();
        // Stored as 30, 7, 14, so the order 7, 14, 30 seen in the list must come from the key and
        // not from the order of storing.
        for (auto [code, description, days] : {std::tuple{30, "Net 30", 30}, {7, "Seven days", 7}, {14, "Fortnight", 14}}) {
            TERMSRecord t;
            t.CODE = std::uint8_t(code);
            t.DESCRIPTION = description;
            t.DAYS = std::uint8_t(days);
            t.CALCULATEDFROM = "I";
            t.DISCOUNTPERCENTAGE = *Decimal::parse("2.5");
            store(FileId::TERMS, t);
        }
        for (auto [code, description] : {std::pair{2, "Savings"}, {1, "Cheque account"}}) {
            BankRecord b;
            b.CODE = std::uint8_t(code);
            b.DESCRIPTION = description;
            b.TYPE = "C";
            // Gives 1201 for code 1 and 1202 for code 2, so a row showing another account's number
            // is noticed.
            b.GLACCOUNT = 1200 + code;
            b.BALANCE = *Decimal::parse("-1234.5");
            b.LASTSTATEMENT = DATE(3, 31, 2026);
            store(FileId::Bank, b);
        }
        // The capital in Bob matters: by plain character codes it would sort ahead of amy, so the
        // order amy, Bob, zoe shows that the key ignores case.
        for (auto [login, password] : {std::pair{"zoe", "zz"}, {"amy", "a1"}, {"Bob", "b0b"}}) {
            UsersRecord u;
            u.LOGIN = login;
            u.PASSWORD = password;
            store(FileId::Users, u);
        }
    }

    // Every row the list shows, its cells joined by "|", blanks trimmed.
    std::vector<std::string> rows(const char *procedure) { return listRows(window(procedure), "?Browse:1"); }
    // The first cell of the highlighted row.
    std::string highlighted(const char *procedure)
    {
        // The row comes back as one string with "|" between cells. The text before the first bar
        // is the key column, trimmed because the picture may pad it.
        const std::string row = drv->shows(window(procedure), "?Browse:1");
        return trimmed(row.substr(0, row.find('|')));
    }
    // The window is looked up by name at each press, so the helper still works after a form has
    // opened and closed over the list.
    void press(const char *procedure, const char *button) { drv->press(window(procedure), button); }
};

// One list with what it should show. The headings must match the column count, and each expected
// row holds one cell per heading, empty ones included.
struct ListCase {
    const char *procedure;
    void (*run)();
    const char *caption;
    std::vector<const char *> headings;
    std::vector<std::string> rows;
};

TEST_F(MaintenanceLists, EachListShowsItsRowsInKeyOrderWithItsPictures)
{
    // Fields the set-up leaves at zero show as empty cells: in "7|Seven days|7|I||2.5000|" the
    // fifth and seventh cells are Discount Days and Hold Days.
    const ListCase cases[] = {
        {"MaintainPaymentTerms", tevoutil::MaintainPaymentTerms, "Payment Terms",
         {"Code", "Description", "Days", "Calculated From", "Discount Days", "Discount Percentage", "Hold Days"},
         {"7|Seven days|7|I||2.5000|", "14|Fortnight|14|I||2.5000|", "30|Net 30|30|I||2.5000|"}},
        {"MaintainBankAccounts", tevoutil::MaintainBankAccounts, "Bank Accounts",
         {"Code", "Description", "Type", "GL Account", "Department", "Balance", "Last Statement",
          "Last Statement Balance", "Last Reconciled"},
         {"1|Cheque account|C|1201||-1,234.50|03/31/2026||", "2|Savings|C|1202||-1,234.50|03/31/2026||"}},
        // The password is shown as stored.
        {"BrowseUsers", tevoutil::BrowseUsers, "Browse the Users File", {"Login", "Password"},
         {"amy|a1", "Bob|b0b", "zoe|zz"}},
    };
    RecordedHelp help;
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.procedure);
        run(c.run);
        Window &w = window(c.procedure);
        EXPECT_EQ(w.prop(0, Prop::Text).text(), c.caption);
        const ListModel *l = w.list(w.feq("?Browse:1"));
        // This must stop the test when the counts differ, since the loop below indexes the columns
        // by the headings and would run past the end.
        ASSERT_EQ(std::size_t(l->columnCount()), c.headings.size());
        for (std::size_t i = 0; i < c.headings.size(); ++i)
            EXPECT_EQ(l->columns().columns[i].header.value_or(""), c.headings[i]);
        EXPECT_EQ(rows(c.procedure), c.rows);
        // Not a pick list: no Select, and Close completes.
        EXPECT_TRUE(w.effectivelyHidden(w.feq("?Select:2")));
        press(c.procedure, "?Help");
        EXPECT_EQ(help.shown().back(), "~" + std::string(c.procedure));
        press(c.procedure, "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);
        // The window's position is saved in the program's INI under the procedure's name, so a
        // non-empty XPos shows that closing went through the saving step.
        EXPECT_NE(programIni.TryFetch(c.procedure, "XPos"), "");
    }
}

// The list's toolbar owns the Help button: one press, the list's topic once.
TEST_F(MaintenanceLists, HelpShowsTheListsTopicOnce)
{
    struct Topics : HelpService {
        std::vector<std::string> shown;
        void show(const std::string &, HelpAction, const std::string &topic) override { shown.push_back(topic); }
    };
    auto topics = std::make_shared<Topics>();
    // The service in place before is returned here and has to be put back by hand, or later tests
    // would report their help to this recorder.
    auto before = installHelpService(topics);
    run(tevoutil::MaintainPaymentTerms);
    press("MaintainPaymentTerms", "?Help");
    press("MaintainPaymentTerms", "?Close");
    drv->settle();
    installHelpService(before);
    // The whole list of topics is compared, so a press handled twice, by the toolbar and by the
    // window, would fail here.
    EXPECT_EQ(topics->shown, (std::vector<std::string>{"~MaintainPaymentTerms"}));
}

TEST_F(MaintenanceLists, TheStepLocatorFindsTheFirstRowFromTheTypedCharacter)
{
    run(tevoutil::MaintainPaymentTerms);
    // A number key: the first code at or after the digit typed.
    drv->key(window("MaintainPaymentTerms"), "?Browse:1", '9');
    // The codes compare as numbers: 7 lies before 9, and 14 is the first code past it. As text,
    // "14" would sort ahead of "9".
    EXPECT_EQ(highlighted("MaintainPaymentTerms"), "14");
    drv->key(window("MaintainPaymentTerms"), "?Browse:1", '5');
    // The 5 starts a new search. Joined to the 9 typed before, it would look for 95 and not come
    // back to 7.
    EXPECT_EQ(highlighted("MaintainPaymentTerms"), "7");
    press("MaintainPaymentTerms", "?Close");

    run(tevoutil::BrowseUsers);   // the login without regard to case
    drv->key(window("BrowseUsers"), "?Browse:1", 'B');
    EXPECT_EQ(highlighted("BrowseUsers"), "Bob");
    drv->key(window("BrowseUsers"), "?Browse:1", 'Z');
    EXPECT_EQ(highlighted("BrowseUsers"), "zoe");
    press("BrowseUsers", "?Close");
}

TEST_F(MaintenanceLists, PaymentTermsAreAddedChangedAndDeletedThroughTheirForm)
{
    run(tevoutil::MaintainPaymentTerms);
    press("MaintainPaymentTerms", "?Insert:3");
    Window &adding = window("UpdateTERMS");
    EXPECT_EQ(adding.prop(0, Prop::Text).text(), "Adding a Payment TERMS Record");
    drv->type(adding, "?TER:CODE", "21");
    drv->type(adding, "?TER:DESCRIPTION", "Three weeks");
    drv->press(adding, "?OK");
    EXPECT_FALSE(drv->isOpen("UpdateTERMS"));
    EXPECT_EQ(highlighted("MaintainPaymentTerms"), "21");   // the new record shown
    // Only the code and description were typed. The "I" comes from the priming of a new record,
    // and the untouched numbers show blank. Index 2 is the place between 14 and 30.
    EXPECT_EQ(rows("MaintainPaymentTerms")[2], "21|Three weeks||I|||");

    // The insert left the highlight on 21, so the locator moves it to 7 before the change.
    drv->key(window("MaintainPaymentTerms"), "?Browse:1", '5');
    press("MaintainPaymentTerms", "?Change:3");
    Window &changing = window("UpdateTERMS");
    EXPECT_EQ(trimmed(drv->shows(changing, "?TER:DESCRIPTION")), "Seven days");
    drv->type(changing, "?TER:DESCRIPTION", "One week");
    drv->press(changing, "?OK");
    EXPECT_EQ(rows("MaintainPaymentTerms")[0], "7|One week|7|I||2.5000|");

    // Queued before the press, because the question is asked while the press is being handled.
    script->expectMessage("delete the highlighted record", button::Yes);
    press("MaintainPaymentTerms", "?Delete:3");   // the highlight is still on 7
    EXPECT_FALSE(drv->isOpen("UpdateTERMS"));
    EXPECT_EQ(rows("MaintainPaymentTerms").front().substr(0, 3), "14|");
    press("MaintainPaymentTerms", "?Close");
    drv->settle();

    // The list could look right while the file is wrong, so the records are read back too. They
    // are sorted first so that the check does not depend on the order in which they are returned;
    // the codes all have two digits, so sorting as text is enough.
    std::vector<std::string> onFile;
    for (const TERMSRecord &t : stored<TERMSRecord>(FileId::TERMS))
        onFile.push_back(std::to_string(t.CODE) + ":" + t.DESCRIPTION.str());
    std::sort(onFile.begin(), onFile.end());
    EXPECT_EQ(onFile, (std::vector<std::string>{"14:Fortnight", "21:Three weeks", "30:Net 30"}));
}

TEST_F(MaintenanceLists, BankAccountsAndUsersCallTheirOwnForms)
{
    run(tevoutil::MaintainBankAccounts);
    press("MaintainBankAccounts", "?Insert:3");
    Window &bank = window("UpdateBank");
    EXPECT_EQ(bank.prop(0, Prop::Text).text(), "Adding a Bank Account");
    drv->type(bank, "?BNK:CODE", "5");
    drv->type(bank, "?BNK:DESCRIPTION", "Payroll");
    drv->press(bank, "?OK");
    EXPECT_EQ(highlighted("MaintainBankAccounts"), "5");

    press("MaintainBankAccounts", "?Change:3");
    Window &changing = window("UpdateBank");
    EXPECT_EQ(changing.prop(0, Prop::Text).text(), "Changing a Bank Account");
    // The driver throws when told to type into an entry that takes no input, which is how the test
    // sees that the key is locked during a change.
    EXPECT_THROW(drv->type(changing, "?BNK:CODE", "6"), std::logic_error);   // the code stays
    drv->type(changing, "?BNK:DESCRIPTION", "Wages");
    drv->press(changing, "?OK");
    EXPECT_EQ(rows("MaintainBankAccounts").back(), "5|Wages|||||||");

    script->expectMessage("delete the highlighted record", button::Yes);
    press("MaintainBankAccounts", "?Delete:3");
    // The added account is gone and the two stored by the set-up remain. The file is counted again
    // after Close.
    EXPECT_EQ(rows("MaintainBankAccounts").size(), 2u);
    press("MaintainBankAccounts", "?Close");
    drv->settle();
    EXPECT_EQ(stored<BankRecord>(FileId::Bank).size(), 2u);

    run(tevoutil::BrowseUsers);
    press("BrowseUsers", "?Insert:3");
    Window &user = window("UpdateUsers");
    drv->type(user, "?USR:LOGIN", "carl");
    drv->type(user, "?USR:PASSWORD", "pw");
    drv->press(user, "?OK");
    // carl falls between Bob and zoe, so the new row is placed by the same order that ignores
    // case.
    EXPECT_EQ(rows("BrowseUsers"), (std::vector<std::string>{"amy|a1", "Bob|b0b", "carl|pw", "zoe|zz"}));
    EXPECT_EQ(highlighted("BrowseUsers"), "carl");
    press("BrowseUsers", "?Close");
}

TEST_F(MaintenanceLists, AListOpenedToViewCallsNoForm)
{
    run(tevoutil::MaintainPaymentTerms, Request::View);
    Window &w = window("MaintainPaymentTerms");
    // The presses are sent even though the list is for viewing: what counts is that no form opens
    // and, below, that three records remain.
    for (const char *button : {"?Insert:3", "?Change:3", "?Delete:3"}) {
        SCOPED_TRACE(button);
        drv->press(w, button);
        EXPECT_FALSE(drv->isOpen("UpdateTERMS"));
    }
    // Enter on a row is a way into the form that does not pass through the buttons, so it is tried
    // separately.
    drv->key(w, "?Browse:1", key::Enter);
    EXPECT_FALSE(drv->isOpen("UpdateTERMS"));
    EXPECT_EQ(stored<TERMSRecord>(FileId::TERMS).size(), 3u);
    drv->press(w, "?Close");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
}

TEST_F(MaintenanceLists, AsAPickListSelectLeavesTheRecordAndCloseCancels)
{
    // A one-byte code cannot be -1, so this value would show that the procedure had not returned.
    int picked = -1;
    // TER is read in the same call, straight after the list returns, because the chosen record is
    // handed back in that buffer and not as a result.
    run([&picked] {
        tevoutil::MaintainPaymentTerms();
        picked = TER->CODE;
    }, Request::Select);
    Window &w = window("MaintainPaymentTerms");
    EXPECT_FALSE(w.effectivelyHidden(w.feq("?Select:2")));
    EXPECT_FALSE(w.effectivelyDisabled(w.feq("?Select:2")));
    // Moves the highlight to 14, away from the first row, so that Select must take the highlighted
    // record.
    drv->key(w, "?Browse:1", '9');
    drv->press(w, "?Select:2");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(picked, 14);

    // Close on a pick list means nothing was chosen and answers Cancelled, whereas the same button
    // on a plain list answers Completed.
    run(tevoutil::MaintainPaymentTerms, Request::Select);
    press("MaintainPaymentTerms", "?Close");
    drv->settle();
    EXPECT_EQ(response, Response::Cancelled);
}

} // namespace
} // namespace tevo::testing
