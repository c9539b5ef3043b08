// The calling logical thread's file manager of a dictionary file, for the
// utilities and the neighbouring-ledger stand-ins until the dictionary
// exports its per-thread access objects.
//
// Each logical thread gets one FileManager per file, made on first use and
// destroyed (its file closed) when the thread ends. The manager works on the
// thread's record buffer of the file (the one shared buffer of SYSDATA,
// SYSNUMB and Central) and reports through the error manager given to
// setFileErrors, else the framework's fallback. Header-only, so the
// stand-in libraries below tevoutil in the link order can use it too: the
// slot is one inline object for the whole process.
#pragma once

#include <array>
#include <memory>

#include "dictionary/dictionary.h"
#include "framework/filemanager.h"
#include "runtime/threads_local.h"

namespace tevo::util {

namespace detail {
using ThreadManagers = std::array<std::unique_ptr<FileManager>, kFileCount>;
inline ThreadLocal<ThreadManagers> threadManagers;
} // namespace detail

inline FileManager &fileAccess(FileId id)
{
    auto &slot = detail::threadManagers.get()[std::size_t(id)];
    if (!slot) {
        const FileEntry &e = dictionaryFile(id);
        slot = std::make_unique<FileManager>();
        slot->SetBuffer(e.buffer(), e.recordSize());
        slot->SetFile(e.decl, e.driver == FileDriver::CommaSeparated ? ManagedDriver::CommaSeparated
                                                                     : ManagedDriver::Indexed);
        slot->Init();
    }
    return *slot;
}

// Closes and forgets the calling thread's managers; the next use makes
// fresh ones in the data set in use then.
inline void resetFileAccess()
{
    for (auto &m : detail::threadManagers.get())
        if (m) {
            m->Kill();
            m.reset();
        }
}

// Gives the calling thread's managers of these files their error manager.
template <class Files>
void setFileErrors(const Files &files, ErrorClass *errors)
{
    for (FileId id : files)
        fileAccess(id).SetErrors(errors);
}

// Opens a file for the length of a scope; the open is counted, so a file
// the caller keeps open stays open afterwards.
class OpenedFile {
public:
    explicit OpenedFile(FileId id) : m_(fileAccess(id)), level_(m_.Open()) {}
    ~OpenedFile()
    {
        if (level_ == Level::Benign)
            m_.Close();
    }
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    bool ok() const { return level_ == Level::Benign; }
    int level() const { return level_; }
    FileManager &operator*() const { return m_; }
    FileManager *operator->() const { return &m_; }

private:
    FileManager &m_;
    int level_;
};

} // namespace tevo::util
