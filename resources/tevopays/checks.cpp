// The definitions of the cheque run: the cheque (one 10-inch band a page,
// Arial 10, positions in thousandths of an inch from the band's top left)
// and the dialogs "Starting Check Number" and "Paper Jam Check" (dialog
// units).
#include <string>

#include "payables/check_dialogs.h"
#include "payables/print_checks.h"
#include "payables/report_layouts.h"
#include "runtime/windows/windef.h"

namespace tevo::tevopays {

namespace {

// The cheque repeats its figures in several places; sharing these pictures keeps the copies of a
// number, date or amount in the same format.
constexpr const char *kInvoiceNumber = "@n_8b";
constexpr const char *kCheckNumber = "@n06";
constexpr const char *kDate = "@d2";
constexpr const char *kAmount = "@n-15.2b";
// Room of the right-aligned figures: eight digits clear of the label
// before them, and an amount of fifteen characters.
constexpr int kInvoiceWidth = 720;
// Amounts start at 6750 or 6865, so they end at 7850 or 7965, inside the page's 8500.
constexpr int kAmountWidth = 1100;

// Fixed text sets only a position and its wording; it gets no field number, so nothing here gives
// a procedure a way to address it.
ReportControl label(int x, int y, std::string text)
{
    ReportControl c;
    c.at = {x, y, 0, 0};
    c.text = std::move(text);
    return c;
}

// A right-aligned figure needs a width, since its right edge is x plus width: an invoice number at
// 1385 with 720 ends at 2105. The height stays 0 here, and words() sets its own.
ReportControl value(int feq, int x, int y, std::string use, std::string picture, int width = 0,
                    ReportAlign align = ReportAlign::Left)
{
    ReportControl c;
    c.feq = feq;
    c.at = {x, y, width, 0};
    c.use = std::move(use);
    c.picture = std::move(picture);
    c.align = align;
    return c;
}

ReportControl words()
{
    // Two lines of Arial 10 above the name: the longest amount's words
    // (97 characters) break between words instead of losing the cents.
    ReportControl c = value(cheque::Words, 719, 5271, "CheckWordAmount", "", 6594);
    // From 5271 this reaches 5687, which leaves 32 before the name at 5719; a taller box or a
    // larger font needs the name and address rows moved too.
    c.at.height = 416;
    c.multiLine = true;
    return c;
}

} // namespace

// Copies of one value share a use but have separate field numbers: TopAmount, Amount and
// BottomAmount all show TRN:BALANCE. Rows are placed one by one, and only some of the bottom ones
// lie exactly 7000 under their top ones (677 and 7677), so move each by hand.
ReportDef checkLayout()
{
    using namespace cheque;
    ReportDef d;
    d.name = "PrintChecks";
    // No control of this layout sets a font, so the room reserved for the words and figures
    // depends on this one.
    d.font = {"Arial", 10, ReportFont::Normal, kReportNoColor};
    d.body = {0, 0, 8500, 11000};
    ReportBand b;
    b.name = "?DETAIL";
    b.kind = BandKind::Detail;
    b.at = {0, 0, 8500, 10000};
    // Each detail row is a whole cheque, so the page ends after it and the next starts at the top
    // of a new sheet.
    b.pageAfter = true;
    b.controls = {
        label(406, 677, "Invoice Number:"),
        value(TopInvoiceNumber, 1385, 677, "TRN:INVOICENUMBER", kInvoiceNumber, kInvoiceWidth, ReportAlign::Right),
        label(6500, 677, "Check Number:"),
        value(TopCheckNumber, 7500, 677, "StartCheckNo", kCheckNumber),
        value(TopDate, 7250, 917, "CheckDate", kDate),
        value(TopDescription, 396, 1010, "TRN:DESCRIPTION", "@s30"),
        label(5650, 1375, "Check Amount:"),
        value(TopAmount, 6750, 1375, "TRN:BALANCE", kAmount, kAmountWidth, ReportAlign::Right),
        value(Date, 5740, 5063, "CheckDate", kDate),
        value(Amount, 6865, 5063, "TRN:BALANCE", kAmount, kAmountWidth, ReportAlign::Right),
        words(),
        value(Name, 719, 5719, "CUS:NAME", "@s30"),
        value(Address1, 719, 5896, "CUS:ADDRESS1", "@s30"),
        value(Address2, 719, 6073, "CUS:ADDRESS2", "@s30"),
        value(Address3, 719, 6250, "CUS:ADDRESS3", "@s30"),
        value(Address4, 719, 6427, "CUS:ADDRESS4", "@s30"),
        label(406, 7677, "Invoice Number:"),
        value(BottomInvoiceNumber, 1385, 7677, "TRN:INVOICENUMBER", kInvoiceNumber, kInvoiceWidth,
              ReportAlign::Right),
        label(6500, 7677, "Check Number:"),
        value(BottomCheckNumber, 7500, 7677, "StartCheckNo", kCheckNumber),
        value(BottomDescription, 396, 8010, "TRN:DESCRIPTION", "@s30"),
        value(BottomDate, 7250, 8010, "CheckDate", kDate),
        label(5650, 8490, "Check Amount:"),
        value(BottomAmount, 6750, 8479, "TRN:BALANCE", kAmount, kAmountWidth, ReportAlign::Right),
    };
    // The band is moved into the definition, so any change to it must come before this line.
    d.bands.push_back(std::move(b));
    return d;
}

namespace {

using T = ControlType;

// The entry spells out the same picture as kCheckNumber; change both together, or the number typed
// will look different from the one printed.
const WindowDefRegistration startCheckNo(kStartCheckNoModule, {
    .label = std::string(kPlainWindowLabel),
    .caption = "Starting Check Number",
    .at = {0, 0, 111, 48},
    .icon = "TEVOACC.ICO",
    .help = "~GetStartCheckNo",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        {.type = T::Prompt, .feq = "?STARTCHECKNO:Prompt", .text = "&Starting Check No:", .at = {8, 8, 62, 10}},
        {.type = T::Entry, .feq = "?STARTCHECKNO", .at = {72, 7, 31, 10}, .picture = "@n06",
         .use = "STARTCHECKNO"},
        {.type = T::Button, .feq = "?Ok", .text = "&Ok", .at = {12, 28, 42, 14}, .flags = attr::Default,
         .icon = "OK.ICO"},
        {.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {58, 28, 42, 14}, .icon = "CANCEL.ICO"},
    },
});

// The answer comes only from which button is pressed, as there is no entry; Yes is the default.
// The buttons span 26 to 120, leaving 26 free on both sides of the 146 width.
const WindowDefRegistration askPost(kAskPostModule, {
    .label = std::string(kPlainWindowLabel),
    .caption = "Paper Jam Check",
    .at = {0, 0, 146, 43},
    .icon = "TEVOACC.ICO",
    .help = "~AskPost",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        {.type = T::String, .feq = "?Question", .text = "Did all the checks print correctly?", .at = {12, 7, 122, 10}},
        {.type = T::Button, .feq = "?Yes", .text = "&Yes", .at = {26, 23, 45, 14}, .flags = attr::Default},
        {.type = T::Button, .feq = "?No", .text = "&No", .at = {75, 23, 45, 14}},
    },
});

} // namespace

} // namespace tevo::tevopays
