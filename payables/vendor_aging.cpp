// The vendor inquiry's kinds, buckets and labels (see vendor_aging.h).
#include "payables/vendor_aging.h"

#include "runtime/pictures/picture.h"
#include "runtime/values/decimal.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevopays {

namespace {

// Classifies a payables document by a table of side and type pairs, and ages it by comparing its
// date with three day limits. The functions keep no state and read no settings themselves.
struct KindRow {
    std::string_view side, type;
    DocumentKind kind;
};
constexpr KindRow kKinds[] = {
    {"I", "I", {"Inv", 1}},
    {"I", "C", {"Cred", -1}},
    {"C", "P", {"Pmnt", -1}},
    {"C", "R", {"Rfnd", 1}},
};

std::string days(std::int32_t n) { return FORMAT(Value(Decimal(n)), "@n_2"); }

} // namespace

std::optional<DocumentKind> documentKind(std::string_view side, std::string_view type)
{
    // Trailing blanks are clipped from both codes, so padded record fields match the table.
    for (const KindRow &k : kKinds)
        if (CLIP(side) == k.side && CLIP(type) == k.type)
            return k.kind;
    return std::nullopt;
}

int agingBucket(std::int32_t date, std::int32_t today, const AgingDays &d)
{
    const std::int32_t limits[] = {d.p1, d.p2, d.p3};
    for (int b = 0; b < 3; ++b)
        if (date > today - limits[b])
            return b + 1;
    return 4;
}

std::string bucketLabel(int bucket, const AgingDays &d)
{
    switch (bucket) {
    case 1: return "0-" + days(d.p1) + "Days:";
    case 2: return days(d.p1) + "-" + days(d.p2) + "Days:";
    case 3: return days(d.p2) + "-" + days(d.p3) + "Days:";
    default: return "Over" + days(d.p3);
    }
}

} // namespace tevo::tevopays
