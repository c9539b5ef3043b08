// UpdatePurchasePayment: the form of one vendor payment or refund.
//
// Invariants:
//   - OK and a delete go through savePayment against the copy read when the
//     form opened: the payment is stored, allocated, moved out of its bank
//     account and posted in one frame, or nothing is written and the form
//     stays open with what was typed; only a stored payment ends the form
//     with 1;
//   - OK refuses, before anything is written, a type other than payment or
//     refund, a vendor or bank account not on file, a negative amount, and
//     on an allocated payment another vendor or type or an amount below
//     what it allocated;
//   - the manual allocation window runs on OK before the frame begins, so
//     no frame is held while the user works in it;
//   - a new payment without an id or number (SysId answered 0) is not
//     started: the form answers 2.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "dictionary/record_form.h"
#include "dictionary/sysid.h"
#include "dictionary/update_form.h"
#include "payables/document_modules.h"
#include "payables/document_priming.h"
#include "payables/document_rules.h"
#include "payables/payment_save.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/value.h"

namespace tevo::tevopays {

namespace {

namespace Req = tevo::Request;

// The method a new payment starts with: the setting when it names one.
char startingMethod(std::uint8_t request)
{
    if (request != Req::Insert)
        return 'N';
    const char setting = SDT->DEFAULTPURCHASEALLOCATIONMETHOD.view().front();
    return allocationMethod(setting) ? setting : 'A';
}

// "Pmnt:" and the date, after the reference when there is one.
std::string builtDescription(const TransRecord &t)
{
    const std::string date = FORMAT(Value(std::int64_t(t.DATE)), "@d17b");
    const std::string reference = t.CUSTOMERREFERENCE.str();
    return reference.empty() ? "Pmnt:" + date : reference + " Pmnt:" + date;
}

class PaymentForm : public DefinedWindow {
public:
    PaymentForm(std::string_view vendor, std::int32_t year, std::uint8_t period)
        : DefinedWindow("UpdatePurchasePayment", payablesModule(), kPaymentModule, kQuickWindow), vendor_(vendor),
          year_(year), period_(period)
    {
    }

    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        w.bindVariable("ALLOCATIONMETHOD", method_);
        w.bindVariable("CUSTOMERNAME", vendorName_);
        w.bindVariable("BANKNAME", bankName_);
        method_ = std::string(1, startingMethod(std::uint8_t(Request)));
        entry_ = *TRN;
        if (int r = openUpdateForm(*this, w, FileId::Trans, control("?OK"), control("?Cancel"));
            r != Level::Benign)
            return r;
        if (std::string_view caption =
                formCaption({"Adding a Purchase Payment", "Changing a Purchase Payment"}, Request);
            !caption.empty())
            w.setProp(0, Prop::Text, std::string(caption));
        afterOpening();
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = DefinedWindow::Kill();
        closeUpdateForm(*this, FileId::Trans);
        return r;
    }

    int PrimeUpdate() override
    {
        return primeDocumentForm(*this, [this] { return DefinedWindow::PrimeUpdate(); },
                                 [this] { return savePayment({Req::Delete, &entry_}); });
    }

    void PrimeFields() override
    {
        TRN->SYSID = SysId("TRANS");
        if (TRN->SYSID == 0)
            return;
        TRN->INVOICENUMBER = SysId("PPAYMENT");
        if (TRN->INVOICENUMBER == 0) {
            TRN->SYSID = 0;
            return;
        }
        TRN->SOURCE = "P";
        TRN->INVOICEORCASH = "C";
        TRN->TYPE = "P";
        TRN->DATE = TODAY();
        TRN->BANKACCOUNT = SDT->DEFAULTBANKACCOUNTNO;
        TRN->PERIOD = period_ != 0 ? period_ : std::uint8_t(SDT->CURRENTAPPERIOD & 0xFF);
        TRN->YEAR = year_ != 0 ? year_ : std::int32_t(SDT->CURRENTAPYEAR);
        TRN->CUSTOMER = vendor_;
    }

    int TakeAccepted() override
    {
        if (takeViewOk(*this, w.field(), control("?OK")))
            return Level::Benign;
        const std::string_view label = eventLabel();
        if (label == "?OK" && !okMayGoOn())
            return Level::Benign;
        if (int r = DefinedWindow::TakeAccepted(); r != Level::Benign)
            return r;
        if (label == "?AUDITDETAILS") {
            Update();
            APAuditDetails();
        }
        return Level::Benign;
    }

    // OK's pass completed: the manual rows taken, then the payment saved,
    // or the form left open. The toolbar's Save starts the pass without a
    // press of OK, so the press's checks are made here as well.
    int TakeCompleted() override
    {
        if (!okMayGoOn())
            return Level::Benign;
        PaymentSave save{std::uint8_t(Request), Request == Req::Insert ? nullptr : &entry_,
                         allocationMethod(method_.view().front())
                             .value_or(AllocationMethod::None)};
        if (save.method == AllocationMethod::Manual && TRN->TYPE == std::string_view("P"))
            save.accepted = ManualPurchaseAllocation(TRN->SYSID, TRN->INVOICENUMBER, TRN->DATE, TRN->CUSTOMER.view(),
                                                     Decimal(TRN->BALANCE))
                                .value_or(std::vector<AcceptedRow>{});
        save.writeRow = [this] {
            return (Request == Req::Insert ? Primary->Insert() : Primary->Update()) == Level::Benign;
        };
        if (isStored(savePayment(save)))
            SetResponse(tevo::Response::Completed);
        w.display();
        return Level::Benign;
    }

private:
    // The refusals of OK, then its computed fields and stamps.
    bool okMayGoOn()
    {
        Update();
        if (const std::optional<std::string> refused = refusal()) {
            if (!refused->empty())
                MESSAGE(*refused);
            w.display();
            w.select(control(refusedControl_));
            return false;
        }
        TRN->PAYMENTDATE = TRN->DATE;
        TRN->TOTAL = Decimal(TRN->AMOUNT);
        TRN->BALANCE = Decimal(TRN->TOTAL) - Decimal(TRN->AMOUNTPAID);
        TRN->BANKTYPE = TRN->TYPE == std::string_view("P") ? "P" : "R";
        if (TRN->DESCRIPTION.str().empty())
            TRN->DESCRIPTION = builtDescription(*TRN);
        stampDocument(*TRN, Request, CurrentUserId.view());
        w.display();
        return true;
    }

    // What OK refuses, naming the control in refusedControl_; nothing when
    // it may go on.
    std::optional<std::string> refusal()
    {
        const bool payment = TRN->TYPE == std::string_view("P");
        if (!payment && TRN->TYPE != std::string_view("R")) {
            refusedControl_ = "?TRN:TYPE";
            return "Please indicate whether this is a Payment or a Refund";
        }
        if (!vendorOnFile(TRN->CUSTOMER.view())) {
            refusedControl_ = "?TRN:CUSTOMER";
            return "There is no vendor with the code " + TRN->CUSTOMER.str() + ".";
        }
        if (!bankOnFile(TRN->BANKACCOUNT, nullptr)) {
            refusedControl_ = "?BANKNAME";
            return "Bank account " + std::to_string(TRN->BANKACCOUNT) + " is not on file.";
        }
        if (Decimal(TRN->AMOUNT) < Decimal()) {
            refusedControl_ = "?TRN:AMOUNT";
            return "The amount cannot be negative.";
        }
        const Decimal allocated = entry_.AMOUNTPAID;
        if (Request == Req::Change && !allocated.isZero()) {
            const bool vendorMoved = TRN->CUSTOMER.view() != entry_.CUSTOMER.view(),
                       typeMoved = TRN->TYPE.view() != entry_.TYPE.view();
            if (vendorMoved || typeMoved || Decimal(TRN->AMOUNT) < allocated) {
                refusedControl_ = vendorMoved ? "?TRN:CUSTOMER" : typeMoved ? "?TRN:TYPE" : "?TRN:AMOUNT";
                return "This payment has been allocated: its vendor and type cannot change and its amount cannot "
                       "be less than "
                       + allocated.toString(2) + ".";
            }
        }
        return std::nullopt;
    }

    static bool vendorOnFile(std::string_view code)
    {
        OpenedFile vendors(Access::CUSTOMER);
        if (!vendors.ok())
            return false;
        const FileManager::Snapshot kept = vendors->SaveBuffer();
        vendors->SetReadMemos(false);
        vendors->ClearBuffer();
        CUS->CODE = code;
        const bool found = !CLIP(code).empty() && vendors->TryFetch(CUSTOMERRecord::CodeKey.index) == Level::Benign
                           && CUS->CLASS == std::string_view("V");
        vendors->SetReadMemos(true);
        vendors->RestoreBuffer(kept);
        return found;
    }

    // Whether the bank account is on file; its description into `name`.
    static bool bankOnFile(std::uint8_t code, String<30> *name)
    {
        OpenedFile banks(Access::Bank);
        if (!banks.ok())
            return false;
        const FileManager::Snapshot kept = banks->SaveBuffer();
        banks->ClearBuffer();
        BNK->CODE = code;
        const bool found = banks->TryFetch(BankRecord::CodeKey.index) == Level::Benign;
        if (name)
            *name = found ? BNK->DESCRIPTION.view() : std::string_view("");
        banks->RestoreBuffer(kept);
        return found;
    }

    // The vendor's and the bank account's names, loaded once: typing another
    // vendor later refreshes neither.
    void afterOpening()
    {
        OpenedFile vendors(Access::CUSTOMER);
        vendors->SetReadMemos(false);
        CUS->CODE = TRN->CUSTOMER.view();
        if (!vendors.ok() || vendors->TryFetch(CUSTOMERRecord::CodeKey.index) != Level::Benign)
            Access::CUSTOMER->ClearBuffer();
        vendors->SetReadMemos(true);
        vendorName_ = CUS->NAME.view();
        bankOnFile(TRN->BANKACCOUNT, &bankName_);
        w.display();
        w.select(control("?TRN:DATE"));
    }

    std::string vendor_;
    std::int32_t year_;
    std::uint8_t period_;
    TransRecord entry_;
    String<1> method_;
    String<30> vendorName_, bankName_;
    std::string refusedControl_;
};

} // namespace

void UpdatePurchasePayment() { UpdatePurchasePayment({}, 0, 0); }

void UpdatePurchasePayment(std::string_view vendor, std::int32_t year, std::uint8_t period)
{
    runWindow<PaymentForm>(vendor, year, period);
}

} // namespace tevo::tevopays
