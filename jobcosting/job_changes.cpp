// The merge of a job form's change with the postings made meanwhile (see
// job_changes.h).
#include "jobcosting/job_changes.h"

#include <cstring>

#include "dictionary/dictionary.h"
#include "dictionary/stored_rewrite.h"

namespace tevo::tevojobs {

namespace {

// Puts a form's change over the stored job field by field: a posted field the user left alone
// takes the stored value, the rest comes from the form. writeJobChange gives rewriteStored one
// step that sets the key and one that merges the edited snapshot into the Jobs buffer.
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
        // The raw bytes are compared: opened 100, edited 100, stored 150 writes 150, but edited
        // 120 writes 120.
        if (std::memcmp(bytes(edited) + d.offset, bytes(opened) + d.offset, size) == 0)
            std::memcpy(reinterpret_cast<char *>(&out) + d.offset, bytes(stored) + d.offset, size);
    }
    return out;
}

bool writeJobChange(const JobsRecord &opened)
{
    return rewriteStored(
        *Access::Jobs, JobsRecord::CodeKey.index, [&] { JOB->JOBNUMBER = opened.JOBNUMBER; },
        [&](const FileManager::Snapshot &edited) {
            JobsRecord form;
            // The snapshot gets a record of its own because *JOB holds the stored job here.
            std::memcpy(&form, edited.bytes.data(), sizeof form);
            *JOB = mergedJob(form, opened, *JOB);
            Access::Jobs->Memo(0) = edited.memos.at(0);
        },
        kFrameSeconds, kHoldSeconds);
}

} // namespace tevo::tevojobs
