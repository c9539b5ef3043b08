// The invariants of payables books over a whole data set, as any other
// program reads it: the posting tests check them after every step, the
// crash harness after every kill. Each check appends one line of text per
// violation, naming the document, account, vendor, job or run; none
// depends on a test framework.
//
//   - the ledger lines of every document balance (debits equal credits);
//   - each account's balance in each period of the current ledger year is
//     its opening figure plus the signed sum of its lines of that period
//     and year, and element 16 the opening plus all of them;
//   - the trial balance, from the files alone: every ledger line names an
//     account of the chart (and, of the current year, a period its figures
//     keep), the ledger's debits equal its credits, and in every period and
//     the year the debit-side accounts moved what the credit-side ones did;
//   - each vendor's balance, year-to-date and period purchases are its
//     opening figures plus what its stored documents move, and its count
//     of invoices its opening count plus its unpaid invoices and credit
//     notes (an allocation that settles one counts it out); each job's
//     materials and expenditure its opening figures plus what its stored
//     invoices put on it less what its credit notes take off: the amount of
//     each detail line on the job of a detailed document, the document's
//     amount on its own job otherwise (job costing on);
//   - each job's actuals have moved by the signed sum of the ledger lines on
//     it (debits raise them) and what its stored documents none of whose
//     lines count in the ledger (not yet posted to it) put on it;
//   - no document has lines of two postings that still count (a group of
//     lines of one posting number that nets to nothing has been reversed),
//     and a document no longer stored has none;
//   - a document is posted whole or not at all: per account, its lines
//     move what the posting rules, written out in this support rather than
//     taken from the product's planner, say its posting moves, or nothing;
//     posted at once, every stored document is posted; posted by runs, a
//     document carrying a run's number is posted by that run's lines, and
//     one carrying none has no lines that count;
//   - every payables document keeps TRN:BALANCE + TRN:AMOUNTPAID =
//     TRN:TOTAL and is paid only at a balance of 0; its amount paid is
//     what the SALLOC rows naming it carry (as the document allocated to:
//     amount and discount, in its own direction; as the paying payment:
//     the amounts), and every row names stored documents;
//   - the Tag2Prnt rows and the documents' TRN:TAGGED flags match one to
//     one;
//   - each bank account's balance is its opening balance less the totals
//     of the stored payables payments drawn on it (refunds move none);
//   - each vendor's balance has moved by the signed open balances of its
//     documents (invoices and refunds +, credit notes and payments -), less
//     the discounts typed on its payments beyond what their SALLOC rows
//     granted, plus the discounts typed on its refunds;
//   - while every stored document is posted at once in a period of the
//     current ledger year to a vendor on file, the purchase control account
//     has moved by the vendors' balances, plus, while no discounts-taken
//     account is set, the discounts typed on payments less those typed on
//     refunds (a discount then moves the vendor and no ledger line);
//   - while no document of a run was reversed, a run's row that gives the
//     number of records it processed gives the number of ledger lines
//     carrying its number, and every run a document carries has its row.
#pragma once

#include <string>
#include <vector>

#include "tests/payables/support/posting_books.h"

namespace tevo::testing {

using Violations = std::vector<std::string>;

// The files the invariants read, in their primary key's order.
struct Books {
    std::vector<TransRecord> documents;
    std::vector<TransDtlRecord> details;
    std::vector<NOMTRANRecord> lines;
    std::vector<NOMCOARecord> accounts;
    std::vector<CUSTOMERRecord> vendors;
    std::vector<JobsRecord> jobs;
    std::vector<BankRecord> banks;
    std::vector<PostRunRecord> runs;
    std::vector<SALLOCRecord> allocations;
    std::vector<Tag2PrntRecord> tags;
};

// A file that cannot be read is a violation.
Books readBooks(const DataSet &ds, Violations &out);

// How the ledger lines of a document come: Either posted at once or by
// runs (a data set whose settings changed); AtOnce: stored and posted in
// one frame; ByRun: by ledger posting runs only.
enum class LedgerPosting { Either, AtOnce, ByRun };

void checkDocumentsBalance(const Books &b, Violations &out);
void checkAccounts(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings, Violations &out);
void checkVendorsAndJobs(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings,
                         Violations &out);
void checkOnePostingPerDocument(const Books &b, Violations &out);
void checkAllocations(const Books &b, Violations &out);
void checkTags(const Books &b, Violations &out);
void checkBanks(const Books &b, const BooksOpening &opening, Violations &out);
void checkOpenBalances(const Books &b, const BooksOpening &opening, Violations &out);
void checkControlAccount(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings,
                         Violations &out);
void checkWholeDocuments(const Books &b, const SYSDATARecord &settings, LedgerPosting how, Violations &out);
void checkRuns(const Books &b, Violations &out);
void checkTrialBalance(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings, Violations &out);
void checkJobLines(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings, Violations &out);
// Whether a run's row says how many records it processed.
bool givesProcessedCount(const PostRunRecord &run);

// Whether checkBooks checks the allocations and tags: a test that builds
// one half of an allocation on purpose (an amount paid without its row, or
// a row alone) to prove what refuses it leaves them out.
enum class AllocationChecks { On, Off };

// Every check above but checkRuns, whole documents first.
Violations checkBooks(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings,
                      LedgerPosting how, AllocationChecks allocations = AllocationChecks::On);

} // namespace tevo::testing
