// The per-file managers, the calling thread's slots that hold them, and
// the dictionary set-up and tear-down of one thread (see managers.h).
#include "dictionary/managers.h"

#include <array>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"

namespace tevo {

namespace {

// One thread's managers. The objects are owned here; the references are
// what Access:: and Relate:: answer, set and cleared by the managers' own
// Init and Kill.
struct ThreadManagers {
    std::array<std::unique_ptr<DictionaryAccess>, kFileCount> accessObjects;
    std::array<std::unique_ptr<DictionaryRelate>, kFileCount> relateObjects;
    std::array<DictionaryAccess *, kFileCount> access{};
    std::array<DictionaryRelate *, kFileCount> relate{};
};

ThreadLocal<ThreadManagers> &slots()
{
    static ThreadLocal<ThreadManagers> managers(ThreadReach::SchedulerOnly);
    return managers;
}

// The calling thread's slots; nullptr on a thread that has none yet (a
// question about them must not make them).
ThreadManagers *findSlots() { return slots().find(); }

std::size_t at(FileId f) { return std::size_t(f); }

// A relation joins the managers of one thread; all of them exist while any
// registers its relations.
DictionaryRelate &relateHere(FileId f)
{
    if (DictionaryRelate *r = relateOf(f))
        return *r;
    throw std::logic_error("relation to " + dictionaryFile(f).label() + ": its manager is gone on this thread");
}

// The five files whose set-up leaves the create flag as the base set it.
bool setsCreateItself(FileId f)
{
    switch (f) {
    case FileId::SYSNUMB:
    case FileId::SYSDATA:
    case FileId::GLGroup:
    case FileId::GLAnal:
    case FileId::Dept: return false;
    default: return true;
    }
}

ManagedDriver driverOf(const FileEntry &e)
{
    return e.driver == FileDriver::CommaSeparated ? ManagedDriver::CommaSeparated : ManagedDriver::Indexed;
}

template <class Group>
void buildGroup(ThreadManagers &m, const Group &group)
{
    for (FileId f : group) {
        m.accessObjects[at(f)] = std::make_unique<DictionaryAccess>(f);
        m.relateObjects[at(f)] = std::make_unique<DictionaryRelate>(f);
    }
    for (FileId f : group)
        m.relate[at(f)] = m.relateObjects[at(f)].get();
}

template <class Group>
void initGroup(ThreadManagers &m, const Group &group)
{
    for (FileId f : group)
        m.relateObjects[at(f)]->Init();
}

template <class Group>
void killGroup(ThreadManagers &m, const Group &group)
{
    for (FileId f : group) {
        if (!m.relateObjects[at(f)])
            continue;
        m.relateObjects[at(f)]->Kill();
        m.relateObjects[at(f)].reset();
    }
}

} // namespace

void throwManagersNotSet(FileId file)
{
    throw std::logic_error("the managers of " + dictionaryFile(file).label() + " are not set on this thread");
}

DictionaryAccess *accessOf(FileId file)
{
    ThreadManagers *m = findSlots();
    return m ? m->access[at(file)] : nullptr;
}

DictionaryRelate *relateOf(FileId file)
{
    ThreadManagers *m = findSlots();
    return m ? m->relate[at(file)] : nullptr;
}

// --- access managers

void DictionaryAccess::Init()
{
    const FileEntry &e = dictionaryFile(file_);
    Initialized = false;
    SetBuffer(e.buffer(), e.recordSize());
    FileNameValue = e.label();
    SetErrors(tevobase::ErrorsInUse);
    SetFile(e.decl, driverOf(e));
    if (e.nameVariable)
        SetFileNameVariable(*e.nameVariable);
    FileManager::Init();
    slots().get().access[at(file_)] = this;
    LazyOpen = false;
}

void DictionaryAccess::Kill()
{
    FileManager::Kill();
    if (ThreadManagers *m = findSlots(); m && m->access[at(file_)] == this)
        m->access[at(file_)] = nullptr;
}

void DictionaryAccess::SetUp()
{
    FileManager::SetUp();
    if (setsCreateItself(file_))
        Create = true;
    LockRecover = kLockRecovery;
}

void DictionaryAccess::PrimeFields()
{
    if (file_ == FileId::SYSDATA)
        primeNewSettings(*reinterpret_cast<SYSDATARecord *>(Buffer()));
    FileManager::PrimeFields();
}

int DictionaryAccess::ReportFailure(ErrorId id, int key, const LastError &why)
{
    return report(id, key, Status{why.code, why.text});
}

// --- relation managers

void DictionaryRelate::Init()
{
    ThreadManagers &m = slots().get();
    FileManager &access = *m.accessObjects[at(file_)];
    access.Init();
    RelationManager::Init(*m.access[at(file_)], true);
}

void DictionaryRelate::Kill()
{
    ThreadManagers *m = findSlots();
    if (m && m->accessObjects[at(file_)])
        m->accessObjects[at(file_)]->Kill();
    RelationManager::Kill();
    if (m) {
        if (m->relate[at(file_)] == this)
            m->relate[at(file_)] = nullptr;
        m->accessObjects[at(file_)].reset();
    }
}

void DictionaryRelate::DeferedAddRelations()
{
    for (const RelationRegistration &reg : registrationsOf(file_)) {
        const RelationDecl &r = dictionaryRelation(reg.relation);
        if (!reg.asOwner) {
            AddRelation(relateHere(r.owner));
            continue;
        }
        AddRelation(relateHere(r.related), int(r.onUpdate), int(r.onDelete), r.key.index);
        for (const RelationLink &link : r.links())
            AddRelationLink(link.owner, link.related);
    }
    RelationManager::DeferedAddRelations();
}

// --- one thread's set-up

void DictionaryInit()
{
    if (DictionaryReady())
        return;
    ThreadManagers &m = slots().get();
    buildGroup(m, kManagerGroupA);
    buildGroup(m, kManagerGroupB);
    initGroup(m, kManagerGroupA);
    initGroup(m, kManagerGroupB);
}

void DictionaryKill()
{
    ThreadManagers *m = findSlots();
    if (!m)
        return;
    killGroup(*m, kManagerGroupA);
    killGroup(*m, kManagerGroupB);
    slots().reset();
}

bool DictionaryReady()
{
    ThreadManagers *m = findSlots();
    return m && m->relateObjects[0] != nullptr;
}

} // namespace tevo
