// The dictionary's file table: the 31 record files, each with its
// declaration (label, packed layout, keys in declared order, memos), its
// scope, its driver, the name it is opened under and the way to its record
// buffer on the current logical thread.
//
// The table is built once, on first use, from the packed records; building
// it checks that every file sits at the place of its FileId and every key at
// the place and under the name of its KeyId. Entries never change after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/buffers.h"
#include "dictionary/file_ids.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "storage/declaration.h"

namespace tevo {

enum class FileDriver : std::uint8_t { Indexed, CommaSeparated };

struct FileEntry {
    FileId id{};
    FileDecl decl;
    FileScope scope = FileScope::PerThread;
    FileDriver driver = FileDriver::Indexed;
    std::string defaultName;                   // the label in capitals, cut to 8
    const String<255> *nameVariable = nullptr; // when set, names the file at each open
    void *(*buffer)() = nullptr;               // this thread's record buffer
    std::vector<FieldDesc> memoFields;         // each memo as a MEMO field of its capacity

    const std::string &label() const { return decl.label; }
    const std::string &prefix() const { return decl.prefix(); }
    std::uint32_t recordSize() const { return decl.layout.size(); }
    // The name an open uses now: the variable's value without trailing
    // blanks when the file has one, else the default name.
    std::string nameAtOpen() const;
};

// The two groups in which a thread's file managers are built, initialised
// and killed, each as a block and each in this order.
inline constexpr FileId kManagerGroupA[] = {
    FileId::ARNomTrn, FileId::Areas,   FileId::Bank,    FileId::CUSTOMER, FileId::Central,
    FileId::Dept,     FileId::GLAnal,  FileId::GLClass, FileId::GLGroup,  FileId::JobAnal,
    FileId::JobType,  FileId::Jobs,    FileId::NOMCOA,  FileId::NOMTRAN,  FileId::PostRun,
    FileId::SALLOC,   FileId::SYSDATA, FileId::SYSNUMB, FileId::SlPerson, FileId::SubTypes,
};
inline constexpr FileId kManagerGroupB[] = {
    FileId::TERMS,    FileId::Tag2Prnt, FileId::TaxDetail, FileId::TaxPeriod,
    FileId::TaxRates, FileId::TaxTrans, FileId::Trans,     FileId::TransDtl,
    FileId::Types,    FileId::Users,    FileId::ImpCoa,
};

const std::vector<FileEntry> &dictionaryFiles();
const FileEntry &dictionaryFile(FileId id);
// The file with this label, ignoring case; nullptr when none.
const FileEntry *findDictionaryFile(std::string_view label);
const KeyDecl &dictionaryKey(const KeyId &key);
// The calling thread's record buffer of a file as a group: every field of
// the record, as the file declares it.
GroupRef groupOf(FileId id);
// The field "PRE:NAME" (an element "PRE:NAME[3]", counted from 1) in the
// calling thread's record buffer of the file with that prefix (letter case
// ignored), as windows resolve USE names, or the memo of that name held by
// the calling thread's access manager of the file (a MEMO reference of the
// memo's capacity); invalid when no file has the prefix, its record no such
// field or element and it no such memo, or the thread has no manager of a
// memo's file (one not yet used is set up, nothing opened).
FieldRef dictionaryField(std::string_view name);

} // namespace tevo
