// The vendor inquiry's rules as plain functions: what kind of payables
// document a row is (its type text and the sign its figures take), which
// of the four age buckets its balance goes to, and the buckets' labels.
//
// Invariants:
//   - the kinds are the four the payables forms make: invoice "Inv" (+1),
//     credit note "Cred" (-1), payment "Pmnt" (-1), refund "Rfnd" (+1);
//     any other row has no kind, shows no type, keeps its sign and is
//     never aged;
//   - a document goes to the first bucket whose test holds: dated after
//     today - P1, after today - P2, after today - P3, else the fourth; so
//     an age of exactly P1 days is in the second bucket, a future date in
//     the first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "payables/aging.h"

namespace tevo::tevopays {

struct DocumentKind {
    std::string_view text;
    int sign;
};

// The kind of a row by its side (`TRN:INVOICEORCASH`) and type (`TRN:TYPE`).
std::optional<DocumentKind> documentKind(std::string_view side, std::string_view type);

// The settings' day counts: SDT:DAYSPURCHASEPERIOD1..3, as the printed
// reports take them (agingPeriodsInEffect).
using AgingDays = AgingPeriods;

// The bucket (1..4) of a document dated `date` on day `today`.
int agingBucket(std::int32_t date, std::int32_t today, const AgingDays &days);

// The label of bucket n (1..4): "0-30Days:", "30-60Days:", "60-90Days:",
// "Over90" for 30, 60 and 90; each count two characters wide, blanks on
// the left.
std::string bucketLabel(int bucket, const AgingDays &days);

} // namespace tevo::tevopays
