// The bank-account form (see update_bank.h).
#include "outside/tevobank/update_bank.h"

#include "dictionary/record_form.h"
#include "outside/tevobank/tevobank.h"

namespace tevo::tevobank {

namespace {

class UpdateBankWindow : public RecordForm {
public:
    UpdateBankWindow()
        : RecordForm("UpdateBank", Library, kUpdateBankModule, FileId::Bank,
                     {"Adding a Bank Account", "Changing a Bank Account"}, {"?BNK:CODE"})
    {
    }
};

} // namespace

void UpdateBank() { runWindow<UpdateBankWindow>(); }

} // namespace tevo::tevobank
