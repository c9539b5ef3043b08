// The posting rules: vendor and job movements, ledger lines, reversing
// lines and balance moves of one payables document.
#include "payables/posting_rules.h"

#include <algorithm>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Plans what one payables document changes, then applies those plans to records the caller passes
// in. The vendor and job plans already carry their sign, so applying them is plain addition, while
// a ledger line keeps its amount and Dr/Cr letter and gets its sign only when it meets an account.
// Each function that changes a record saves the old amounts first and puts them back when a sum
// does not fit. No state is kept between calls.
Decimal signed_(const Decimal &v, Direction d) { return d == Direction::Post ? v : -v; }

// Adds to a decimal field unless the sum does not fit; says whether it did.
template <int W, int P>
bool addTo(DecimalField<W, P> &field, const Decimal &v)
{
    // Callers chain these additions and stop at the first that fails. Those made before it stay in
    // the record, which is why each caller keeps a copy to restore.
    return field.trySet(field.value() + v);
}

} // namespace

// The type letter counts only together with its side: "C" is a credit note on the invoice side,
// but on the cash side it gives Other.
DocumentKind documentKind(const TransRecord &doc)
{
    if (invoiceSide(doc)) {
        if (doc.TYPE == "I")
            return DocumentKind::Invoice;
        if (doc.TYPE == "C")
            return DocumentKind::CreditNote;
    } else if (cashSide(doc)) {
        if (doc.TYPE == "P")
            return DocumentKind::Payment;
        if (doc.TYPE == "R")
            return DocumentKind::Refund;
    }
    return DocumentKind::Other;
}

bool invoiceSide(const TransRecord &doc) { return doc.INVOICEORCASH == "I"; }
bool cashSide(const TransRecord &doc) { return doc.INVOICEORCASH == "C"; }

Decimal discountLeftOut(const TransRecord &doc, const SYSDATARecord &settings)
{
    // Tests the same account setting as ledgerLines, so a discount is either written as ledger
    // lines or returned here, not both.
    if (!cashSide(doc) || settings.DISCOUNTSTAKENACCOUNT != 0)
        return Decimal();
    return Decimal(doc.PAYMENTDISCOUNT);
}

std::string cutText(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

// --- vendor

VendorMoves vendorMoves(const TransRecord &doc, Direction d)
{
    VendorMoves m;
    const Decimal total = doc.TOTAL;
    // Only tax is taken off, so shipping stays in the net figure. With total 120, tax 20 and
    // discount 5, net is 100 and settled is 125.
    const Decimal net = total - Decimal(doc.TAX);
    const Decimal settled = total + Decimal(doc.PAYMENTDISCOUNT);
    m.period = doc.PERIOD;
    switch (documentKind(doc)) {
    case DocumentKind::Invoice:
        // Direction's values are 1 and -1, so the cast itself is the change in the count.
        m.invoiceCount = int(d);
        m.balance = signed_(total, d);
        m.net = signed_(net, d);
        m.raiseHighest = d == Direction::Post;
        // A reversal leaves the date at 0, which cannot pass the later-than test in
        // applyVendorMoves.
        m.lastSale = d == Direction::Post ? doc.DATE : 0;
        break;
    case DocumentKind::CreditNote:
        // A credit note is counted as one more document, as an invoice is.
        m.invoiceCount = int(d);
        m.balance = signed_(-total, d);
        m.net = signed_(-net, d);
        break;
    case DocumentKind::Payment:
        // The vendor's debt falls by the money and the discount together: a payment of 95 with
        // discount 5 lowers the balance by 105 - 5 = 100. Net stays zero, so sales figures do not
        // move.
        m.balance = signed_(-settled, d);
        m.lastPayment = d == Direction::Post ? doc.DATE : 0;
        break;
    case DocumentKind::Refund: m.balance = signed_(settled, d); break;
    case DocumentKind::Other: break;
    }
    return m;
}

FigureProblem applyVendorMoves(CUSTOMERRecord &cus, const VendorMoves &m)
{
    const CUSTOMERRecord before = cus;
    FigureProblem problem = FigureProblem::None;
    bool fits = addTo(cus.VALUEOFINVOICES, m.balance) && addTo(cus.YTDSALES, m.net) && addTo(cus.YTDPROFIT, m.net);
    // Payments and refunds have a zero net, so their period is not checked and cannot raise
    // PeriodOutOfRange.
    if (fits && !m.net.isZero()) {
        if (m.period >= 1 && m.period <= kVendorPeriods) {
            // Periods count from 1 and the arrays from 0: period 13 uses index 12.
            const auto p = std::size_t(m.period - 1);
            fits = addTo(cus.PERIODSALES[p], m.net) && addTo(cus.PERIODPROFIT[p], m.net);
        } else {
            problem = FigureProblem::PeriodOutOfRange;
        }
    }
    if (!fits) {
        cus = before;
        return FigureProblem::ValueTooLarge;
    }
    // The addition is tried even when a period problem is already noted; that earlier problem is
    // the one reported.
    if (m.invoiceCount != 0 && !addTo(cus.NOOFINVOICES, m.invoiceCount) && problem == FigureProblem::None)
        problem = FigureProblem::CountFull;
    // Must come after the balance has been added, because it compares the new balance with the
    // highest so far.
    if (m.raiseHighest && cus.VALUEOFINVOICES.value() > cus.HIGHESTBALANCE.value())
        cus.HIGHESTBALANCE = cus.VALUEOFINVOICES.value();
    if (m.lastSale > cus.DATEOFLASTSALE)
        cus.DATEOFLASTSALE = m.lastSale;
    if (m.lastPayment > cus.DATEOFLASTPAYMENT)
        cus.DATEOFLASTPAYMENT = m.lastPayment;
    return problem;
}

// --- job

std::vector<JobMoves> jobMoves(const TransRecord &doc, std::span<const TransDtlRecord> details, Direction d)
{
    const DocumentKind kind = documentKind(doc);
    if (kind != DocumentKind::Invoice && kind != DocumentKind::CreditNote)
        return {};
    // Credit note and reversal each turn the sign, so reversing a credit note of 50 gives +50
    // again.
    const auto signedFor = [&](const Decimal &amount) {
        return signed_(kind == DocumentKind::Invoice ? amount : -amount, d);
    };
    const Date lastMaterial = kind == DocumentKind::Invoice && d == Direction::Post ? doc.DATE : 0;
    std::vector<JobMoves> moves;
    if (doc.DETAILEDPOSTING == 0) {
        moves.push_back({std::string(CLIP(doc.JOBNUMBER.view())), signedFor(doc.AMOUNT), lastMaterial});
        return moves;
    }
    for (const TransDtlRecord &line : details) {
        const std::string job(CLIP(line.JOBNUMBER.view()));
        if (job.empty())
            continue;
        // Job numbers are found without regard to case, as their key finds them.
        const auto same =
            std::find_if(moves.begin(), moves.end(), [&](const JobMoves &m) { return UPPER(m.job) == UPPER(job); });
        // Lines for "A1" with 10, "a1" with 5 and a blank job with 3 give one move of 15, under
        // the first spelling "A1".
        if (same == moves.end())
            moves.push_back({job, signedFor(line.AMOUNT), lastMaterial});
        else
            same->amount += signedFor(line.AMOUNT);
    }
    return moves;
}

FigureProblem applyJobMoves(JobsRecord &job, const JobMoves &m)
{
    const JobsRecord before = job;
    // Materials may already have moved when expenditure does not fit, so the whole record is put
    // back.
    if (!addTo(job.MATERIALS, m.amount) || !addTo(job.EXPENDITURE, m.amount)) {
        job = before;
        return FigureProblem::ValueTooLarge;
    }
    if (m.lastMaterial > job.LASTMATERIAL)
        job.LASTMATERIAL = m.lastMaterial;
    return FigureProblem::None;
}

// --- ledger

namespace {

// Collects the planned lines of one document in writing order and fills the fields they have in
// common. The document is held by reference and must outlive the maker.
struct LineMaker {
    const TransRecord &doc;
    LedgerTarget target;
    std::vector<PlannedLine> out;

    // The returned reference points into the vector, and the next add may move its elements.
    // Finish setting job and post date on one line before adding another.
    NOMTRANRecord &add(LineRole role, std::string_view description, const Decimal &amount, std::int32_t account,
                       std::string_view department, std::string_view drcr)
    {
        PlannedLine p{role, NOMTRANRecord{}};
        NOMTRANRecord &l = p.line;
        l.TRANSYSID = doc.SYSID;
        l.TRANSACTIONDATE = doc.DATE;
        l.POSTINGNUMBER = 0;
        l.PERIODNUMBER = doc.PERIOD;
        l.YEAR = doc.YEAR;
        l.TRANSACTIONSOURCE = target == LedgerTarget::Interface ? std::string_view("P") : doc.SOURCE.view();
        setCut(l.TRANSACTIONTYPE, CLIP(doc.TYPE.view()));
        l.INVOICENUMBER = doc.INVOICENUMBER;
        l.CUSTOMERVENDOR = doc.CUSTOMER.view();
        setCut(l.DESCRIPTION, description);
        l.AMOUNT = amount;
        l.ACCOUNTNUMBER = account;
        setCut(l.DEPARTMENT, department);
        l.DRCR = drcr;
        out.push_back(p);
        return out.back().line;
    }
};

std::string_view other(std::string_view drcr) { return drcr == "D" ? "C" : "D"; }

} // namespace

std::vector<PlannedLine> ledgerLines(const TransRecord &doc, std::span<const TransDtlRecord> details,
                                     const BankRecord *bank, const SYSDATARecord &settings, Date today,
                                     LedgerTarget target)
{
    LineMaker make{doc, target, {}};
    const bool immediate = target == LedgerTarget::Immediate;
    // Interface rows carry a zero post date.
    const Date postDate = immediate ? today : 0;
    const std::string description(CLIP(doc.DESCRIPTION.view()));

    if (invoiceSide(doc)) {
        // Expense, shipping and tax share this letter and the control line takes the other. An
        // invoice with amount 100, shipping 10 and tax 22 debits 132 in three lines and credits
        // the total of 132 in one.
        const std::string_view debit = doc.TYPE == "I" ? "D" : "C";
        if (doc.DETAILEDPOSTING != 0) {
            for (const TransDtlRecord &d : details) {
                NOMTRANRecord &l = make.add(LineRole::Expense, d.DESCRIPTION.view(), d.AMOUNT, d.ACCOUNTNUMBER,
                                            d.DEPARTMENT.view(), debit);
                l.JOBNUMBER = d.JOBNUMBER.view();
                l.JOBANALYSIS = d.JOBANALYSIS.view();
                l.POSTDATE = postDate;
            }
        } else {
            NOMTRANRecord &l = make.add(LineRole::Expense, doc.DESCRIPTION.view(), doc.AMOUNT, doc.GLACCOUNT,
                                        doc.DEPARTMENT.view(), debit);
            l.JOBNUMBER = doc.JOBNUMBER.view();
            l.JOBANALYSIS = doc.JOBANALYSIS.view();
            l.POSTDATE = postDate;
        }
        if (!Decimal(doc.SHIPPING).isZero()) {
            NOMTRANRecord &l = make.add(LineRole::Shipping, "Shipping: " + description, doc.SHIPPING,
                                        settings.PURCHASESHIPPINGACCOUNT, "", debit);
            // No job's cost, by either way to the ledger: a job's actuals take
            // the document's amount before shipping, and the lines on a job
            // are what its actuals add up.
            l.JOBNUMBER = "0";
            l.POSTDATE = postDate;
        }
        if (!Decimal(doc.TAX).isZero()) {
            NOMTRANRecord &l =
                make.add(LineRole::Tax, "Tax: " + description, doc.TAX, settings.PURCHASETAXACCOUNT, "", debit);
            l.JOBNUMBER = "0";
            l.POSTDATE = postDate;
        }
        make.add(LineRole::Control, doc.DESCRIPTION.view(), doc.TOTAL, settings.PURCHASECONTROLACCOUNT, "", other(debit));
    } else if (cashSide(doc)) {
        const std::string_view bankSide = doc.TYPE == "P" ? "C" : "D";
        make.add(LineRole::Bank, doc.DESCRIPTION.view(), doc.TOTAL, bank ? bank->GLACCOUNT : 0,
                 bank ? bank->DEPARTMENT.view() : std::string_view(), bankSide);
        make.add(LineRole::Control, doc.DESCRIPTION.view(), doc.TOTAL, settings.PURCHASECONTROLACCOUNT, "",
                 other(bankSide));
        // The discount settles the vendor's balance as far as the money
        // does: the control account moves by it too, against the discounts
        // taken. Without that account it reaches no line, as it always did.
        const Decimal discount = doc.PAYMENTDISCOUNT;
        // For a payment of 95 with discount 5, the bank is credited 95 and the control account
        // debited 95. These two lines then debit control 5 and credit discounts taken 5, so
        // control moves by 100, as the vendor's balance does.
        if (!discount.isZero() && settings.DISCOUNTSTAKENACCOUNT != 0) {
            make.add(LineRole::Discount, "Discount: " + description, discount, settings.PURCHASECONTROLACCOUNT, "",
                     other(bankSide));
            make.add(LineRole::Discount, "Discount: " + description, discount, settings.DISCOUNTSTAKENACCOUNT, "",
                     bankSide);
        }
    }
    // A member of a local object is not moved out by a plain return, so without std::move the
    // vector would be copied.
    return std::move(make.out);
}

NOMTRANRecord reversingLine(const NOMTRANRecord &line)
{
    NOMTRANRecord r = line;
    r.SYSID = 0;
    // The amount keeps its sign; turning the letter alone cancels the original line.
    r.DRCR = line.DRCR == "D" ? "C" : "D";
    // The prefix takes five characters, so a description that nearly fills its field loses its
    // end.
    setCut(r.DESCRIPTION, "(DEL)" + std::string(CLIP(line.DESCRIPTION.view())));
    return r;
}

Decimal balanceDelta(const NOMTRANRecord &line, const NOMCOARecord &account, Direction d)
{
    const Decimal amount = line.AMOUNT;
    // On an account whose letter is "D", a "C" line of 40 gives -40 when posted and +40 when
    // reversed.
    return signed_(line.DRCR == account.DRCR.view() ? amount : -amount, d);
}

BalanceMove moveBalance(NOMCOARecord &account, const NOMTRANRecord &line, std::int32_t currentGLYear, Direction d)
{
    // Checked before the period, so a line of another year answers OtherYear even when its period
    // is out of range.
    if (line.YEAR != currentGLYear)
        return BalanceMove::OtherYear;
    if (line.PERIODNUMBER < 1 || line.PERIODNUMBER > kLedgerPeriods)
        return BalanceMove::PeriodOutOfRange;
    const Decimal delta = balanceDelta(line, account, d);
    auto &period = account.CURRENTYEAR[std::size_t(line.PERIODNUMBER - 1)];
    auto &year = account.CURRENTYEAR[kLedgerYearTotal - 1];
    // These are copies, while period and year are references into the account. They are needed
    // because the period may have moved before the year total fails to fit.
    const auto keptPeriod = period, keptYear = year;
    if (!addTo(period, delta) || !addTo(year, delta)) {
        period = keptPeriod;
        year = keptYear;
        return BalanceMove::ValueTooLarge;
    }
    return BalanceMove::Moved;
}

} // namespace tevo
