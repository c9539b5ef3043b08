// SysId: the counters table and the hold-read-add-write cycle on SYSNUMB.
#include "dictionary/sysid.h"

#include <array>
#include <limits>
#include <string>

#include "dictionary/dictionary.h"
#include "framework/filemanager_driver.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"
#include "storage/errors.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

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

// The failures whose cause is the data set's, not the counters': another
// workstation saving past the wait, a record held past it, the server lost
// or not reached. Told with the message, so the user knows why.
constexpr ErrorCode kToldCauses[] = {ErrorCode::Busy, ErrorCode::RecordHeld, ErrorCode::IoError,
                                     ErrorCode::PathNotFound};

void tellFailure(std::string_view name, const LastError &why = {})
{
    std::string text = std::string("Error creating SysId for ") + std::string(name);
    for (ErrorCode told : kToldCauses)
        if (why.code == told)
            text += "\n\n" + why.text;
    MESSAGE(text);
}

// Adds `count` to the counter in the record, `value` the first of the
// numbers that hands out; false when they would pass its ceiling.
bool advance(SYSNUMBRecord &r, const SysIdCounter &c, std::int32_t count, std::int32_t &value)
{
    const std::int32_t field = c.field.get(r);
    if (count < 1 || field > std::numeric_limits<std::int32_t>::max() - count)
        return false;
    value = field + 1;
    c.field.set(r, field + count);
    return true;
}

// SYSNUMB holds no record: with the user's consent, a counters record
// starting from zero, the named counter at `count`.
std::int32_t offerNewCounters(FileManager &f, const SysIdCounter &c, std::int32_t count, std::string_view name)
{
    tellFailure(name);
    int answer = MESSAGE("Create a new SysId File?", "SysId File Error", MessageIcon::Question,
                         button::Yes | button::No, button::Yes);
    if (answer != button::Yes)
        return 0;
    SYSNUMBRecord &r = *SNB;
    r = SYSNUMBRecord{};
    std::int32_t value = 0;
    advance(r, c, count, value);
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

namespace {

enum class Drawn { Value, NoRecord, Failed };

// Holds the counters record, advances the counter and writes it back; the
// hold is let go on every failure (a write inside a frame keeps it until
// the frame ends). `why` is the failure as it came, before letting the hold
// go clears the thread's last error.
Drawn draw(FileManager &f, const SysIdCounter &counter, std::int32_t count, std::int32_t &value, LastError &why)
{
    f.Hold(0);
    if (f.Set() != Level::Benign) {   // reported by the manager
        why = lastError();
        f.ReleaseHold();
        return Drawn::Failed;
    }
    if (f.TryNext() != Level::Benign) {
        why = lastError();
        f.ReleaseHold();
        // Otherwise held elsewhere past the time-out, or unreadable.
        return why.code == ErrorCode::EndOfFile || why.code == ErrorCode::NoRecord ? Drawn::NoRecord
                                                                                  : Drawn::Failed;
    }
    SYSNUMBRecord &r = *SNB;
    const SYSNUMBRecord read = r;
    const bool advanced = advance(r, counter, count, value);
    if (!advanced || f.TryUpdate() != Level::Benign) {
        why = advanced ? lastError() : LastError{};   // a counter at its ceiling is no fault of the data set's
        r = read;   // nobody may take a number that was never stored
        f.ReleaseHold();
        value = 0;
        return Drawn::Failed;
    }
    return Drawn::Value;
}

} // namespace

std::int32_t SysId(std::string_view name) { return SysIds(name, 1); }

std::int32_t SysIds(std::string_view name, std::int32_t count)
{
    const SysIdCounter *counter = findSysIdCounter(name);
    if (!counter || count < 1)
        return 0;
    OpenedFile file(Access::SYSNUMB);
    if (!file.ok())
        return 0;
    FileManager &f = *file;

    // Outside a caller's frame the draw is a frame of its own, begun before
    // the hold is asked for: a draw that held the record while it waited
    // for the database would stall a frame that has the database and waits
    // for the record, each until its time-out.
    const RecordFile *indexed = f.Driver() ? f.Driver()->indexed() : nullptr;
    const DataSet *ownFrame = indexed && !inFrame(indexed->dataSet()) ? &indexed->dataSet() : nullptr;
    if (ownFrame && !logout(*ownFrame, 0).ok()) {
        tellFailure(name, lastError());
        return 0;
    }
    std::int32_t value = 0;
    LastError why;
    Drawn drawn = draw(f, *counter, count, value, why);
    if (drawn != Drawn::Failed)
        why = {};
    if (ownFrame) {
        if (drawn == Drawn::Value && !commit(*ownFrame).ok()) {
            why = lastError();
            counter->field.set(*SNB, counter->field.get(*SNB) - count);   // the numbers were never stored
            value = 0;
            drawn = Drawn::Failed;
        }
        if (drawn != Drawn::Value)
            rollback(*ownFrame);   // no message is shown while the database is reserved
    }
    switch (drawn) {
    case Drawn::Value: return value;
    case Drawn::NoRecord: return offerNewCounters(f, *counter, count, name);
    case Drawn::Failed: break;
    }
    tellFailure(name, why);
    return 0;
}

bool EnsureCountersRecord()
{
    OpenedFile file(Access::SYSNUMB);
    if (!file.ok())
        return false;
    DictionaryAccess &f = *file;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (f.Set() != Level::Benign)
            return false;
        if (f.TryNext() == Level::Benign)
            return true;
        if (const LastError why = lastError(); why.code != ErrorCode::EndOfFile && why.code != ErrorCode::NoRecord) {
            f.ReportFailure(ErrorId::ReadFailed, -1, why);
            return false;
        }
        *SNB = SYSNUMBRecord{};
        SNB->SYSID = 1;
        if (f.TryInsert() == Level::Benign)
            return true;
        // The key is unique: another program starting at the same time
        // made it first, and the next pass reads theirs.
        if (const LastError why = lastError(); why.code != ErrorCode::DuplicateKey) {
            f.ReportFailure(ErrorId::InsertFailed, -1, why);
            return false;
        }
    }
    return false;
}

} // namespace tevo
