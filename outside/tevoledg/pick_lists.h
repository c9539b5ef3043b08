// The general ledger's pick lists that this system's forms call by the
// lookup protocol (dictionary/lookup.h, dictionary/pick_list.h):
// SelectDepartment over Dept in order of name, SelectGLNonIncomeAccount
// over the chart of accounts (NOMCOA) in order of description. Each opens
// on the record the caller put into the buffer and leaves the chosen one
// there, answering 1; Close answers 2.
#pragma once

namespace tevo::tevoledg {

void SelectDepartment();
void SelectGLNonIncomeAccount();

} // namespace tevo::tevoledg
