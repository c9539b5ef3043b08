// The header rules of a purchase document.
#include "payables/document_rules.h"

#include "framework/requests.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/pictures/picture.h"
#include "utilities/dates.h"

namespace tevo {

namespace {

// Computes a purchase document's money fields, dates and audit stamps in the caller's record.
// Changes to amount or tax go through setFigures(), which keeps total and balance in step.
// LineTotals carries results between calls: recalculateFromLines() fills it, and taxCheck()
// replaces its tax with the figure that useCalculatedTax() may then copy to the header, so
// taxCheck() must come first.
bool isSet(const String<1> &flag) { return flag == std::string_view("Y"); }

// The three derived figures written together or not at all.
bool setFigures(TransRecord &doc, const Decimal &tax, const Decimal &amount)
{
    // Works on a copy, so a figure that does not fit leaves `doc` untouched. Amount 100, tax 20
    // and shipping 5 with 25 paid give a total of 125 and a balance of 100.
    TransRecord next = doc;
    const Decimal total = amount + tax + doc.SHIPPING.value();
    if (!next.AMOUNT.trySet(amount) || !next.TAX.trySet(tax) || !next.TOTAL.trySet(total)
        || !next.BALANCE.trySet(total - doc.AMOUNTPAID.value()))
        return false;
    doc = next;
    return true;
}

} // namespace

DocumentSettings documentSettings(const SYSDATARecord &sdt)
{
    return {isSet(sdt.SALESSHIPPINGTAXABLE), isSet(sdt.ACCUMULATEMULTILINEINVOICES), sdt.CURRENTAPPERIODSTART,
            sdt.CURRENTAPPERIODEND};
}

Decimal taxOn(const Decimal &amount, std::int32_t taxCode)
{
    // A tax that cannot be converted to Decimal counts as zero.
    return Decimal::fromDouble(tevotaxs::CalculateTax(amount.toDouble(), taxCode)).value_or(Decimal());
}

Decimal taxableAmount(const TransRecord &doc, const DocumentSettings &s)
{
    return s.shippingTaxable ? doc.AMOUNT.value() + doc.SHIPPING.value() : doc.AMOUNT.value();
}

bool recomputeTotals(TransRecord &doc) { return setFigures(doc, doc.TAX.value(), doc.AMOUNT.value()); }

bool headerTaxAndTotals(TransRecord &doc, const DocumentSettings &s)
{
    const Decimal tax = doc.TAXCODE != 0 ? taxOn(taxableAmount(doc, s), doc.TAXCODE) : doc.TAX.value();
    return setFigures(doc, tax, doc.AMOUNT.value());
}

bool taxCheck(TransRecord &doc, const DocumentSettings &s, LineTotals &totals, bool &differs)
{
    const Decimal calculated = doc.TAXCODE != 0 ? taxOn(taxableAmount(doc, s), doc.TAXCODE) : totals.tax;
    // Both sides are rounded before they are compared, so fractions of a cent raise no question:
    // 17.504 entered and 17.496 calculated both become 17.50.
    const Decimal entered = doc.TAX.value().rounded(2);
    if (!setFigures(doc, entered, doc.AMOUNT.value()))
        return false;
    totals.tax = calculated.rounded(2);
    differs = totals.tax != entered;
    return true;
}

std::string taxQuestion(const Decimal &calculated, const Decimal &entered)
{
    return "Calculated amount of " + FORMAT(calculated, "@n15.2") + " differs from" + " entered amount of "
           + FORMAT(entered, "@n15.2") + "   Use Calculated Amount?";
}

bool useCalculatedTax(TransRecord &doc, const LineTotals &totals)
{
    return setFigures(doc, totals.tax, doc.AMOUNT.value());
}

bool recalculateFromLines(TransRecord &doc, std::span<const TransDtlRecord> lines, const DocumentSettings &s,
                          LineTotals &totals)
{
    if (doc.DETAILEDPOSTING == 0)
        return true;
    // The remainder starts at the header's amount and each line reduces it: 100 with lines of 60
    // and 30 leaves 10 to distribute.
    LineTotals next{doc.AMOUNT.value(), Decimal(), Decimal()};
    for (const TransDtlRecord &line : lines) {
        next.toDistribute -= line.AMOUNT.value();
        next.tax += line.TAXAMOUNT.value();
        next.amount += line.AMOUNT.value();
    }
    if (s.shippingTaxable)
        next.tax += taxOn(doc.SHIPPING.value(), doc.TAXCODE);
    // With accumulation the lines' totals replace the header's amount and tax, yet toDistribute
    // still holds the gap from the amount before that. `totals` changes only if the figures fit.
    const bool fits = s.accumulateLines ? setFigures(doc, next.tax, next.amount) : recomputeTotals(doc);
    if (fits)
        totals = next;
    return fits;
}

std::string distributeMessage(const Decimal &toDistribute)
{
    return "Please distribute the remaining " + FORMAT(toDistribute, "@n-15.2b");
}

std::vector<PeriodQuestion> periodQuestions(Date date, const DocumentSettings &s)
{
    std::vector<PeriodQuestion> asked;
    // A limit not set (0) is no limit: no date lies outside a period not yet chosen.
    if (s.periodStart != 0 && date < s.periodStart)
        asked.push_back({"Date entered is before the start of the current period - Change the date?", button::No});
    if (s.periodEnd != 0 && date > s.periodEnd)
        asked.push_back({"Date entered is after the end of the current period - Change the date?", button::Yes});
    return asked;
}

void datesFromDate(TransRecord &doc)
{
    // DATE and PAYMENTTERMS must already hold their new values here.
    doc.DUEDATE = CalculateDueDate(doc.DATE, doc.PAYMENTTERMS);
    doc.TAXDATE = doc.DATE;
}

void stampDocument(TransRecord &doc, int request, std::string_view user)
{
    if (request == Request::Insert) {
        doc.ENTEREDBY = user;
        doc.DATEENTERED = TODAY();
        doc.TIMEENTERED = CLOCK();
    }
    // An insert passes through both blocks, so a new document also gets its changed-by stamps.
    if (request == Request::Insert || request == Request::Change) {
        doc.LASTCHANGED.CHANGEDBY = user;
        doc.LASTCHANGED.DATECHANGED = TODAY();
        doc.LASTCHANGED.TIMECHANGED = CLOCK();
    }
}

} // namespace tevo
