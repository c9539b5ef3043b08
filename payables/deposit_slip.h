// The payment list of one date (PayablesPaymentDepositSlip): every payables
// payment dated the run's deposit date, in payment number order, whatever
// its vendor and bank account, with "Total Paid" at the end; the chosen
// bank account names the list in its subtitle and limits nothing. Its range
// window PayablesDepositRange asks the date and the account.
//
// Invariants: the report changes no record; its title, subtitle and range
// read the run's own copy of the range values; the account is looked up
// once, without a message, its buffer cleared when Bank has no such code.
#pragma once

#include "framework/filedrop.h"
#include "payables/range_window.h"
#include "payables/report_frame.h"
#include "runtime/values/decimal.h"
#include "runtime/values/queue.h"

namespace tevo::tevopays {

class PaymentDepositSlip : public PayablesReport {
public:
    PaymentDepositSlip();

    int TakeRecord() override;

    // The payment's total signed as the payment list signs it.
    Decimal TransactionTotal;

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    int AskRange() override;
    int PrepareRun() override;
    void SetTitles() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;

private:
    StepLongClass step_;
};

// The deposit slip's range window: the date (today when none was entered
// yet) and the bank account, chosen from a drop list over Bank that shows
// the account Continue will use; DepositBankCode changes only by a choice.
class DepositRangeWindow : public PayablesRangeWindow {
public:
    DepositRangeWindow();
    ~DepositRangeWindow() override;

protected:
    void BindVariables(Window &w) override;
    int OpenFiles() override;
    void CloseFiles() override;
    void Opened() override;

private:
    struct BankRow {
        std::uint8_t CODE;
        String<30> DESCRIPTION;
    };
    TypedQueue<BankRow> banks_;
    FileDropClass drop_;
};

// The width of the dropped bank list in dialog units, so that both of its
// columns show.
inline constexpr int kBankDropWidth = 150;

// The subtitle of the payment list for the account `code` as the Bank
// buffer holds it after the look-up: "Account: <code> <description>", or
// blank when the description is.
std::string depositSubtitle(std::uint8_t code, std::string_view description);

void PayablesPaymentDepositSlip();
// GlobalResponse 1 (Continue) or 2.
void PayablesDepositRange();

} // namespace tevo::tevopays
