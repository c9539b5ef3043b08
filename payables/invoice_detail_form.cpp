// UpdatePurchaseInvoiceDetail: the form of one detail line of the purchase
// document open in the invoice form on the same thread.
//
// It writes nothing: OK leaves the line in the thread's TransDtl buffer and
// answers 1, a delete is confirmed and answers 1, and the invoice form
// stages the line and writes it with the document. A new line takes its id
// from the "TRANSDTL" counter; when none can be drawn (told by SysId) the
// line is not started and the form answers 2. The tax of a line always
// follows its amount and tax code when the amount is accepted, OK's pass
// included, so a stored line carries the tax of its final figures.
#include <cstdint>
#include <functional>
#include <string_view>

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "dictionary/lookup.h"
#include "dictionary/record_form.h"
#include "dictionary/sysid.h"
#include "dictionary/update_form.h"
#include "outside/tevoledg/pick_lists.h"
#include "outside/tevotaxs/tax_rates.h"
#include "payables/chart_check.h"
#include "payables/code_names.h"
#include "payables/document_lines.h"
#include "payables/document_modules.h"
#include "payables/document_rules.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/message_queries.h"

namespace tevo::tevopays {

namespace {

namespace Req = tevo::Request;

struct LineLookup {
    std::string_view button;
    Lookup lookup;
};

// The form shows each code by its name alone: a code is typed over the
// name, and each pick list opens on the code the line holds.
constexpr LookupSeed kOnCode = LookupSeed::Code;
constexpr LookupCancel kClear = LookupCancel::Clear;
const LineLookup kLineLookups[] = {
    {"?LOOKUP", {"TDT:ACCOUNTNUMBER", "GLLEDGERNAME", "COA:ACCOUNTNUMBER", "COA:DESCRIPTION",
                 tevoledg::SelectGLNonIncomeAccount, kOnCode, kClear, "GL account"}},
    {"?DEPARTMENTLOOKUP", {"TDT:DEPARTMENT", "DEPARTMENTNAME", "DEP:CODE", "DEP:NAME", tevoledg::SelectDepartment,
                           kOnCode, kClear, "Department"}},
    {"?JOBNUMBERLOOKUP",
     {"TDT:JOBNUMBER", "JOBNAME", "JOB:JOBNUMBER", "JOB:DESCRIPTION", SelectJob, kOnCode, kClear, "Job"}},
    {"?JOBANALYSISLOOKUP", {"TDT:JOBANALYSIS", "JOBANALYSISNAME", "JBA:CODE", "JBA:DESCRIPTION", SelectJobAnalysis,
                            kOnCode, kClear, "Job analysis code"}},
    {"?LOOKUP:TAX", {"TDT:TAXCODE", "TAXNAME", "TAX:CODE", "TAX:DESCRIPTION", tevotaxs::BrowseTaxRates, kOnCode,
                     kClear, "Tax code"}},
};

class InvoiceDetailForm : public DefinedWindow {
public:
    explicit InvoiceDetailForm(double toDistribute)
        : DefinedWindow("UpdatePurchaseInvoiceDetail", payablesModule(), kInvoiceDetailModule, kQuickWindow),
          toDistribute_(toDistribute)
    {
    }

    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        w.bindVariable("GLLEDGERNAME", glName_);
        w.bindVariable("DEPARTMENTNAME", departmentName_);
        w.bindVariable("JOBNAME", jobName_);
        w.bindVariable("JOBANALYSISNAME", analysisName_);
        w.bindVariable("TAXNAME", taxName_);
        if (Relate::Trans->Open() != Level::Benign)
            return Level::Notify;
        transOpened_ = true;
        if (int r = openUpdateForm(*this, w, FileId::TransDtl, control("?OK"), control("?Cancel"));
            r != Level::Benign)
            return r;
        // After the priming, so a new line shows the names of the codes it
        // took from its document.
        fillNames();
        w.display();
        if (std::string_view caption = formCaption({"Record Will Be Added", "Record Will Be Changed"}, Request);
            !caption.empty())
            w.setProp(0, Prop::Text, std::string(caption));
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = DefinedWindow::Kill();
        closeUpdateForm(*this, FileId::TransDtl);
        if (transOpened_)
            Relate::Trans->Close();
        transOpened_ = false;
        return r;
    }

    int PrimeUpdate() override
    {
        if (Request == Req::Delete) {
            Response = confirmDelete() ? tevo::Response::Completed : tevo::Response::Cancelled;
            return Level::Notify;   // no window: the invoice form drops the line
        }
        const int r = DefinedWindow::PrimeUpdate();
        if (r == Level::Benign && Request == Req::Insert && TDT->SYSID == 0) {
            Response = tevo::Response::Cancelled;
            return Level::Notify;
        }
        return r;
    }

    void PrimeFields() override
    {
        TDT->SYSID = SysId("TRANSDTL");
        if (TDT->SYSID == 0)
            return;
        TDT->INVOICESYSID = TRN->SYSID;
        TDT->INVOICENUMBER = TRN->INVOICENUMBER;
        TDT->DESCRIPTION = TRN->DESCRIPTION.view();
        TDT->DRCR = lineSide(*TRN);
        TDT->AMOUNT = Decimal::fromDouble(toDistribute_).value_or(Decimal());
        TDT->TAXCODE = TRN->TAXCODE;
        TDT->TAXAMOUNT = taxOn(TDT->AMOUNT, TDT->TAXCODE);
    }

    int TakeAccepted() override
    {
        if (takeViewOk(*this, w.field(), control("?OK")))
            return Level::Benign;
        if (int r = DefinedWindow::TakeAccepted(); r != Level::Benign)
            return r;
        const std::string_view label = eventLabel();
        if (label == "?TDT:AMOUNT") {
            TDT->TAXAMOUNT = taxOn(TDT->AMOUNT, TDT->TAXCODE);
            w.display();
        }
        for (const LineLookup &l : kLineLookups) {
            if (label == l.button)
                lookUpFrom(*this, l.lookup, w.field());
            else if (!label.empty() && label.substr(1) == l.lookup.shown)
                takeTypedCode(*this, l.lookup, w.field());
        }
        return Level::Benign;
    }

    // OK leaves the line to the invoice form, which writes it with the
    // document; a line on an account and department the chart does not
    // hold is refused here, where it can still be put right.
    int TakeCompleted() override
    {
        if (const std::string refusal = lineAccountRefusal(*TDT); !refusal.empty()) {
            MESSAGE(refusal);
            w.select(control("?LOOKUP"));
            return Level::Benign;
        }
        SetResponse(tevo::Response::Completed);
        return Level::Benign;
    }

private:
    void fillNames()
    {
        glName_ = accountName(TDT->ACCOUNTNUMBER, TDT->DEPARTMENT.view());
        departmentName_ = departmentName(TDT->DEPARTMENT.view());
        jobName_ = jobName(TDT->JOBNUMBER.view());
        analysisName_ = analysisName(TDT->JOBANALYSIS.view());
        taxName_ = taxName(TDT->TAXCODE);
    }

    double toDistribute_;
    String<30> glName_, departmentName_, jobName_, analysisName_;
    String<20> taxName_;
    bool transOpened_ = false;
};

} // namespace

void UpdatePurchaseInvoiceDetail(double amountToDistribute)
{
    runWindow<InvoiceDetailForm>(amountToDistribute);
}

} // namespace tevo::tevopays
