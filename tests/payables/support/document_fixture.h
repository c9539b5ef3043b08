// The posting books with the dictionary's managers loaded, so documents are
// saved as the purchase form saves them: staged lines, the Trans row
// through the thread's manager, reversal and posting, in one frame. Counts
// the commits made on the thread's connection, and starts second logical
// threads that change the books meanwhile, as another user would.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "payables/document_lines.h"
#include "payables/document_save.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo::testing {

struct DocumentBooks : PostingData {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    long commits = 0;      // on the thread's connection, all told
    int saveCommits = 0;   // made by the last save alone

    void SetUp() override;
    void TearDown() override;

    // A new detailed invoice of ACME (id and number drawn here) whose
    // amount and total are its lines' sum.
    TransRecord newInvoice(const DocumentLines &lines);
    // A line on an expense account of the books, with an id of its own.
    StagedLine line(std::int32_t account, const char *dept, const char *amount, const char *comments = "");
    // The header's amount, tax and total made the staged lines' totals.
    void fitToLines(TransRecord &doc, const DocumentLines &lines);

    // Saves the document as a form of that request would: TRN holds it,
    // the row is written through the thread's Trans manager.
    SaveResult save(std::uint8_t request, const TransRecord &doc, DocumentLines *lines,
                    const TransRecord *entry = nullptr);

    // The next ledger-line id is taken by a line already there, so the next
    // posting's first line cannot be written: the boxes that tell it (the
    // stop box answered to carry on) and that the save was not made are
    // expected, and the books' checks are left to the test.
    void makePostingFail();

    // Counts the commits of the calling logical thread's connection too.
    void countCommitsOnThisThread();

    // Runs work on a logical thread of its own, to its end.
    void onAnotherThread(const std::function<void()> &work);

    // The six files a save writes, as bytes, row by row in file order
    // (TransDtl with its memo).
    std::map<std::string, std::string> books();
    // Each of those files as it was in `before`; one that changed is named.
    void expectSameBooks(const std::map<std::string, std::string> &before);
};

} // namespace tevo::testing
