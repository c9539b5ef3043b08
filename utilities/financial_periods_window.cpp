// FinancialPeriods: the period table of the financial year, typed or
// constructed from the year's start date.
#include "dictionary/dictionary.h"
#include "runtime/dialogs/message.h"
#include "utilities/periods.h"
#include "utilities/settings_form.h"
#include "utilities/setup_windows.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {

constexpr std::string_view kHowToGoOn =
    "Please enter the start date for your financial year, and, when you press TAB, the dates will be "
    "constructed for you";

class FinancialPeriodsWindow : public SettingsForm {
public:
    FinancialPeriodsWindow()
        : SettingsForm("FinancialPeriods", kFinancialPeriodsModule, kQuickWindow, {FileId::SYSDATA, true})
    {
        w.bindVariable("AUTOCONSTRUCT", autoConstruct_);
        w.bindVariable("AUTOCONSTRUCTMONTHEND", monthEnd_);
        w.bindVariable("AUTOCONSTRUCT4WEEK", fourWeek_);
    }
    int Init() override
    {
        const int r = SettingsForm::Init();
        Request = tevo::Request::Change;   // OK always writes the one record back
        return r;
    }
    int TakeAccepted() override
    {
        const std::string_view label = eventLabel();
        SYSDATARecord &r = edited<SYSDATARecord>();
        // OK's pass over every control neither switches nor constructs: it
        // must not build over what was typed after a construction.
        const bool pass = w.inAcceptAll();
        if (label == "?AUTOCONSTRUCT") {
            if (!pass) {
                w.hide(control("?AUTOCONSTRUCT"));
                w.unhide(control("?AUTOCONSTRUCTMONTHEND"));
                w.unhide(control("?AUTOCONSTRUCT4WEEK"));
            }
        } else if (label == "?AUTOCONSTRUCTMONTHEND" || label == "?AUTOCONSTRUCT4WEEK") {
            if (!pass) {
                w.hide(control(label == "?AUTOCONSTRUCT4WEEK" ? "?AUTOCONSTRUCTMONTHEND" : "?AUTOCONSTRUCT4WEEK"));
                tellHowToGoOn();
            }
        } else if (label == "?SDT:FINANCIALYEARSTARTDATE") {
            if (!pass) {
                if (monthEnd_)
                    constructMonthEndPeriods(r);
                else if (fourWeek_)
                    constructFourWeekPeriods(r);
                else if (autoConstruct_)
                    redescribePeriods(r);
                w.display();
            }
        } else {
            return SettingsForm::TakeAccepted();
        }
        return Level::Benign;
    }

private:
    void tellHowToGoOn()
    {
        MESSAGE(kHowToGoOn, "Auto-Construct", MessageIcon::Exclamation, button::Ok);
        const int start = control("?SDT:FINANCIALYEARSTARTDATE");
        w.select(start);
        // Leaving it with Tab builds the table even when the date stays.
        w.setProp(start, Prop::Touched, 1);
    }

    std::uint8_t autoConstruct_ = 0, monthEnd_ = 0, fourWeek_ = 0;
};

} // namespace

void FinancialPeriods() { runWindow<FinancialPeriodsWindow>(); }

} // namespace tevo::tevoutil
