// The window definitions of the vendor procedures, under the modules of
// payables/vendor_modules.h: the vendor list and its pick list (one shape,
// the list's with the inquiry button and a help topic), the vendor form and
// the vendor inquiry (whose period tab is the form's) and a vendor's purchase
// documents of one period.
//
// Every control a procedure reaches is named by its USE label; the list's
// locator entries are unbound ("?CUS:NAME", "?CUS:CODE"), so typing a
// locator never changes the vendor in the record buffer.
#include <string>
#include <vector>

#include "dictionary/defined_window.h"
#include "dictionary/window_shapes.h"
#include "payables/vendor_modules.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevopays {

namespace {

using T = ControlType;

// Describes the vendor windows as trees of controls and registers each one under its module
// constant when this file's namespace-scope objects are initialised. Column tables pass through
// listFormat into the lists, and the tab builders return vectors that become the children of a
// tab. The line helper pushes a prompt and then its entry, and callers adjust that pair by
// position from the end of the vector, so the order of pushes counts. Positions count from the
// window's corner even inside a group or panel, so moving a container does not move what it holds.
constexpr ColumnShape kVendorColumns[] = {
    {"Code", 44, 'L', "s10"},       {"Name", 124, 'L', "s30"},     {"State", 23, 'L', "s30"},
    {"Zip", 44, 'L', "s10"},        {"Telephone", 80, 'L', "s20"}, {"Fax", 80, 'L', "s20"},
};

ControlDef locatorTab(std::string text, std::string promptText, std::string use, std::string picture, int width)
{
    ControlDef locator = entry(std::move(use), std::move(picture), 40, 22, width);
    // The name goes to entry() first so that the label is made from it, and is cleared only
    // afterwards; passing an empty name instead would lose the label too.
    locator.use.clear();
    return {.type = T::Tab, .text = std::move(text),
            .children = {prompt(std::move(promptText), 12, 22, 26), std::move(locator)}};
}

// The browse list is a control of the window itself, not a child of a tab, so both locator tabs
// share the one list and only the locator's prompt and entry change with the tab. The list covers
// y 37 to 206, under the locator at 22 and above the buttons at 209.
WindowDef vendorListWindow(std::string_view caption, std::string_view help, bool inquiry)
{
    WindowDef d = productWindow(kQuickWindow, caption, 425, 247, help, wflag::Resizable | wflag::MaxBox);
    d.type = WindowType::MdiChild;
    d.controls = {
        {.type = T::List, .feq = "?BROWSE:1", .at = {8, 37, 406, 169}, .msg = "Browsing Records",
         .format = listFormat(kVendorColumns), .from = "Queue:Browse"},
        {.type = T::Sheet, .feq = "?CURRENTTAB", .at = {4, 4, 416, 222},
         .children = {locatorTab("&By Name", "Name:", "CUS:NAME", "@s30", 124),
                      locatorTab("By &Code", "Code:", "CUS:CODE", "@s10", 44)}},
        button("?SELECT:2", "&Select", 215, 209, 0, "SELECT.ICO"),
        button("?INSERT:3", "&Add", 264, 209, 0, "INSERT.ICO"),
        button("?CHANGE:3", "&Edit", 313, 209, attr::Default, "EDIT.ICO"),
        button("?DELETE:3", "&Delete", 362, 209, 0, "DELETE.ICO"),
        button("?CLOSE", "Cl&ose", 323, 229, 0, "CLOSE.ICO"),
        button("?HELP", "&Help", 372, 229, 0, "HELP.ICO"),
    };
    if (inquiry) {
        ControlDef b = button("?ACCOUNTINQUIRY", "&Account Inquiry", 9, 230);
        // The width is set by hand for the longer caption, as button() is given none: the button
        // runs from 9 to 79.
        b.at.width = 70;
        d.controls.push_back(std::move(b));
    }
    return d;
}

// --- the vendor form

constexpr int kLine = 12;

// A prompt and its entry, one line of a tab.
void line(std::vector<ControlDef> &out, int x, int y, std::string text, std::string use, std::string picture,
          int width, std::string msg = {}, std::uint32_t flags = 0, int promptWidth = 56)
{
    // The prompt goes first and the entry last: callers reach the entry as out.back() and the
    // prompt as the one before it. The entry starts two units after the prompt, so x 10 with the
    // usual width of 56 puts it at 68.
    out.push_back(prompt(std::move(text), x, y, promptWidth));
    out.push_back(entry(std::move(use), std::move(picture), x + promptWidth + 2, y, width, std::move(msg), flags));
}

ControlDef lookupButton(std::string feq, int x, int y)
{
    // Made with attr::Hidden, so the definition alone does not show it. The assignment below
    // replaces both sizes and makes it a square of 12, the height of one form line.
    ControlDef b = button(std::move(feq), "", x, y, attr::Hidden, "ALTDOWN.ICO", "Mouse Look Up Button");
    b.at.width = b.at.height = 12;
    return b;
}

// Lays the left column from one running y: thirteen table lines from 22 in steps of 12 leave y at
// 178 for the terms and 190 for the tax. A line added to the table moves both down together with
// their lookup buttons. The bank group at the right starts its own count at 32.
std::vector<ControlDef> generalTab()
{
    std::vector<ControlDef> out;
    const struct {
        const char *prompt, *use, *picture;
        int width;
        const char *msg;
    } lines[] = {
        {"Co&de:", "CUS:CODE", "@s10", 44, "Customer Code - Unique for each customer"},
        {"&Name:", "CUS:NAME", "@s30", 124, "Customer name"},
        {"&Address:", "CUS:ADDRESS1", "@s30", 124, ""},
        {"&Address:", "CUS:ADDRESS2", "@s30", 124, ""},
        {"&Address:", "CUS:ADDRESS3", "@s30", 124, ""},
        {"&State:", "CUS:ADDRESS4", "@s2", 124, ""},
        {"&Zip:", "CUS:ZIP", "@s10", 44, ""},
        {"&Telephone:", "CUS:TELEPHONE", "@s20", 84, ""},
        {"&Fax:", "CUS:FAX", "@s20", 84, ""},
        {"&Email:", "CUS:EMAIL", "@s50", 140, ""},
        {"Co&ntact:", "CUS:CONTACT", "@s20", 84, ""},
        {"&Discount:", "CUS:DISCOUNT", "@s5", 28, "Discount Rate Code"},
        {"Credit &Limit:", "CUS:CREDITLIMIT", "@n-15.2b", 64, ""},
    };
    int y = 22;
    for (const auto &l : lines) {
        line(out, 10, y, l.prompt, l.use, l.picture, l.width, l.msg);
        y += kLine;
    }
    // Bound to TERMSNAME rather than to a CUS: field like the lines above. The entry runs from 68
    // to 192, so its button goes to 194; a wider entry needs the button moved by hand.
    line(out, 10, y, "Credit &Terms:", "TERMSNAME", "@s30", 124, "Use Up, Down, AltDown Arrows");
    // Must come before the button is pushed, while the last control is still the entry.
    out.back().tip = "Up/Down/AltDown Look Up";
    out.push_back(lookupButton("?LOOKUP5", 194, y - 1));
    y += kLine;
    line(out, 10, y, "&Tax :", "TAXNAME", "@s20", 84, "Default Tax Rate");
    // The entry ends at 68 + 84 = 152, so this button too stands two units after it.
    out.push_back(lookupButton("?LOOKUP:TAX", 154, y - 1));

    // The bank lines are children of this group. With a prompt width of 58 their entries start at
    // 224 + 58 + 2 = 284, and the widest ends at 408, just inside the group's right edge at 410.
    ControlDef bank{.type = ControlType::Group, .text = "Bank Details", .at = {220, 22, 190, 66}};
    const char *const bankLines[][4] = {{"Bank &Name:", "CUS:BANKNAME", "@s30", "124"},
                                        {"B&ranch:", "CUS:BANKBRANCH", "@s30", "124"},
                                        {"Bank Co&de:", "CUS:BANKCODE", "@s10", "44"},
                                        {"Bank Account &No:", "CUS:BANKACCOUNTNO", "@s15", "64"}};
    y = 32;
    for (const auto &b : bankLines) {
        // The widths are text because the whole table holds character pointers. std::stoi throws
        // on text that is no number, and an exception that escapes while the registrations are
        // initialised ends the program.
        line(bank.children, 224, y, b[0], b[1], b[2], std::stoi(b[3]), {}, 0, 58);
        y += kLine;
    }
    out.push_back(std::move(bank));
    return out;
}

// The two groups here are frames only: the controls are pushed beside them into the same vector,
// so a figure stands inside a frame by its position alone and must be moved along with it.
std::vector<ControlDef> balancesTab()
{
    std::vector<ControlDef> out;
    const char *const figures[][3] = {
        {"No Of Orders:", "CUS:NOOFORDERS", "@n_4b"},
        {"Value Of Orders:", "CUS:VALUEOFORDERS", "@n-15.2b"},
        {"No Of Invoices:", "CUS:NOOFINVOICES", "@n_4b"},
        {"Value Of Invoices:", "CUS:VALUEOFINVOICES", "@n-15.2b"},
        {"Date Of Last Purchase:", "CUS:DATEOFLASTSALE", "@d17b"},
        {"Date Of Last Payment:", "CUS:DATEOFLASTPAYMENT", "@d17b"},
        {"Highest Balance:", "CUS:HIGHESTBALANCE", "@n-15.2b"},
    };
    out.push_back({.type = ControlType::Group, .text = "Outstanding Orders and Invoices", .at = {10, 22, 196, 60}});
    int y = 32;
    for (const auto &f : figures) {
        line(out, 14, y, f[0], f[1], f[2], 64, {}, attr::ReadOnly | attr::Skip);
        // line() has left a prompt 56 wide and an entry at 72. The prompt, second from the end, is
        // widened to 80 and so ends at 94, and the entry moves to 100 to clear it.
        out[out.size() - 2].at.width = 80;
        out.back().at.x = 100;
        // The fourth figure, at y 68, is the last in the frame that ends at 82; the extra 14 puts
        // the fifth at 94. The test looks at the position, so a change of the first y or of kLine
        // must change the 68 too.
        y += kLine + (y == 68 ? 14 : 0);
    }
    out.push_back(check("C&redit Hold", "CUS:CREDITHOLD", 14, y, 80, {}, "1", "0"));
    out.push_back({.type = ControlType::Group, .text = "Annual", .at = {220, 22, 190, 40}});
    out.push_back({.type = ControlType::String, .text = "Current Year", .at = {280, 32, 60, 10}});
    out.push_back({.type = ControlType::String, .text = "Last Year", .at = {344, 32, 60, 10}});
    out.push_back(prompt("Purchases:", 224, 44, 50));
    // The two figures stand at 280 and 344, the x of their headings, so a heading and its figure
    // must move together.
    out.push_back(entry("CUS:YTDSALES", "@n-15.2b", 280, 44, 60, {}, attr::ReadOnly | attr::Skip));
    out.push_back(entry("CUS:LASTYEARSALES", "@n-15.2b", 344, 44, 60, {}, attr::ReadOnly | attr::Skip));
    return out;
}

// Thirteen periods: each description and its figure, which answers a
// double-click with the period's documents.
std::vector<ControlDef> periodsTab(std::string_view status)
{
    std::vector<ControlDef> out = {{.type = ControlType::String, .text = "Purchases", .at = {120, 20, 64, 10}}};
    // The subscripts count from 1 and are part of the labels, as in "?SDT:PERIODDESCRIPTION[1]".
    // The rows run from y 34 to y 202.
    for (int n = 1; n <= 13; ++n) {
        const std::string at = "[" + std::to_string(n) + "]";
        const int y = 20 + n * 14;
        out.push_back({.type = ControlType::String, .feq = "?SDT:PERIODDESCRIPTION" + at, .at = {12, y, 100, 10},
                       .picture = "@s20", .use = "SDT:PERIODDESCRIPTION" + at});
        // The status text goes in as the entry's message; clearing the tip below leaves the figure
        // with that message and no tip. The double-click alert is set on the figure alone, not on
        // the description.
        ControlDef figure = entry("CUS:PERIODSALES" + at, "@n-15.2b", 120, y, 64, std::string(status),
                                  attr::ReadOnly | attr::Skip);
        figure.tip.clear();
        figure.alerts = {key::MouseLeft2};
        out.push_back(std::move(figure));
    }
    return out;
}

std::vector<ControlDef> commentsTab()
{
    std::vector<ControlDef> out;
    for (int n = 1; n <= 10; ++n) {
        const std::string digits = std::to_string(n);
        // The ampersand marks the hot key, so field 10 marks its 0, as the 1 already belongs to
        // field 1.
        const std::string text = n < 10 ? "User Field &" + digits + ":" : "User Field 1&0:";
        line(out, 10, 10 + n * 13, text, "CUS:USERFIELD" + digits, "@s30", 124);
        // The usual spacing would start the entry at 68, inside a prompt that now ends at 70. It
        // moves to 74 and ends at 198, before the comments box at 210.
        out[out.size() - 2].at.width = 60;
        out.back().at.x = 74;
    }
    out.push_back({.type = ControlType::Text, .feq = "?CUS:COMMENTS", .at = {210, 22, 200, 186},
                   .use = "CUS:COMMENTS", .msg = "Comments"});
    return out;
}

WindowDef updateVendorWindow()
{
    WindowDef d = productWindow(kQuickWindow, "Vendor Information", 425, 247, "~UpdateVendor");
    d.controls = {
        {.type = ControlType::Sheet, .feq = "?CURRENTTAB", .at = {4, 4, 416, 222},
         .children = {{.type = ControlType::Tab, .text = "&General", .help = "~VendorGeneral", .children = generalTab()},
                      {.type = ControlType::Tab, .text = "Revenue and Purchase &Balances", .help = "~VendorBalances",
                       .children = balancesTab()},
                      {.type = ControlType::Tab, .text = "&Period Analysis", .children = periodsTab("Sales for Period")},
                      {.type = ControlType::Tab, .text = " Comments and &User-Defined Fields",
                       .help = "~VendorComments", .children = commentsTab()}}},
    };
    // Comes after the assignment to d.controls, which replaces the whole vector and would drop
    // buttons added earlier. They stand at 229, below the sheet's end at 226.
    okCancelHelp(d, 229);
    return d;
}

// --- the vendor inquiry

constexpr ColumnShape kInvoiceColumns[] = {
    {"Trans Date", 44, 'L', "d17b"},   {"Invoice#", 36, 'R', "n_8b"},      {"Description", 100, 'L', "s30"},
    {"Type", 20, 'L', "s4"},           {"Total Amount", 56, 'R', "n-15.2b"}, {"Balance", 56, 'R', "n-15.2b"},
    {"Disputed", 30, 'C', "s1"},       {"Customer Reference", 70, 'L', "s20"}, {"Sales Order No", 40, 'R', "n_8b"},
};

// A value shown, not typed: a string control bound to it.
ControlDef shown(std::string use, std::string picture, int x, int y, int width)
{
    // Members in braces are evaluated in the order written, so the label is built from use before
    // use is moved from; .feq must stay ahead of .use.
    return {.type = ControlType::String, .feq = "?" + use, .at = {x, y, width, 10}, .picture = std::move(picture),
            .use = std::move(use)};
}

// Each value stands 52 to the right of its prompt, which is 50 wide, and one unit lower: the
// code's prompt at 10, 22 has its value at 62, 23.
std::vector<ControlDef> accountTab()
{
    std::vector<ControlDef> out;
    const struct {
        const char *prompt, *use, *picture;
        int x, y, width;
    } values[] = {
        {"Code:", "CUS:CODE", "@s10", 10, 22, 50},           {"Name:", "CUS:NAME", "@s30", 10, 34, 130},
        {"Address:", "CUS:ADDRESS1", "@s30", 10, 46, 130},   {"", "CUS:ADDRESS2", "@s30", 10, 56, 130},
        {"", "CUS:ADDRESS3", "@s30", 10, 66, 130},           {"", "CUS:ADDRESS4", "@s30", 10, 76, 130},
        {"Zip:", "CUS:ZIP", "@s10", 10, 88, 50},             {"Telephone:", "CUS:TELEPHONE", "@s20", 10, 100, 90},
        {"Fax:", "CUS:FAX", "@s20", 10, 112, 90},            {"Email:", "CUS:EMAIL", "@s50", 214, 22, 140},
        {"Contact:", "CUS:CONTACT", "@s20", 214, 34, 90},    {"Orders:", "CUS:NOOFORDERS", "@n_4b", 214, 46, 24},
        {"Invoices:", "CUS:NOOFINVOICES", "@n_4b", 214, 58, 24},
        {"Last Purchase:", "CUS:DATEOFLASTSALE", "@d17b", 214, 70, 50},
        {"Last Payment:", "CUS:DATEOFLASTPAYMENT", "@d17b", 214, 82, 50},
    };
    for (const auto &v : values) {
        // An empty prompt adds no control, yet the value keeps its column, so the further address
        // lines align under the first.
        if (*v.prompt)
            out.push_back(prompt(v.prompt, v.x, v.y, 50));
        out.push_back(shown(v.use, v.picture, v.x + 52, v.y + 1, v.width));
    }
    // These amounts share the rows of the two counts, y 46 + 1 and 58 + 1, and start four units
    // after them, as the counts run from 266 to 290.
    out.push_back(shown("CUS:VALUEOFORDERS", "@n-15.2b", 294, 47, 64));
    out.push_back(shown("CUS:VALUEOFINVOICES", "@n-15.2b", 294, 59, 64));

    ControlDef panel{.type = ControlType::Panel, .feq = "?PANEL1", .at = {214, 96, 196, 30}};
    const char *const labels[] = {"0-30 Days:", "31-60 Days:", "61-90 Days:", "Over 90:"};
    // The labels count from 0 but the values from 1, so "0-30 Days:" goes with PERIOD1 and "Over
    // 90:" with PERIOD4. The last column ends at 216 + 3 * 48 + 46 = 406, inside the panel that
    // ends at 410.
    for (int b = 0; b < 4; ++b) {
        const std::string n = std::to_string(b + 1);
        panel.children.push_back(prompt(labels[b], 216 + b * 48, 97, 46));
        ControlDef total = shown("PERIOD" + n, "@n-15.2b", 216 + b * 48, 110, 46);
        total.msg = "Period " + n;
        panel.children.push_back(std::move(total));
    }
    out.push_back(std::move(panel));
    out.push_back({.type = ControlType::List, .feq = "?INVOICELIST", .at = {5, 130, 408, 94},
                   .format = listFormat(kInvoiceColumns), .from = "QINV", .alerts = {key::MouseLeft2}});
    return out;
}

// A button wider than the standard one, for a longer caption.
ControlDef wide(ControlDef b, int width)
{
    // Takes the button by value and returns it, so a call can stand inside a braced list of
    // controls. Create Invoice runs from 160 to 210 and Create Payment from 212 to 268, two units
    // before Allocation.
    b.at.width = width;
    return b;
}

WindowDef vendorInquiryWindow()
{
    WindowDef d = productWindow(kPlainWindow, "Vendor Inquiry", 424, 247, "~VendorInquiry");
    std::vector<ControlDef> periods = periodsTab("Sales for Period");
    // Added here and not in periodsTab, which the vendor form uses too. y 216 is where that grid,
    // 20 + 14 * n, would put a fourteenth row, so the year's figure continues the column.
    periods.push_back(prompt("Year To Date :", 12, 216, 100));
    periods.push_back(entry("CUS:YTDSALES", "@n-15.2b", 120, 216, 64, {}, attr::ReadOnly | attr::Skip));
    d.controls = {
        {.type = ControlType::Sheet, .feq = "?SHEET1", .at = {4, 4, 416, 222},
         .children = {{.type = ControlType::Tab, .feq = "?TAB1", .text = "Account &Details", .children = accountTab()},
                      {.type = ControlType::Tab, .feq = "?TAB2", .text = "&Revenue and Sales Period Analysis",
                       .children = std::move(periods)}}},
        check("&Show All Transactions (Including Paid)", "SHOWALL", 8, 231, 150, {}, "1", "0"),
        wide(button("?CREATEINVOICE", "Create &Invoice", 160, 230), 50),
        wide(button("?CREATEPAYMENT", "Create &Payment", 212, 230), 56),
        button("?ALLOCATION", "&Allocation", 270, 230),
        button("?CLOSE", "Cl&ose", 358, 230, 0, "CLOSE.ICO"),
    };
    return d;
}

// --- a vendor's purchase documents of one period

constexpr ColumnShape kPeriodColumns[] = {
    {"Date", 39, 'L', "d17b"},       {"Description", 123, 'L', "s30"}, {"Sales Order", 41, 'R', "n_8b"},
    {"Customer Ref", 63, 'L', "s15"}, {"Type", 22, 'C', "s1"},          {"Amount", 50, 'R', "n-15.2b"},
    {"Shipping", 40, 'R', "n-15.2b"}, {"Tax", 40, 'R', "n-15.2b"},      {"Total", 50, 'R', "n-15.2b"},
};

// Unlike in the vendor list, the list and its four buttons are children of the single tab; only
// Close and Help belong to the window itself, below the sheet's end at 225.
WindowDef periodInvoicesWindow()
{
    WindowDef d = productWindow(kQuickWindow, "Purchase Invoices and Credit Notes", 424, 247,
                                "~DisplayPeriodPurchaseInvoices", wflag::Resizable | wflag::MaxBox);
    d.type = WindowType::MdiChild;
    d.controls = {
        {.type = T::Sheet, .feq = "?CURRENTTAB", .at = {4, 4, 415, 221},
         .children = {{.type = T::Tab, .text = "By Date",
                       .children = {{.type = T::List, .feq = "?BROWSE:1", .at = {8, 20, 403, 181},
                                     .msg = "Browsing Records", .format = listFormat(kPeriodColumns),
                                     .from = "Queue:Browse"},
                                    button("?SELECT:2", "&Select", 217, 206, 0, "SELECT.ICO"),
                                    button("?INSERT:3", "&Add", 267, 206, 0, "INSERT.ICO"),
                                    button("?CHANGE:3", "&Edit", 315, 206, attr::Default, "EDIT.ICO"),
                                    button("?DELETE:3", "&Delete", 365, 206, 0, "DELETE.ICO")}}}},
        button("?CLOSE", "Cl&ose", 322, 228, 0, "CLOSE.ICO"),
        button("?HELP", "&Help", 371, 228, 0, "HELP.ICO"),
    };
    return d;
}

// Each builder runs once, as the argument of its registration, and none reads another's result, so
// these lines do not depend on their order.
const WindowDefRegistration kPeriodInvoices(kPeriodInvoicesModule, periodInvoicesWindow());
const WindowDefRegistration kVendorInquiry(kVendorInquiryModule, vendorInquiryWindow());
const WindowDefRegistration kUpdateVendor(kUpdateVendorModule, updateVendorWindow());
const WindowDefRegistration kBrowseVendors(kBrowseVendorsModule, vendorListWindow("Vendors", "~BrowseVendors", true));
const WindowDefRegistration kSelectVendor(kSelectVendorModule, vendorListWindow("Select Vendor", "", false));

} // namespace

} // namespace tevo::tevopays
