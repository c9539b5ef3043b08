// The definitions of the payment list and the vendor lists: their layouts on
// the common report page and their range windows "Payables Range" and
// "Vendor Range". Positions of reports are thousandths of an inch from
// their band's top left; windows are in dialog units.
#include <string>
#include <vector>

#include "dictionary/window_shapes.h"
#include "payables/report_layouts.h"
#include "dictionary/report_parts.h"
#include "runtime/windows/windef.h"

namespace tevo {

using namespace report_parts;

namespace {

ReportControl bold(ReportControl c, int size = 8)
{
    c.font = {"Arial", size, ReportFont::Bold, kReportNoColor};
    return c;
}

// A page without an inner group: the vendor lists print every vendor in
// the outer group alone.
ReportDef outerOnlyPage(std::string_view name)
{
    ReportDef d = reportPage(name, "ReportOuterBreak");
    d.groups.resize(1);
    return d;
}

// One value of the vendor details page: its label (none when empty) and
// where the value stands.
struct DetailItem {
    int labelX, labelY;
    const char *label;
    int x, y;
    const char *use, *picture;
};

constexpr int kLeftLabel = 292, kLeftValue = 1250, kRightLabel = 4177, kRightValue = 5000;

const DetailItem kDetails[] = {
    {kLeftLabel, 21, "Code", kLeftValue, 21, "CUS:CODE", "@s10"},
    {kLeftLabel, 323, "Name", kLeftValue, 323, "CUS:NAME", "@s30"},
    {0, 0, "", kLeftValue, 521, "CUS:ADDRESS1", "@s30"},
    {0, 0, "", kLeftValue, 719, "CUS:ADDRESS2", "@s30"},
    {0, 0, "", kLeftValue, 917, "CUS:ADDRESS3", "@s30"},
    {0, 0, "", kLeftValue, 1115, "CUS:ADDRESS4", "@s30"},
    {kRightLabel, 1063, "Discount:", kRightValue, 1063, "CUS:DISCOUNT", "@s5"},
    {kRightLabel, 1240, "Interest:", kRightValue, 1240, "CUS:INTEREST", "@n3b"},
    {0, 0, "", kLeftValue, 1313, "CUS:ZIP", "@s10"},
    {kLeftLabel, 1635, "Contact", kLeftValue, 1635, "CUS:CONTACT", "@s20"},
    {kRightLabel, 1729, "Tax:", kRightValue, 1729, "CUS:TAX", "@n3"},
    {kLeftLabel, 1833, "Telephone", kLeftValue, 1833, "CUS:TELEPHONE", "@s20"},
    {kRightLabel, 1938, "Credit Terms", kRightValue, 1938, "CUS:CREDITTERMS", "@n3"},
    {kLeftLabel, 2031, "Fax", kLeftValue, 2031, "CUS:FAX", "@s20"},
    {kRightLabel, 2135, "Credit Limit:", kRightValue, 2135, "CUS:CREDITLIMIT", kAmount},
    {kLeftLabel, 2260, "Email", kLeftValue, 2260, "CUS:EMAIL", "@s50"},
    {kRightLabel, 2500, "Bank:", kRightValue, 2490, "CUS:BANKNAME", "@s30"},
    {kRightLabel, 2708, "Branch:", kRightValue, 2719, "CUS:BANKBRANCH", "@s30"},
    {kRightLabel, 2958, "Branch Code:", kRightValue, 2948, "CUS:BANKCODE", "@s10"},
    {kRightLabel, 3177, "Account#:", kRightValue, 3188, "CUS:BANKACCOUNTNO", "@s15"},
};

} // namespace

ReportDef paymentDepositSlipLayout()
{
    namespace n = depositslip;
    ReportDef d = reportPage("PayablesPaymentDepositSlip", "TRN:DATE");
    const std::vector<ReportControl> headings = {
        rule(354), rule(573), text(125, 406, "Payment#"), text(750, 406, "Vendor Ref."),
        text(1531, 406, "Payment Total"), text(2375, 406, "Vendor"), text(3211, 406, "Vendor Name"),
        text(5135, 406, "Description")};
    const std::vector<ReportControl> row = {
        field(n::PaymentNumber, 10, 10, 552, "TRN:INVOICENUMBER", "@n_8b", ReportAlign::Right),
        // Fifteen characters need more than the design's 750; the amount
        // keeps clear of the vendor's code, and the name stands a little
        // right of its place in the design, after a code of ten capitals.
        field(n::Reference, 615, 10, 970, "TRN:CUSTOMERREFERENCE", "@s15"),
        field(n::Total, 1406, 10, 940, "TransactionTotal", kAmount, ReportAlign::Decimal),
        field(n::Vendor, 2385, 10, 0, "CUS:CODE", "@s10"),
        field(n::VendorName, 3200, 10, 0, "CUS:NAME", "@s30"),
        field(n::Description, 5083, 10, 0, "TRN:DESCRIPTION", "@s30"),
    };
    ReportControl total = bold(sum(n::TotalPaid, 1406, 104, "TransactionTotal", TotalReset::Never));
    total.at.width = 940;
    d.bands.push_back(band("?OUTERHEADER", BandKind::GroupHeader, kOuterGroup, 52));
    d.bands.push_back(band("?HEADINGS", BandKind::GroupHeader, kInnerGroup, 615, headings));
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kInnerGroup, 167, row));
    d.bands.push_back(band("?DATEEND", BandKind::GroupFooter, kInnerGroup, 323));
    d.bands.push_back(band("?GRANDTOTAL", BandKind::GroupFooter, kOuterGroup, 500,
                           {rule(31), bold(text(104, 94, "Total Paid"), 10), total}));
    return d;
}

ReportDef vendorCodeListLayout()
{
    namespace n = vendorlists;
    ReportDef d = outerOnlyPage("VendorCodeList");
    constexpr int y = kHeaderCaptions;
    // The name stands right of its place in the design, after a code of
    // ten capitals.
    constexpr int kName = 950;
    for (ReportControl c : {text(146, y, "Code"), text(kName, y, "Name"), text(2844, y, "Telephone"),
                            text(4146, y, "Fax"), text(5510, y, "Contact"), rule(kHeaderCaptionRule)})
        d.bands[0].controls.push_back(c);
    const std::vector<ReportControl> row = {
        field(n::Code, 146, 10, 0, "CUS:CODE", "@s10"), bold(field(n::Name, kName, 10, 0, "CUS:NAME", "@s30")),
        field(n::Telephone, 2844, 10, 0, "CUS:TELEPHONE", "@s20"), field(n::Fax, 4146, 10, 0, "CUS:FAX", "@s20"),
        field(n::Contact, 5510, 10, 0, "CUS:CONTACT", "@s20")};
    d.bands.push_back(band("?OUTERHEADER", BandKind::GroupHeader, kOuterGroup, 146));
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kOuterGroup, 177, row));
    d.bands.push_back(band("?OUTERFOOTER", BandKind::GroupFooter, kOuterGroup, 135));
    return d;
}

ReportDef vendorDetailsLayout()
{
    namespace n = vendorlists;
    ReportDef d = outerOnlyPage("VendorDetailsReport");
    std::vector<ReportControl> page;
    int number = n::DetailFirst;
    for (const DetailItem &item : kDetails) {
        if (*item.label)
            page.push_back(text(item.labelX, item.labelY, item.label));
        ReportControl value = field(number++, item.x, item.y, 0, item.use, item.picture);
        page.push_back(std::string_view(item.use) == "CUS:NAME" ? bold(value) : value);
    }
    // The comments wrap inside their box; longer ones grow it, and the
    // vendor runs on over the next page rather than being cut.
    ReportControl box;
    box.feq = n::CommentsBox;
    box.kind = ReportControlKind::Box;
    box.at = {375, 3750, 6229, 3615};
    page.push_back(box);
    ReportControl comments = field(n::Comments, 490, 3844, 6000, "CUS:Comments", "");
    comments.at.height = 3396;
    comments.multiLine = true;
    comments.resize = true;
    page.push_back(comments);
    d.bands.push_back(band("?OUTERHEADER", BandKind::GroupHeader, kOuterGroup, 0));
    // Each vendor opens a page of its own, also after one that ran over.
    ReportBand detail = band("?DETAIL", BandKind::Detail, kOuterGroup, 7396, page);
    detail.pageBefore = true;
    d.bands.push_back(detail);
    d.bands.push_back(band("?OUTERFOOTER", BandKind::GroupFooter, kOuterGroup, 0));
    return d;
}

namespace {

using T = ControlType;

ControlDef vendorEntry(std::string use, int x, std::string msg)
{
    return entry(std::move(use), "@s10", x, 28, 48, std::move(msg));
}

ControlDef lookupButton(std::string feq, int x)
{
    return {.type = T::Button, .feq = std::move(feq), .at = {x, 28, 12, 12}, .icon = "SEARCH.ICO"};
}

ControlDef continueCancel(bool continueButton, int x, int y)
{
    if (continueButton)
        return {.type = T::Button, .feq = "?Continue", .text = "C&ontinue", .at = {x, y, 53, 14},
                .flags = attr::Default, .icon = "OK.ICO"};
    return {.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {x, y, 53, 14}, .icon = "CANCEL.ICO"};
}

const WindowDefRegistration vendorRange(kVendorRangeModule, {
    .label = std::string(kPlainWindowLabel),
    .caption = "Vendor Range",
    .at = {0, 0, 249, 79},
    .icon = "TEVOACC.ICO",
    .help = "~GenericRange",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        {.type = T::String, .text = "From", .at = {76, 13, 0, 10}, .font = {"Arial", 8, kNoColor, 700}},
        {.type = T::String, .text = "To", .at = {158, 13, 0, 10}, .font = {"Arial", 8, kNoColor, 700}},
        prompt("Vendor Code:", 10, 28, 56),
        vendorEntry("FromCustomerCode", 70, "Beginning Customer Code"),
        lookupButton("?LookupFromCode", 121),
        vendorEntry("ToCustomerCode", 149, "Ending Customer Code"),
        lookupButton("?LookupToCode", 201),
        continueCancel(true, 69, 54),
        continueCancel(false, 149, 54),
    },
});

const WindowDefRegistration depositRange(kDepositRangeModule, {
    .label = std::string(kPlainWindowLabel),
    .caption = "Payables Range",
    .at = {0, 0, 169, 86},
    .icon = "TEVOACC.ICO",
    .help = "~PayablesDepositRange",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        prompt("&Payment Date:", 31, 13, 65),
        entry("DepositDate", "@d17b", 100, 13, 50, "Deposit Date"),
        prompt("&Bank Account:", 31, 30, 65),
        {.type = T::DropList, .feq = "?BNK:CODE", .at = {100, 31, 45, 10}, .msg = "Code",
         .format = "21R(1)|M~Code~@n3@120L(1)~Description~@s30@"},
        continueCancel(true, 26, 57),
        continueCancel(false, 97, 57),
    },
});

} // namespace

} // namespace tevo
