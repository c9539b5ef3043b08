// UpdatePurchaseInvoice: the form of one vendor invoice or credit note and
// its detail lines.
//
// Invariants:
//   - the document's lines are staged beside the list (DocumentLines) and
//     written only by the save step, with the document, its reversal and
//     its posting, in one frame; a cancelled form leaves every file as it
//     was, and the cancel query counts a staged line change as a change;
//   - OK and a delete go through saveDocument against the copy read when
//     the form opened (EntryRecord): a stale copy, another ledger's row or
//     an allocated document is refused with nothing written, a save not
//     done leaves the form open with what was typed, and only a stored
//     document ends the form with 1;
//   - a document that has lines is stored with TRN:DETAILEDPOSTING 1 and
//     its lines adding up to its amount; every line takes the document's
//     id, number and side letter;
//   - a new document or line without an id (SysId answered 0, and told
//     why) is not started: the form answers 2.
#include <cstring>
#include <string>
#include <string_view>

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "dictionary/lookup.h"
#include "dictionary/opened_file.h"
#include "dictionary/record_form.h"
#include "dictionary/record_list.h"
#include "dictionary/sysid.h"
#include "dictionary/update_form.h"
#include "outside/tevoledg/pick_lists.h"
#include "payables/chart_check.h"
#include "payables/code_names.h"
#include "payables/document_lines.h"
#include "payables/document_modules.h"
#include "payables/document_priming.h"
#include "payables/document_refusals.h"
#include "payables/document_rules.h"
#include "payables/document_save.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/message_queries.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "utilities/setup_windows.h"

namespace tevo::tevopays {

namespace {

namespace Req = tevo::Request;

struct FormLookup {
    std::string_view button;
    Lookup lookup;
};

const FormLookup kHeaderLookups[] = {
    {"?LOOKUP", {"TRN:CUSTOMER", "CUSTOMERNAME", "CUS:CODE", "CUS:NAME", SelectVendor}},
    {"?LOOKUP:5", {"TRN:DEPARTMENT", "DEPARTMENTNAME", "DEP:CODE", "DEP:NAME", tevoledg::SelectDepartment}},
    {"?LOOKUP:4", {"TRN:GLACCOUNT", "GLLEDGERNAME", "COA:ACCOUNTNUMBER", "COA:DESCRIPTION",
                   tevoledg::SelectGLNonIncomeAccount}},
    {"?LOOKUP:2", {"TRN:JOBNUMBER", "JOBNAME", "JOB:JOBNUMBER", "JOB:DESCRIPTION", SelectJob}},
    {"?LOOKUP:3", {"TRN:JOBANALYSIS", "JOBANALYSISNAME", "JBA:CODE", "JBA:DESCRIPTION", SelectJobAnalysis}},
    {"?LOOKUP:6", {"TRN:PAYMENTTERMS", "TERMSNAME", "TER:CODE", "TER:DESCRIPTION", tevoutil::MaintainPaymentTerms}},
};

// The list's columns, in order, then the line's id by which rows are found.
constexpr std::string_view kDetailColumns[] = {
    "TDT:AMOUNT",   "TDT:DESCRIPTION", "TDT:ACCOUNTNUMBER", "TDT:DEPARTMENT", "TDT:JOBNUMBER",
    "TDT:JOBANALYSIS", "TDT:TAXAMOUNT", "TDT:TAXCODE",     "TDT:PRODUCTCODE", "TDT:QUANTITY",
    "TDT:ORDERNUMBER", "TDT:ORDERLINENUMBER", "TDT:SYSID",
};

constexpr int kCommentsMemo = 0;

// "Expand >>" widens the posting sheet and its list over the balance, the
// terms and the dates, which are hidden meanwhile; "Contract <<" puts the
// widths the window defines back.
struct PostingSheetShape {
    const char *button;   // the button's text in this shape
    int sheetWidth, listWidth, panelHeight;
    bool termsHidden;
};
constexpr PostingSheetShape kExpanded{"Contract <<", 409, 403, 64, true};
constexpr PostingSheetShape kContracted{"Expand >>", 212, 205, 167, false};
constexpr const char *kUnderTheExpandedSheet[] = {
    "?TRN:BALANCE",         "?TRN:BALANCE:PROMPT",
    "?TERMSNAME",           "?TERMSNAME:PROMPT",
    "?TRN:DUEDATE",         "?TRN:DUEDATE:PROMPT",
    "?TRN:PAYMENTDISCOUNT", "?TRN:PAYMENTDISCOUNT:PROMPT",
    "?TRN:PAYMENTDATE",     "?TRN:PAYMENTDATE:PROMPT",
};

class PurchaseInvoiceForm : public DefinedWindow {
public:
    PurchaseInvoiceForm(std::string_view vendor, std::int32_t year, std::uint8_t period)
        : DefinedWindow("UpdatePurchaseInvoice", payablesModule(), kInvoiceModule, kQuickWindow), vendor_(vendor),
          year_(year), period_(period), rows_(listRowLayout(FileId::TransDtl, kDetailColumns))
    {
    }

    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        w.bindVariable("CUSTOMERNAME", vendorName_);
        w.bindVariable("CUSTOMERLIMIT", vendorLimit_);
        w.bindVariable("CUSTOMERBALANCE", vendorBalance_);
        w.bindVariable("DEPARTMENTNAME", departmentName_);
        w.bindVariable("GLLEDGERNAME", accountName_);
        w.bindVariable("JOBNAME", jobName_);
        w.bindVariable("JOBANALYSISNAME", analysisName_);
        w.bindVariable("TERMSNAME", termsName_);
        w.bindQueue("InvoiceDetailQueue", rows_);
        if (Request == Req::Change || Request == Req::Delete) {
            if (const std::string refusal = documentRefusal(std::uint8_t(Request), *TRN); !refusal.empty()) {
                MESSAGE(refusal);
                Response = tevo::Response::Cancelled;
                return Level::Notify;
            }
        }
        entry_ = *TRN;
        if (Request != Req::Insert && Request != Req::Delete)
            lines_.load(TRN->SYSID);
        if (int r = openUpdateForm(*this, w, FileId::Trans, control("?OK"), control("?Cancel"));
            r != Level::Benign)
            return r;
        if (std::string_view caption =
                formCaption({"Adding a Vendor Invoice or Credit Note", "Vendor Invoice or Credit Note Changes"},
                            Request);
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

    bool Changed() override { return DefinedWindow::Changed() || lines_.changed(); }

    int PrimeUpdate() override
    {
        return primeDocumentForm(*this, [this] { return DefinedWindow::PrimeUpdate(); }, [this] { return save(); });
    }

    void PrimeFields() override
    {
        TRN->SYSID = SysId("TRANS");
        if (TRN->SYSID == 0)
            return;
        TRN->INVOICENUMBER = SysId("PINVOICE");
        TRN->SOURCE = "P";
        TRN->INVOICEORCASH = "I";
        TRN->TYPE = "I";
        TRN->DATE = TODAY();
        TRN->TAXDATE = TODAY();
        TRN->PERIOD = period_ != 0 ? period_ : std::uint8_t(SDT->CURRENTAPPERIOD & 0xFF);
        TRN->YEAR = year_ != 0 ? year_ : std::int32_t(SDT->CURRENTAPYEAR);
        TRN->CUSTOMER = vendor_;
        if (CUS->CODE == std::string_view(vendor_)) {
            TRN->PAYMENTTERMS = CUS->CREDITTERMS;
            TRN->TAXCODE = CUS->TAX;
        }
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
        const DocumentSettings settings = documentSettings(*SDT);
        if (label == "?TRN:DATE") {
            takeDate(settings);
        } else if (label == "?TRN:AMOUNT" || label == "?TRN:SHIPPING") {
            headerTaxAndTotals(*TRN, settings);
        } else if (label == "?TRN:TAX") {
            takeTax(settings);
        } else if (label == "?AUDITDETAILS") {
            Update();
            APAuditDetails();
        } else if (label == "?INSERT") {
            editLine(Req::Insert);
        } else if (label == "?CHANGE") {
            editLine(Req::Change);
        } else if (label == "?DELETE") {
            editLine(Req::Delete);
        } else if (label == "?EXPANDBUTTON") {
            expandOrContract();
        }
        for (const FormLookup &l : kHeaderLookups)
            if (label == l.button && lookUp(*this, l.lookup) && l.lookup.field == "TRN:CUSTOMER")
                takeVendorTerms(settings);
        requireAccount();
        w.display();
        return Level::Benign;
    }

    int TakeFieldEvent() override
    {
        if (int r = DefinedWindow::TakeFieldEvent(); r != Level::Benign)
            return r;
        const Event &e = w.event();
        if (e.code == event::AlertKey && eventLabel() == "?INVOICEDETAIL")
            editLine(Req::Change);
        return Level::Benign;
    }

    // OK's pass completed: the document saved, or the form left open. The
    // toolbar's Save starts the pass without a press of OK, so the press's
    // check and stamps are made here as well.
    int TakeCompleted() override
    {
        if (okMayGoOn() && isStored(save()))
            SetResponse(tevo::Response::Completed);
        return Level::Benign;
    }

private:
    // The press of OK before the framework sees it: a document with lines
    // is detailed and must be distributed; the stamps are set.
    bool okMayGoOn()
    {
        Update();
        if (!lines_.staged().empty())
            TRN->DETAILEDPOSTING = 1;
        recalculate();
        requireAccount();
        if (TRN->DETAILEDPOSTING != 0 && !totals_.toDistribute.isZero()) {
            MESSAGE(distributeMessage(totals_.toDistribute));
            w.display();
            return false;
        }
        if (const std::string refusal = documentAccountRefusal(*TRN, lines_.records()); !refusal.empty()) {
            MESSAGE(refusal);
            w.select(control(TRN->DETAILEDPOSTING != 0 ? "?INVOICEDETAIL" : "?LOOKUP:4"));
            return false;
        }
        stampDocument(*TRN, Request, CurrentUserId.view());
        return true;
    }

    void expandOrContract()
    {
        const int button = control("?EXPANDBUTTON");
        const bool expand = UPPER(w.prop(button, Prop::Text).text()).find("EXPAND") != std::string::npos;
        const PostingSheetShape &shape = expand ? kExpanded : kContracted;
        w.setProp(button, Prop::Text, std::string(shape.button));
        w.setProp(control("?POSTINGSHEET"), Prop::Width, shape.sheetWidth);
        w.setProp(control("?INVOICEDETAIL"), Prop::Width, shape.listWidth);
        w.setProp(control("?PANEL1"), Prop::Height, shape.panelHeight);
        for (const char *c : kUnderTheExpandedSheet)
            w.hide(control(c), shape.termsHidden);
    }

    // A detailed document is posted from its lines, so only a document
    // posted from its header must name an account (with the ledger on).
    void requireAccount()
    {
        w.setProp(control("?GLLEDGERNAME"), Prop::Required,
                  SDT->GENERALLEDGER != 0 && TRN->DETAILEDPOSTING == 0 ? 1 : 0);
    }

    void takeDate(const DocumentSettings &settings)
    {
        if (w.inAcceptAll())
            for (const PeriodQuestion &q : periodQuestions(TRN->DATE, settings))
                if (MESSAGE(q.text, kPeriodQuestionCaption, MessageIcon::Question, button::YesNo,
                            q.defaultButton) == button::Yes) {
                    w.stopAcceptAll(control("?TRN:DATE"));
                    break;
                }
        datesFromDate(*TRN);
    }

    // A vendor chosen for a new document lends it its terms and tax code,
    // as a vendor handed to the form does, so the due date and the tax
    // follow at once; a document being changed keeps its own.
    void takeVendorTerms(const DocumentSettings &settings)
    {
        if (Request != Req::Insert)
            return;
        OpenedFile vendors(Access::CUSTOMER);
        CUS->CODE = TRN->CUSTOMER.view();
        if (!vendors.ok() || vendors->TryFetch(CUSTOMERRecord::CodeKey.index) != Level::Benign)
            return;
        TRN->PAYMENTTERMS = CUS->CREDITTERMS;
        TRN->TAXCODE = CUS->TAX;
        termsName_ = termsName(TRN->PAYMENTTERMS);
        datesFromDate(*TRN);
        headerTaxAndTotals(*TRN, settings);
    }

    void takeTax(const DocumentSettings &settings)
    {
        bool differs = false;
        if (taxCheck(*TRN, settings, totals_, differs) && differs
            && MESSAGE(taxQuestion(totals_.tax, TRN->TAX), "Tax", MessageIcon::Question, button::YesNo,
                       button::No) == button::Yes)
            useCalculatedTax(*TRN, totals_);
    }

    void recalculate()
    {
        recalculateFromLines(*TRN, lines_.records(), documentSettings(*SDT), totals_);
    }

    // A line added, changed or deleted through the line form, staged only.
    void editLine(int request)
    {
        Update();
        FileManager &details = *accessOf(FileId::TransDtl);
        std::size_t at = 0;
        if (request == Req::Insert) {
            details.ClearBuffer();
            recalculate();
        } else {
            const auto row = w.prop(control("?INVOICEDETAIL"), Prop::Selected).number().toInt64();
            if (row < 1 || std::size_t(row) > lines_.staged().size())
                return;
            at = std::size_t(row - 1);
            *TDT = lines_.staged()[at].line;
            details.Memo(kCommentsMemo) = lines_.staged()[at].comments;
        }
        GlobalRequest = std::uint8_t(request);
        UpdatePurchaseInvoiceDetail(totals_.toDistribute.toDouble());
        if (GlobalResponse == tevo::Response::Completed) {
            const StagedLine line{*TDT, details.Memo(kCommentsMemo)};
            if (request == Req::Insert)
                lines_.add(line);
            else if (request == Req::Change)
                lines_.replace(at, line);
            else
                lines_.remove(at);
            showLines();
        }
        recalculate();
    }

    void showLines()
    {
        rows_.free();
        const RecordLayout &record = dictionaryFile(FileId::TransDtl).decl.layout;
        for (const StagedLine &l : lines_.staged()) {
            auto *row = static_cast<unsigned char *>(rows_.buffer());
            std::memset(row, 0, rows_.layout().size());
            for (std::size_t i = 0; i < std::size(kDetailColumns); ++i) {
                const FieldDesc &to = rows_.layout().field(int(i));
                const FieldDesc &from = record.field(record.find(kDetailColumns[i]));
                std::memcpy(row + to.offset, reinterpret_cast<const unsigned char *>(&l.line) + from.offset,
                            from.size);
            }
            rows_.add();
        }
    }

    // The names of the document's codes, the module switches, the lines.
    void afterOpening()
    {
        // The vendor's figures are shown as they are now, read afresh.
        OpenedFile vendors(Access::CUSTOMER);
        CUS->CODE = TRN->CUSTOMER.view();
        if (!vendors.ok() || vendors->TryFetch(CUSTOMERRecord::CodeKey.index) != Level::Benign)
            Access::CUSTOMER->ClearBuffer();
        vendorName_ = CUS->NAME.view();
        vendorLimit_ = CUS->CREDITLIMIT.value();
        vendorBalance_ = CUS->VALUEOFINVOICES.value();
        accountName_ = accountName(TRN->GLACCOUNT, TRN->DEPARTMENT.view());
        departmentName_ = departmentName(TRN->DEPARTMENT.view());
        jobName_ = jobName(TRN->JOBNUMBER.view());
        analysisName_ = analysisName(TRN->JOBANALYSIS.view());
        termsName_ = termsName(TRN->PAYMENTTERMS);
        const bool ledger = SDT->GENERALLEDGER != 0, jobs = SDT->JOBCOSTING != 0;
        // Without the ledger or job costing their entries and prompts go;
        // the lookup buttons stay.
        for (const char *c : {"?GLLEDGERNAME", "?GLLEDGERNAME:PROMPT", "?DEPARTMENTNAME", "?DEPARTMENTNAME:PROMPT",
                              "?TRN:DETAILEDPOSTING"})
            w.hide(control(c), !ledger);
        for (const char *c : {"?JOBNAME", "?JOBNAME:PROMPT", "?JOBANALYSISNAME", "?JOBANALYSISNAME:PROMPT"})
            w.hide(control(c), !jobs);
        showLines();
        if (!lines_.staged().empty()) {
            TRN->DETAILEDPOSTING = 1;
            // A sheet's choice is its tab's control, not the tab's place.
            w.setProp(control("?POSTINGSHEET"), Prop::Selected, control("?COMPLEXTAB"));
        }
        requireAccount();
        recalculate();
        w.display();
        w.select(control("?TRN:DATE"));
    }

    SaveResult save()
    {
        const std::uint8_t request = std::uint8_t(Request);
        const bool deleting = request == Req::Delete;
        return saveDocument({request, request == Req::Insert ? nullptr : &entry_, deleting ? nullptr : &lines_,
                             [this, request] {
                                 const int r = request == Req::Insert   ? Primary->Insert()
                                               : request == Req::Change ? Primary->Update()
                                                                        : Primary->Delete();
                                 return r == Level::Benign;
                             },
                             [request](const TransRecord &stored) { return documentRefusal(request, stored); }});
    }

    std::string vendor_;
    std::int32_t year_;
    std::uint8_t period_;
    TransRecord entry_;
    DocumentLines lines_;
    LineTotals totals_;
    Queue rows_;
    String<30> vendorName_, departmentName_, accountName_, jobName_, analysisName_, termsName_;
    DecimalField<9, 6> vendorLimit_, vendorBalance_;
};

} // namespace

void UpdatePurchaseInvoice() { UpdatePurchaseInvoice({}, 0, 0); }

void UpdatePurchaseInvoice(std::string_view vendor, std::int32_t year, std::uint8_t period)
{
    runWindow<PurchaseInvoiceForm>(vendor, year, period);
}

} // namespace tevo::tevopays
