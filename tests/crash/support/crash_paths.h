// The two ways the crash harness writes to a data set, each with its driver
// program and the settings both the driver and the checks take.
//
//   PostingAtOnce  the ledger posted at once: each document stored and
//                  posted in one frame, changed and deleted now and then;
//   Interface      the ledger posted later: documents stored and posted in
//                  one frame (vendor and job only), then the interface
//                  built and posted into the ledger by runs.
// The books are those of tests/payables/support/posting_books.h with
// kCrashVendors more vendors, so that no vendor's count of invoices
// (three digits) fills up in a long run.
#pragma once

#include <string_view>

#include "tests/payables/support/ledger_invariants.h"

namespace tevo::testing {

enum class CrashPath { PostingAtOnce, Interface };

inline constexpr CrashPath kCrashPaths[] = {CrashPath::PostingAtOnce, CrashPath::Interface};
inline constexpr int kCrashVendors = 12;

// "posting" or "interface": how the harness and its reports name the path.
std::string_view crashPathName(CrashPath path);
// The driver program's file name, beside the harness's.
std::string_view crashDriverProgram(CrashPath path);
// booksSettings(), the ledger not posted at once on the interface path, and
// discounts taken posted to the books' discounts account on both.
SYSDATARecord crashSettings(CrashPath path);
// How the path's documents reach the ledger.
LedgerPosting crashLedgerPosting(CrashPath path);

} // namespace tevo::testing
