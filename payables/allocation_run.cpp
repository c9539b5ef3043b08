// The automatic run and the manual writing step, inside the caller's frame.
#include "payables/allocation_run.h"

#include <map>

#include "dictionary/records_settings.h"
#include "framework/filemanager.h"
#include "payables/allocation_rules.h"
#include "payables/posting_files.h"
#include "payables/posting_rules.h"
#include "storage/errors.h"

namespace tevo {

namespace {

constexpr FileId kRunFiles[] = {FileId::Trans, FileId::SALLOC, FileId::TERMS, FileId::CUSTOMER};

class Run {
public:
    Run(const TransRecord &payment, const PaymentTouch &touch)
        : payment_(payment), touch_(touch), files_(postingFiles()), trans_(files_.file(FileId::Trans)),
          doc_(files_.trans())
    {
        out_.totals.toAllocate = payment.BALANCE;
    }

    AllocationOutcome automatic()
    {
        if (open()) {
            walk();
            close();
        }
        return finish();
    }

    AllocationOutcome manual(std::span<const AcceptedRow> rows)
    {
        if (open()) {
            for (const AcceptedRow &row : rows)
                if (!row.paymentAllocated.isZero() || !row.discountAllocated.isZero())
                    writeRow(row);
            close();
        }
        return finish();
    }

private:
    bool open()
    {
        if (files_.open(kRunFiles) != Level::Benign) {
            out_.written = false;
            return false;
        }
        opened_ = true;
        return true;
    }

    AllocationOutcome finish()
    {
        if (opened_)
            files_.close(kRunFiles);
        return std::move(out_);
    }

    void fail(std::string why = {})
    {
        out_.written = false;
        if (out_.failure.empty())
            out_.failure = std::move(why);
    }

    Decimal remaining() const { return out_.totals.toAllocate - out_.totals.allocated; }

    // The walk of the vendor's unpaid documents from the oldest.
    void walk()
    {
        trans_.ClearBuffer();
        doc_.SOURCE = "P";
        doc_.CUSTOMER = payment_.CUSTOMER.view();
        if (trans_.SetAt(TransRecord::CustomerOutstandingKey.index) != Level::Benign) {
            fail();
            return;
        }
        // Credit notes and earlier payments only raise what remains, and no
        // share takes more than it: the walk ends when nothing remains (a
        // payment with nothing to allocate reads no document).
        while (remaining() > Decimal()) {
            trans_.Hold(kAllocationDocumentHoldSeconds);
            if (trans_.Next() != Level::Benign) {
                // A document held elsewhere past its time has been told and
                // is passed over; the end of the file ends the walk quietly.
                const ErrorCode why = lastError().code;
                if (why == ErrorCode::RecordHeld)
                    continue;
                if (why != ErrorCode::EndOfFile)
                    fail();
                return;
            }
            if (!(doc_.SOURCE == std::string_view("P")) || !(doc_.CUSTOMER == payment_.CUSTOMER.view())
                || doc_.PAID != 0) {
                trans_.ReleaseHold();
                return;
            }
            // A tagged payment waits for a cheque of its open balance: using
            // it here would change what that cheque pays.
            if (doc_.DISPUTED != 0 || doc_.TAGGED != 0 || doc_.SYSID == payment_.SYSID
                || allocationSign(doc_) == 0) {
                trans_.ReleaseHold();
                continue;
            }
            const Decimal earned = earnedDiscount(doc_, terms_.of(doc_.PAYMENTTERMS), payment_.DATE);
            write(automaticShare(doc_, earned, remaining()));
        }
    }

    // One accepted row of the manual window.
    void writeRow(const AcceptedRow &row)
    {
        trans_.ClearBuffer();
        doc_.SYSID = row.sysId;
        trans_.Hold(kAllocationDocumentHoldSeconds);
        if (trans_.TryFetch(TransRecord::SysIdKey.index) != Level::Benign) {
            const Status why{lastError().code, lastError().text};
            if (why.code == ErrorCode::NotFound) {
                // Deleted since the window loaded it.
                out_.messages.push_back(someoneHasChanged(row.number));
                return;
            }
            // Held past its time (passed over, as the automatic run does),
            // or unreadable: told as the file layer tells a fetch.
            trans_.ErrorManager().ThrowFile(ErrorId::FetchFailed, "Trans", {}, why);
            if (why.code != ErrorCode::RecordHeld)
                fail();
            return;
        }
        if (allocationSign(doc_) == 0 || openBalance(doc_) != row.loadedBalance) {
            trans_.ReleaseHold();
            out_.messages.push_back(someoneHasChanged(doc_.INVOICENUMBER));
            return;
        }
        write({row.paymentAllocated, row.discountAllocated});
    }

    // The document in the buffer, held, given `share`: written back, then
    // its SALLOC row; counted once both are written.
    void write(const AllocationShare &share)
    {
        if (!applyShare(doc_, share, payment_.DATE)) {
            trans_.ReleaseHold();
            fail("document " + std::to_string(doc_.INVOICENUMBER) + " cannot take "
                 + share.amount.toString(2) + ": its figures would not fit");
            return;
        }
        if (trans_.Update() != Level::Benign) {
            fail();
            return;
        }
        FileManager &rows = files_.file(FileId::SALLOC);
        *SAL = allocationRow(payment_, doc_, share);
        if (rows.Insert() != Level::Benign) {
            fail();
            return;
        }
        out_.totals.allocated += share.amount;
        out_.totals.discount += share.discount;
        if (doc_.PAID != 0 && countedOpen(doc_))
            ++out_.totals.documentsPaid;
    }

    // The payment and the vendor take the run's totals.
    void close()
    {
        if (!out_.written)
            return;
        trans_.ClearBuffer();
        doc_.SYSID = payment_.SYSID;
        trans_.Hold(kAllocationDocumentHoldSeconds);
        if (trans_.Fetch(TransRecord::SysIdKey.index) != Level::Benign) {
            fail();
            return;
        }
        if (!applyToPayment(doc_, out_.totals.allocated, out_.totals.discount)) {
            trans_.ReleaseHold();
            fail("payment " + std::to_string(payment_.INVOICENUMBER) + " cannot take its allocation: its figures "
                 "would not fit");
            return;
        }
        if (touch_)
            touch_(doc_);
        if (trans_.Update() != Level::Benign) {
            fail();
            return;
        }
        out_.payment = doc_;
        if (out_.totals.documentsPaid != 0)
            closeOnVendor();
    }

    void closeOnVendor()
    {
        FileManager &cus = files_.file(FileId::CUSTOMER);
        cus.SetReadMemos(false);
        cus.ClearBuffer();
        CUS->CODE = payment_.CUSTOMER.view();
        cus.Hold(kAllocationVendorHoldSeconds);
        if (cus.Fetch(CUSTOMERRecord::CodeKey.index) != Level::Benign) {
            fail();
            return;
        }
        // The count moves as a posting moves it: one that would not fit its
        // field is left, and said once the frame is over.
        VendorMoves m;
        m.invoiceCount = -out_.totals.documentsPaid;
        if (applyVendorMoves(*CUS, m) == FigureProblem::CountFull)
            out_.messages.push_back("The number of invoices of vendor " + CUS->CODE.str()
                                    + " would not fit its field: it was not lowered by "
                                    + std::to_string(out_.totals.documentsPaid) + ".");
        if (cus.Update() != Level::Benign)
            fail();
    }

    const TransRecord payment_;
    const PaymentTouch &touch_;
    PostingFiles &files_;
    FileManager &trans_;
    TransRecord &doc_;
    TermsCache terms_;
    AllocationOutcome out_;
    bool opened_ = false;
};

} // namespace

const TERMSRecord &TermsCache::of(std::int32_t code)
{
    const auto low = static_cast<std::uint8_t>(code & 0xFF);
    auto found = terms_.find(low);
    if (found != terms_.end())
        return found->second;
    FileManager &m = postingFiles().file(FileId::TERMS);
    m.ClearBuffer();
    TER->CODE = low;
    if (m.TryFetch(TERMSRecord::CodeKey.index) != Level::Benign)
        m.ClearBuffer();
    return terms_.emplace(low, *TER).first->second;
}

AllocationOutcome allocateAutomatically(const TransRecord &payment, const PaymentTouch &touch)
{
    return Run(payment, touch).automatic();
}

AllocationOutcome writeAcceptedRows(const TransRecord &payment, std::span<const AcceptedRow> rows,
                                    const PaymentTouch &touch)
{
    return Run(payment, touch).manual(rows);
}

std::string someoneHasChanged(std::int32_t number)
{
    return "Someone has changed " + std::to_string(number) + " Cannot update it";
}

} // namespace tevo
