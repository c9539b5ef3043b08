// Whether the chart of accounts holds the accounts a payables document's
// ledger lines would name: every line the posting plans goes to an account
// and department of NOMCOA (COA:AccountNumberKey), and one that is not there
// would be a ledger line whose account nothing moves. The entry forms refuse
// such a line or document while the ledger is on; the interface build and
// the postings refuse its document (payables/posting_ledger.h).
//
// Invariants: the checks only read, without a message of the file layer's,
// and leave the NOMCOA buffer they read through as it was; a refusal names
// the account and its department.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dictionary/records_documents.h"
#include "framework/filemanager.h"
#include "payables/posting_rules.h"

namespace tevo {

// "GL account 5000 with department SI is not in the chart of accounts" (or
// "... without a department ..."): how every refusal names the pair.
std::string notInChart(std::int32_t account, std::string_view department);

// The refusal of the first planned line whose account and department
// `coa` (open) cannot find; empty when every one is there.
std::string chartRefusal(FileManager &coa, std::span<const PlannedLine> plan);

// With the ledger on (SDT:GENERALLEDGER), the refusal of a detail line whose
// account and department are not in the chart; empty otherwise. Reads
// through the thread's NOMCOA manager.
std::string lineAccountRefusal(const TransDtlRecord &line);
// With the ledger on, the refusal of an invoice-side document whose posting
// would name an account and department not in the chart: its own account
// (or each of its lines' when detailed), and the shipping, tax and control
// accounts of the settings where it has shipping or tax; empty otherwise.
std::string documentAccountRefusal(const TransRecord &doc, std::span<const TransDtlRecord> lines);

} // namespace tevo
