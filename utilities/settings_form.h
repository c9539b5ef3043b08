// SettingsForm: a form on the one record of a settings file (SYSDATA,
// Central), the base of the setup forms.
//
// Invariants:
//   - the form reads the stored record into the file's buffer when it
//     opens and then edits a copy of it (the window's fields of that file
//     are bound to the copy): other threads, which share the buffer, see
//     only what was stored;
//   - OK (the accept-all pass completed) writes the copy through
//     saveSingleRecord, or only the fields the form names in SavedFields
//     through saveSingleRecordFields (over the record as stored then, so
//     what others stored meanwhile in the other fields is kept), and ends
//     the window only when the write succeeded; a refused write, or a hold
//     not had in time, has been reported and the form stays open with what
//     was typed; Cancel writes nothing and leaves the buffer as it was;
//   - it reports through the managers of the library it is given
//     (tevoutil's unless another is named).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dictionary/file_ids.h"
#include "dictionary/defined_window.h"

namespace tevo::tevoutil {

struct SettingsFile {
    FileId file;
    bool createWhenEmpty;   // an empty data set gets the buffer as its record
};

class SettingsForm : public DefinedWindow {
public:
    SettingsForm(std::string procedure, std::string_view module, std::string_view label, SettingsFile file,
                 std::string_view cancelButton = "?Cancel");
    SettingsForm(const LibraryModule &library, std::string procedure, std::string_view module,
                 std::string_view label, SettingsFile file, std::string_view cancelButton = "?Cancel");

    // The base's Init; the cancel and OK buttons; the settings file and
    // OtherFiles opened; the record read; the window opened on the copy;
    // Opened() for what the form adds.
    int Init() override;
    int Kill() override;
    int TakeCompleted() override;

protected:
    template <class R>
    R &edited()
    {
        return *reinterpret_cast<R *>(copy_.data());
    }
    // After the window opened, before the loop.
    virtual void Opened() {}

    std::vector<FileId> OtherFiles;   // opened and closed with the settings file
    std::span<const std::string_view> SavedFields;   // empty: OK writes the whole record

private:
    SettingsFile file_;
    std::string cancelButton_;
    std::vector<std::uint8_t> copy_;
    std::vector<FileId> opened_;
};

} // namespace tevo::tevoutil
