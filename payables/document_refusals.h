// What the purchase form refuses to do to a stored document before anything
// is asked or written: change or delete a row of another ledger (payables
// "P" on the invoice side "I" only, as the period list shows others too),
// and delete a document that payments are allocated to (SALLOC rows or an
// amount paid), whose allocations would then point at nothing.
//
// Invariants: the checks read, never write; an allocation is found by
// SAL:InvoiceKey on the document's id, never by a pass over SALLOC; the
// thread's SAL buffer is left as it was.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/records_documents.h"

namespace tevo {

// "Document <number>", as every message about one document names it.
std::string documentName(std::int32_t number);

// The refusal of `request` on the stored document, as the message the user
// is shown; empty when the request may go on.
std::string documentRefusal(std::uint8_t request, const TransRecord &stored);

// Whether any SALLOC row allocates to document `documentId`; a file that
// cannot be read counts as allocated, so nothing is deleted on a guess.
bool hasAllocations(std::int32_t documentId);

} // namespace tevo
