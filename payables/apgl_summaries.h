// What the two AP-to-GL runs tell the user at their end: how much they did,
// what they left out and why, so a run never ends without a word. Plain
// texts from a run's counts, '|' breaking the lines as message boxes do.
//
// Invariants: every count of a run's result that is not zero is told; each
// document left out with a reason is named with it (the first
// kNamedDocuments, then how many more); an empty choice or an empty
// interface file is told as such, never as work done.
#pragma once

#include <string>

#include "payables/interface_build.h"
#include "payables/interface_posting.h"

namespace tevo {

// The end of CreateAPGLInterfaceFile; `complete` is false when the run was
// cancelled before its last document.
std::string interfaceBuildSummary(const InterfaceBuild &build, bool complete);
// The end of PostAPGLInterfaceFile.
std::string ledgerRunSummary(const LedgerPostingRun &run, bool complete);

// "Discounts of 5.00 on 1 payment or refund are not posted to the ledger:
// no Discounts Taken Account is set in System Setup."
std::string discountsNotPostedText(int documents, const Decimal &sum);

// Documents named one by one in a summary; the rest are counted.
inline constexpr std::size_t kNamedDocuments = 10;

} // namespace tevo
