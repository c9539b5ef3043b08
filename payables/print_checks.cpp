// PrintChecks: the cheque run's printing and the alignment cheque.
#include "payables/print_checks.h"

#include "dictionary/dictionary.h"
#include "dictionary/files.h"
#include "payables/check_dialogs.h"
#include "payables/check_words.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/fields.h"

namespace tevo::tevopays {

namespace {

// The figures of the alignment cheque: the largest a cheque prints.
constexpr std::int32_t kAlignmentNumber = 999999;
constexpr std::int32_t kAlignmentInvoice = 99999999;
// Kept as text so that it becomes an exact Decimal; it must stay parsable, because
// printAlignmentCheck dereferences the parse result directly.
constexpr const char *kAlignmentBalance = "99999999.99";

bool isPayment(const TransRecord &t)
{
    return t.SOURCE.str() == "P" && t.INVOICEORCASH.str() == "C" && t.TYPE.str() == "P";
}

std::string withText(std::string text, std::string_view more) { return text.append(more); }

} // namespace

PrintChecksReport::PrintChecksReport(std::int32_t mode) : PayablesReport("PrintChecks"), mode_(mode) {}

// Each failure closes what was opened before it and hands back the failing code, so a caller that
// gets anything but Benign has nothing left to close.
int PrintChecksReport::OpenFiles()
{
    if (const int r = Relate::CUSTOMER->Open(); r != Level::Benign)
        return r;
    if (const int r = Relate::Tag2Prnt->Open(); r != Level::Benign) {
        Relate::CUSTOMER->Close();
        return r;
    }
    if (const int r = Relate::Trans->Open(); r != Level::Benign) {
        Relate::Tag2Prnt->Close();
        Relate::CUSTOMER->Close();
        return r;
    }
    return Level::Benign;
}

void PrintChecksReport::CloseFiles()
{
    Relate::Trans->Close();
    Relate::Tag2Prnt->Close();
    Relate::CUSTOMER->Close();
}

// The values of the run are taken here, once, before anything is read:
// a cheque dated at midnight or a number changed by another run while this
// one prints would not match what the user confirmed.
int PrintChecksReport::PrepareRun()
{
    CheckDate = TODAY();
    attempt_ = {};
    // The alignment cheque is printed whole from here, and Notify then ends the preparation
    // without a first number, so firstNumber stays 0.
    if (mode_ == 0) {
        printAlignmentCheck();
        return Level::Notify;
    }
    const std::int64_t tags = Access::Tag2Prnt->Records();
    if (tags <= 0) {
        MESSAGE("You must tag records before printing checks.", "Record tagging", MessageIcon::Stop);
        return Level::Notify;
    }
    // The 64-bit row count is capped at one past the highest cheque number before it is narrowed:
    // the cast cannot wrap, and a count that is too large still arrives as larger than any valid
    // number.
    const std::int32_t start = GetStartCheckNo(std::int32_t(std::min<std::int64_t>(tags, kHighestCheckNumber + 1)));
    if (start == 0)
        return Level::Notify;
    StartCheckNo = start;
    // Kept apart from StartCheckNo, which moves on with every cheque printed.
    attempt_.firstNumber = start;
    return Level::Benign;
}

void PrintChecksReport::printAlignmentCheck()
{
    fillHighest(dictionaryFile(FileId::Trans).decl.layout, &document_);
    document_.INVOICENUMBER = kAlignmentInvoice;
    document_.CUSTOMER = std::string(10, 'X');
    document_.BALANCE = *Decimal::parse(kAlignmentBalance);
    vendor_ = CUSTOMERRecord{};
    // Each line is filled to its full declared size, so the print shows how far the longest name
    // and address reach.
    for (auto *line : {&vendor_.NAME, &vendor_.ADDRESS1, &vendor_.ADDRESS2, &vendor_.ADDRESS3, &vendor_.ADDRESS4})
        *line = std::string(line->size(), 'X');
    StartCheckNo = kAlignmentNumber;
    CheckWordAmount = CheckWords(document_.BALANCE.value()).value_or(std::string());
    Report report(Layout(), reportMeasurer());
    // The same bindings serve the run and this cheque, so the alignment print goes through the
    // layout and fields of a real one.
    BindNames(report);
    report.print("?DETAIL");
    PrintDirect(report.close());
}

// The tests run in a fixed order. A row not found is named by its SYSID, the only field TakeRecord
// has set for it; the type comes before the tag and the balance, so an invoice numbered 120 reads
// "document 120 (not a payment)" whatever it owes.
std::string PrintChecksReport::refusal(bool found)
{
    if (!found)
        return "document " + std::to_string(TRN->SYSID) + " (no longer on file)";
    const std::string name = (isPayment(*TRN) ? "payment " : "document ") + std::to_string(TRN->INVOICENUMBER);
    if (!isPayment(*TRN))
        return withText(name, " (not a payment)");
    if (TRN->TAGGED == 0)
        return withText(name, " (no longer tagged)");
    // A payment allocated in full owes nothing: a cheque for it would be
    // blank in figures and say nothing in words.
    if (TRN->BALANCE.value().isZero())
        return withText(name, " (its balance is 0)");
    // Zero has already been turned away, so when there are no words the sign alone tells a
    // negative balance from one too large.
    const std::optional<std::string> words = CheckWords(TRN->BALANCE.value());
    if (!words)
        return withText(name, TRN->BALANCE.value().sign() < 0 ? " (its balance is below 0)"
                                                              : " (its balance is too large for a check)");
    CheckWordAmount = *words;
    return {};
}

int PrintChecksReport::TakeRecord()
{
    TRN->SYSID = T2P->SYSID;
    const bool found = Access::Trans->TryFetch(TransRecord::SysIdKey.index) == Level::Benign;
    // A refused row still goes through the base TakeRecord but leaves before the number moves.
    // With first number 500 and the second of three rows refused, the first row gets 500 and the
    // third 501.
    if (const std::string why = refusal(found); !why.empty()) {
        skipped_.push_back(why);
        return PayablesReport::TakeRecord();
    }
    CUS->CODE = TRN->CUSTOMER;
    const bool vendorFound = Access::CUSTOMER->TryFetch(CUSTOMERRecord::CodeKey.index) == Level::Benign;
    document_ = *TRN;
    // When the vendor is not found, a blank record keeps whatever the CUS buffer holds off the
    // cheque.
    vendor_ = vendorFound ? *CUS : CUSTOMERRecord{};
    PayablesReport::TakeRecord();
    report()->print("?DETAIL");
    // Recorded before the increment, so the entry carries the number that was just printed.
    attempt_.cheques.push_back(PrintedCheck{T2P->TAGID, TRN->SYSID, StartCheckNo, TRN->BALANCE.value()});
    ++StartCheckNo;
    return Level::Benign;
}

void PrintChecksReport::ProcessEnded()
{
    if (skipped_.empty())
        return;
    std::string text = "No check was printed for: ";
    for (std::size_t i = 0; i < skipped_.size(); ++i)
        text += (i ? ", " : "") + skipped_[i];
    MESSAGE(text + ".", "Print Checks", MessageIcon::Exclamation);
}

ReportDef PrintChecksReport::Layout() { return checkLayout(); }

// The lambdas read the members each time a value is asked for, so one binding serves every cheque;
// document_, vendor_ and CheckWordAmount must be set before the detail is printed.
void PrintChecksReport::BindNames(Report &r)
{
    r.bind("TRN:INVOICENUMBER", [this] { return Value(document_.INVOICENUMBER); });
    r.bind("TRN:DESCRIPTION", [this] { return Value(document_.DESCRIPTION.str()); });
    r.bind("TRN:BALANCE", [this] { return Value(document_.BALANCE.value()); });
    r.bind("StartCheckNo", [this] { return Value(StartCheckNo); });
    r.bind("CheckDate", [this] { return Value(CheckDate); });
    r.bind("CheckWordAmount", [this] { return Value(CheckWordAmount); });
    r.bind("CUS:NAME", [this] { return Value(vendor_.NAME.str()); });
    r.bind("CUS:ADDRESS1", [this] { return Value(vendor_.ADDRESS1.str()); });
    r.bind("CUS:ADDRESS2", [this] { return Value(vendor_.ADDRESS2.str()); });
    r.bind("CUS:ADDRESS3", [this] { return Value(vendor_.ADDRESS3.str()); });
    r.bind("CUS:ADDRESS4", [this] { return Value(vendor_.ADDRESS4.str()); });
}

void PrintChecksReport::SetUpProcess(Window &progress)
{
    step_.Init();
    process().Init(ViewDef{&*Access::Tag2Prnt, {}}, &*Relate::Tag2Prnt, progress.feq(kProgressPctText),
                   &Thermometer, &step_, "T2P:TAGID");
    // Tag order decides which payment gets which number.
    process().AddSortOrder(Tag2PrntRecord::ByTagId.index);
}

CheckAttempt PrintChecksReport::result()
{
    // Works on a copy, so clearing the cheques leaves attempt_ intact; the first number is handed
    // back even when no page was made.
    CheckAttempt out = attempt_;
    if (Pages.pages.empty())
        out.cheques.clear();
    const PreviewOutcome &outcome = previewer().Outcome();
    out.delivered = !outcome.printed.empty() || !outcome.pdfFiles.empty();
    return out;
}

std::int32_t PrintChecks(std::int32_t mode, CheckAttempt &printed)
{
    PrintChecksReport run(mode);
    run.Run();
    printed = run.result();
    return mode == 0 ? 0 : printed.firstNumber;
}

std::int32_t PrintChecks(std::int32_t mode)
{
    CheckAttempt printed;
    return PrintChecks(mode, printed);
}

} // namespace tevo::tevopays
