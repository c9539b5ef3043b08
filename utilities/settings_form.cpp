// The settings forms' shared life: read, edit a copy, write on OK.
#include "utilities/settings_form.h"

#include <algorithm>

#include "dictionary/dictionary.h"
#include "utilities/record_binding.h"
#include "utilities/single_record.h"
#include "utilities/tevoutil.h"

namespace tevo::tevoutil {

namespace {

// How long OK waits for the record held elsewhere before it says so.
constexpr long kHoldSeconds = 2;

} // namespace

// Delegates with tevoutil's Library, so the other constructor is the one place where the members
// are set.
SettingsForm::SettingsForm(std::string procedure, std::string_view module, std::string_view label,
                           SettingsFile file, std::string_view cancelButton)
    : SettingsForm(Library, std::move(procedure), module, label, file, cancelButton)
{
}

SettingsForm::SettingsForm(const LibraryModule &library, std::string procedure, std::string_view module,
                           std::string_view label, SettingsFile file, std::string_view cancelButton)
    : DefinedWindow(std::move(procedure), library, module, label), file_(file), cancelButton_(cancelButton)
{
}

int SettingsForm::Init()
{
    // The base goes first, and its failure ends Init before any file is opened.
    if (int r = DefinedWindow::Init(); r != Level::Benign)
        return r;
    AddItem(control(cancelButton_), tevo::Response::Cancelled);
    OkControl = control("?OK");
    std::vector<FileId> files{file_.file};
    files.insert(files.end(), OtherFiles.begin(), OtherFiles.end());
    // The settings file opens before OtherFiles. A file enters opened_ only once its Open
    // succeeded, so after a failure part way Kill closes just those that did open.
    for (FileId f : files) {
        if (relateOf(f)->Open() != Level::Benign)   // reported by the manager
            return Level::Notify;
        opened_.push_back(f);
    }
    FilesOpened = true;
    DictionaryAccess &access = *accessOf(file_.file);
    const int read = loadSingleRecord(access, file_.createWhenEmpty);
    // Without createWhenEmpty a load that failed does not stop the form: the copy below is then
    // taken from the buffer as it stands.
    if (read != Level::Benign && file_.createWhenEmpty)
        return read;   // reported; nothing to edit
    // The window's fields are bound to addresses inside copy_, so it must be filled before
    // bindRecord and not resized while the window is in use.
    copy_.assign(access.Buffer(), access.Buffer() + access.BufferSize());
    bindRecord(w, dictionaryFile(file_.file).decl.layout, copy_.data());
    Open(w);
    Opened();
    return Level::Benign;
}

int SettingsForm::Kill()
{
    if (int r = DefinedWindow::Kill(); r != Level::Benign)
        return r;
    // Closes in the reverse of the opening order. Emptying opened_ afterwards means a second Kill
    // closes nothing twice.
    for (auto f = opened_.rbegin(); f != opened_.rend(); ++f)
        relateOf(*f)->Close();
    opened_.clear();
    return Level::Benign;
}

int SettingsForm::TakeCompleted()
{
    Update();
    DictionaryAccess &access = *accessOf(file_.file);
    // kHoldSeconds matters only when SavedFields names something; the whole-record save takes no
    // hold time.
    const int saved = SavedFields.empty() ? saveSingleRecord(access, copy_.data())
                                          : saveSingleRecordFields(access, copy_.data(), SavedFields, kHoldSeconds);
    // The response is set only after a successful save, while the return value is Benign either
    // way, so callers cannot tell a refused write from it.
    if (saved == Level::Benign)
        SetResponse(closingAnswer());
    return Level::Benign;
}

} // namespace tevo::tevoutil
