// UpdateVendor01: the vendor form, called by the vendor lists through the
// update-form protocol with the vendor in the thread's CUSTOMER buffer.
//
// Invariants (besides RecordForm's):
//   - a new vendor is of class "V" with the purchase defaults of the
//     settings; its id is the auto-numbered key's, never set here; a
//     default tax code that a vendor's one-byte code cannot hold leaves the
//     code 0 and is told when the form opens;
//   - a change writes only what the form edits (the General tab, credit
//     hold, user fields, comments) over the vendor as stored, re-read under
//     a hold in the write's own frame, so figures posted while the form was
//     open stay; a write that fails leaves the form open with what was
//     typed;
//   - a vendor that has documents is not deleted (answer 2, nothing
//     changed), nor one that came to have them while its delete was
//     being confirmed;
//   - the vendor in the buffer is the form's again after every procedure
//     it calls (lookups, the period documents).
#include <cstring>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/lookup.h"
#include "dictionary/record_form.h"
#include "dictionary/stored_rewrite.h"
#include "outside/tevotaxs/tax_rates.h"
#include "payables/kept_vendor.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "payables/vendor_modules.h"
#include "payables/vendor_periods.h"
#include "dictionary/window_files.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/checked.h"
#include "runtime/values/strfuncs.h"
#include "utilities/setup_windows.h"
#include "utilities/single_record.h"

namespace tevo::tevopays {

namespace {

namespace Req = tevo::Request;

constexpr long kVendorFrameSeconds = 5;
constexpr long kVendorHoldSeconds = 5;

// What the form edits of a vendor; everything else (the figures postings
// keep) is the stored record's.
constexpr std::string_view kEditedFields[] = {
    "CUS:NAME",     "CUS:ADDRESS1",  "CUS:ADDRESS2",      "CUS:ADDRESS3",   "CUS:ADDRESS4",   "CUS:ZIP",
    "CUS:TELEPHONE", "CUS:FAX",      "CUS:EMAIL",         "CUS:CONTACT",    "CUS:DISCOUNT",   "CUS:CREDITLIMIT",
    "CUS:CREDITTERMS", "CUS:TAX",    "CUS:BANKNAME",      "CUS:BANKBRANCH", "CUS:BANKCODE",   "CUS:BANKACCOUNTNO",
    "CUS:CREDITHOLD", "CUS:USERFIELD1", "CUS:USERFIELD2", "CUS:USERFIELD3", "CUS:USERFIELD4", "CUS:USERFIELD5",
    "CUS:USERFIELD6", "CUS:USERFIELD7", "CUS:USERFIELD8", "CUS:USERFIELD9", "CUS:USERFIELD10",
};

constexpr ReferenceLink kDocumentLinks[] = {{"CUS:CODE", "TRN:CUSTOMER"}};
const Reference kDocuments[] = {{FileId::Trans, TransRecord::CustomerPeriodKey.index, kDocumentLinks}};

// Opened for the descriptions, the defaults and the settings.
constexpr FileId kReadFiles[] = {FileId::Areas,    FileId::SYSDATA,  FileId::SlPerson, FileId::SubTypes,
                                 FileId::TaxRates, FileId::TERMS,    FileId::Types};

const Lookup kTermsLookup{.field = "CUS:CREDITTERMS", .shown = "TERMSNAME", .fileCode = "TER:CODE",
                          .fileName = "TER:DESCRIPTION", .pickList = tevoutil::MaintainPaymentTerms,
                          .codeName = "Payment terms code"};
const Lookup kTaxLookup{.field = "CUS:TAX", .shown = "TAXNAME", .fileCode = "TAX:CODE",
                        .fileName = "TAX:DESCRIPTION", .pickList = tevotaxs::BrowseTaxRates,
                        .codeName = "Tax rate code"};

std::string pictureOf(std::string_view setting)
{
    return !setting.empty() && setting.front() != '@' ? "@" + std::string(setting) : std::string(setting);
}

class UpdateVendor : public RecordForm {
public:
    UpdateVendor()
        : RecordForm("UpdateVendor01", payablesModule(), kUpdateVendorModule, FileId::CUSTOMER,
                     {"Adding a Vendor", "Changing Vendor Information"}, {"?CUS:CODE"})
    {
        w.bindVariable("TERMSNAME", termsName_);
        w.bindVariable("TAXNAME", taxName_);
    }

    int Init() override
    {
        if (!files_.open(kReadFiles))
            return Level::Notify;
        if (int r = RecordForm::Init(); r != Level::Benign)
            return r;
        takeSettings();
        w.setProp(control("?TERMSNAME"), Prop::ReadOnly, 1);
        w.setProp(control("?TAXNAME"), Prop::ReadOnly, 1);
        w.setProp(control("?LOOKUP5"), Prop::Hide, 0);
        w.setProp(control("?LOOKUP:TAX"), Prop::Hide, 0);
        showDescriptions();
        if (!unfitTaxDefault_.empty())
            MESSAGE("The default purchase tax code " + unfitTaxDefault_
                        + " cannot be a vendor's tax code (0 to 255); this vendor's tax code is left at 0.",
                    {}, MessageIcon::Exclamation);
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = RecordForm::Kill();
        files_.close();
        return r;
    }

    bool MayDelete() override
    {
        return !referenced(*Access::CUSTOMER, kDocuments,
                           "Vendor " + CUS->CODE.str() + " has documents and cannot be deleted.")
               && RecordForm::MayDelete();
    }

    void PrimeFields() override
    {
        CUSTOMERRecord &c = *CUS;
        const SYSDATARecord &s = *SDT;
        c.STATEMENT = 0;
        c.CREDITTERMS = s.DEFAULTPURCHASETERMS;
        c.INTEREST = s.DEFAULTPURCHASEINTEREST;
        c.CLASS = ClassVendor;
        const Decimal taxDefault = s.DEFAULTPURCHASETAXPERCENTAGE.value().truncated(0);
        if (!assignChecked(c.TAX, taxDefault.toInt64()))
            unfitTaxDefault_ = taxDefault.toString();
        c.CUSTOMERSTATEMENTFORMAT = s.CUSTOMERSTATEMENTFORMAT;
        c.INVOICEFORMAT = s.INVOICEFORMAT;
        c.SALESORDERFORMAT = s.SALESORDERFORMAT;
        c.DELIVERYNOTEFORMAT = s.DELIVERYNOTEFORMAT;
        c.QUOTATIONFORMAT = s.QUOTATIONFORMAT;
        c.PURCHASEORDERFORMAT = s.PURCHASEORDERFORMAT;
        RecordForm::PrimeFields();
    }

    int TakeAccepted() override
    {
        const std::string_view label = eventLabel();
        if (label == "?LOOKUP5" || label == "?LOOKUP:TAX") {
            // The lookup changes only its code: the rest of the vendor is the
            // form's, whatever the pick list and its forms left.
            const Lookup &lookup = label == "?LOOKUP5" ? kTermsLookup : kTaxLookup;
            Value code;
            {
                Update();
                KeptVendor kept;
                lookUp(*this, lookup);
                code = dictionaryField(lookup.field).get();
            }
            dictionaryField(lookup.field).set(code);
            w.display();
            return Level::Benign;
        }
        const int r = RecordForm::TakeAccepted();
        if (label == "?CUS:NAME" && CLIP(CUS->CODE.view()).empty()) {
            CUS->CODE = std::string(CUS->NAME.view().substr(0, 8)) + "01";
            w.display(control("?CUS:CODE"));
        }
        return r;
    }

    int TakeFieldEvent() override
    {
        if (takePeriodDoubleClick(w, w.event()))
            return Level::Benign;
        return RecordForm::TakeFieldEvent();
    }

    int TakeCompleted() override
    {
        if (Request != Req::Change)
            return RecordForm::TakeCompleted();
        if (writeEdits())
            SetResponse(tevo::Response::Completed);
        return Level::Benign;
    }

private:
    // The state, zip and user-field prompts and pictures as the settings
    // name them.
    void takeSettings()
    {
        if (loadSingleRecord(*Access::SYSDATA, false) != Level::Benign)
            return;
        const SYSDATARecord &s = *SDT;
        const struct {
            std::string_view prompt, picture;
            const char *entry;
        } optional[] = {{CLIP(s.STATEPROMPT.view()), CLIP(s.STATEPICTURE.view()), "?CUS:ADDRESS4"},
                        {CLIP(s.ZIPPROMPT.view()), CLIP(s.ZIPPICTURE.view()), "?CUS:ZIP"}};
        for (const auto &o : optional) {
            if (!o.prompt.empty())
                w.setProp(control(std::string(o.entry) + ":PROMPT"), Prop::Text, Value(std::string(o.prompt)));
            if (!o.picture.empty())
                w.setProp(control(o.entry), Prop::Picture, Value(pictureOf(o.picture)));
        }
        const String<20> *fields[] = {&s.VENDORFIELD1, &s.VENDORFIELD2, &s.VENDORFIELD3, &s.VENDORFIELD4,
                                      &s.VENDORFIELD5, &s.VENDORFIELD6, &s.VENDORFIELD7, &s.VENDORFIELD8,
                                      &s.VENDORFIELD9, &s.VENDORFIELD10};
        const String<20> *pictures[] = {&s.VENDORPICTURE1, &s.VENDORPICTURE2, &s.VENDORPICTURE3, &s.VENDORPICTURE4,
                                        &s.VENDORPICTURE5, &s.VENDORPICTURE6, &s.VENDORPICTURE7, &s.VENDORPICTURE8,
                                        &s.VENDORPICTURE9, &s.VENDORPICTURE10};
        for (int n = 0; n < 10; ++n) {
            const std::string entry = "?CUS:USERFIELD" + std::to_string(n + 1);
            w.setProp(control(entry + ":PROMPT"), Prop::Text, Value(fields[n]->str()));
            w.setProp(control(entry), Prop::Picture, Value(pictureOf(CLIP(pictures[n]->view()))));
        }
    }

    // The descriptions of the vendor's terms and tax codes (blank for a
    // code 0 or one not on file).
    void showDescriptions()
    {
        termsName_ = "";
        taxName_ = "";
        if (CUS->CREDITTERMS != 0) {
            TER->CODE = CUS->CREDITTERMS;
            if (Access::TERMS->TryFetch(TERMSRecord::CodeKey.index) == Level::Benign)
                termsName_ = TER->DESCRIPTION.view();
        }
        if (CUS->TAX != 0) {
            TAX->CODE = CUS->TAX;
            if (Access::TaxRates->TryFetch(TaxRatesRecord::CodeKey.index) == Level::Benign)
                taxName_ = TAX->DESCRIPTION.view();
        }
        w.display();
    }

    // The edited fields over the vendor as stored, in a frame of its own;
    // false (told, the buffer as typed) when it could not be written.
    bool writeEdits()
    {
        return rewriteStored(
            *Access::CUSTOMER, CUSTOMERRecord::SysIdKey.index, [] {},
            [](const FileManager::Snapshot &edited) {
                const RecordLayout &layout = Access::CUSTOMER->File()->layout;
                for (std::string_view name : kEditedFields) {
                    const FieldDesc &d = layout.field(layout.find(name));
                    std::memcpy(reinterpret_cast<char *>(&*CUS) + d.offset, edited.bytes.data() + d.offset,
                                std::size_t(d.size) * d.elements());
                }
                Access::CUSTOMER->Memo(0) = edited.memos.at(0);
            },
            kVendorFrameSeconds, kVendorHoldSeconds);
    }

    WindowFiles files_;
    String<30> termsName_;
    String<20> taxName_;
    std::string unfitTaxDefault_;
};

} // namespace

void UpdateVendor01() { runWindow<UpdateVendor>(); }

} // namespace tevo::tevopays
