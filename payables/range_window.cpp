// The payables range windows' vendor entries and the AP-to-GL period range.
#include "payables/range_window.h"

#include "dictionary/dictionary.h"
#include "dictionary/lookup.h"
#include "dictionary/records_settings.h"
#include "payables/interface_build.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "payables/report_layouts.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {
namespace Resp = tevo::Response;
} // namespace

PayablesRangeWindow::PayablesRangeWindow(std::string procedure, std::string_view module)
    : RangeWindow(std::move(procedure), payablesModule(), module, kPlainWindowLabel)
{
}

// Makes SelectVendor procedure 1, which checkVendorCode runs by that number. It looks at the
// entries collected so far, so they have to be added before this is called.
void PayablesRangeWindow::Prepared()
{
    if (!vendorEntries_.empty())
        SetUpdateForm(1, tevopays::SelectVendor);
}

void PayablesRangeWindow::AddVendorEntry(std::string_view entry, std::string_view use, std::string_view button)
{
    vendorEntries_.push_back({std::string(entry), std::string(use), std::string(button)});
}

bool PayablesRangeWindow::TakeCommon(int control)
{
    for (const VendorEntry &e : vendorEntries_) {
        // An entry added without a button has an empty name here, which is tested first so that no
        // control is looked up for it.
        if (!e.button.empty() && control == window_.feq(e.button)) {
            lookUp(*this, Lookup{.field = e.use, .fileCode = "CUS:CODE", .pickList = tevopays::SelectVendor,
                                 .seed = LookupSeed::Code, .onCancel = LookupCancel::Keep});
            return true;
        }
        if (control == window_.feq(e.entry)) {
            // During an accept-all pass the lookup is skipped, but the control still counts as
            // handled.
            if (!window_.inAcceptAll())
                checkVendorCode(e);
            return true;
        }
    }
    return false;
}

void PayablesRangeWindow::checkVendorCode(const VendorEntry &e)
{
    const int entry = window_.feq(e.entry);
    FieldRef code = window_.resolve(e.use);
    const std::string typed = code.text();
    // A code of blanks only counts as empty. On a required entry it goes on to the lookup, so
    // leaving the entry blank can bring up SelectVendor.
    if (CLIP(typed).empty() && !window_.prop(entry, Prop::Required).truth())
        return;
    // TryFetch searches by the key value in the CUS buffer, so the typed code has to be placed
    // there first.
    CUS->CODE = typed;
    if (Access::CUSTOMER->TryFetch(CUSTOMERRecord::CodeKey.index) != Level::Benign) {
        // On completion the chosen code is read back from the CUS buffer, so SelectVendor must
        // leave its record there.
        if (Run(1, Request::Select) == Resp::Completed)
            code.set(Value(CUS->CODE.str()));
        else
            window_.select(entry);
    }
    window_.display();
}

APGLPostingRangeWindow::APGLPostingRangeWindow() : PayablesRangeWindow("APGLPostingRange", kPostingRangeModule) {}

void APGLPostingRangeWindow::BindVariables(Window &w)
{
    // Only the period is given a fresh value; AllPeriods is bound with whatever it already holds.
    GLPostingPeriod = SDT->CURRENTAPPERIOD;
    w.bindVariable("AllPeriods", AllPeriods);
    w.bindVariable("GLPostingPeriod", GLPostingPeriod);
}

// The period is there to choose when the window opens, whatever the box
// holds; the box's own changes enable and disable it.
void APGLPostingRangeWindow::Opened() { window_.setProp(window_.feq("?GLPostingPeriod"), Prop::Disable, 0); }

void APGLPostingRangeWindow::Accepted(int control)
{
    if (control == window_.feq("?AllPeriods"))
        window_.setProp(window_.feq("?GLPostingPeriod"), Prop::Disable, AllPeriods != 0 ? 1 : 0);
}

void APGLPostingRange()
{
    APGLPostingRangeWindow w;
    w.Run();
}

} // namespace tevo
