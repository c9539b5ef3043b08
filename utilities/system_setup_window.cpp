// SystemSetup: the settings record's six tabs.
#include "dictionary/dictionary.h"
#include "outside/tevoledg/tevoledg.h"
#include "runtime/values/strfuncs.h"
#include "utilities/current_period_entries.h"
#include "utilities/settings_form.h"
#include "utilities/setup_rules.h"
#include "utilities/setup_windows.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {

// Checks system setup entries as they are accepted. TakeAccepted offers an event to the period
// entries, then the ledger accounts, then the tax year's start, and leaves the rest to
// SettingsForm; the checks read and change the edited copy, so stored data changes only through
// the base's save on OK.
class SystemSetupWindow : public SettingsForm {
public:
    SystemSetupWindow() : SettingsForm("SystemSetup", kSystemSetupModule, kQuickWindow, {FileId::SYSDATA, false})
    {
        OtherFiles = {FileId::NOMCOA};   // the account check reads it on this thread
    }

    int TakeAccepted() override
    {
        SYSDATARecord &r = edited<SYSDATARecord>();
        // Takes both the edited copy and the shared record; a true answer means the entry was
        // dealt with, and nothing below sees it.
        if (takeCurrentPeriodEntry(w, eventLabel(), r, *SDT))
            return Level::Benign;
        if (const SettingsAccountField *account = accountOf(w.field())) {
            if (!validate(account->field, std::nullopt))
                w.select(w.field());   // refused: OK's pass stops there
            return Level::Benign;
        }
        if (equalsNoCase(eventLabel(), kTaxYearStartDay) || equalsNoCase(eventLabel(), kTaxYearStartMonth)) {
            // Either entry checks the pair, so the refusal can land on the other control: with day
            // 31 in place, accepting month 4 refuses the day.
            if (const std::optional<SettingsRefusal> refusal = taxYearStartRefusal(r))
                w.refuse(control(refusal->label), refusal->message);
            return Level::Benign;
        }
        return SettingsForm::TakeAccepted();
    }

    int TakeFieldEvent() override
    {
        if (w.event().code == event::AlertKey && w.event().key == kAccountLookupKey) {
            if (const SettingsAccountField *account = accountOf(w.field())) {
                // The key can arrive before the entry is accepted, so the typed text is first
                // brought into the copy, which is where validate reads it.
                w.update(w.field());
                // Mode 1 goes with the lookup key, where an accepted entry passes none. The result
                // is ignored because a changed account is no refusal here.
                validate(account->field, std::uint8_t(1));
                return Level::Benign;
            }
        }
        return SettingsForm::TakeFieldEvent();
    }

protected:
    void Opened() override
    {
        // Works on the copy after the window has opened, hence the display that follows to show
        // the changed value.
        normaliseTaxAccountingPeriod(edited<SYSDATARecord>());
        w.display();
    }

private:
    // The control's account field, when it is one of the nine bound to the
    // copy.
    const SettingsAccountField *accountOf(int feq)
    {
        const Control *c = w.control(feq);
        if (!c || !c->field.valid())
            return nullptr;
        SYSDATARecord &r = edited<SYSDATARecord>();
        // Matches by address, not by name: the control must be bound to the very bytes of the copy
        // that the table's member occupies.
        for (const SettingsAccountField &a : settingsAccountFields())
            if (c->field.addr == a.field.address(r))
                return &a;
        return nullptr;
    }
    // The general ledger's answer into the copy's field; false when it
    // changed what was typed.
    bool validate(const PackedMember<SYSDATARecord, std::int32_t> &account, std::optional<std::uint8_t> mode)
    {
        SYSDATARecord &r = edited<SYSDATARecord>();
        const std::int32_t typed = account.get(r);
        const std::int32_t answer = tevoledg::ValidateGeneralLedger(typed, mode);
        // The answer replaces the entry even when it differs: typed 1200 and answered 1250, the
        // copy and the screen hold 1250 and the result is false.
        account.set(r, answer);
        w.display(w.field());
        return answer == typed;
    }
};

} // namespace

void SystemSetup() { runWindow<SystemSetupWindow>(); }

} // namespace tevo::tevoutil
