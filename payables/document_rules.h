// The rules of a purchase document's header, as plain functions on records:
// tax, total and balance from the amounts, the tax check, the recalculation
// of a detailed document from its lines, the period questions, due date and
// tax date from the date, and the audit stamps. The form calls them and
// asks its questions; nothing here touches a file or a window.
//
// Invariants:
//   - after any rule that changes an amount, TRN:TOTAL = TRN:AMOUNT +
//     TRN:TAX + TRN:SHIPPING and TRN:BALANCE = TRN:TOTAL - TRN:AMOUNTPAID;
//   - a figure that would not fit its field leaves the whole document as it
//     was and the rule answers false (never a wrapped or cut amount);
//   - TRN:AMOUNTPAID is read, never written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_settings.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace tevo {

// What the rules read of SYSDATA: each switch is set when its field is "Y".
struct DocumentSettings {
    bool shippingTaxable = false;   // SDT:SALESSHIPPINGTAXABLE: shipping is taxed
    bool accumulateLines = false;   // SDT:ACCUMULATEMULTILINEINVOICES
    Date periodStart = 0;           // SDT:CURRENTAPPERIODSTART
    Date periodEnd = 0;             // SDT:CURRENTAPPERIODEND
};
DocumentSettings documentSettings(const SYSDATARecord &sdt);

// The form's working figures of a detailed document.
struct LineTotals {
    Decimal toDistribute;   // AmountToDistribute: the amount the lines leave
    Decimal amount;         // LinesAmountTotal
    Decimal tax;            // LinesTaxTotal
};

// The tax on an amount under a tax code, as the tax library answers it,
// to the six places of the amount fields.
Decimal taxOn(const Decimal &amount, std::int32_t taxCode);

// The amount the header's tax is reckoned on: the amount, with the
// shipping when shipping is taxed.
Decimal taxableAmount(const TransRecord &doc, const DocumentSettings &s);

// Total and balance from the amounts.
bool recomputeTotals(TransRecord &doc);

// An amount or the shipping accepted: with a tax code the tax follows the
// taxable amount (code 0 leaves the tax as typed); then total and balance.
bool headerTaxAndTotals(TransRecord &doc, const DocumentSettings &s);

// The tax accepted: with a tax code the calculated tax becomes the lines'
// tax total (code 0 keeps the one the last recalculation left); both it and
// the entered tax are rounded to cents, and total and balance follow.
// Answers whether they differ, in which case the form asks taxQuestion and,
// on Yes, takes the calculated tax with useCalculatedTax.
bool taxCheck(TransRecord &doc, const DocumentSettings &s, LineTotals &totals, bool &differs);
std::string taxQuestion(const Decimal &calculated, const Decimal &entered);
bool useCalculatedTax(TransRecord &doc, const LineTotals &totals);

// The recalculation of a detailed document from its lines (does nothing and
// answers true unless TRN:DETAILEDPOSTING is set): what the lines leave of
// the amount, their amount and tax totals (with the shipping's tax when
// shipping is taxed), with accumulation on the header's amount and tax
// replaced by the lines' totals; then total and balance.
bool recalculateFromLines(TransRecord &doc, std::span<const TransDtlRecord> lines, const DocumentSettings &s,
                          LineTotals &totals);

// OK refused while a detailed document's lines leave an amount: the text
// that says so.
std::string distributeMessage(const Decimal &toDistribute);

// The questions the date raises in OK's pass, in the order asked: before
// the current payables period, then after it. Yes to either stops the pass.
struct PeriodQuestion {
    const char *text;
    int defaultButton;   // a button's bit
};
inline constexpr const char *kPeriodQuestionCaption = "TransactionDate";
std::vector<PeriodQuestion> periodQuestions(Date date, const DocumentSettings &s);

// Due date from the date and the terms; the tax date is the date.
void datesFromDate(TransRecord &doc);

// The audit stamps of OK: a new document (request 1) is entered and changed
// by the user now, a change (request 2) only changed; others none.
void stampDocument(TransRecord &doc, int request, std::string_view user);

} // namespace tevo
