// The file table assembled from the four declaration sources, and the rules
// that every entry keeps (see files.h and file_builder.h).
#include "dictionary/files.h"

#include <stdexcept>

#include "dictionary/file_builder.h"
#include "dictionary/managers.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

[[noreturn]] void misdeclared(const std::string &what)
{
    throw std::logic_error("dictionary: " + what);
}

std::vector<FileEntry> buildTable()
{
    std::vector<FileEntry> files;
    files.reserve(kFileCount);
    addSettingsFiles(files);
    addDocumentFiles(files);
    addLedgerFiles(files);
    addJobTaxFiles(files);
    if (files.size() != std::size_t(kFileCount))
        misdeclared("the table holds " + std::to_string(files.size()) + " files");
    // dictionaryFile() uses the id as an index, so each entry must sit at its id's number:
    // Central, the third label, has to be at index 2.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].id != FileId(i))
            misdeclared(files[i].label() + " is out of its place");
    return files;
}

// The memo lives in the driver of the thread's access manager, made when
// the manager is set up (on its first use, here if nothing used it yet)
// and kept until its Kill, so it outlives the windows of the thread.
FieldRef memoField(const FileEntry &f, std::string_view name)
{
    // A name that is no memo of the file ends here without touching the access manager, so a
    // mistyped field name does not set one up.
    const int m = f.decl.findMemo(name);
    DictionaryAccess *manager = m < 0 ? nullptr : accessOf(f.id);
    if (!manager || manager->UseFile(FileManager::kUseSetUp) != Level::Benign)
        return {};
    // The description and the text are paired by the same index m, which works because
    // makeFileEntry fills memoFields in the order of the declared memos. The reference leads to
    // the calling thread's manager.
    return FieldRef::memoText(&f.memoFields[std::size_t(m)], &manager->Memo(m));
}

} // namespace

DeclaredKey key(const KeyId &id, unsigned kinds, std::initializer_list<std::string_view> parts,
                std::string description)
{
    DeclaredKey k{id, {}};
    k.decl.name = id.name;
    k.decl.description = std::move(description);
    k.decl.unique = (kinds & kUnique) != 0;
    // kPrimary includes the unique bit, so its value is 3 and both bits must be compared. With
    // kUnique alone, 1 & 3 gives 1, which is not zero but is not primary either.
    k.decl.primary = (kinds & kPrimary) == kPrimary;
    // Keys ignore letter case unless kCaseSensitive is given.
    k.decl.noCase = (kinds & kCaseSensitive) == 0;
    k.decl.autoNumber = (kinds & kAutoNumber) != 0;
    for (std::string_view p : parts) {
        // "-PRE:NAME" becomes the component "PRE:NAME" in descending order; the sign is not kept
        // in the name.
        const bool descending = !p.empty() && p.front() == '-';
        k.decl.parts.push_back({std::string(descending ? p.substr(1) : p), descending});
    }
    return k;
}

FileEntry makeFileEntry(FileId id, FileScope scope, void *(*buffer)(), RecordLayout layout,
                        std::vector<DeclaredKey> keys, std::vector<MemoDecl> memos, FileDriver driver)
{
    FileEntry f;
    f.id = id;
    f.scope = scope;
    f.driver = driver;
    f.buffer = buffer;
    // The label must be taken before the layout is moved away on the next line.
    f.decl.label = layout.name();
    f.decl.layout = std::move(layout);
    f.decl.memos = std::move(memos);
    for (const MemoDecl &m : f.decl.memos) {
        FieldDesc &d = f.memoFields.emplace_back();
        d.label = m.name;
        d.type = FieldType::Memo;
        d.size = m.size;
    }
    f.defaultName = defaultFileName(f.decl.label);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyId &k = keys[i].id;
        // dictionaryKey() finds a key by this index, so a KeyId and its declaration must agree on
        // both file and place. The key with index 1 has to be the second one passed in.
        if (k.file != id || k.index != i)
            misdeclared(std::string(k.name) + " is declared out of its place in " + f.decl.label);
        f.decl.keys.push_back(std::move(keys[i].decl));
    }
    return f;
}

std::string FileEntry::nameAtOpen() const
{
    // The variable is read at each call, so a name changed between two opens takes effect at the
    // next one.
    return nameVariable ? nameVariable->str() : defaultName;
}

const std::vector<FileEntry> &dictionaryFiles()
{
    // Built on the first call and constant afterwards, so references and pointers to its entries
    // stay valid for the rest of the program. If building throws, the next call tries again.
    static const std::vector<FileEntry> table = buildTable();
    return table;
}

const FileEntry &dictionaryFile(FileId id)
{
    // The at() call turns an id outside the table into std::out_of_range instead of a stray read.
    return dictionaryFiles().at(std::size_t(id));
}

GroupRef groupOf(FileId id)
{
    const FileEntry &f = dictionaryFile(id);
    // The buffer is resolved now, so for a per-thread file the result refers to the record of the
    // thread that asked and should not be handed to another.
    return {&f.decl.layout, f.buffer(), -1};
}

const FileEntry *findDictionaryFile(std::string_view label)
{
    // Labels are compared in upper case on both sides, so the caller's letter case does not
    // matter.
    const std::string wanted = UPPER(label);
    for (const FileEntry &f : dictionaryFiles())
        if (UPPER(f.label()) == wanted)
            return &f;
    return nullptr;
}

const KeyDecl &dictionaryKey(const KeyId &key)
{
    return dictionaryFile(key.file).decl.keys.at(key.index);
}

FieldRef dictionaryField(std::string_view name)
{
    const std::size_t colon = name.find(':');
    // Without a colon there is no prefix to choose a file by, and the caller gets an empty
    // reference.
    if (colon == std::string_view::npos)
        return {};
    const std::string prefix = UPPER(name.substr(0, colon));
    for (const FileEntry &f : dictionaryFiles()) {
        if (UPPER(f.prefix()) != prefix)
            continue;
        const RecordLayout &layout = f.decl.layout;
        // The full name, prefix included, is looked up first among the record's fields and array
        // elements; only when that fails is it tried as a memo.
        if (const auto at = layout.findElement(name))
            return fieldAt(layout, f.buffer(), at->first, at->second);
        // The first file with the prefix decides: if it has neither field nor memo of that name,
        // the answer is empty and no further file is searched.
        return memoField(f, name);
    }
    return {};
}

} // namespace tevo
