// The AP-to-GL proof reports.
#include "payables/apgl_reports.h"

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "payables/apgl_summaries.h"
#include "payables/posting_rules.h"
#include "payables/report_layouts.h"
#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"

namespace tevo {

// The kind picks the procedure name here and, later, the title, layout, sort order and progress
// field, so one class serves both reports.
APGLPostingReport::APGLPostingReport(Kind kind)
    : PayablesReport(kind == Kind::Detail ? "APGLPostingDetailReport" : "APGLPostingSummaryReport"), kind_(kind)
{
}

// The claim is taken before any file is opened, and each failure undoes the earlier steps in
// reverse. If Central fails, for example, NOMCOA and ARNomTrn are closed and the claim is dropped,
// so a failed open leaves nothing held. A new file here needs its own close in every later failure
// branch and in CloseFiles.
int APGLPostingReport::OpenFiles()
{
    claim_.emplace(InterfaceRun::Proof);
    if (!claim_->taken()) {
        // The refusal text is read from the claim, so the message must come before the reset.
        MESSAGE("The proof report was not printed: " + claim_->refusal() + ".");
        claim_.reset();
        return Level::Notify;
    }
    if (const int r = Relate::ARNomTrn->Open(); r != Level::Benign) {
        claim_.reset();
        return r;
    }
    if (const int r = Relate::NOMCOA->Open(); r != Level::Benign) {
        Relate::ARNomTrn->Close();
        claim_.reset();
        return r;
    }
    if (const int r = Relate::Central->Open(); r != Level::Benign) {
        Relate::NOMCOA->Close();
        Relate::ARNomTrn->Close();
        claim_.reset();
        return r;
    }
    return Level::Benign;
}

void APGLPostingReport::CloseFiles()
{
    Relate::Central->Close();
    Relate::NOMCOA->Close();
    Relate::ARNomTrn->Close();
    // The claim goes last, once the rows can no longer be read.
    claim_.reset();
}

void APGLPostingReport::SetTitles()
{
    ReportTitle = kind_ == Kind::Detail ? "AP GL Detail Posting Report" : "AP GL Summary Posting Report";
    ReportSubTitle.clear();
}

ReportDef APGLPostingReport::Layout()
{
    return kind_ == Kind::Detail ? apglPostingDetailLayout() : apglPostingSummaryLayout();
}

void APGLPostingReport::BindNames(Report &r)
{
    for (const char *name : {"ARN:INVOICENUMBER", "ARN:TRANSACTIONDATE", "ARN:TRANSACTIONTYPE", "ARN:ACCOUNTNUMBER",
                             "ARN:DEPARTMENT", "COA:DESCRIPTION"})
        r.bind(name, dictionaryField(name));
    // These names are bound to functions that read the members when the report asks for them, so
    // each row prints what TakeRecord has just set, and the totals see the discounts counted so
    // far. The report must not evaluate them after this object is gone.
    r.bind("DebitAmount", [this] { return Value(DebitAmount); });
    r.bind("CreditAmount", [this] { return Value(CreditAmount); });
    r.bind("AccountDepartment", [this] { return Value(AccountDepartment.str()); });
    r.bind("DiscountsNotPosted", [this] { return Value(DiscountsNotPosted()); });
}

std::string APGLPostingReport::DiscountsNotPosted() const
{
    return discounts_ == 0 ? std::string() : discountsNotPostedText(discounts_, discountSum_);
}

void APGLPostingReport::countDiscount(std::int32_t document)
{
    // With a discounts-taken account set, nothing is looked up. Otherwise the insert lets only a
    // document's first row through: three rows of one document cause one read and count once. A
    // document that cannot be read is not tried again.
    if (SDT->DISCOUNTSTAKENACCOUNT != 0 || !documentsSeen_.insert(document).second)
        return;
    OpenedFile trans(Access::Trans);
    if (!trans.ok())
        return;
    // The lookup goes through the shared Trans buffer, so its contents are saved first and
    // restored whether or not the document is found.
    const FileManager::Snapshot kept = trans->SaveBuffer();
    trans->ClearBuffer();
    TRN->SYSID = document;
    if (trans->TryFetch(TransRecord::SysIdKey.index) == Level::Benign) {
        // A zero remainder is skipped, so the count covers only documents that add to the sum.
        if (const Decimal left = discountLeftOut(*TRN, *SDT); !left.isZero()) {
            ++discounts_;
            discountSum_ += left;
        }
    }
    trans->RestoreBuffer(kept);
}

void APGLPostingReport::SetUpProcess(Window &progress)
{
    step_.Init();
    const ViewDef view{&*Access::ARNomTrn,
                       {ViewJoin{&*Access::NOMCOA, NOMCOARecord::AccountNumberKey.index,
                                 {"ARN:ACCOUNTNUMBER", "ARN:DEPARTMENT"}, false}}};
    // The progress field and the sort order are chosen as a pair: transaction date with
    // TransactionTypeKey, or account number with AccountDateKey. Changing one without the other
    // would make the progress shown disagree with the reading order.
    const bool detail = kind_ == Kind::Detail;
    process().Init(view, &*Relate::ARNomTrn, progress.feq(kProgressPctText), &Thermometer, &step_,
                   detail ? "ARN:TRANSACTIONDATE" : "ARN:ACCOUNTNUMBER");
    process().AddSortOrder(detail ? ARNomTrnRecord::TransactionTypeKey.index : ARNomTrnRecord::AccountDateKey.index);
}

int APGLPostingReport::TakeRecord()
{
    // The amount goes to one column and zero to the other, so both columns can be summed. A row of
    // 25.00 marked "D" gives debit 25.00 and credit 0; any other mark makes it a credit.
    const Decimal amount = ARN->AMOUNT.value();
    const bool debit = ARN->DRCR.str() == "D";
    DebitAmount = debit ? amount : Decimal();
    CreditAmount = debit ? Decimal() : amount;
    // Account 5000 with department SI becomes "005000SI"; the zero-filled six digits keep the
    // department at the same position for every account.
    if (kind_ == Kind::Summary)
        AccountDepartment = FORMAT(Value(ARN->ACCOUNTNUMBER), "@n06") + ARN->DEPARTMENT.str();
    // The discount is counted and the row values are set before the print, because the bound names
    // read them while printing.
    countDiscount(ARN->TRANSACTIONSYSID);
    PayablesReport::TakeRecord();
    report()->print("?DETAIL");
    return Level::Benign;
}

void APGLPostingDetailReport()
{
    APGLPostingReport r(APGLPostingReport::Kind::Detail);
    r.Run();
}

void APGLPostingSummaryReport()
{
    APGLPostingReport r(APGLPostingReport::Kind::Summary);
    r.Run();
}

} // namespace tevo
