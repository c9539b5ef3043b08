// The rules of posting a payables document, as plain functions on records:
// what the vendor's figures, the job's actuals and the ledger move for one
// document, in which order, with which accounts, signs, periods and years.
// Nothing here touches a file, so every rule can be tested on its own.
//
// Invariants:
//   - a reversal (Direction::Reverse) moves exactly the opposite of the
//     posting of the same document, except the "latest" values (highest
//     balance, last purchase, payment and material dates), which only a
//     posting raises;
//   - the ledger lines of an invoice-side or cash-side document balance:
//     the debit side equals the credit side, to the cent, whenever
//     TRN:TOTAL = TRN:AMOUNT (or the sum of the detail lines) + shipping + tax;
//   - an account balance moves in the period and year the ledger line
//     carries, and only when that year is the current general-ledger year;
//     an index outside the figure arrays moves nothing and says so;
//   - texts are cut to their field's length explicitly.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "dictionary/records_settings.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace tevo {

// The four kinds of payables document, from side (TRN:INVOICEORCASH) and
// type (TRN:TYPE).
enum class DocumentKind : std::uint8_t { Invoice, CreditNote, Payment, Refund, Other };
DocumentKind documentKind(const TransRecord &doc);
bool invoiceSide(const TransRecord &doc);   // side "I"
bool cashSide(const TransRecord &doc);      // side "C"
// A payment's or refund's discount that no ledger line carries, for want of
// a discounts-taken account in the settings; zero when none is left out.
Decimal discountLeftOut(const TransRecord &doc, const SYSDATARecord &settings);

enum class Direction : std::int8_t { Post = 1, Reverse = -1 };

// The text cut to n characters: what a STRING(n) field can hold of it.
std::string cutText(std::string_view text, std::size_t n);
template <std::size_t N>
void setCut(String<N> &field, std::string_view text)
{
    field = cutText(text, N);
}

// --- the vendor (CUSTOMER) -------------------------------------------------

struct VendorMoves {
    int invoiceCount = 0;       // CUS:NOOFINVOICES
    Decimal balance;            // CUS:VALUEOFINVOICES
    Decimal net;                // PERIODSALES[p], PERIODPROFIT[p], YTDSALES, YTDPROFIT
    int period = 0;             // p: TRN:PERIOD
    bool raiseHighest = false;  // CUS:HIGHESTBALANCE follows a higher balance
    Date lastSale = 0;          // CUS:DATEOFLASTSALE, when later
    Date lastPayment = 0;       // CUS:DATEOFLASTPAYMENT, when later
};

VendorMoves vendorMoves(const TransRecord &doc, Direction d);

// What applying moves did; a figure that could not move is named.
enum class FigureProblem : std::uint8_t {
    None,
    PeriodOutOfRange,   // the period figures were left; the others moved
    CountFull,          // the count would not fit its field and was left
    ValueTooLarge,      // an amount would not fit its field; nothing moved
};

// Moves the vendor's figures. An amount that does not fit its field leaves
// the whole record as it was.
FigureProblem applyVendorMoves(CUSTOMERRecord &cus, const VendorMoves &m);

// --- the job (Jobs) --------------------------------------------------------

struct JobMoves {
    std::string job;          // the job number as the document or line names it
    Decimal amount;           // JOB:MATERIALS and JOB:EXPENDITURE
    Date lastMaterial = 0;    // JOB:LASTMATERIAL, when later
};

// What a document moves of its jobs: the materials and expenditure of each
// job its expense lines name, by what those lines carry, so a job's actuals
// are the sum of its lines. A detailed document (TRN:DETAILEDPOSTING) moves
// the job of each detail line by the line's amount, one move per job (its
// lines summed, jobs in the order their first lines come; a line without a
// job moves none); any other moves its own job by its amount before tax and
// shipping (a blank job too: it names no job). An invoice raises them, a
// credit note lowers them; other documents move none. `details` are the
// document's detail lines.
std::vector<JobMoves> jobMoves(const TransRecord &doc, std::span<const TransDtlRecord> details, Direction d);
FigureProblem applyJobMoves(JobsRecord &job, const JobMoves &m);

// --- the ledger (NOMTRAN lines and NOMCOA balances) ------------------------

enum class LineRole : std::uint8_t { Expense, Shipping, Tax, Control, Bank, Discount };

// Immediate: the lines the posting writes into NOMTRAN at once. Interface:
// the rows the interface build writes into ARNomTrn (no post date, source
// "P").
enum class LedgerTarget : std::uint8_t { Immediate, Interface };

struct PlannedLine {
    LineRole role;
    NOMTRANRecord line;   // NTN:SYSID left 0: drawn when the line is written
};

// The ledger lines of a document, in the order they are written: invoice
// side: one expense line per detail line (or one from the document when it
// is not detailed), shipping and tax when not zero, the control line; cash
// side: the bank line and the control line, then, when the document carries
// a discount and the settings name a discounts-taken account, the discount
// on the control account's side of the bank line's other letter and on the
// discounts-taken account opposite; any other side: none. bank is the
// document's bank account (nullptr when it could not be read: account 0).
// Shipping and tax lines name job "0", whichever way the lines go.
std::vector<PlannedLine> ledgerLines(const TransRecord &doc, std::span<const TransDtlRecord> details,
                                     const BankRecord *bank, const SYSDATARecord &settings, Date today,
                                     LedgerTarget target);

// The line that takes back `line`: a copy with the other Dr/Cr letter and
// "(DEL)" before its description, NTN:SYSID left 0.
NOMTRANRecord reversingLine(const NOMTRANRecord &line);

enum class BalanceMove : std::uint8_t { Moved, OtherYear, PeriodOutOfRange, ValueTooLarge };

// The signed amount by which a line moves an account: + when the line's
// Dr/Cr is the account's, - otherwise; turned round for a reversal.
Decimal balanceDelta(const NOMTRANRecord &line, const NOMCOARecord &account, Direction d);
// Moves COA:CURRENTYEAR[period] and [16] by the line when its year is the
// current general-ledger year and its period is 1 to 15; a sum that would
// not fit leaves the account as it was.
BalanceMove moveBalance(NOMCOARecord &account, const NOMTRANRecord &line, std::int32_t currentGLYear,
                        Direction d);

inline constexpr int kVendorPeriods = 13;      // CUS:PERIODSALES, CUS:PERIODPROFIT
inline constexpr int kLedgerPeriods = 15;      // COA:CURRENTYEAR[1..15]
inline constexpr int kLedgerYearTotal = 16;    // COA:CURRENTYEAR[16]

} // namespace tevo
