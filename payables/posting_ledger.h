// Moving an account's balance by one ledger line through the thread's
// NOMCOA manager: the one way the posting, its reversal and the ledger
// posting run change NOMCOA.
//
// The account is held without a time-out of its own from its fetch to its
// write-back. Nothing moves for a line of another year than the current
// general-ledger year; a period outside 1 to 15 or a sum too large for the
// field is told and moves nothing; an account that cannot be fetched is
// told by the manager and never written back.
#pragma once

#include "dictionary/records_ledger.h"
#include "framework/filemanager.h"
#include "payables/posting_rules.h"

namespace tevo {

// True when the balance moved or had nothing to move; false when it could
// not move (already told).
bool moveAccountBalance(FileManager &coa, const NOMTRANRecord &line, Direction d);

} // namespace tevo
