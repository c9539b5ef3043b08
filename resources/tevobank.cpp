// The window definitions of the cash-book stand-in: the form of one bank
// account.
#include <string>

#include "outside/tevobank/update_bank.h"
#include "runtime/windows/windef.h"

namespace tevo::tevobank {

namespace {

using T = ControlType;

struct BankEntry {
    const char *prompt;
    const char *field;
    const char *picture;
    int width;
    const char *msg;
};

constexpr BankEntry kEntries[] = {
    {"Co&de:", "BNK:CODE", "@n3", 20, "Bank account code"},
    {"&Description:", "BNK:DESCRIPTION", "@s30", 124, "Description of the bank account"},
    {"&Type:", "BNK:TYPE", "@s1", 12, "Type of account"},
    {"&GL Account:", "BNK:GLACCOUNT", "@n_8", 40, "General ledger account of the bank"},
    {"De&partment:", "BNK:DEPARTMENT", "@s3", 20, "Department"},
    {"&Balance:", "BNK:BALANCE", "@n-15.2", 64, "Current balance"},
    {"Last &Statement:", "BNK:LASTSTATEMENT", "@d17", 48, "Date of the last statement"},
    {"Last Statement Ba&lance:", "BNK:LASTSTATEMENTBALANCE", "@n-15.2", 64, "Balance of the last statement"},
    {"Last &Reconciled:", "BNK:LASTRECONCILED", "@d17", 48, "Date last reconciled"},
};

WindowDef updateBankWindow()
{
    constexpr int width = 240, height = 178, buttonW = 45, buttonH = 14;
    std::vector<ControlDef> general;
    int y = 20;
    for (const BankEntry &e : kEntries) {
        general.push_back({.type = T::Prompt, .text = e.prompt, .at = {12, y + 1, 90, 10}});
        general.push_back({.type = T::Entry, .feq = std::string("?") + e.field, .at = {104, y, e.width, 10},
                           .picture = e.picture, .use = e.field, .tip = e.msg, .msg = e.msg});
        y += 14;
    }
    WindowDef d{.label = "P1$QUICKWINDOW",
                .caption = "Bank Account",
                .at = {0, 0, width, height},
                .icon = "TEVOACC.ICO",
                .help = "~UpdateBank",
                .flags = wflag::System | wflag::Gray | wflag::Center};
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, width - 8, height - 26},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = std::move(general)}}}};
    const int by = height - 18;
    const int bx = width - 2 * (buttonW + 3) - 2;
    d.controls.push_back({.type = T::Button, .feq = "?OK", .text = "&OK", .at = {bx, by, buttonW, buttonH},
                          .flags = attr::Default, .icon = "OK.ICO"});
    d.controls.push_back({.type = T::Button, .feq = "?Cancel", .text = "&Cancel",
                          .at = {bx + buttonW + 3, by, buttonW, buttonH}, .icon = "CANCEL.ICO"});
    return d;
}

const WindowDefRegistration kUpdateBank(kUpdateBankModule, updateBankWindow());

} // namespace

} // namespace tevo::tevobank
