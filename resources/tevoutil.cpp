// The window definitions of tevoutil: the settings forms, the maintenance
// lists and their forms, the display formats, the calendar and the about
// box, one per procedure module.
//
// Every control a procedure reaches is named by its USE label; the fields
// of the settings records are their dictionary names ("SDT:CURRENTGLPERIOD",
// an element of an array "SDT:PERIODENDDATE[3]"), bound by the procedure to
// the copy it edits.
#include <string>

#include "dictionary/window_shapes.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {

using T = ControlType;

// Builds the layout of each window as plain data; nothing here opens a window or handles an event.
// Small helpers add prompts, entries and buttons to a vector of controls, the tab functions return
// such vectors, and a window function nests them in a sheet and adds the closing buttons. The
// registration objects at the end run each window function once, during static initialisation, and
// file the result under its module constant. Controls and fields are tied together only by
// strings, so a misspelt USE name compiles without complaint.
constexpr int kButtonW = kButtonWidth;

// OK, Cancel and Help at the bottom right of a window `width` wide.
void okCancelHelp(std::vector<ControlDef> &out, int width, int y, std::string cancel = "&Cancel",
                  std::string cancelFeq = "?Cancel")
{
    // Works back from the right edge: three buttons of kButtonW, a gap of 3 after each and 2 more,
    // so Help ends 5 units short of `width`. The caller must pass the same width it gave the
    // window. The push order OK, Cancel, Help matters too, because addressFieldsWindow finds the
    // first two by counting from the end of the list.
    const int x = width - 3 * (kButtonW + 3) - 2;
    out.push_back(button("?OK", "&OK", x, y, attr::Default, "OK.ICO"));
    out.push_back(button(std::move(cancelFeq), std::move(cancel), x + kButtonW + 3, y, 0, "CANCEL.ICO"));
    out.push_back(button("?Help", "&Help", x + 2 * (kButtonW + 3), y, 0, "HELP.ICO"));
}

// A dialog of the product: its icon, centred, with a close box.
WindowDef window(std::string label, std::string caption, int width, int height, std::string help,
                 std::uint32_t flags = 0)
{
    // The position stays 0, 0 because wflag::Center is always set, and `flags` can only add to the
    // three standard flags. The label is no unique key: many windows here share "P1$QUICKWINDOW",
    // and the module constant given at registration tells them apart.
    return {.label = std::move(label),
            .caption = std::move(caption),
            .at = {0, 0, width, height},
            .icon = "TEVOACC.ICO",
            .help = std::move(help),
            .flags = wflag::System | wflag::Gray | wflag::Center | flags};
}

// These fonts are read while the registrations at the end of the file are being constructed.
// Objects in one source file are initialised from top to bottom, so the fonts must stay above
// those registrations.
const Font kTitleFont{.size = 18, .style = 700};
const Font kBold{.style = 700};
const Font kAboutTitleFont{.size = 14, .style = 700};

// --- current periods: three ledgers side by side

struct LedgerColumn {
    const char *heading;
    const char *code;   // "GL", "AR", "AP"
    const char *name;   // in the status texts
};
// The code is spliced into field names: "AR" makes "SDT:CURRENTARPERIOD", "SDT:CURRENTARYEAR" and
// so on. Both currentPeriodsTab and setupPeriodsTab walk this table, so changing a code or the
// order of the rows changes both windows.
constexpr LedgerColumn kLedgerColumns[] = {
    {"General Ledger", "GL", "GL"}, {"Accounts Receivable", "AR", "AR"}, {"Accounts Payable", "AP", "AP"}};

// Lays out one block per ledger, 136 units apart, at x = 14, 150 and 286. The last heading ends at
// 286 + 124 = 410, inside the sheet, which ends at 420; a fourth ledger would not fit. Positions
// count from the window's corner and not from the tab, which is why y starts at 66 for a sheet
// whose top is at 42.
std::vector<ControlDef> currentPeriodsTab()
{
    std::vector<ControlDef> out;
    int x = 14;
    for (const LedgerColumn &l : kLedgerColumns) {
        const std::string sdt = std::string("SDT:CURRENT") + l.code;
        const std::string what = std::string("Current ") + l.name;
        out.push_back({.type = T::String, .text = l.heading, .at = {x, 66, 124, 10}, .font = kBold});
        out.push_back(prompt("Current &Period:", x, 88, 58));
        out.push_back(entry(sdt + "PERIOD", "@n_2b", x + 62, 88, 24, what + " Period"));
        out.push_back(prompt("Current &Year:", x, 108, 58));
        out.push_back(entry(sdt + "YEAR", "@n_4b", x + 62, 108, 30, what + " Year"));
        out.push_back(prompt("Period &Start:", x, 128, 58));
        out.push_back(entry(sdt + "PERIODSTART", "@d2b", x + 62, 128, 56, what + " Period Start Date"));
        out.push_back(prompt("Period &End:", x, 148, 58));
        out.push_back(entry(sdt + "PERIODEND", "@d2b", x + 62, 148, 56, what + " Period End Date"));
        x += 136;
    }
    return out;
}

WindowDef currentPeriodsWindow()
{
    // The only window here that asks for wflag::Modal on top of the standard flags.
    WindowDef d = window("P1$QUICKWINDOW", "Tevo Accounts", 424, 207, "~SetCurrentPeriods", wflag::Modal);
    d.controls = {
        {.type = T::Image, .text = "LOGO.GIF", .at = {8, 6, 60, 30}},
        {.type = T::String, .text = "Tevo Accounts", .at = {76, 10, 300, 22}, .font = kTitleFont},
        {.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 42, 416, 140},
         .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "Current Periods", .children = currentPeriodsTab()}}},
    };
    // Must follow the assignment to d.controls, which replaces the whole list and would drop
    // buttons added earlier. The width 424 repeats the one given to window(), and the two have to
    // change together.
    okCancelHelp(d.controls, 424, 188);
    return d;
}

// --- financial periods

std::vector<ControlDef> financialPeriodsTab()
{
    std::vector<ControlDef> out{
        prompt("&Financial Year Start Date:", 12, 24, 92),
        entry("SDT:FINANCIALYEARSTARTDATE", "@d17b", 108, 24, 60, "Financial Year Start Date"),
        check("&Auto Construct:", "AUTOCONSTRUCT", 190, 24, 80, "Construct the periods from the start date"),
        check("&Auto Construct to Month End", "AUTOCONSTRUCTMONTHEND", 190, 24, 112,
              "Twelve periods ending on month ends"),
        check("&Auto Construct 4 Week Periods", "AUTOCONSTRUCT4WEEK", 306, 24, 112, "Thirteen periods of four weeks"),
    };
    // Hides the month end and 4 week boxes, found by their index in the list above, so a control
    // inserted before them shifts the target. The month end box lies at 190, 24, the same spot as
    // the plain "Auto Construct" box, so showing it calls for hiding the other.
    out[3].flags = out[4].flags = attr::Hidden;
    // The subscripts count from 1, as in "SDT:PERIODENDDATE[1]". Fourteen rows leave room for the
    // twelve or the thirteen periods that the check boxes speak of. The rows run from y = 42 to y
    // = 198, and the sheet ends at 222.
    for (int i = 1; i <= 14; ++i) {
        const int y = 30 + 12 * i;
        const std::string n = "[" + std::to_string(i) + "]";
        out.push_back(prompt("&Period End Date:", 12, y, 64));
        out.push_back(entry("SDT:PERIODENDDATE" + n, "@d17b", 80, y, 60, "Period End Date"));
        out.push_back(prompt("&Period Description:", 160, y, 72));
        out.push_back(entry("SDT:PERIODDESCRIPTION" + n, "@s30", 236, y, 124, "Period Description"));
    }
    return out;
}

WindowDef financialPeriodsWindow()
{
    WindowDef d = window("P1$QUICKWINDOW", "Financial Periods", 425, 247, "~FinancialPeriods");
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 417, 218},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General",
                                 .children = financialPeriodsTab()}}}};
    okCancelHelp(d.controls, 425, 228);
    return d;
}

// --- system setup: six tabs

// A prompt and an entry in one of two columns of a tab.
void row(std::vector<ControlDef> &out, int column, int line, std::string text, std::string use, std::string picture,
         int width, std::string msg, int promptWidth = 90)
{
    const int x = column == 0 ? 12 : 164;
    const int y = 24 + 14 * line;
    out.push_back(prompt(std::move(text), x, y, promptWidth));
    out.push_back(entry(std::move(use), std::move(picture), x + promptWidth + 4, y, width, std::move(msg)));
}

std::vector<ControlDef> setupPeriodsTab()
{
    std::vector<ControlDef> out;
    int line = 0;
    for (const LedgerColumn &l : kLedgerColumns) {
        const std::string sdt = std::string("SDT:CURRENT") + l.code;
        const std::string what = std::string("Current ") + l.name;
        // These are the same twelve fields that currentPeriodsTab shows, arranged two to a line:
        // period and year above, start and end dates below.
        row(out, 0, line, what + " &Period:", sdt + "PERIOD", "@n_2b", 24, what + " Period", 80);
        row(out, 1, line, what + " &Year:", sdt + "YEAR", "@n_4b", 30, what + " Year", 80);
        row(out, 0, line + 1, "Period &Start:", sdt + "PERIODSTART", "@d17b", 56, what + " Period Start Date", 80);
        row(out, 1, line + 1, "Period &End:", sdt + "PERIODEND", "@d17b", 56, what + " Period End Date", 80);
        line += 3;
    }
    return out;
}

struct ModuleFlag {
    const char *text, *use, *module;
};
// The position in this table decides the place on the tab: integrationTab puts the first five in
// the left column and the rest in the right one. The `module` text is only used to build the
// status message.
constexpr ModuleFlag kModuleFlags[] = {
    {"General &Ledger", "SDT:GENERALLEDGER", "General Ledger"},
    {"Accounts &Receivable", "SDT:ACCOUNTSRECEIVABLE", "Accounts Receivable"},
    {"Accou&nts Payable", "SDT:ACCOUNTSPAYABLE", "Accounts Payable"},
    {"&Inventory Control", "SDT:INVENTORYCONTROL", "Inventory Control"},
    {"&Sales Order", "SDT:SALESORDER", "Sales Order Entry"},
    {"P&urchase Order", "SDT:PURCHASEORDER", "Purchase Order Entry"},
    {"Check &Book", "SDT:CHECKBOOK", "Check Book"},
    {"Point Of &Sale", "SDT:POINTOFSALE", "Point Of Sale"},
    {"&Job Costing", "SDT:JOBCOSTING", "Job Costing"},
    {"Ser&vice Invoicing", "SDT:SERVICEINVOICING", "Service Invoicing"},
};

std::vector<ControlDef> integrationTab()
{
    std::vector<ControlDef> out;
    int i = 0;
    for (const ModuleFlag &m : kModuleFlags) {
        // The seventh flag, Check Book, has i = 6 and lands at x = 164, y = 28 + 16 * 1 = 44. The
        // grid holds ten boxes: an eleventh would get i % 5 = 0 and fall on top of the sixth.
        out.push_back(check(m.text, m.use, i < 5 ? 24 : 164, 28 + 16 * (i % 5), 120,
                            std::string(m.module) + " is active", "1", "0"));
        ++i;
    }
    return out;
}

ControlDef allocationOption(std::string use, int x, int y)
{
    // `x` and `y` are those of the first radio button; the frame starts 4 units to the left and 5
    // above. `use` is copied throughout and not moved, because the initialisers run in order and
    // the radio buttons still need it for names such as "?SDT:DEFAULTSALESALLOCATIONMETHOD:A". The
    // values "A", "M" and "N" are the ones the radio buttons stand for in the bound field.
    return {.type = T::Option, .feq = "?" + use, .at = {x - 4, y - 5, 146, 18}, .use = use,
            .children = {{.type = T::Radio, .feq = "?" + use + ":A", .text = "&Automatic", .at = {x, y, 46, 10},
                          .value = "A"},
                         {.type = T::Radio, .feq = "?" + use + ":M", .text = "&Manual", .at = {x + 48, y, 40, 10},
                          .value = "M"},
                         {.type = T::Radio, .feq = "?" + use + ":N", .text = "&None", .at = {x + 90, y, 40, 10},
                          .value = "N"}}};
}

ControlDef spin(std::string use, int x, int y, std::string msg)
{
    // Starts from an ordinary entry, to get its name, picture and message, and then turns it into
    // a spin box limited to 0 to 255. Three digits in the picture are enough for that range.
    ControlDef d = entry(std::move(use), "@n3", x, y, 30, std::move(msg));
    d.type = T::Spin;
    d.low = 0;
    d.high = 255;
    return d;
}

// The left column holds terms, interest, tax, discount and bank defaults, with the allocation
// methods below; the right column holds the document formats and one check box. The left side uses
// a prompt width of 100, so its entries start at 12 + 100 + 4 = 116, the x given to the allocation
// options further down.
std::vector<ControlDef> defaultsTab()
{
    std::vector<ControlDef> out;
    row(out, 0, 0, "Default &Sales Terms:", "SDT:DEFAULTSALESTERMS", "@n3b", 24, "Default Sales Terms", 100);
    row(out, 0, 1, "Default Purchase &Terms:", "SDT:DEFAULTPURCHASETERMS", "@n3b", 24, "Default Purchase Terms", 100);
    row(out, 0, 2, "Default Sales &Interest:", "SDT:DEFAULTSALESINTEREST", "@n3b", 24, "Default Sales Interest", 100);
    row(out, 0, 3, "Default Purchase &Interest:", "SDT:DEFAULTPURCHASEINTEREST", "@n3b", 24,
        "Default Purchase Interest", 100);
    // This field and the purchase one below are named PERCENTAGE, but the form presents them as
    // tax codes: three digits without decimals.
    row(out, 0, 4, "Default  &Sales Tax Code:", "SDT:DEFAULTSALESTAXPERCENTAGE", "@n3b", 24, "Default Sales Tax Code",
        100);
    row(out, 0, 5, "Default Purchase Ta&x Code:", "SDT:DEFAULTPURCHASETAXPERCENTAGE", "@n3b", 24,
        "Default Purchase Tax Code", 100);
    row(out, 0, 6, "Default Discount &Rate Code:", "SDT:DEFAULTDISCOUNTRATECODE", "@s5", 30,
        "Default Discount Rate Code", 100);
    row(out, 0, 7, "Default &Bank Account No:", "SDT:DEFAULTBANKACCOUNTNO", "@n3", 24, "Default Bank Account No", 100);
    struct Format {
        const char *text, *use, *what;
    };
    constexpr Format kFormats[] = {
        {"Customer Statement &Format:", "SDT:CUSTOMERSTATEMENTFORMAT", "Customer Statement Format"},
        {"Invoice &Format:", "SDT:INVOICEFORMAT", "Invoice Format"},
        {"Sales O&rder Format:", "SDT:SALESORDERFORMAT", "Sales Order Format"},
        {"&Delivery Note Format:", "SDT:DELIVERYNOTEFORMAT", "Delivery Note Format"},
        {"&Quotation Format:", "SDT:QUOTATIONFORMAT", "Quotation Format"},
        {"Purchase Order &Format:", "SDT:PURCHASEORDERFORMAT", "Purchase Order Format"},
    };
    int line = 0;
    for (const Format &f : kFormats) {
        const int y = 24 + 14 * line++;
        // row() would add a plain entry, so the prompt and the spin box are placed by hand, on the
        // same 14 unit line spacing. The six lines run from y = 24 to y = 94, which leaves y = 112
        // free for the check box.
        out.push_back(prompt(f.text, 164, y, 96));
        out.push_back(spin(f.use, 264, y, f.what));
    }
    out.push_back(prompt("&Sales Allocation Method:", 12, 142, 100));
    out.push_back(allocationOption("SDT:DEFAULTSALESALLOCATIONMETHOD", 116, 142));
    out.push_back(prompt("Purchase Allocation &Method:", 12, 158, 100));
    out.push_back(allocationOption("SDT:DEFAULTPURCHASEALLOCATIONMETHOD", 116, 158));
    // The pair of values differs from field to field: "Y" and a blank here, but "1" and "0" for
    // the module flags and the immediate ledger update. Code that reads these fields has to test
    // for the right pair.
    out.push_back(check("Accumulate &Multi Line Invoices", "SDT:ACCUMULATEMULTILINEINVOICES", 164, 112, 140,
                        "Accumulate Multi Line Invoices", "Y", " "));
    return out;
}

std::vector<ControlDef> accountsTab()
{
    struct Account {
        const char *text, *use, *what;
    };
    constexpr Account kAccounts[] = {
        {"Profit And &Loss Account:", "SDT:PROFITANDLOSSACCOUNT", "Profit And Loss Account"},
        {"&Sales Control Account:", "SDT:SALESCONTROLACCOUNT", "Sales Control Account"},
        {"Sales Ta&x Account:", "SDT:SALESTAXACCOUNT", "Sales Tax Account"},
        {"&Sales Shipping Account:", "SDT:SALESSHIPPINGACCOUNT", "Sales Shipping Account"},
        {"P&urchase Control Account:", "SDT:PURCHASECONTROLACCOUNT", "Purchase Control Account"},
        {"Purchase Ta&x Account:", "SDT:PURCHASETAXACCOUNT", "Purchase Tax Account"},
        {"Purchase S&hipping Account:", "SDT:PURCHASESHIPPINGACCOUNT", "Purchase Shipping Account"},
        {"Discounts Ta&ken Account:", "SDT:DISCOUNTSTAKENACCOUNT", "Discounts Taken Account"},
        {"Discounts Allo&wed Account:", "SDT:DISCOUNTSALLOWEDACCOUNT", "Discounts Allowed Account"},
    };
    std::vector<ControlDef> out;
    int line = 0;
    for (const Account &a : kAccounts) {
        // The picture allows eight digits. The hint about F2 is plain text, so it has to be
        // changed by hand if kAccountLookupKey becomes another key.
        row(out, 0, line++, a.text, a.use, "@n_8b", 44, std::string(a.what) + " (F2: choose from the chart)", 100);
        // out.back() is the entry, since row() adds it after its prompt. The alert belongs on the
        // entry, where the user is typing when asking for the lookup; a control pushed in between
        // would receive the key instead.
        out.back().alerts = {kAccountLookupKey};
    }
    out.push_back(check("GL &Ledger Immediate", "SDT:GLLEDGERIMMEDIATE", 180, 24, 120,
                        "GL Ledger Update Done Immediately", "1", "0"));
    out.push_back(check("Retain GL &For Deletions", "SDT:RETAINGLFORDELETIONS", 180, 40, 120,
                        "Retain GL Audit Trail For Deleted Transactions", "Y", " "));
    return out;
}

std::vector<ControlDef> taxesTab()
{
    std::vector<ControlDef> out;
    for (int i = 1; i <= 5; ++i)
        row(out, 0, i - 1, "Tax &" + std::to_string(i) + ":", "SDT:TAX" + std::to_string(i), "@s15", 64,
            "Description of Tax" + std::to_string(i), 40);
    row(out, 0, 5, "Ta&x Id:", "SDT:TAXID", "@s30", 110, "Tax Id", 40);
    // The longer prompts of this line and the next need 70 units in place of 40, which moves their
    // entries from x = 56 to x = 86.
    row(out, 0, 6, "Tax Year &Start Day:", "SDT:TAXYEARSTARTDAY", "@n_2b", 20, "Tax Year Start Day", 70);
    row(out, 0, 7, "Tax Year Start &Month:", "SDT:TAXYEARSTARTMONTH", "@n_2b", 20, "Tax Year Start Month", 70);
    out.push_back(check("&Sales Shipping Taxable", "SDT:SALESSHIPPINGTAXABLE", 180, 24, 120, "Sales Shipping Taxable",
                        "Y", " "));
    out.push_back(check("Purchase Shipping Ta&xable", "SDT:PURCHASESHIPPINGTAXABLE", 180, 38, 120,
                        "Purchase Shipping Taxable", "Y", " "));
    out.push_back(check("Tax Cash&based", "SDT:TAXCASHBASED", 180, 52, 120, "Tax Cash based", "Y", " "));
    ControlDef period{.type = T::Option, .feq = "?SDT:TAXACCOUNTINGPERIOD", .text = "Tax Accou&nting Period",
                      .at = {180, 70, 120, 84}, .use = "SDT:TAXACCOUNTINGPERIOD", .flags = 0};
    int y = 84;
    // Only the first element names std::pair. It fixes the element type as a pair of C strings,
    // and the braced elements after it convert to that type; without it the loop would not
    // compile. The radio buttons fall at y = 84, 98, 112, 126 and 140, so the last one ends at
    // 150, inside the frame that ends at 154.
    for (auto [text, value] : {std::pair{"&Weekly", "W"}, {"&Monthly", "M"}, {"&Quarterly", "Q"},
                               {"&Semi-Annual", "S"}, {"&Annual", "A"}}) {
        period.children.push_back({.type = T::Radio, .text = text, .at = {188, y, 80, 10}, .value = value});
        y += 14;
    }
    // The option is moved into the list, so its radio buttons must all have been added by now.
    out.push_back(std::move(period));
    return out;
}

std::vector<ControlDef> agingTab()
{
    std::vector<ControlDef> out{{.type = T::String, .text = "Days in Aging Period", .at = {12, 24, 200, 10},
                                 .font = kBold}};
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        row(out, 0, i, "Sales Period &" + n + ":", "SDT:DAYSSALESPERIOD" + n, "@n3b", 24, "Days in Sales Period " + n,
            70);
        row(out, 1, i, "Purchase Period &" + n + ":", "SDT:DAYSPURCHASEPERIOD" + n, "@n3b", 24,
            "Days in Purchase Period " + n, 70);
    }
    return out;
}

WindowDef systemSetupWindow()
{
    // Wraps a finished list of controls as a tab. The number makes the label, "?Tab:1" to
    // "?Tab:6", and each tab brings a help topic of its own beside the "~SystemSetup" of the
    // window.
    auto tab = [](int n, std::string text, std::string help, std::vector<ControlDef> children) {
        return ControlDef{.type = T::Tab, .feq = "?Tab:" + std::to_string(n), .text = std::move(text),
                          .help = std::move(help), .children = std::move(children)};
    };
    WindowDef d = window("P1$QUICKWINDOW", "System Setup", 320, 227, "~SystemSetup");
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 312, 198},
                   .children = {
                       tab(1, "Current &Periods", "~SystemSetupCurrentPeriods", setupPeriodsTab()),
                       tab(2, "System &Integration", "~SystemSetupSystemIntegration", integrationTab()),
                       tab(3, "&Default Values", "~SystemSetupDefaultValues", defaultsTab()),
                       tab(4, "&GL Accounts", "~SystemSetupGLAccounts", accountsTab()),
                       tab(5, "&Taxes", "~SystemSetupTaxes", taxesTab()),
                       tab(6, "&Aging Periods", "~SystemSetupAgingPeriods", agingTab()),
                   }}};
    okCancelHelp(d.controls, 320, 208);
    return d;
}

// --- company details and address fields

WindowDef centralDetailsWindow()
{
    std::vector<ControlDef> general;
    auto line = [&](int n, std::string text, std::string use, std::string picture, int width, std::string msg) {
        const int y = 24 + 14 * n;
        general.push_back(prompt(std::move(text), 12, y, 100));
        general.push_back(entry(std::move(use), std::move(picture), 116, y, width, std::move(msg)));
    };
    line(0, "&User Name:", "CEN:USERNAME", "@s40", 164, "User Name");
    line(1, "Address &1:", "CEN:ADDRESS1", "@s30", 124, "Address  Line 1");
    for (int i = 2; i <= 5; ++i)
        line(i, "Address &" + std::to_string(i) + ":", "CEN:ADDRESS" + std::to_string(i), "@s30", 124,
             "Address Line " + std::to_string(i));
    line(6, "&Telephone:", "CEN:TELEPHONE", "@s20", 84, "Telephone");
    line(7, "&Fax:", "CEN:FAX", "@s20", 84, "Fax");
    line(8, "&Email:", "CEN:EMAIL", "@s50", 204, "Email Address");
    general.push_back(prompt("Customer &Statement Contact:", 12, 150, 100));
    general.push_back({.type = T::Text, .feq = "?CEN:CUSTOMERSTATEMENTCONTACT", .at = {116, 150, 204, 30},
                       .use = "CEN:CUSTOMERSTATEMENTCONTACT", .tip = "Customer Statement Contact",
                       .msg = "Customer Statement Contact"});
    WindowDef d = window("P1$QUICKWINDOW", "Central Details Setup", 351, 210, "~CentralDetails");
    // `general` is moved from here, so every control of the first tab has to be in it before this
    // point. The second tab is declared without controls.
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 343, 184},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = std::move(general)},
                                {.type = T::Tab, .feq = "?Tab:2", .text = "General (cont.)"}}}};
    okCancelHelp(d.controls, 351, 192);
    return d;
}

WindowDef addressFieldsWindow()
{
    WindowDef d = window("P1$WINDOW", "Address Fields", 291, 75, "~AddressFields");
    // Adds four controls for one field: the prompt, the entry for its text, a string that shows a
    // sample, and the button for choosing another format. `use` and `sample` are names to bind to,
    // and `sample` with a "?" in front also serves as the label of the string.
    auto field = [&](int y, std::string text, std::string use, std::string sample, std::string feq) {
        d.controls.push_back(prompt(std::move(text), 8, y, 50));
        d.controls.push_back(entry(use, "@s20", 60, y, 84, "Prompt for UserDefined Customer Field"));
        d.controls.push_back({.type = T::String, .feq = "?" + sample, .at = {150, y + 1, 110, 10}, .use = sample});
        // The icon alone, as its definition has it (it is drawn now).
        ControlDef b = button(std::move(feq), "", 266, y - 2, 0, "SEARCH.ICO", "Change Display Format");
        // Narrows the button to 16 units after it is built, since button() takes no width. It then
        // spans 266 to 282 in a window 291 wide.
        b.at.width = 16;
        d.controls.push_back(std::move(b));
    };
    field(10, "&State Field:", "SDT:STATEPROMPT", "StateSample", "?StatePicture");
    field(28, "&Zip Field:", "SDT:ZIPPROMPT", "ZipSample", "?ZipPicture");
    okCancelHelp(d.controls, 291, 54, "&Close", "?Close");
    // Counting from the end, 3 back is OK and 2 back is the middle button, labelled "?Close" here
    // and not "?Cancel". This holds only while okCancelHelp adds exactly three buttons and nothing
    // is pushed after it.
    d.controls[d.controls.size() - 3].tip = "OK, Accept Changes";
    d.controls[d.controls.size() - 2].tip = "Exit without Changes";
    return d;
}

// --- display formats

WindowDef pictureFormatWindow()
{
    WindowDef d = window("P1$QUICKWINDOW", "Available Display Formats", 206, 228, "~PictureFormat");
    // The radio buttons store whole words, such as "Numeric" or "Date", in FormatType, and the
    // words come from the button texts. Renaming a button therefore changes the value that the
    // procedure sees.
    ControlDef kind{.type = T::Option, .feq = "?FormatType", .text = "&Format Type", .at = {4, 4, 198, 24},
                    .use = "FormatType"};
    int x = 10;
    for (const char *k : {"&Numeric", "&String", "&Date", "&Time"}) {
        // Drops the first character, so "&String" gives "String" and the label
        // "?FormatType:String". The shortcut mark must stay in front: "Da&te" would give "a&te".
        std::string value = std::string(k).substr(1);
        kind.children.push_back(
            {.type = T::Radio, .feq = "?FormatType:" + value, .text = k, .at = {x, 14, 44, 10}, .value = value});
        x += 48;
    }
    // The list draws its rows from the queue named "DisplayQueue", with one column for the format
    // and one for an example. kTakeRowKey is alerted on the list itself, beside the Select button.
    // This window has its own pair of buttons and offers no Help button.
    d.controls = {
        std::move(kind),
        {.type = T::List, .feq = "?DISPLAYLIST", .at = {4, 32, 198, 170},
         .format = "85L(2)|M~Display Format~@s20@80L(2)|M~Example~@s20@", .from = "DisplayQueue",
         .alerts = {kTakeRowKey}},
        button("?Select", "S&elect", 110, 208, attr::Default, "OK.ICO"),
        button("?Cancel", "&Cancel", 158, 208, 0, "CANCEL.ICO"),
    };
    return d;
}

// --- calendar

WindowDef calendarWindow()
{
    // The left part is a month grid of cells that cannot be typed in, and the right part a group
    // with the date, its day, month and year, and the buttons. OK and Today are part of that
    // group, so okCancelHelp is not used and there is no Cancel.
    WindowDef d = window("P1$WINDOW", "Tevo Calendar", 234, 105, "~Calendar");
    d.controls.push_back({.type = T::String, .feq = "?MonthTitle", .at = {4, 4, 140, 10}, .use = "MonthTitle",
                          .flags = 0, .font = kBold});
    d.controls.back().text = "";
    // The week starts on Monday, so the code that fills the cells has to put a month beginning on
    // a Sunday in the seventh cell.
    const char *heads[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int c = 0; c < 7; ++c)
        d.controls.push_back({.type = T::String, .text = heads[c], .at = {4 + 20 * c, 16, 18, 10}});
    // Six weeks of seven cells always suffice: a month of 31 days that starts on a Sunday ends in
    // cell 6 + 31 = 37. Cells count from 1, row by row. Cell17 has r = 16 / 7 = 2 and c = 16 % 7 =
    // 2, which puts it under "Wed" at x = 44, y = 52.
    for (int i = 1; i <= 42; ++i) {
        const int r = (i - 1) / 7, c = (i - 1) % 7;
        const std::string use = "Cell" + std::to_string(i);
        // The cells are read-only, so a choice is made through the two alerted keys, the left
        // mouse button and the space bar. The label "?Cell17" and the USE name "Cell17" come from
        // the same string, which keeps them in step.
        d.controls.push_back({.type = T::Entry, .feq = "?" + use, .at = {4 + 20 * c, 28 + 12 * r, 18, 11},
                              .picture = "@n_2b", .use = use, .flags = attr::ReadOnly,
                              .alerts = {key::MouseLeft, key::Space}});
    }
    // The day runs from 0 to 32 and the month from 0 to 13, one step beyond the real values at
    // both ends. The spin boxes therefore let 0, 32 and 13 through, and whoever reads Day and
    // Month must deal with them before making a date.
    d.controls.push_back(
        {.type = T::Group, .feq = "?Group", .at = {148, 2, 82, 100},
         .children = {
             prompt("Date:", 154, 12, 28),
             entry("CalendarDate", "@d17b", 184, 12, 42),
             prompt("Day:", 154, 28, 28),
             {.type = T::Spin, .feq = "?Day", .at = {184, 28, 30, 10}, .picture = "@n_2b", .use = "Day", .low = 0,
              .high = 32},
             prompt("Month:", 154, 42, 28),
             {.type = T::Spin, .feq = "?Month", .at = {184, 42, 30, 10}, .picture = "@n_2b", .use = "Month", .low = 0,
              .high = 13},
             prompt("Year:", 154, 56, 28),
             {.type = T::Spin, .feq = "?Year", .at = {184, 56, 38, 10}, .picture = "@n_4b", .use = "Year",
              .low = 1801, .high = 9999},
             button("?OK", "&OK", 160, 70, attr::Default, "OK.ICO"),
             button("?Today", "&Today", 160, 86, 0, "CALENDAR.ICO"),
         }});
    return d;
}

// --- the maintenance lists (dictionary/window_shapes.h)

constexpr ColumnShape kTermsColumns[] = {{"Code", 20, 'R', "n3b"},
                                        {"Description", 119, 'L', "s30"},
                                        {"Days", 20, 'R', "n3b"},
                                        {"Calculated From", 57, 'C', "s1"},
                                        {"Discount Days", 53, 'R', "n3b"},
                                        {"Discount Percentage", 71, 'R', "n-9.4b"},
                                        {"Hold Days", 40, 'R', "n3b"}};
// The widths add up to 479 units while the window is 424 wide, so these columns cannot all be in
// view at once. The pictures are written without the leading "@" that the entries use.
constexpr ColumnShape kBankColumns[] = {{"Code", 20, 'R', "n3"},
                                       {"Description", 83, 'L', "s30"},
                                       {"Type", 21, 'C', "s1"},
                                       {"GL Account", 42, 'R', "n_8b"},
                                       {"Department", 44, 'L', "s3"},
                                       {"Balance", 56, 'R', "n-15.2b"},
                                       {"Last Statement", 53, 'L', "d17b"},
                                       {"Last Statement Balance", 80, 'R', "n-15.2b"},
                                       {"Last Reconciled", 80, 'L', "d17b"}};
constexpr ColumnShape kUsersColumns[] = {{"Login", 52, 'L', "s12"}, {"Password", 52, 'L', "s12"}};

WindowDef maintainPaymentTermsWindow()
{
    // Gives the shared builder only what is special to this list: caption, size, help topic, the
    // text for its order and the columns. The two lists that follow do the same, so a change of
    // their common layout belongs in maintenanceListWindow.
    return maintenanceListWindow({"Payment Terms", 424, 247, "~MaintainPaymentTerms", "By Code", kTermsColumns});
}

WindowDef maintainBankAccountsWindow()
{
    return maintenanceListWindow({"Bank Accounts", 424, 247, "~MaintainBankAccounts", "By Code", kBankColumns});
}

WindowDef browseUsersWindow()
{
    return maintenanceListWindow({"Browse the Users File", 208, 188, "~BrowseUsers", "By Login", kUsersColumns});
}

// --- the forms of one payment terms record and of one user

WindowDef updateTermsWindow()
{
    std::vector<ControlDef> general;
    // Takes y itself, unlike the helper of the same name in centralDetailsWindow, which takes a
    // line number. The lines are 16 units apart except around the two-line prompt below.
    auto line = [&](int y, std::string text, std::string use, std::string picture, int width, std::string msg) {
        general.push_back(prompt(std::move(text), 12, y, 80));
        general.push_back(entry(std::move(use), std::move(picture), 96, y, width, std::move(msg)));
    };
    line(22, "Co&de:", "TER:CODE", "@n3", 20, "Code");
    line(38, "&Description:", "TER:DESCRIPTION", "@s30", 116, "Description of terms");
    line(54, "&Days:", "TER:DAYS", "@n3", 20, "Normal number of Payment Days");
    // One prompt split over two lines, 9 units apart, because the text is too long for the 80
    // units before the option. The option spans y = 66 to 88, and the next line follows at 94.
    general.push_back({.type = T::Prompt, .text = "Calculated from Invoice", .at = {12, 70, 80, 10}});
    general.push_back({.type = T::Prompt, .text = "Date or Month End:", .at = {12, 79, 80, 10}});
    // Stores "I" for the invoice date or "M" for the month end. The "Calculated From" column of
    // the payment terms list shows one character, so the letter itself is what fits there.
    general.push_back({.type = T::Option, .feq = "?TER:CALCULATEDFROM", .at = {92, 66, 116, 22},
                       .use = "TER:CALCULATEDFROM", .tip = "Calculate From Invoice Date or Month End",
                       .msg = "Calculate From Invoice Date or Month End",
                       .children = {{.type = T::Radio, .feq = "?TER:CALCULATEDFROM:I", .text = "&Invoice Date",
                                     .at = {98, 73, 56, 10}, .value = "I"},
                                    {.type = T::Radio, .feq = "?TER:CALCULATEDFROM:M", .text = "&Month End",
                                     .at = {156, 73, 50, 10}, .value = "M"}}});
    line(94, "&Discount Days:", "TER:DISCOUNTDAYS", "@n3", 20, "Discount available if paid within Discount Days");
    line(110, "&Discount Percentage:", "TER:DISCOUNTPERCENTAGE", "@n-9.4", 44, "Discount Percentage");
    line(126, "&Hold Days:", "TER:HOLDDAYS", "@n3", 20, "Place account on hold if not paid within Hold Days");
    WindowDef d = window("P1$QUICKWINDOW", "Payment Terms Detail", 224, 166, "~UpdateTERMS");
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 216, 140},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = std::move(general)}}}};
    okCancelHelp(d.controls, 224, 148);
    return d;
}

WindowDef updateUsersWindow()
{
    WindowDef d = window("P1$QUICKWINDOW", "Update the Users File", 151, 70, "~UpdateUsers");
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 143, 46},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General",
                                 .children = {prompt("Login:", 12, 22, 40),
                                              entry("USR:LOGIN", "@s12", 56, 22, 52, "User Login"),
                                              prompt("Password:", 12, 36, 40),
                                              entry("USR:PASSWORD", "@s12", 56, 36, 52, "Password")}}}}};
    okCancelHelp(d.controls, 151, 53);
    return d;
}

// --- about box

WindowDef aboutBoxWindow()
{
    WindowDef d = window("P1$WINDOW", "About Tevo Accounts...", 253, 160, "~AboutBOX");
    // The version and the contact lines are fixed text, so a new release has to change them here.
    // Close is the only button and also the default one.
    d.controls = {
        {.type = T::Image, .text = "LOGO.GIF", .at = {8, 8, 80, 40}},
        {.type = T::String, .text = "Tevo Accounts", .at = {8, 56, 112, 20}, .font = kAboutTitleFont},
        {.type = T::String, .text = "Version 8.00", .at = {8, 82, 110, 10}, .font = kBold},
        {.type = T::Group, .text = "For more details, please contact:", .at = {124, 8, 122, 118},
         .children = {
             {.type = T::String, .text = "Tevo Accounts Support", .at = {132, 24, 110, 10}},
             {.type = T::String, .text = "Telephone: 0800 838 622", .at = {132, 40, 110, 10}},
             {.type = T::String, .text = "Email: support@tevo.example", .at = {132, 56, 110, 10}},
             {.type = T::String, .text = "Web: www.tevo.example", .at = {132, 72, 110, 10}},
         }},
        button("?Close", "&Close", 200, 138, attr::Default, "CLOSE.ICO"),
    };
    return d;
}

// Each object below calls its window function once, while the program starts and before any
// procedure runs, so a definition cannot depend on settings or data read later. No code refers to
// these objects by name; constructing them is their whole use. Everything in this file is local to
// it, so a linker that picks members from a static library by symbol would leave it out unless
// told to keep it. A new window needs both its function and a line here with its own module
// constant.
const WindowDefRegistration kAbout(kAboutBoxModule, aboutBoxWindow());
const WindowDefRegistration kFinancialPeriods(kFinancialPeriodsModule, financialPeriodsWindow());
const WindowDefRegistration kSystemSetup(kSystemSetupModule, systemSetupWindow());
const WindowDefRegistration kCurrentPeriods(kSetCurrentPeriodsModule, currentPeriodsWindow());
const WindowDefRegistration kCentral(kCentralDetailsModule, centralDetailsWindow());
const WindowDefRegistration kCalendar(kCalendarModule, calendarWindow());
const WindowDefRegistration kPictures(kPictureFormatModule, pictureFormatWindow());
const WindowDefRegistration kAddress(kAddressFieldsModule, addressFieldsWindow());
const WindowDefRegistration kUpdateTerms(kUpdateTermsModule, updateTermsWindow());
const WindowDefRegistration kUpdateUsers(kUpdateUsersModule, updateUsersWindow());
const WindowDefRegistration kPaymentTerms(kMaintainPaymentTermsModule, maintainPaymentTermsWindow());
const WindowDefRegistration kBankAccounts(kMaintainBankAccountsModule, maintainBankAccountsWindow());
const WindowDefRegistration kUsers(kBrowseUsersModule, browseUsersWindow());

} // namespace

} // namespace tevo::tevoutil
