// The bank-account form (see update_bank.h).
#include "outside/tevobank/update_bank.h"

#include "dictionary/record_form.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/account_entry.h"

namespace tevo::tevobank {

namespace {

// Runs the bank-account form on the shared RecordForm and takes over only its ledger-account
// entry. Accepting that entry, or pressing its look-up key, goes to tevoledg::checkAccountEntry;
// other events fall through to RecordForm.
class UpdateBankWindow : public RecordForm {
public:
    UpdateBankWindow()
        : RecordForm("UpdateBank", Library, kUpdateBankModule, FileId::Bank,
                     {"Adding a Bank Account", "Changing a Bank Account"}, {"?BNK:CODE"})
    {
    }

    int TakeAccepted() override
    {
        if (w.field() == account()) {
            tevoledg::checkAccountEntry(w, account());
            return Level::Benign;
        }
        return RecordForm::TakeAccepted();
    }

    int TakeFieldEvent() override
    {
        if (w.field() == account() && w.event().code == event::AlertKey &&
            w.event().key == tevoledg::kAccountLookupKey) {
            // Pressing the look-up key does not accept the entry, so the typed text must first be
            // moved into the bound field, which is what checkAccountEntry reads.
            w.update(account());
            tevoledg::checkAccountEntry(w, account(), std::uint8_t(1));
            return Level::Benign;
        }
        return RecordForm::TakeFieldEvent();
    }

private:
    int account() const { return control("?BNK:GLACCOUNT"); }
};

} // namespace

void UpdateBank() { runWindow<UpdateBankWindow>(); }

} // namespace tevo::tevobank
