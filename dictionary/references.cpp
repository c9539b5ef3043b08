// The check for records that refer to a record (see references.h).
#include "dictionary/references.h"

#include <string>

#include "dictionary/opened_file.h"
#include "framework/relationmanager.h"
#include "storage/errors.h"

namespace tevo {

namespace {

enum class Found { Yes, No, Failed };

FieldRef named(std::string_view use)
{
    FieldRef f = dictionaryField(use);
    if (!f.valid())
        throw std::logic_error("a reference names no field " + std::string(use));
    return f;
}

bool linked(const Reference &ref, bool noCase)
{
    for (const ReferenceLink &l : ref.links)
        if (!sameLinkValue(named(l.referring).get(), named(l.field).get(), noCase))
            return false;
    return true;
}

// Whether one record of the referring file refers to the record in the
// buffer; its buffer is the caller's to restore.
Found findReferring(DictionaryAccess &file, const Reference &ref)
{
    int read = Level::Benign;
    bool noCase = false;
    if (ref.key == Reference::kFileOrder) {
        file.Set();
        while ((read = file.TryNext()) == Level::Benign)
            if (linked(ref, false))
                return Found::Yes;
    } else {
        file.ClearBuffer();
        for (const ReferenceLink &l : ref.links)
            named(l.referring).set(named(l.field).get());
        noCase = file.File()->keys.at(std::size_t(ref.key)).noCase;
        if (file.SetAt(ref.key, int(ref.links.size())) != Level::Benign)
            return Found::Failed;   // reported by the manager
        read = file.TryNext();
        if (read == Level::Benign)
            return linked(ref, noCase) ? Found::Yes : Found::No;
    }
    if (const LastError why = lastError(); why.code != ErrorCode::EndOfFile) {
        file.ReportFailure(ErrorId::ReadFailed, ref.key, why);
        return Found::Failed;
    }
    return Found::No;
}

} // namespace

bool refuseIfReferenced(FileManager &owner, std::span<const Reference> references)
{
    for (const Reference &ref : references) {
        OpenedFile file(ref.file);
        if (!file.ok())
            return true;
        const FileManager::Snapshot kept = file->SaveBuffer();
        const Found found = findReferring(*file, ref);
        if (found == Found::Yes)
            owner.ErrorManager().ThrowFile(ErrorId::RestrictDelete, file->ShownName(),
                                           ref.key == Reference::kFileOrder ? std::string()
                                                                            : file->KeyDescription(ref.key),
                                           {});
        file->RestoreBuffer(kept);
        if (found != Found::No)
            return true;
    }
    return false;
}

} // namespace tevo
