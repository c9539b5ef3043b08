// The purchase form's refusals of a stored document.
#include "payables/document_refusals.h"

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "framework/requests.h"

namespace tevo {

// Decides from the stored row, and for a delete also from SALLOC, whether a request on a document
// must be refused, and words the reason.
std::string documentName(std::int32_t number) { return "Document " + std::to_string(number); }

bool hasAllocations(std::int32_t documentId)
{
    OpenedFile allocations(Access::SALLOC);
    if (!allocations.ok())
        return true;
    const FileManager::Snapshot kept = allocations->SaveBuffer();
    allocations->ClearBuffer();
    SAL->INVOICESYSID = documentId;
    // Starts as true so that a failed SetAt counts as allocated.
    bool found = true;
    if (allocations->SetAt(SALLOCRecord::InvoiceKey.index, 1) == Level::Benign) {
        const int r = allocations->TryNext();
        // In key order the first row settles it: another document's row or the end of the file
        // means no allocation, while a Fatal read counts as one.
        found = r == Level::Fatal || (r == Level::Benign && SAL->INVOICESYSID == documentId);
    }
    allocations->RestoreBuffer(kept);
    return found;
}

std::string documentRefusal(std::uint8_t request, const TransRecord &stored)
{
    if (request != Request::Change && request != Request::Delete)
        return {};
    if (stored.SOURCE != std::string_view("P") || stored.INVOICEORCASH != std::string_view("I"))
        return documentName(stored.INVOICENUMBER) + " is not a payables invoice or credit note and cannot be "
               + (request == Request::Change ? "changed" : "deleted") + " here.";
    // SALLOC is read only for a delete whose amount paid is zero.
    if (request == Request::Delete && (!stored.AMOUNTPAID.value().isZero() || hasAllocations(stored.SYSID)))
        return documentName(stored.INVOICENUMBER) + " has payments allocated to it and cannot be deleted.";
    return {};
}

} // namespace tevo
