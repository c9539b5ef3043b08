// The merge of a job form's change with the postings made meanwhile (see
// job_changes.h).
#include "jobcosting/job_changes.h"

#include <cstring>
#include <string>

#include "dictionary/dictionary.h"
#include "storage/transaction.h"

namespace tevo::tevojobs {

namespace {

constexpr long kFrameSeconds = 5;
constexpr long kHoldSeconds = 5;

} // namespace

JobsRecord mergedJob(const JobsRecord &edited, const JobsRecord &opened, const JobsRecord &stored)
{
    JobsRecord out = edited;
    const RecordLayout &layout = dictionaryFile(FileId::Jobs).decl.layout;
    auto bytes = [](const JobsRecord &r) { return reinterpret_cast<const char *>(&r); };
    for (std::string_view name : kPostedJobFields) {
        const FieldDesc &d = layout.field(layout.find(name));
        const std::size_t size = std::size_t(d.size) * d.elements();
        if (std::memcmp(bytes(edited) + d.offset, bytes(opened) + d.offset, size) == 0)
            std::memcpy(reinterpret_cast<char *>(&out) + d.offset, bytes(stored) + d.offset, size);
    }
    return out;
}

bool writeJobChange(const JobsRecord &opened)
{
    DictionaryAccess &file = *Access::Jobs;
    const JobsRecord edited = *JOB;
    const std::string comments = file.Memo(0);
    const DataSet &ds = dataSetInUse();
    if (Status s = logout(ds, kFrameSeconds); !s.ok()) {
        file.ErrorManager().ThrowFile(ErrorId::TransactionFailed, file.ShownName(), {}, s);
        return false;
    }
    file.Hold(kHoldSeconds);
    JOB->JOBNUMBER = opened.JOBNUMBER;
    bool written = file.Fetch(JobsRecord::CodeKey.index) == Level::Benign;
    if (written) {
        *JOB = mergedJob(edited, opened, *JOB);
        file.Memo(0) = comments;
        written = file.Update() == Level::Benign;
    }
    if (written) {
        if (Status s = commit(ds); !s.ok()) {
            file.ErrorManager().ThrowFile(ErrorId::CommitFailed, file.ShownName(), {}, s);
            written = false;
        }
    }
    if (!written) {
        rollback(ds);
        file.ReleaseHold();
        *JOB = edited;
        file.Memo(0) = comments;
    }
    return written;
}

} // namespace tevo::tevojobs
