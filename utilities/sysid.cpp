// SysId: the counters table and the hold-read-add-write cycle on SYSNUMB.
#include "utilities/sysid.h"

#include <array>
#include <limits>
#include <string>

#include "dictionary/dictionary.h"
#include "runtime/message.h"
#include "runtime/strfuncs.h"
#include "storage/errors.h"

namespace tevo {

namespace {

constexpr std::array<SysIdCounter, 16> kCounters{{
    {"NOMCOA", &SYSNUMBRecord::GLCOANUMBER},
    {"GLGROUP", &SYSNUMBRecord::GLGROUPNUMBER},
    {"GLANAL", &SYSNUMBRecord::GLSUBGROUPNUMBER},
    {"DEPT", &SYSNUMBRecord::DEPARTMENTNUMBER},
    {"TRANS", &SYSNUMBRecord::TRANSACTIONNUMBER},
    {"TRANSDTL", &SYSNUMBRecord::TRANSACTIONDETAILNUMBER},
    {"SINVOICE", &SYSNUMBRecord::SALESINVOICENUMBER},
    {"SPAYMENT", &SYSNUMBRecord::SALESPAYMENTNUMBER},
    {"PINVOICE", &SYSNUMBRecord::PURCHASEINVOICENUMBER},
    {"PPAYMENT", &SYSNUMBRecord::PURCHASEPAYMENTNUMBER},
    {"CPAYMENT", &SYSNUMBRecord::CHECKBOOKPAYMENTNUMBER},
    {"CRECEIPT", &SYSNUMBRecord::CHECKBOOKRECEIPTNUMBER},
    {"JOBNUMBER", &SYSNUMBRecord::JOBNUMBER},
    {"GLTRAN", &SYSNUMBRecord::GLTRANSACTIONNUMBER},
    {"GLJOURNAL", &SYSNUMBRecord::JOURNALNUMBER},
    {"TAXTRANS", &SYSNUMBRecord::TAXTRANSACTION},
}};

void tellFailure(std::string_view name)
{
    MESSAGE(std::string("Error creating SysId for ") + std::string(name));
}

// Adds one to the counter in the record; false when it is at its ceiling.
bool advance(SYSNUMBRecord &r, const SysIdCounter &c, std::int32_t &value)
{
    std::int32_t &field = r.*c.field;
    if (field == std::numeric_limits<std::int32_t>::max())
        return false;
    value = ++field;
    return true;
}

// SYSNUMB holds no record: with the user's consent, a counters record
// starting from zero, the named counter at 1.
std::int32_t offerNewCounters(FileManager &f, const SysIdCounter &c, std::string_view name)
{
    tellFailure(name);
    int answer = MESSAGE("Create a new SysId File?", "SysId File Error", MessageIcon::Question,
                         button::Yes | button::No, button::Yes);
    if (answer != button::Yes)
        return 0;
    SYSNUMBRecord &r = *SNB;
    r = SYSNUMBRecord{};
    std::int32_t value = 0;
    advance(r, c, value);
    if (f.Insert() != Level::Benign) {   // the manager has told the user
        r = SYSNUMBRecord{};
        return 0;
    }
    return value;
}

} // namespace

std::span<const SysIdCounter> sysIdCounters() { return kCounters; }

const SysIdCounter *findSysIdCounter(std::string_view name)
{
    const std::string wanted = UPPER(CLIP(name));
    for (const SysIdCounter &c : kCounters)
        if (c.name == wanted)
            return &c;
    return nullptr;
}

std::int32_t SysId(std::string_view name)
{
    const SysIdCounter *counter = findSysIdCounter(name);
    if (!counter)
        return 0;
    OpenedFile file(Access::SYSNUMB);
    if (!file.ok())
        return 0;
    FileManager &f = *file;

    f.Hold(0);
    if (f.Set() != Level::Benign) {   // reported by the manager
        f.ReleaseHold();
        return 0;
    }
    if (f.TryNext() != Level::Benign) {
        const ErrorCode why = lastError().code;
        f.ReleaseHold();
        if (why == ErrorCode::EndOfFile || why == ErrorCode::NoRecord)
            return offerNewCounters(f, *counter, name);
        tellFailure(name);   // held elsewhere past the time-out, or unreadable
        return 0;
    }

    SYSNUMBRecord &r = *SNB;
    const SYSNUMBRecord read = r;
    std::int32_t value = 0;
    if (!advance(r, *counter, value) || f.TryUpdate() != Level::Benign) {
        r = read;   // nobody may take a number that was never stored
        f.ReleaseHold();
        tellFailure(name);
        return 0;
    }
    return value;
}

} // namespace tevo
