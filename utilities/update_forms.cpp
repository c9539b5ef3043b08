// UpdateTERMS and UpdateUsers: the forms of one payment terms record and of
// one user.
#include "dictionary/dictionary.h"
#include "dictionary/record_form.h"
#include "utilities/form_rules.h"
#include "utilities/setup_windows.h"
#include "utilities/tevoutil.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {

class UpdateTermsWindow : public RecordForm {
public:
    UpdateTermsWindow() : RecordForm("UpdateTERMS", Library, kUpdateTermsModule, FileId::TERMS, kTermsCaptions, {"?TER:CODE"}) {}
    // New terms count from the invoice date.
    void PrimeFields() override { primeTerms(*TER); }
};

class UpdateUsersWindow : public RecordForm {
public:
    UpdateUsersWindow() : RecordForm("UpdateUsers", Library, kUpdateUsersModule, FileId::Users, kUsersCaptions) {}
};

} // namespace

void UpdateTERMS() { runWindow<UpdateTermsWindow>(); }
void UpdateUsers() { runWindow<UpdateUsersWindow>(); }

} // namespace tevo::tevoutil
