// The invariants of the payables books, each a pass over the files read.
#include "tests/payables/support/ledger_invariants.h"

#include <charconv>
#include <map>
#include <set>

#include "payables/allocation_rules.h"
#include "payables/posting_rules.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"

namespace tevo::testing {

namespace {

// Debits less credits per account ("number/dept").
using AccountNets = std::map<std::string, Decimal>;

// The sign every ledger sum here rests on: a "D" line counts up and any other DRCR counts down, so
// a balanced set of lines adds up to zero.
Decimal signedAmount(const NOMTRANRecord &l) { return l.DRCR == "D" ? l.AMOUNT.value() : -l.AMOUNT.value(); }

// The key a line shares with its chart account. Lines and accounts must both build it through
// accountKey, or the look-ups by account below would miss.
std::string lineAccount(const NOMTRANRecord &l) { return accountKey(l.ACCOUNTNUMBER, l.DEPARTMENT.view()); }

// A job number as its key finds it: without case or trailing blanks.
std::string jobKey(std::string_view number) { return UPPER(CLIP(number)); }

// What the stored invoices and credit notes `take` chooses put on their
// jobs: a detailed one each detail line's amount on the line's job, any
// other its amount on its own job; an invoice adds, a credit note takes off.
template <class Take>
std::map<std::string, Decimal> documentsOnJobs(const Books &b, Take take)
{
    // Detail lines are grouped by document once, so the loop below need not search them all for
    // each document. The map holds pointers into b.details, which must stay unchanged while it is
    // in use.
    std::map<std::int32_t, std::vector<const TransDtlRecord *>> detailsOf;
    for (const TransDtlRecord &d : b.details)
        detailsOf[byValue(d.INVOICESYSID)].push_back(&d);
    std::map<std::string, Decimal> onJob;
    for (const TransRecord &t : b.documents) {
        // Payments and refunds put nothing on a job, nor does an invoice-side document of a type
        // other than "I" or "C".
        if (t.INVOICEORCASH != "I" || (t.TYPE != "I" && t.TYPE != "C") || !take(t))
            continue;
        const Decimal sign = t.TYPE == "I" ? Decimal(1) : Decimal(-1);
        // A detailed document's own AMOUNT and JOBNUMBER are ignored. A credit note with detail
        // lines of 30.00 on one job and 15.68 on another takes 30.00 off the first and 15.68 off
        // the second; a detailed document without detail lines puts nothing on any job.
        if (t.DETAILEDPOSTING == 0)
            onJob[jobKey(t.JOBNUMBER.view())] += sign * t.AMOUNT.value();
        else
            for (const TransDtlRecord *d : detailsOf[byValue(t.SYSID)])
                onJob[jobKey(d->JOBNUMBER.view())] += sign * d->AMOUNT.value();
    }
    return onJob;
}

// True for an empty map as well. Callers rely on this: a document without lines and one whose
// lines cancel out on each account both count as not posted.
bool allZero(const AccountNets &nets)
{
    for (const auto &[account, n] : nets)
        if (!n.isZero())
            return false;
    return true;
}

// "2100/ -115.00, 5000/ADM 100.00": the accounts a set of lines moves.
std::string describe(const AccountNets &nets)
{
    std::string out;
    for (const auto &[account, n] : nets) {
        // Accounts whose lines cancel out are left out, so the text names just what still moves.
        if (n.isZero())
            continue;
        out += (out.empty() ? "" : ", ") + account + " " + n.toString(2);
    }
    return out.empty() ? "nothing" : out;
}

// "5100/ by 0.00 where its posting moves it by -45.68": the accounts whose
// lines move other amounts than the plan's.
std::string describeDifferences(const AccountNets &lines, const AccountNets &plan)
{
    // The union of both sides, so that an account found on one side alone is compared too. The set
    // also keeps the accounts in a steady order in the message.
    std::set<std::string> accounts;
    for (const auto &[account, n] : lines)
        accounts.insert(account);
    for (const auto &[account, n] : plan)
        accounts.insert(account);
    std::string out;
    for (const std::string &account : accounts) {
        const auto l = lines.find(account), p = plan.find(account);
        // An account missing on one side counts as zero there. One whose lines cancel out
        // therefore matches a plan that does not name it.
        const Decimal nl = l == lines.end() ? Decimal() : l->second, np = p == plan.end() ? Decimal() : p->second;
        if (nl != np)
            out += (out.empty() ? "" : ", ") + account + " by " + nl.toString(2) + " where its posting moves it by "
                   + np.toString(2);
    }
    return out;
}

// "document 57 (credit note of ACME)"
std::string documentName(const TransRecord &t)
{
    // Indexed by the numeric value of documentKind, so the words must stand in the order of the
    // DocumentKind values, and a kind added there needs its word here.
    static constexpr const char *kKinds[] = {"invoice", "credit note", "payment", "refund", "document"};
    return "document " + std::to_string(t.SYSID) + " (" + kKinds[int(documentKind(t))] + " of " + t.CUSTOMER.str()
           + ")";
}

// What the lines of a document's posting move, from the posting rules
// written out here rather than the product's planner, so that a planner
// that drops, doubles or turns a line round is caught:
//   side "I": the expense lines (each detail line of a detailed document,
//   on its account; the document's amount on its own account otherwise),
//   the shipping and the tax when not zero (on the settings' purchase
//   shipping and tax accounts), all on the debit side ("D" for an invoice,
//   "C" otherwise), and the total on the purchase control account opposite;
//   side "C": the total on the bank's account ("C" for a payment, "D"
//   otherwise; account 0 when the bank is not on file) and on the control
//   account opposite, and, with a discounts-taken account set, the typed
//   discount on the control account opposite the bank and on the
//   discounts-taken account on the bank's side;
//   any other side: nothing.
class Planner {
public:
    // Keeps a reference to the settings and pointers to the detail and bank records of `b`, so
    // both arguments must outlive the planner and the lists must not change meanwhile.
    Planner(const Books &b, const SYSDATARecord &settings) : settings_(settings)
    {
        for (const TransDtlRecord &d : b.details)
            details_[byValue(d.INVOICESYSID)].push_back(&d);
        // Should two banks share a code, the later one in the list is the one used.
        for (const BankRecord &k : b.banks)
            banks_[byValue(k.CODE)] = &k;
    }

    struct Plan {
        AccountNets nets;
        // Counts planned lines, not accounts: two lines on one account are one entry in `nets` but
        // two here. checkWholeDocuments uses it to tell a half posting from a double one.
        std::size_t lines = 0;
    };

    Plan plan(const TransRecord &t) const
    {
        Plan p;
        // Adds one planned line. Amounts on the same account accumulate, and a negative amount
        // turns the line round without changing the side it was planned on.
        const auto line = [&p](std::int32_t account, std::string_view dept, const Decimal &amount, bool debit) {
            p.nets[accountKey(account, dept)] += debit ? amount : -amount;
            ++p.lines;
        };
        if (t.INVOICEORCASH == "I") {
            // An invoice of 100.00 on 5000/ADM with 15.00 tax and a total of 115.00 plans three
            // lines: 100.00 and 15.00 as debits, and 115.00 as a credit on the control account.
            // The nets add up to zero when the total equals the costs and charges.
            const bool debit = t.TYPE == "I";   // an invoice debits its costs, any other type credits them
            if (t.DETAILEDPOSTING != 0) {
                // A detailed document without detail lines plans no expense line; its charges and
                // its total are still planned.
                if (const auto d = details_.find(byValue(t.SYSID)); d != details_.end())
                    for (const TransDtlRecord *l : d->second)
                        line(l->ACCOUNTNUMBER, l->DEPARTMENT.view(), l->AMOUNT.value(), debit);
            } else {
                line(t.GLACCOUNT, t.DEPARTMENT.view(), t.AMOUNT.value(), debit);
            }
            const struct {
                Decimal amount;
                std::int32_t account;
            } charges[] = {{t.SHIPPING.value(), settings_.PURCHASESHIPPINGACCOUNT},
                           {t.TAX.value(), settings_.PURCHASETAXACCOUNT}};
            // A zero charge plans no line at all, which matters for the count. The total below is
            // planned even when it is zero.
            for (const auto &c : charges)
                if (!c.amount.isZero())
                    line(c.account, "", c.amount, debit);
            line(settings_.PURCHASECONTROLACCOUNT, "", t.TOTAL.value(), !debit);
        } else if (t.INVOICEORCASH == "C") {
            // A payment of 110.00 with a typed discount of 5.00 and a discounts-taken account
            // plans four lines: bank -110.00, control 110.00, control 5.00 and discounts taken
            // -5.00. The control account nets 115.00.
            const bool bankDebit = t.TYPE != "P";   // a payment credits the bank
            const auto k = banks_.find(byValue(t.BANKACCOUNT));
            const BankRecord *bank = k == banks_.end() ? nullptr : k->second;
            // The fallback to account 0 with a blank department keeps the plan at its full number
            // of lines when the bank's code is not found.
            line(bank ? bank->GLACCOUNT : 0, bank ? bank->DEPARTMENT.view() : std::string_view(), t.TOTAL.value(),
                 bankDebit);
            line(settings_.PURCHASECONTROLACCOUNT, "", t.TOTAL.value(), !bankDebit);
            // Both conditions are needed: without a discounts-taken account the typed discount
            // plans no lines, and checkControlAccount allows for that separately.
            if (const Decimal discount = t.PAYMENTDISCOUNT.value();
                !discount.isZero() && settings_.DISCOUNTSTAKENACCOUNT != 0) {
                line(settings_.PURCHASECONTROLACCOUNT, "", discount, !bankDebit);
                line(settings_.DISCOUNTSTAKENACCOUNT, "", discount, bankDebit);
            }
        }
        return p;
    }

private:
    const SYSDATARecord &settings_;
    std::map<std::int32_t, std::vector<const TransDtlRecord *>> details_;
    std::map<std::uint8_t, const BankRecord *> banks_;
};

// "<N> Payables Records to be processed  <M> Records sucessfully
// processed", cut to the field's 70 characters: M, or -1 when the text does
// not give it.
long processedCount(std::string_view details)
{
    // The two trailing blanks belong to the text searched for. from_chars does not skip blanks, so
    // the rest has to begin with the number itself.
    constexpr std::string_view kHead = "Payables Records to be processed  ";
    const std::size_t head = details.find(kHead);
    if (head == std::string_view::npos)
        return -1;
    const std::string_view rest = details.substr(head + kHead.size());
    long m = -1;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), m);
    // A number counts only when a blank follows it. One that runs to the end of the text may have
    // lost digits to the cut: a final "12" could be the start of 123, so the answer is -1.
    return ec == std::errc() && end < rest.data() + rest.size() && *end == ' ' ? m : -1;
}

} // namespace

Books readBooks(const DataSet &ds, Violations &out)
{
    Books b;
    b.documents = readRecords<TransRecord>(ds, FileId::Trans, TransRecord::SysIdKey.index, out);
    b.details = readRecords<TransDtlRecord>(ds, FileId::TransDtl, TransDtlRecord::SysIdkey.index, out);
    b.lines = readRecords<NOMTRANRecord>(ds, FileId::NOMTRAN, NOMTRANRecord::SysidKey.index, out);
    b.accounts = readRecords<NOMCOARecord>(ds, FileId::NOMCOA, NOMCOARecord::SysidKey.index, out);
    b.vendors = readRecords<CUSTOMERRecord>(ds, FileId::CUSTOMER, CUSTOMERRecord::SysIdKey.index, out);
    b.jobs = readRecords<JobsRecord>(ds, FileId::Jobs, -1, out);
    b.banks = readRecords<BankRecord>(ds, FileId::Bank, BankRecord::CodeKey.index, out);
    b.runs = readRecords<PostRunRecord>(ds, FileId::PostRun, PostRunRecord::PostRunKey.index, out);
    b.allocations = readRecords<SALLOCRecord>(ds, FileId::SALLOC, SALLOCRecord::PaymentKey.index, out);
    b.tags = readRecords<Tag2PrntRecord>(ds, FileId::Tag2Prnt, Tag2PrntRecord::ByTagId.index, out);
    return b;
}

void checkDocumentsBalance(const Books &b, Violations &out)
{
    // Summed over all postings of a document, so two postings that are out by opposite amounts
    // pass here; checkWholeDocuments compares the accounts. Debits of 115.00 against credits of
    // 100.00 are reported as out by 15.00.
    std::map<std::int32_t, Decimal> net;
    for (const NOMTRANRecord &l : b.lines)
        net[byValue(l.TRANSYSID)] += signedAmount(l);
    for (const auto &[doc, n] : net)
        if (!n.isZero())
            out.push_back("the ledger lines of document " + std::to_string(doc) + " are out by " + n.toString(2));
}

void checkAccounts(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings, Violations &out)
{
    // Rebuilds each account's figures as its opening figures plus its lines of the current year,
    // then compares all sixteen elements with those stored.
    for (const NOMCOARecord &a : b.accounts) {
        const std::string key = accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view());
        const auto o = opening.accounts.find(key);
        if (o == opening.accounts.end()) {
            out.push_back("account " + key + " has no opening figures");
            continue;
        }
        // Elements 0 to 14 hold periods 1 to 15 and element 15 holds the year.
        std::vector<Decimal> expected(16);
        for (std::size_t e = 0; e < 16; ++e)
            expected[e] = o->second.CURRENTYEAR[e].value();
        // Lines of another year or outside the ledger periods are expected to leave the figures
        // alone. The upper limit also keeps a period from being written into the year's element,
        // so kLedgerPeriods must not exceed 15.
        for (const NOMTRANRecord &l : b.lines) {
            if (lineAccount(l) != key || l.YEAR != settings.CURRENTGLYEAR || l.PERIODNUMBER < 1
                || l.PERIODNUMBER > kLedgerPeriods)
                continue;
            // Figures are kept on the account's own side, not as debits less credits. A "C" line
            // of 115.00 raises a "C" account by 115.00 and lowers a "D" account by the same.
            const Decimal delta = l.DRCR == a.DRCR.view() ? l.AMOUNT.value() : -l.AMOUNT.value();
            expected[std::size_t(l.PERIODNUMBER - 1)] += delta;
            expected[15] += delta;
        }
        // Six decimals in the message, so that a difference smaller than a cent can be seen. The
        // element is told counting from 1, which makes the year element 16.
        for (std::size_t e = 0; e < 16; ++e)
            if (a.CURRENTYEAR[e].value() != expected[e])
                out.push_back("account " + key + " element " + std::to_string(e + 1) + " is "
                              + a.CURRENTYEAR[e].value().toString(6) + " where its lines make "
                              + expected[e].toString(6));
    }
}

void checkVendorsAndJobs(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings,
                         Violations &out)
{
    const auto differs = [&](const std::string &whose, const char *figure, const Decimal &is, const Decimal &made) {
        if (is != made)
            out.push_back(whose + " " + figure + " is " + is.toString(2) + " where its documents make "
                          + made.toString(2));
    };
    for (const CUSTOMERRecord &c : b.vendors) {
        const std::string code = c.CODE.str();
        const auto o = opening.vendors.find(code);
        if (o == opening.vendors.end()) {
            out.push_back("vendor " + code + " has no opening figures");
            continue;
        }
        // Starts from the opening figures, and each document below then adds its effect. The
        // stored vendor record is not looked at until the comparisons at the end.
        Decimal balance = o->second.VALUEOFINVOICES, ytd = o->second.YTDSALES, count = o->second.NOOFINVOICES;
        std::vector<Decimal> periods(13);
        for (std::size_t p = 0; p < 13; ++p)
            periods[p] = o->second.PERIODSALES[p].value();
        for (const TransRecord &t : b.documents) {
            if (!(t.CUSTOMER == c.CODE.view()))
                continue;
            // Purchases are counted without tax but with shipping. A payment settles its total and
            // its typed discount together: 110.00 paid with 5.00 discount takes 115.00 off the
            // balance.
            const Decimal total = t.TOTAL, net = total - t.TAX.value(), settled = total + t.PAYMENTDISCOUNT.value();
            // INVOICEORCASH and TYPE joined: "II" invoice, "IC" credit note, "CP" payment, "CR"
            // refund. Other pairs move neither the balance nor the purchases.
            const std::string kind = t.INVOICEORCASH.str() + t.TYPE.str();
            Decimal sales;
            if (kind == "II") {
                balance += total;
                sales = net;
            } else if (kind == "IC") {
                balance -= total;
                sales = -net;
            } else if (kind == "CP") {
                balance -= settled;
            } else if (kind == "CR") {
                balance += settled;
            }
            // The count covers unpaid documents on the invoice side, credit notes included, on top
            // of the opening count. It drops by itself once a document has PAID set.
            if (kind[0] == 'I' && t.PAID == 0)
                count += 1;
            // The year takes the purchases whatever the period. A document with a period outside 1
            // to 13 thus shows in the year but in none of the periods.
            ytd += sales;
            if (t.PERIOD >= 1 && t.PERIOD <= 13)
                periods[t.PERIOD - 1u] += sales;
        }
        const std::string whose = "vendor " + code;
        differs(whose, "balance", c.VALUEOFINVOICES.value(), balance);
        differs(whose, "count of invoices", c.NOOFINVOICES.value(), count);
        differs(whose, "year-to-date purchases", c.YTDSALES.value(), ytd);
        // Compared with the purchases, as no separate profit is worked out here. This holds only
        // for vendors whose opening YTDPROFIT equals their opening YTDSALES.
        differs(whose, "year-to-date profit", c.YTDPROFIT.value(), ytd);
        for (std::size_t p = 0; p < 13; ++p)
            differs(whose, ("purchases of period " + std::to_string(p + 1)).c_str(), c.PERIODSALES[p].value(),
                    periods[p]);
    }
    if (settings.JOBCOSTING == 0)
        return;   // the jobs keep what they had
    // All stored documents count here, posted to the ledger or not; checkJobLines reaches the same
    // movement by way of the ledger lines.
    std::map<std::string, Decimal> onJob = documentsOnJobs(b, [](const TransRecord &) { return true; });
    for (const JobsRecord &j : b.jobs) {
        // The opening figures are looked up by the number as stored, while the documents' amounts
        // are looked up by jobKey.
        const auto o = opening.jobs.find(j.JOBNUMBER.str());
        if (o == opening.jobs.end()) {
            out.push_back("job " + j.JOBNUMBER.str() + " has no opening figures");
            continue;
        }
        // A job without documents gets a zero from the map, so its materials must still equal the
        // opening ones.
        const Decimal materials = o->second.MATERIALS.value() + onJob[jobKey(j.JOBNUMBER.view())];
        differs("job " + j.JOBNUMBER.str(), "materials", j.MATERIALS.value(), materials);
        // Expenditure is held against the materials, so the check expects jobs whose expenditure
        // consists of materials alone.
        differs("job " + j.JOBNUMBER.str(), "expenditure", j.EXPENDITURE.value(), materials);
    }
}

void checkTrialBalance(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings, Violations &out)
{
    std::set<std::string> chart;
    for (const NOMCOARecord &a : b.accounts)
        chart.insert(accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view()));
    Decimal debits, credits;
    // Looks at each line by itself and adds up the whole ledger, so a line on an unknown account
    // still counts in the totals while its account is reported.
    for (const NOMTRANRecord &l : b.lines) {
        (l.DRCR == "D" ? debits : credits) += l.AMOUNT.value();
        const std::string line = "ledger line " + std::to_string(l.SYSID) + " of document " + std::to_string(l.TRANSYSID);
        // The chart is tested first, since the period matters only for an account that exists. A
        // line of another year may carry any period.
        if (!chart.contains(lineAccount(l)))
            out.push_back(line + " names account " + lineAccount(l) + ", which is not in the chart of accounts");
        else if (l.YEAR == settings.CURRENTGLYEAR && (l.PERIODNUMBER < 1 || l.PERIODNUMBER > 15))
            out.push_back(line + " names period " + std::to_string(l.PERIODNUMBER)
                          + ", which no figure of its account keeps");
    }
    if (debits != credits)
        out.push_back("the ledger's debits are " + debits.toString(2) + " and its credits " + credits.toString(2));
    // From the chart alone: in every period and in the year, what the
    // debit-side accounts moved equals what the credit-side ones moved.
    for (std::size_t e = 0; e < 16; ++e) {
        Decimal debitSide, creditSide;
        for (const NOMCOARecord &a : b.accounts) {
            const auto o = opening.accounts.find(accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view()));
            if (o == opening.accounts.end())
                continue;   // told by checkAccounts
            // The movement is already on the account's own side, so nothing is negated. For the
            // 115.00 invoice the debit accounts move 100.00 and 15.00 and the control account
            // 115.00, and the two sides agree.
            const Decimal moved = a.CURRENTYEAR[e].value() - o->second.CURRENTYEAR[e].value();
            (a.DRCR == std::string_view("C") ? creditSide : debitSide) += moved;
        }
        if (debitSide != creditSide)
            out.push_back("the trial balance of " + (e == 15 ? std::string("the year") : "period " + std::to_string(e + 1))
                          + " is out: the debit balances moved " + debitSide.toString(2) + ", the credit balances "
                          + creditSide.toString(2));
    }
}

void checkJobLines(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings, Violations &out)
{
    if (settings.JOBCOSTING == 0)
        return;
    // The signed lines on each job (debits raise its costs), and what the
    // stored documents none of whose lines count (not yet posted to the
    // ledger) put on it.
    std::map<std::int32_t, AccountNets> netsOf;
    // Filled in two steps that must not overlap: first from the ledger lines, then from the
    // documents that have no effect in the ledger. A document taken in both would count twice on
    // its job.
    std::map<std::string, Decimal> onJob;
    for (const NOMTRANRecord &l : b.lines) {
        netsOf[byValue(l.TRANSYSID)][lineAccount(l)] += signedAmount(l);
        // Each line that carries the job counts, whatever its account. If a posting also put the
        // job on its control line, a debit and a credit of 100.00 would leave the job with
        // nothing.
        onJob[jobKey(l.JOBNUMBER.view())] += signedAmount(l);
    }
    // Needs netsOf complete, so it may run only after the loop over the lines. A document without
    // lines gets an empty entry, which allZero takes as not posted.
    const auto unposted = [&](const TransRecord &t) { return allZero(netsOf[byValue(t.SYSID)]); };
    for (const auto &[job, amount] : documentsOnJobs(b, unposted))
        onJob[job] += amount;
    for (const JobsRecord &j : b.jobs) {
        const auto o = opening.jobs.find(j.JOBNUMBER.str());
        if (o == opening.jobs.end())
            continue;   // told by checkVendorsAndJobs
        const Decimal moved = j.MATERIALS.value() - o->second.MATERIALS.value();
        const Decimal lines = onJob[jobKey(j.JOBNUMBER.view())];
        // `moved` comes from the stored job alone and `lines` from the ledger and the unposted
        // documents, so a posting that loses or changes the job number shows up here.
        if (moved != lines)
            out.push_back("job " + j.JOBNUMBER.str() + " moved " + moved.toString(2)
                          + " where the ledger lines on it and its documents not yet posted carry " + lines.toString(2));
    }
}

void checkOnePostingPerDocument(const Books &b, Violations &out)
{
    // document -> posting number -> account -> debits less credits
    std::map<std::int32_t, std::map<std::int32_t, AccountNets>> nets;
    for (const NOMTRANRecord &l : b.lines)
        nets[byValue(l.TRANSYSID)][byValue(l.POSTINGNUMBER)][lineAccount(l)] += signedAmount(l);
    std::set<std::int32_t> stored;
    for (const TransRecord &t : b.documents)
        stored.insert(byValue(t.SYSID));
    for (const auto &[doc, postings] : nets) {
        // A posting whose lines cancel out on each account has no effect and is not counted. The
        // cancelling lines must carry the same posting number; under another number both postings
        // count.
        int counting = 0;
        for (const auto &[number, accounts] : postings)
            counting += allZero(accounts) ? 0 : 1;
        // A stored document may have one posting with effect, a document no longer stored none.
        if (counting > (stored.contains(doc) ? 1 : 0))
            out.push_back("document " + std::to_string(doc) + (stored.contains(doc) ? "" : ", no longer stored,")
                          + " counts lines of " + std::to_string(counting) + " postings");
    }
}

void checkWholeDocuments(const Books &b, const SYSDATARecord &settings, LedgerPosting how, Violations &out)
{
    if (settings.GENERALLEDGER == 0)
        return;
    // document -> posting number -> account -> debits less credits, and the count of lines
    std::map<std::int32_t, std::map<std::int32_t, AccountNets>> nets;
    std::map<std::int32_t, std::map<std::int32_t, std::size_t>> counts;
    for (const NOMTRANRecord &l : b.lines) {
        nets[byValue(l.TRANSYSID)][byValue(l.POSTINGNUMBER)][lineAccount(l)] += signedAmount(l);
        ++counts[byValue(l.TRANSYSID)][byValue(l.POSTINGNUMBER)];
    }
    const Planner planner(b, settings);
    for (const TransRecord &t : b.documents) {
        const Planner::Plan plan = planner.plan(t);
        // The look-up adds an empty entry for a document without lines, which then goes through
        // the same tests as the others. References into a std::map stay valid while further
        // entries are added.
        const auto &byNumber = nets[byValue(t.SYSID)];
        // The lines of its posting (by runs: of the run it carries, or all
        // when it carries none), and the others, which must net to nothing.
        AccountNets posted, rest;
        std::size_t postedLines = 0;
        for (const auto &[number, accounts] : byNumber) {
            // Outside ByRun the posting number does not matter and all of the document's lines are
            // judged together. Under ByRun a document of run 7 is judged by the lines numbered 7,
            // and its others go to `rest`.
            const bool ofThePosting =
                how != LedgerPosting::ByRun || t.POSTINGNUMBER == 0 || number == t.POSTINGNUMBER;
            for (const auto &[account, n] : accounts)
                (ofThePosting ? posted : rest)[account] += n;
            // Counts lines even where they cancel out, unlike the nets.
            if (ofThePosting)
                postedLines += counts[byValue(t.SYSID)][number];
        }
        const std::string differences = describeDifferences(posted, plan.nets);
        // `whole` compares amounts per account, not the number of lines, so a posting split into
        // more lines with the same effect passes. When the plan itself moves nothing, `whole` and
        // `none` can both be true.
        const bool whole = differences.empty(), none = allZero(posted);
        const std::string name = documentName(t);
        const std::string run = " run " + std::to_string(t.POSTINGNUMBER);
        if (!allZero(rest))
            out.push_back(name + " carrying" + run + " has lines of other runs that still move " + describe(rest));
        // By runs, a document without a run is not posted yet, so it must have no effect in the
        // ledger and is not held against its plan.
        if (how == LedgerPosting::ByRun && t.POSTINGNUMBER == 0) {
            if (!none)
                out.push_back(name + " carries no run but has ledger lines that move " + describe(posted));
            continue;
        }
        // Either accepts a document posted in full or not at all; a partial or doubled posting
        // still goes on to the messages below.
        if (whole || (none && how == LedgerPosting::Either))
            continue;
        const std::string planned = std::to_string(plan.lines) + " lines its posting plans";
        const std::string of = how == LedgerPosting::ByRun ? " of" + run : std::string();
        // The accounts are known to differ by now; the line count just chooses the wording.
        // Against three planned lines, three mean wrong accounts or amounts, six mean posted more
        // than once and two mean half posted. `none` is tested first, since cancelling lines also
        // have a count.
        if (none)
            out.push_back(name + (how == LedgerPosting::ByRun ? " carries" + run : std::string(" is stored"))
                          + " but has none of the " + planned + " (" + describe(plan.nets) + ")");
        else if (postedLines == plan.lines)
            out.push_back(name + of + " is posted to other accounts or amounts than its posting names: they move "
                          + differences);
        else if (postedLines > plan.lines)
            out.push_back(name + of + " is posted more than once: " + std::to_string(postedLines)
                          + " lines where its posting plans " + std::to_string(plan.lines) + "; they move "
                          + differences);
        else
            out.push_back(name + of + " is half posted: " + std::to_string(postedLines) + " of the " + planned
                          + "; they move " + differences);
    }
}

void checkAllocations(const Books &b, Violations &out)
{
    std::map<std::int32_t, const TransRecord *> byId;
    for (const TransRecord &t : b.documents)
        byId[byValue(t.SYSID)] = &t;
    // What the rows say each document has been paid.
    std::map<std::int32_t, Decimal> paid;
    for (const SALLOCRecord &r : b.allocations) {
        const std::string row = "the SALLOC row of payment " + std::to_string(r.PAYMENTSYSID) + " to document "
                                + std::to_string(r.INVOICESYSID);
        const auto doc = byId.find(byValue(r.INVOICESYSID));
        const auto payment = byId.find(byValue(r.PAYMENTSYSID));
        // With either end missing the row counts for neither document, so the other end is also
        // reported below if its AMOUNTPAID includes the row.
        if (doc == byId.end() || payment == byId.end()) {
            out.push_back(row + " names a document that is not stored");
            continue;
        }
        // The document paid is credited with amount and discount, the payment with the amount
        // alone. With a sign of 1, a row of 110.00 and 5.00 discount puts 115.00 on the invoice
        // and 110.00 on the payment.
        paid[byValue(r.INVOICESYSID)] +=
            (r.AMOUNT.value() + r.DISCOUNTALLOWED.value()) * Decimal(allocationSign(*doc->second));
        paid[byValue(r.PAYMENTSYSID)] += r.AMOUNT.value();
    }
    for (const TransRecord &t : b.documents) {
        if (!(t.SOURCE == std::string_view("P")) || documentKind(t) == DocumentKind::Other)
            continue;
        const std::string name = documentName(t);
        const Decimal balance = t.BALANCE, amountPaid = t.AMOUNTPAID, total = t.TOTAL;
        if (balance + amountPaid != total)
            out.push_back(name + " has a balance of " + balance.toString(2) + " and " + amountPaid.toString(2)
                          + " paid of its total " + total.toString(2));
        // Tested one way only: a document with no balance left need not be marked paid.
        if (t.PAID != 0 && !balance.isZero())
            out.push_back(name + " is marked paid with a balance of " + balance.toString(2));
        // Zero for a document no row names, so its AMOUNTPAID must then be zero as well.
        const Decimal rows = paid[byValue(t.SYSID)];
        if (rows != amountPaid)
            out.push_back(name + " has " + amountPaid.toString(2) + " paid where its SALLOC rows carry "
                          + rows.toString(2));
    }
}

void checkTags(const Books &b, Violations &out)
{
    std::map<std::int32_t, int> rows;
    for (const Tag2PrntRecord &r : b.tags)
        ++rows[byValue(r.SYSID)];
    std::set<std::int32_t> stored;
    for (const TransRecord &t : b.documents) {
        stored.insert(byValue(t.SYSID));
        const int n = rows[byValue(t.SYSID)];
        // A tagged document needs exactly one row, an untagged one none; a second row for the same
        // document is reported too.
        if ((t.TAGGED != 0 ? 1 : 0) != n)
            out.push_back(documentName(t) + (t.TAGGED != 0 ? " is tagged" : " is not tagged") + " and has "
                          + std::to_string(n) + " Tag2Prnt rows");
    }
    // The loop above goes by documents and cannot see a row whose document is gone, so the rows
    // are walked once more.
    for (const Tag2PrntRecord &r : b.tags)
        if (!stored.contains(byValue(r.SYSID)))
            out.push_back("Tag2Prnt row " + std::to_string(r.TAGID) + " names document " + std::to_string(r.SYSID)
                          + ", which is not stored");
}

// Tells whether checkRuns can hold the run's text against its ledger lines; it skips runs for
// which this is false.
bool givesProcessedCount(const PostRunRecord &run) { return processedCount(run.DETAILS.view()) >= 0; }

void checkRuns(const Books &b, Violations &out)
{
    // Lines with posting number 0 belong to no run and are left out.
    std::map<std::int32_t, long> linesOfRun;
    for (const NOMTRANRecord &l : b.lines)
        if (l.POSTINGNUMBER != 0)
            ++linesOfRun[byValue(l.POSTINGNUMBER)];
    std::set<std::int32_t> runs;
    for (const PostRunRecord &r : b.runs) {
        runs.insert(byValue(r.POSTRUN));
        const long m = processedCount(r.DETAILS.view());
        // A run that gives a count but has no lines is compared with zero, since the map look-up
        // makes the missing entry.
        if (m >= 0 && m != linesOfRun[byValue(r.POSTRUN)])
            out.push_back("run " + std::to_string(r.POSTRUN) + " says \"" + r.DETAILS.str() + "\" but "
                          + std::to_string(linesOfRun[byValue(r.POSTRUN)]) + " ledger lines carry its number");
    }
    // Each missing run is told once, with the first document that carries it. The insert must stay
    // last in the condition, so that it is reached only for runs without a row.
    std::set<std::int32_t> told;
    for (const TransRecord &t : b.documents)
        if (t.POSTINGNUMBER != 0 && !runs.contains(byValue(t.POSTINGNUMBER)) && told.insert(byValue(t.POSTINGNUMBER)).second)
            out.push_back(documentName(t) + " carries run " + std::to_string(t.POSTINGNUMBER) + ", which has no row");
}

void checkBanks(const Books &b, const BooksOpening &opening, Violations &out)
{
    // Sums payments by bank; refunds do not enter it. The typed discount is left out because it
    // does not leave the bank.
    std::map<std::uint8_t, Decimal> drawn;
    for (const TransRecord &t : b.documents)
        if (t.SOURCE == std::string_view("P") && documentKind(t) == DocumentKind::Payment)
            drawn[t.BANKACCOUNT] += t.TOTAL.value();
    for (const BankRecord &k : b.banks) {
        const auto o = opening.banks.find(k.CODE);
        // A bank without opening figures is taken to start from zero rather than reported. From
        // 1000.00, payments of 110.00 and 90.00 must leave 800.00.
        const Decimal expected = (o == opening.banks.end() ? Decimal() : o->second.BALANCE.value()) - drawn[k.CODE];
        if (k.BALANCE.value() != expected)
            out.push_back("bank account " + std::to_string(k.CODE) + ": balance " + k.BALANCE.value().toString(2)
                          + ", its payments leave " + expected.toString(2));
    }
}

void checkOpenBalances(const Books &b, const BooksOpening &opening, Violations &out)
{
    std::map<std::int32_t, Decimal> granted;   // by paying payment: its rows' discounts
    for (const SALLOCRecord &r : b.allocations)
        granted[byValue(r.PAYMENTSYSID)] += r.DISCOUNTALLOWED.value();
    std::map<std::string, Decimal> expected;
    for (const TransRecord &t : b.documents) {
        if (t.SOURCE != std::string_view("P"))
            continue;
        Decimal &e = expected[t.CUSTOMER.str()];
        e += openBalance(t);
        switch (documentKind(t)) {
        case DocumentKind::Payment:
            // The discount granted on rows has already lowered the paid documents' balances, so
            // just the rest is taken off here. With 5.00 typed and 5.00 granted nothing is left to
            // take; with no rows yet, the whole 5.00 comes off. Without this step the vendor's
            // balance, which drops by the full discount at once, would not agree.
            e -= t.PAYMENTDISCOUNT.value() - granted[byValue(t.SYSID)];
            break;
        case DocumentKind::Refund:
            e += t.PAYMENTDISCOUNT.value();
            break;
        default:
            break;
        }
    }
    for (const CUSTOMERRecord &v : b.vendors) {
        const auto o = opening.vendors.find(v.CODE.str());
        // Such vendors are reported by checkVendorsAndJobs.
        if (o == opening.vendors.end())
            continue;
        const Decimal moved = v.VALUEOFINVOICES.value() - o->second.VALUEOFINVOICES.value();
        const Decimal open = expected[v.CODE.str()];
        if (moved != open)
            out.push_back("vendor " + v.CODE.str() + ": balance moved " + moved.toString(2)
                          + ", its open documents and typed discounts " + open.toString(2));
    }
}

void checkControlAccount(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings,
                         Violations &out)
{
    if (settings.GLLEDGERIMMEDIATE == 0)
        return;
    // Vendors without opening figures are left out, as their movement cannot be worked out. This
    // also makes the opening.vendors.at call below sure to find its entry.
    std::set<std::string> vendors;
    for (const CUSTOMERRecord &v : b.vendors)
        if (opening.vendors.count(v.CODE.str()) != 0)
            vendors.insert(v.CODE.str());
    Decimal discounts;   // typed on payments, less those on refunds
    for (const TransRecord &t : b.documents) {
        if (t.SOURCE != std::string_view("P"))
            continue;
        // One such document ends the whole check without a message, because the comparison is of
        // totals and cannot leave a single document out.
        if (t.POSTINGNUMBER != 0 || t.YEAR != settings.CURRENTGLYEAR || t.PERIOD < 1 || t.PERIOD > kLedgerPeriods
            || vendors.count(t.CUSTOMER.str()) == 0)
            return;   // not every document moved the account at once in this year
        // With a discounts-taken account the discount moves the control
        // account as it moves the vendor; without one, only the vendor.
        if (settings.DISCOUNTSTAKENACCOUNT != 0)
            continue;
        // Without a discounts-taken account, a payment of 110.00 with 5.00 discount lowers the
        // vendor by 115.00 but the control account by 110.00. Adding the 5.00 back to the vendors'
        // movement makes them agree; a refund works the other way round.
        if (documentKind(t) == DocumentKind::Payment)
            discounts += t.PAYMENTDISCOUNT.value();
        else if (documentKind(t) == DocumentKind::Refund)
            discounts -= t.PAYMENTDISCOUNT.value();
    }
    Decimal vendorsMoved;
    for (const CUSTOMERRecord &v : b.vendors)
        if (vendors.count(v.CODE.str()) != 0)
            vendorsMoved += v.VALUEOFINVOICES.value() - opening.vendors.at(v.CODE.str()).VALUEOFINVOICES.value();
    // The blank department matches the one Planner uses for its control lines.
    const std::string key = accountKey(settings.PURCHASECONTROLACCOUNT, "");
    for (const NOMCOARecord &a : b.accounts) {
        if (accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view()) != key || opening.accounts.count(key) == 0)
            continue;
        // The year's element, which takes in all periods, so the documents' periods need not be
        // told apart.
        const Decimal delta = a.CURRENTYEAR[15].value() - opening.accounts.at(key).CURRENTYEAR[15].value();
        // What the vendors are owed grows on the credit side.
        const Decimal moved = a.DRCR == std::string_view("C") ? delta : -delta;
        if (moved != vendorsMoved + discounts)
            out.push_back("control account " + key + " moved " + moved.toString(2) + " where the vendors moved "
                          + vendorsMoved.toString(2) + " and the typed discounts " + discounts.toString(2));
    }
}

// Runs each check even after earlier ones have found something, and returns the violations in that
// order. checkTrialBalance, checkJobLines and checkOpenBalances pass over records without opening
// figures in silence, relying on checkAccounts and checkVendorsAndJobs to report them. checkRuns
// is not part of this set.
Violations checkBooks(const Books &b, const BooksOpening &opening, const SYSDATARecord &settings, LedgerPosting how,
                      AllocationChecks allocations)
{
    Violations out;
    checkWholeDocuments(b, settings, how, out);
    checkOnePostingPerDocument(b, out);
    checkDocumentsBalance(b, out);
    checkAccounts(b, opening, settings, out);
    checkVendorsAndJobs(b, opening, settings, out);
    // These three read the SALLOC and Tag2Prnt rows or the balances that follow from them, so they
    // apply only where the caller asks for allocations to be checked.
    if (allocations == AllocationChecks::On) {
        checkAllocations(b, out);
        checkTags(b, out);
        checkOpenBalances(b, opening, out);
    }
    checkControlAccount(b, opening, settings, out);
    checkBanks(b, opening, out);
    checkTrialBalance(b, opening, settings, out);
    checkJobLines(b, opening, settings, out);
    return out;
}

} // namespace tevo::testing
