// SetCurrentPeriods: the current period of each ledger, confirmed at every
// start.
#include "dictionary/dictionary.h"
#include "utilities/current_period_entries.h"
#include "utilities/settings_form.h"
#include "utilities/setup_windows.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {

// Offers each accepted control to takeCurrentPeriodEntry before the form sees it, with SDT as the
// stored record a refused period is restored from; a label that is not a period or year entry goes
// on to SettingsForm.
class CurrentPeriodsWindow : public SettingsForm {
public:
    CurrentPeriodsWindow()
        : SettingsForm("SetCurrentPeriods", kSetCurrentPeriodsModule, kQuickWindow, {FileId::SYSDATA, true})
    {
    }
    int TakeAccepted() override
    {
        if (takeCurrentPeriodEntry(w, eventLabel(), edited<SYSDATARecord>(), *SDT))
            return Level::Benign;
        return SettingsForm::TakeAccepted();
    }
};

} // namespace

void SetCurrentPeriods() { runWindow<CurrentPeriodsWindow>(); }

} // namespace tevo::tevoutil
