// The general-ledger stand-in: what this system calls of the general
// ledger. Its start-up, INIT and KILL follow the library protocol
// (dictionary/library.h: INIT gives the error manager in use to the files
// of its setup lists and import (Dept, NOMCOA, ImpCoa) and those that refer
// to them (NOMTRAN, ARNomTrn, Bank) and passes on to tevobase; both act once
// per load), and the check of an account number that system setup and the
// bank-account form store.
#pragma once

#include <cstdint>
#include <optional>

#include "dictionary/library.h"

namespace tevo::tevoledg {

TEVO_LIBRARY_NAMES

// The account number to store for one typed: 0 stays 0 (no account); a
// number in the chart of accounts (NOMCOA, any department) is kept; any
// other is refused with a message and gives 0. A chart that cannot be read
// is reported and the number kept. Runs on the caller's thread and leaves
// its NOMCOA buffer as it was. Mode 1 is the form's look-up key: the
// chart's pick list (SelectGLNonIncomeAccount) opens on the account typed
// and the account chosen is the answer; closed without a choice, the
// number typed is kept (checked when the entry is accepted).
std::int32_t ValidateGeneralLedger(std::int32_t account, std::optional<std::uint8_t> mode = std::nullopt);

} // namespace tevo::tevoledg
