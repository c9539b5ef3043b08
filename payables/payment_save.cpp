// The completion and delete of a vendor payment, inside the save step's frame.
#include "payables/payment_save.h"

#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary.h"
#include "framework/filemanager.h"
#include "framework/requests.h"
#include "payables/allocation_rules.h"
#include "payables/posting_files.h"
#include "payables/posting_rules.h"
#include "runtime/dialogs/message.h"
#include "storage/errors.h"

namespace tevo {

namespace {

// Held this long: the bank account a payment moves.
constexpr long kBankHoldSeconds = 5;

// savePayment opens these five before saveDocument runs and closes the same list afterwards. A
// save or a delete may touch Trans, SALLOC and Bank; the steps here use CUSTOMER and Tag2Prnt when
// a delete undoes an allocation.
constexpr FileId kPaymentFiles[] = {FileId::Trans, FileId::SALLOC, FileId::Bank, FileId::CUSTOMER, FileId::Tag2Prnt};

bool isRefund(const TransRecord &t) { return t.TYPE == std::string_view("R"); }

// What a stored document has taken out of its bank account: a payment its
// total, a refund nothing.
Decimal bankTake(const TransRecord &t) { return t.TYPE == std::string_view("P") ? Decimal(t.TOTAL) : Decimal(); }

// The steps of a payment beside its Trans row, on the posting's managers
// (Trans on a buffer of its own); each failure says why.
class PaymentSteps {
public:
    // trans_ reads into doc_, not TRN, so fetching an allocated document cannot overwrite the
    // payment being saved.
    PaymentSteps() : files_(postingFiles()), trans_(files_.file(FileId::Trans)), doc_(files_.trans()) {}

    // Handed to saveDocument by address, so the text set by a failing step is there when the
    // refusal is worded.
    std::string why;
    std::vector<std::string> messages;

    // The bank accounts of the row as read (`before`, none for a new one)
    // and of the row as written moved by what each takes.
    bool moveBanks(const TransRecord *before, const TransRecord &after)
    {
        // One account gets a single net movement. A payment raised from 100 to 130 gives 100 - 130
        // = -30, so the balance falls by 30; an unallocated payment of 100 turned into a refund
        // gives 100 - 0, so the 100 goes back.
        if (before && before->BANKACCOUNT == after.BANKACCOUNT)
            return moveBank(after.BANKACCOUNT, bankTake(*before) - bankTake(after));
        // With two accounts the old one gets its amount back before the new one is charged. A new
        // payment has no `before` and skips the first half; a delete passes a blank `after`, which
        // takes nothing, so the second half moves nothing.
        return (!before || moveBank(before->BANKACCOUNT, bankTake(*before)))
               && moveBank(after.BANKACCOUNT, -bankTake(after));
    }

    // The allocation of the stored payment; TRN then holds it as stored.
    bool allocate(const PaymentSave &save)
    {
        // A refund is never allocated, whatever method was chosen; leaving it unallocated counts
        // as success.
        if (save.method == AllocationMethod::None || isRefund(*TRN))
            return true;
        AllocationOutcome run = save.method == AllocationMethod::Auto ? allocateAutomatically(*TRN)
                                                                      : writeAcceptedRows(*TRN, save.accepted);
        messages = std::move(run.messages);
        if (!run.written)
            return fail(run.failure.empty() ? "its allocation could not be written" : run.failure);
        *TRN = run.payment;
        return true;
    }

    // Every document the payment's allocation moved put back, its rows and
    // tag row removed, the vendor's count raised by what reopened.
    bool undoAllocation(const TransRecord &payment)
    {
        // The rows are collected first because undoRow clears, repositions and deletes through the
        // same SALLOC manager, which would disturb a loop still reading from it.
        std::vector<SALLOCRecord> rows;
        if (!rowsOf(payment.SYSID, rows))
            return false;
        // Counted over all rows so that the vendor is held and written once, not once per
        // document.
        int reopened = 0;
        for (const SALLOCRecord &row : rows)
            if (!undoRow(row, reopened))
                return false;
        return raiseVendorCount(payment, reopened) && removeTag(payment.SYSID);
    }

private:
    bool fail(std::string text)
    {
        // The first reason is kept, since it names the step that broke. The result is always
        // false, so callers can return it directly.
        if (why.empty())
            why = std::move(text);
        return false;
    }

    bool failedRead(const std::string &what) { return fail(what + " could not be read: " + lastError().text); }

    bool moveBank(std::uint8_t code, const Decimal &by)
    {
        // No movement means the account is neither read nor held, as when a refund is stored or a
        // payment keeps its account and total.
        if (by.isZero())
            return true;
        FileManager &bank = files_.file(FileId::Bank);
        const FileManager::Snapshot kept = bank.SaveBuffer();
        bank.ClearBuffer();
        BNK->CODE = code;
        // The hold is asked for before the fetch, so that the balance read is still the current
        // one when the sum is written back.
        bank.Hold(kBankHoldSeconds);
        bool done = false;
        if (bank.TryFetch(BankRecord::CodeKey.index) != Level::Benign)
            failedRead("bank account " + std::to_string(code));
        else if (!BNK->BALANCE.trySet(Decimal(BNK->BALANCE) + by))
            fail("the balance of bank account " + std::to_string(code) + " would not fit its field");
        else if (bank.Update() != Level::Benign)
            fail("bank account " + std::to_string(code) + " could not be written: " + lastError().text);
        else
            done = true;
        // Reached after a failed fetch, a balance that does not fit or a failed write, so that the
        // account is not left held.
        if (!done)
            bank.ReleaseHold();
        bank.RestoreBuffer(kept);
        return done;
    }

    bool rowsOf(std::int32_t payment, std::vector<SALLOCRecord> &rows)
    {
        FileManager &sal = files_.file(FileId::SALLOC);
        sal.ClearBuffer();
        SAL->PAYMENTSYSID = payment;
        // One key part is matched, the payment, so reading starts at its first row whatever the
        // invoice. undoRow matches two parts to find a single row.
        if (sal.SetAt(SALLOCRecord::PaymentKey.index, 1) != Level::Benign)
            return failedRead("its allocation");
        while (sal.TryNext() == Level::Benign && SAL->PAYMENTSYSID == payment)
            rows.push_back(*SAL);
        // The loop also stops when a read fails. Without this check a partly read list would pass
        // for the whole allocation, and the remaining documents would keep their shares.
        if (lastError().code != ErrorCode::None && lastError().code != ErrorCode::EndOfFile)
            return failedRead("its allocation");
        return true;
    }

    bool undoRow(const SALLOCRecord &row, int &reopened)
    {
        trans_.ClearBuffer();
        doc_.SYSID = row.INVOICESYSID;
        trans_.Hold(kAllocationDocumentHoldSeconds);
        if (trans_.TryFetch(TransRecord::SysIdKey.index) != Level::Benign)
            return failedRead("document " + std::to_string(row.INVOICENUMBER));
        // Taken before undoShare, which may clear PAID. Only a document going from paid to open
        // counts: if three rows are undone and two documents reopen, the vendor's count rises by
        // 2.
        const bool wasPaid = doc_.PAID != 0;
        if (!undoShare(doc_, row)) {
            trans_.ReleaseHold();
            return fail("document " + std::to_string(row.INVOICENUMBER) + " cannot take back "
                        + Decimal(row.AMOUNT).toString(2) + ": its figures would not fit");
        }
        if (wasPaid && doc_.PAID == 0 && countedOpen(doc_))
            ++reopened;
        if (trans_.Update() != Level::Benign)
            return fail("document " + std::to_string(row.INVOICENUMBER) + " could not be written: " + lastError().text);
        FileManager &sal = files_.file(FileId::SALLOC);
        sal.ClearBuffer();
        SAL->PAYMENTSYSID = row.PAYMENTSYSID;
        SAL->INVOICESYSID = row.INVOICESYSID;
        // SetAt only positions and TryNext loads the row. Both ids are compared before the delete,
        // because the next row in key order could belong to another document or payment.
        if (sal.SetAt(SALLOCRecord::PaymentKey.index, 2) != Level::Benign || sal.TryNext() != Level::Benign
            || SAL->PAYMENTSYSID != row.PAYMENTSYSID || SAL->INVOICESYSID != row.INVOICESYSID)
            return failedRead("the allocation to document " + std::to_string(row.INVOICENUMBER));
        if (sal.Delete() != Level::Benign)
            return fail("the allocation to document " + std::to_string(row.INVOICENUMBER)
                        + " could not be removed: " + lastError().text);
        return true;
    }

    bool raiseVendorCount(const TransRecord &payment, int reopened)
    {
        if (reopened == 0)
            return true;
        FileManager &cus = files_.file(FileId::CUSTOMER);
        const FileManager::Snapshot kept = cus.SaveBuffer();
        // Memos are not needed for the count. The setting belongs to the shared manager, so it is
        // switched back on below whether or not the update succeeded.
        cus.SetReadMemos(false);
        cus.ClearBuffer();
        CUS->CODE = payment.CUSTOMER.view();
        cus.Hold(kAllocationVendorHoldSeconds);
        bool done = false;
        VendorMoves m;
        m.invoiceCount = reopened;
        if (cus.TryFetch(CUSTOMERRecord::CodeKey.index) != Level::Benign)
            failedRead("vendor " + payment.CUSTOMER.str());
        else if (applyVendorMoves(*CUS, m) == FigureProblem::CountFull)
            fail("the number of invoices of vendor " + payment.CUSTOMER.str() + " would not fit its field");
        else if (cus.Update() != Level::Benign)
            fail("vendor " + payment.CUSTOMER.str() + " could not be written: " + lastError().text);
        else
            done = true;
        if (!done)
            cus.ReleaseHold();
        cus.SetReadMemos(true);
        cus.RestoreBuffer(kept);
        return done;
    }

    bool removeTag(std::int32_t payment)
    {
        FileManager &tags = files_.file(FileId::Tag2Prnt);
        tags.ClearBuffer();
        T2P->SYSID = payment;
        // A payment without a tag is the normal case and succeeds; any other read error fails the
        // delete.
        if (tags.TryFetch(Tag2PrntRecord::BySysId.index) != Level::Benign)
            return lastError().code == ErrorCode::NotFound || failedRead("its cheque tag");
        if (tags.Delete() != Level::Benign)
            return fail("its cheque tag could not be removed: " + lastError().text);
        return true;
    }

    // files_ must stay declared first: members are initialised in declaration order, and the other
    // two references are taken from it.
    PostingFiles &files_;
    FileManager &trans_;
    TransRecord &doc_;
};

// The payment form passes writeRow for an insert or change, to write through its own manager; its
// delete passes none and goes to writeTransRow.
bool writeOf(const PaymentSave &save)
{
    return save.writeRow ? save.writeRow() : writeTransRow(save.request);
}

} // namespace

// Capitals only; a blank or any other letter gives no value, and the caller picks the default. The
// form falls back to 'A' when starting a new payment but to None when saving.
std::optional<AllocationMethod> allocationMethod(char letter)
{
    switch (letter) {
    case 'A':
        return AllocationMethod::Auto;
    case 'M':
        return AllocationMethod::Manual;
    case 'N':
        return AllocationMethod::None;
    default:
        return std::nullopt;
    }
}

// Looks for the payment on the invoice side of an allocation, that is, consumed by another
// payment. Its own allocation does not block a delete, since undoAllocation reverses it. An empty
// answer means no objection.
std::string paymentDeleteRefusal(const TransRecord &stored)
{
    FileManager &sal = postingFiles().file(FileId::SALLOC);
    const FileManager::Snapshot kept = sal.SaveBuffer();
    sal.ClearBuffer();
    SAL->INVOICESYSID = stored.SYSID;
    std::string refusal;
    if (sal.SetAt(SALLOCRecord::InvoiceKey.index, 1) == Level::Benign && sal.TryNext() == Level::Benign
        && SAL->INVOICESYSID == stored.SYSID)
        refusal = "Payment " + std::to_string(stored.INVOICENUMBER) + " was used by the allocation of payment "
                  + std::to_string(SAL->PAYMENTNUMBER) + " and cannot be deleted.";
    sal.RestoreBuffer(kept);
    return refusal;
}

SaveResult savePayment(const PaymentSave &save)
{
    PostingFiles &files = postingFiles();
    // allocate replaces TRN with the stored payment, so the typed values are copied first and put
    // back if the save fails.
    const TransRecord typed = *TRN;
    const bool deleting = save.request == Request::Delete;
    const std::int32_t number = deleting ? save.entry->INVOICENUMBER : TRN->INVOICENUMBER;
    const bool refund = isRefund(deleting ? *save.entry : *TRN);
    PaymentSteps steps;
    const auto texts = [&](SaveResult r, const std::string &why) -> std::string {
        switch (r) {
        case SaveResult::Stale:
            return someoneHasChanged(number);
        case SaveResult::NotSaved:
            if (deleting)
                return "Payment " + std::to_string(number) + " was not deleted: " + why;
            return std::string(refund ? "The refund was not saved: " : "The payment was not saved: ") + why;
        default:
            return {};
        }
    };
    if (files.open(kPaymentFiles) != Level::Benign) {
        MESSAGE(texts(SaveResult::NotSaved, "its files could not be opened"));
        return SaveResult::NotSaved;
    }
    // Each chain stops at its first failure. A delete undoes the allocation and bank movement
    // before removing the row they belong to; a save writes the row first, because the allocation
    // works on a stored payment.
    const auto write = [&] {
        if (deleting)
            return steps.undoAllocation(*save.entry) && steps.moveBanks(save.entry, TransRecord{})
                   && writeOf(save);
        return writeOf(save) && steps.moveBanks(save.entry, *TRN) && steps.allocate(save);
    };
    DocumentSave document{save.request, save.entry, nullptr, write,
                          deleting ? std::function<std::string(const TransRecord &)>(paymentDeleteRefusal) : nullptr,
                          &steps.why, texts};
    const SaveResult result = saveDocument(document);
    files.close(kPaymentFiles);
    if (!isStored(result)) {
        *TRN = typed;
        return result;
    }
    // Shown once the save has succeeded and the files are closed, so no dialog waits on the user
    // during the save, and a failed save shows none of them.
    for (const std::string &m : steps.messages)
        MESSAGE(m);
    return result;
}

} // namespace tevo
