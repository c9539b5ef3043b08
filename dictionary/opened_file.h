// A dictionary file opened through the calling thread's access manager for
// the length of a scope: `OpenedFile terms(Access::TERMS)`.
//
// Invariants:
//   - the open is counted, so a file the caller keeps open stays open when
//     the scope ends, and one it did not is closed again;
//   - a failed open has been reported by the manager; nothing is closed for
//     it and ok() is false;
//   - naming a file whose managers are not set on the calling thread throws
//     std::logic_error, as Access:: does.
#pragma once

#include "dictionary/managers.h"

namespace tevo {

class OpenedFile {
public:
    explicit OpenedFile(FileId file) : m_(managerOf(file)), level_(m_.Open()) {}
    template <FileId F>
    explicit OpenedFile(ManagerRef<DictionaryAccess, accessOf, F>) : OpenedFile(F)
    {
    }
    ~OpenedFile()
    {
        if (level_ == Level::Benign)
            m_.Close();
    }
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    bool ok() const { return level_ == Level::Benign; }
    int level() const { return level_; }
    DictionaryAccess &operator*() const { return m_; }
    DictionaryAccess *operator->() const { return &m_; }

private:
    static DictionaryAccess &managerOf(FileId file)
    {
        if (DictionaryAccess *m = accessOf(file))
            return *m;
        throwManagersNotSet(file);
    }

    DictionaryAccess &m_;
    int level_;
};

} // namespace tevo
