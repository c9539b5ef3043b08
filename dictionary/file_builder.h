// How the declaration sources of the dictionary write a file entry: keys
// named by their KeyId with a set of kinds and their components ("PRE:NAME",
// a leading '-' for a descending one), and the file made from its accessor,
// so that its scope and buffer follow from the record's accessor alone.
// Internal to the dictionary.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/files.h"

namespace tevo {

enum KeyKind : unsigned {
    kDuplicates = 0,
    kUnique = 1,
    kPrimary = 2 | kUnique,
    kCaseSensitive = 4,
    kAutoNumber = 8,
};

struct DeclaredKey {
    KeyId id;
    KeyDecl decl;
};

DeclaredKey key(const KeyId &id, unsigned kinds, std::initializer_list<std::string_view> parts,
                std::string description = {});

// Throws std::logic_error when a key is not the one its KeyId places there.
FileEntry makeFileEntry(FileId id, FileScope scope, void *(*buffer)(), RecordLayout layout,
                        std::vector<DeclaredKey> keys, std::vector<MemoDecl> memos, FileDriver driver);

template <class Accessor>
FileEntry makeFile(FileId id, Accessor, RecordLayout layout, std::vector<DeclaredKey> keys,
                   std::vector<MemoDecl> memos = {}, FileDriver driver = FileDriver::Indexed)
{
    return makeFileEntry(id, Accessor::scope, &Accessor::address, std::move(layout), std::move(keys),
                         std::move(memos), driver);
}

// One per declaration source, appending its files in FileId order.
void addSettingsFiles(std::vector<FileEntry> &files);
void addDocumentFiles(std::vector<FileEntry> &files);
void addLedgerFiles(std::vector<FileEntry> &files);
void addJobTaxFiles(std::vector<FileEntry> &files);

} // namespace tevo
