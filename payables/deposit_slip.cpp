// The payment list of one date and its range window.
#include "payables/deposit_slip.h"

#include "dictionary/dictionary.h"
#include "payables/relate_files.h"
#include "payables/report_layouts.h"
#include "payables/report_signs.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevopays {

// A blank description gives an empty subtitle, even when the code is nonzero. Code 3 with the
// description "Main" padded with blanks gives "Account: 3 Main".
std::string depositSubtitle(std::uint8_t code, std::string_view description)
{
    if (CLIP(description).empty())
        return {};
    return "Account: " + std::to_string(int(code)) + " " + std::string(CLIP(description));
}

PaymentDepositSlip::PaymentDepositSlip() : PayablesReport("PayablesPaymentDepositSlip") {}

int PaymentDepositSlip::OpenFiles()
{
    // Trans supplies the payments, CUSTOMER the joined vendor, and Bank the account named in the
    // subtitle. CloseFiles must list the same files.
    return openEach({&*Relate::Trans, &*Relate::CUSTOMER, &*Relate::Bank, &*Relate::Central});
}

void PaymentDepositSlip::CloseFiles()
{
    closeEach({&*Relate::Trans, &*Relate::CUSTOMER, &*Relate::Bank, &*Relate::Central});
}

int PaymentDepositSlip::AskRange()
{
    PayablesDepositRange();
    return GlobalResponse;
}

// Puts the source, the "C" and "P" codes and the run's date into the TRN buffer, to select the
// payments before SetUpProcess chooses the type key and limits the date.
int PaymentDepositSlip::PrepareRun()
{
    TRN->SOURCE = Payables;
    TRN->INVOICEORCASH = "C";
    TRN->TYPE = "P";
    TRN->DATE = Range.DepositDate;
    return Level::Benign;
}

void PaymentDepositSlip::SetTitles()
{
    ReportTitle = "Payables Payment List for " + FORMAT(Value(Range.DepositDate), "@d17b");
    BNK->CODE = Range.DepositBankCode;
    // On a miss the buffer is cleared, so no description from an earlier read can reach the
    // subtitle, which then stays empty.
    if (Access::Bank->TryFetch(BankRecord::CodeKey.index) != Level::Benign)
        Access::Bank->ClearBuffer();
    ReportSubTitle = depositSubtitle(BNK->CODE, BNK->DESCRIPTION.view());
}

ReportDef PaymentDepositSlip::Layout() { return paymentDepositSlipLayout(); }

void PaymentDepositSlip::BindNames(Report &r)
{
    for (const char *name : {"TRN:DATE", "TRN:INVOICENUMBER", "TRN:CUSTOMERREFERENCE", "TRN:DESCRIPTION", "CUS:CODE",
                             "CUS:NAME"})
        r.bind(name, dictionaryField(name));
    // Bound through a function so that the total is read when the report asks for it; TakeRecord
    // changes it for each row. The function holds this object, which must outlive its use.
    r.bind("TransactionTotal", [this] { return Value(TransactionTotal); });
}

void PaymentDepositSlip::SetUpProcess(Window &progress)
{
    step_.Init();
    const ViewDef view{&*Access::Trans,
                       {ViewJoin{&*Access::CUSTOMER, CUSTOMERRecord::CodeKey.index, {"TRN:CUSTOMER"}, false}}};
    process().Init(view, &*Relate::Trans, progress.feq(kProgressPctText), &Thermometer, &step_,
                   "TRN:INVOICENUMBER");
    process().Names().bindConstant("DepositDate", Value(Range.DepositDate));
    process().AddSortOrder(TransRecord::TypeKey.index);
    // A single value is given instead of two limits: the list covers exactly one date.
    process().AddRange("TRN:DATE", Value(Range.DepositDate));
}

int PaymentDepositSlip::TakeRecord()
{
    // The total is worked out before the detail band prints, because the band reads it through the
    // name bound in BindNames.
    TransactionTotal = signedByType(TRN->TOTAL.value(), TRN->TYPE.view(), kPaidSigns);
    PayablesReport::TakeRecord();
    report()->print("?DETAIL");
    return Level::Benign;
}

DepositRangeWindow::DepositRangeWindow()
    : PayablesRangeWindow("PayablesDepositRange", kDepositRangeModule),
      banks_(layoutOf<BankRow>("Queue:FileDrop", "",
                               {field("BNK:CODE", &BankRow::CODE), field("BNK:DESCRIPTION", &BankRow::DESCRIPTION)}))
{
}

DepositRangeWindow::~DepositRangeWindow() = default;

int DepositRangeWindow::OpenFiles() { return openEach({&*Relate::Bank, &*Relate::CUSTOMER, &*Relate::SYSDATA}); }

void DepositRangeWindow::CloseFiles() { closeEach({&*Relate::Bank, &*Relate::CUSTOMER, &*Relate::SYSDATA}); }

void DepositRangeWindow::BindVariables(Window &w)
{
    // An unset or negative date becomes today before the field is bound, so the window opens with
    // a usable date; a date chosen earlier is kept.
    if (DepositDate <= 0)
        DepositDate = TODAY();
    w.bindVariable("DepositDate", DepositDate);
    const int list = w.feq("?BNK:CODE");
    drop_.Init(w, list, banks_, *Access::Bank);
    drop_.AddField(dictionaryField("BNK:CODE"), 1);
    drop_.AddField(dictionaryField("BNK:DESCRIPTION"), 2);
    // The list shows code and description, but only the code of the chosen row is carried into
    // DepositBankCode; SetTitles looks the description up again from that code.
    drop_.AddUpdateField(dictionaryField("BNK:CODE"), DepositBankCode);
    AddItem(drop_);
}

void DepositRangeWindow::Opened() { window_.setProp(window_.feq("?BNK:CODE"), Prop::DropWidth, kBankDropWidth); }

void PayablesPaymentDepositSlip()
{
    PaymentDepositSlip r;
    r.Run();
}

void PayablesDepositRange()
{
    // The window leaves its answers in DepositDate and DepositBankCode, and AskRange reads
    // GlobalResponse straight after it returns, so nothing may come between that changes it.
    DepositRangeWindow w;
    w.Run();
}

} // namespace tevo::tevopays
