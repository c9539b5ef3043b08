// The check for records that refer to a record (see references.h).
#include "dictionary/references.h"

#include <string>

#include "dictionary/opened_file.h"
#include "framework/relationmanager.h"
#include "framework/viewmanager.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"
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

// A value as a filter writes it: a number as it is, text quoted (its own
// quotes doubled) without its trailing blanks.
std::string literalOf(const Value &v)
{
    if (v.isNumber())
        return v.number().toString();
    const std::string text = v.text();
    std::string out = "'";
    for (char c : CLIP(text))
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// A read through the whole file: a view whose filter compares each link
// field with the record's value as a literal, which the view hands to SQL.
Found findInFileOrder(DictionaryAccess &file, const Reference &ref)
{
    std::string filter;
    for (const ReferenceLink &l : ref.links)
        filter += (filter.empty() ? "" : " AND ") + std::string(l.referring) + " = " + literalOf(named(l.field).get());
    ViewManager view;
    view.Init(ViewDef{&file, {}}, relateOf(ref.file));
    view.AddSortOrder();
    view.SetFilter(filter);
    int read = view.Reset();
    if (read == Level::Benign)
        read = view.Next();
    return read == Level::Benign ? Found::Yes : read == Level::Notify ? Found::No : Found::Failed;
}

// Whether one record of the referring file refers to the record in the
// buffer; its buffer is the caller's to restore.
Found findReferring(DictionaryAccess &file, const Reference &ref)
{
    if (ref.key == Reference::kFileOrder)
        return findInFileOrder(file, ref);   // failures reported by the view
    file.ClearBuffer();
    for (const ReferenceLink &l : ref.links)
        named(l.referring).set(named(l.field).get());
    if (file.SetAt(ref.key, int(ref.links.size())) != Level::Benign)
        return Found::Failed;   // reported by the manager
    if (file.TryNext() == Level::Benign)
        return linked(ref, file.File()->keys.at(std::size_t(ref.key)).noCase) ? Found::Yes : Found::No;
    if (const LastError why = lastError(); why.code != ErrorCode::EndOfFile) {
        file.ReportFailure(ErrorId::ReadFailed, ref.key, why);
        return Found::Failed;
    }
    return Found::No;
}

} // namespace

ReferenceFound findReference(std::span<const Reference> references)
{
    for (const Reference &ref : references) {
        OpenedFile file(ref.file);
        if (!file.ok())
            return {ReferenceFound::Failed, {}, {}};
        const FileManager::Snapshot kept = file->SaveBuffer();
        const Found found = findReferring(*file, ref);
        file->RestoreBuffer(kept);
        if (found == Found::Yes)
            return {ReferenceFound::Referring, file->ShownName(),
                    ref.key == Reference::kFileOrder ? std::string() : file->KeyDescription(ref.key)};
        if (found == Found::Failed)
            return {ReferenceFound::Failed, {}, {}};
    }
    return {};
}

void tellReferenced(FileManager &owner, const ReferenceFound &found, std::string_view refusal)
{
    if (found.what != ReferenceFound::Referring)
        return;
    if (!refusal.empty())
        MESSAGE(refusal, {}, MessageIcon::Exclamation);
    else
        owner.ErrorManager().ThrowFile(ErrorId::RestrictDelete, found.file, found.key, {});
}

bool refuseIfReferenced(FileManager &owner, std::span<const Reference> references, std::string_view refusal)
{
    const ReferenceFound found = findReference(references);
    tellReferenced(owner, found, refusal);
    return found.what != ReferenceFound::None;
}

} // namespace tevo
