// PostingRecord: the document that InsertPurchaseInvoice and
// DeletePurchaseInvoice read, filled by their caller just before the call.
//
// Every logical thread has its own copy, so a posting that waits for a
// record hold can never be handed another thread's document. It has the
// Trans layout; the posting never reads TRN:TAGGED of it and never changes
// it. `*PostingRecord = *TRN` fills it; `PostingRecord->TOTAL` reads it.
#pragma once

#include "dictionary/buffers.h"
#include "dictionary/records_documents.h"

namespace tevo {

#pragma pack(push, 1)
// A Trans record under a type of its own, so that its per-thread buffer is
// not the thread's Trans buffer.
struct PostingRecordType : TransRecord {
    using TransRecord::operator=;
};
#pragma pack(pop)
static_assert(sizeof(PostingRecordType) == sizeof(TransRecord));

inline constexpr ThreadBuffer<PostingRecordType> PostingRecord{};

} // namespace tevo
