// The per-file access and relation managers of the dictionary and the
// per-thread references through which every library reaches them.
//
// Every record file has, on every logical thread that uses the dictionary,
// one access manager (DictionaryAccess, a FileManager set up for that file)
// and one relation manager (DictionaryRelate, a RelationManager over it).
// `Access::Trans` and `Relate::Trans` lead to the calling thread's pair
// (`Access::Trans->Open()`); they are set while the thread's dictionary
// set-up runs and cleared by the managers' Kill, so a thread never reaches
// another thread's managers. Invariants:
//   - an access manager works on the calling thread's record buffer of its
//     file (the one shared buffer for SYSDATA, SYSNUMB and Central), takes
//     the error manager tevobase has in use when its Init runs, opens at
//     once (no lazy opening), creates a missing file, and retries an open
//     refused by another process's lock once after "Recover=10";
//   - it is set up once, on its first use, declaring every key in declared
//     order with its description and auto-number flag;
//   - a relation manager registers its file's relations the first time an
//     operation needs them and never again in its life; its transaction
//     flag is on;
//   - ImpCoa is opened under the value GLImportFilename holds at each open.
#pragma once

#include <stdexcept>

#include "dictionary/file_ids.h"
#include "dictionary/files.h"
#include "framework/filemanager.h"
#include "framework/relationmanager.h"

namespace tevo {

// Every file's label, in FileId order, for lists that name them all.
#define TEVO_DICTIONARY_FILES(X)                                                                   \
    X(SYSDATA) X(SYSNUMB) X(Central) X(Users) X(TERMS) X(CUSTOMER) X(Trans) X(TransDtl) X(SALLOC) \
    X(Tag2Prnt) X(Areas) X(Types) X(SubTypes) X(SlPerson) X(NOMCOA) X(NOMTRAN) X(ARNomTrn)       \
    X(PostRun) X(GLGroup) X(GLClass) X(GLAnal) X(Dept) X(Bank) X(ImpCoa) X(Jobs) X(JobType)      \
    X(JobAnal) X(TaxRates) X(TaxDetail) X(TaxPeriod) X(TaxTrans)

class DictionaryAccess : public FileManager {
public:
    static constexpr int kLockRecovery = 10;

    explicit DictionaryAccess(FileId file) : file_(file) {}
    FileId file() const { return file_; }

    // Points the manager at this thread's buffer and file, under its label,
    // with tevobase's error manager in use, and publishes it in Access::.
    void Init() override;
    // Closes the file and clears Access:: for this thread.
    void Kill() override;
    // The base set-up, then this file's own settings.
    void SetUp() override;
    // SYSDATA's new record takes layout 1 for each of its six documents.
    void PrimeFields() override;

    // Reports a failure that a Try operation left unreported (`why`, the
    // thread's last error after it) as the operation `id` would have: on
    // the key at that place in the declaration (-1: the one the failure
    // names, if any). Level::Notify or Level::Fatal as the operations answer.
    int ReportFailure(ErrorId id, int key, const LastError &why);

private:
    FileId file_;
};

class DictionaryRelate : public RelationManager {
public:
    explicit DictionaryRelate(FileId file) : file_(file) {}
    FileId file() const { return file_; }

    // Initialises the file's access manager, then this one over it with
    // transactions on.
    void Init();
    // Kills the access manager, then this one; clears Relate:: and frees
    // the access manager.
    void Kill() override;
    // The file's registrations in their order, with this thread's managers.
    void DeferedAddRelations() override;

private:
    FileId file_;
};

// Builds the calling thread's access and relation managers of all 31 files
// and initialises them, group by group (kManagerGroupA, then B): first
// every object of a group is made and its Relate:: set, then each is
// initialised in group order. Opens nothing. Does nothing on a thread whose
// managers exist.
void DictionaryInit();
// Kills and frees the calling thread's managers, group by group in the same
// orders. Does nothing on a thread without them.
void DictionaryKill();
// Whether the calling thread's managers exist.
bool DictionaryReady();

// The calling thread's managers of a file; nullptr while none is set.
DictionaryAccess *accessOf(FileId file);
DictionaryRelate *relateOf(FileId file);

// Throws the std::logic_error of a file whose managers are not set on the
// calling thread, naming it.
[[noreturn]] void throwManagersNotSet(FileId file);

// A per-thread reference `Access:FILE` or `Relate:FILE`. Using one that is
// not set on the calling thread throws std::logic_error naming it.
template <class Manager, Manager *(*Find)(FileId), FileId F>
struct ManagerRef {
    Manager *get() const { return Find(F); }
    explicit operator bool() const { return get() != nullptr; }
    Manager *operator->() const { return &**this; }
    Manager &operator*() const
    {
        if (Manager *m = get())
            return *m;
        throwManagersNotSet(F);
    }
};

namespace Access {
#define TEVO_ACCESS_REF(Label) \
    inline constexpr ManagerRef<DictionaryAccess, accessOf, FileId::Label> Label{};
TEVO_DICTIONARY_FILES(TEVO_ACCESS_REF)
#undef TEVO_ACCESS_REF
} // namespace Access

namespace Relate {
#define TEVO_RELATE_REF(Label) \
    inline constexpr ManagerRef<DictionaryRelate, relateOf, FileId::Label> Label{};
TEVO_DICTIONARY_FILES(TEVO_RELATE_REF)
#undef TEVO_RELATE_REF
} // namespace Relate

} // namespace tevo
