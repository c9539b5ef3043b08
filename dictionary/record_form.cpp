// The update forms' shared life (see record_form.h).
#include "dictionary/record_form.h"

#include "dictionary/globals.h"
#include "dictionary/managers.h"
#include "dictionary/update_form.h"

namespace tevo {

namespace {
namespace Req = tevo::Request;
} // namespace

// Carries one record's update form from opening to closing. Init opens it through openUpdateForm
// and fits the caption and key entries to the request; Kill closes it again. A delete is first put
// to MayDelete, where referenced() stores what it found so that TellDeleteRefused can report it
// afterwards. Both read the same members, so the question must come before the telling.
std::string_view formCaption(const FormCaptions &captions, int request)
{
    switch (request) {
    case Req::Insert: return captions.adding;
    case Req::Change: return captions.changing;
    case Req::View: return kViewCaption;
    default: return {};
    }
}

// The key entry names are copied because the initializer list's array does not outlive the call;
// `references` is kept as a span, so its table must live as long as the form.
RecordForm::RecordForm(std::string procedure, const LibraryModule &library, std::string_view module, FileId file,
                       FormCaptions captions, std::initializer_list<std::string_view> keyEntries,
                       std::span<const Reference> references)
    : DefinedWindow(std::move(procedure), library, module, kQuickWindow), file_(file), captions_(captions),
      keyEntries_(keyEntries.begin(), keyEntries.end()), references_(references)
{
}

int RecordForm::Init()
{
    if (int r = DefinedWindow::Init(); r != Level::Benign)
        return r;
    if (int r = openUpdateForm(*this, w, file_, control("?OK"), control("?Cancel")); r != Level::Benign)
        return r;
    if (std::string_view caption = formCaption(captions_, Request); !caption.empty())
        w.setProp(0, Prop::Text, std::string(caption));
    if (Request == Req::Change) {
        for (const std::string &entry : keyEntries_) {
            const int key = control(entry);
            w.setProp(key, Prop::ReadOnly, 1);
            w.setProp(key, Prop::Skip, 1);
        }
    }
    return Level::Benign;
}

int RecordForm::Kill()
{
    if (int r = DefinedWindow::Kill(); r != Level::Benign)
        return r;
    closeUpdateForm(*this, file_);
    return Level::Benign;
}

int RecordForm::PrimeUpdate()
{
    // A refusal returns before the base PrimeUpdate, so the base never starts on a delete that was
    // turned down.
    if (Request == Req::Delete && !MayDelete()) {
        TellDeleteRefused();
        Response = tevo::Response::Cancelled;
        return Level::Notify;
    }
    return DefinedWindow::PrimeUpdate();
}

bool RecordForm::referenced(FileManager &owner, std::span<const Reference> references, std::string_view refusal)
{
    found_ = findReference(references);
    if (found_.what == ReferenceFound::None)
        return false;
    refusedBy_ = &owner;
    refusal_ = refusal;
    return true;
}

bool RecordForm::MayDelete()
{
    return !referenced(*accessOf(file_), references_);
}

void RecordForm::TellDeleteRefused()
{
    // Stays silent when no reference caused the refusal, as when an overriding MayDelete refuses
    // without calling referenced().
    if (refusedBy_)
        tellReferenced(*refusedBy_, found_, refusal_);
}

int RecordForm::TakeAccepted()
{
    if (takeViewOk(*this, w.field(), control("?OK")))
        return Level::Benign;
    return DefinedWindow::TakeAccepted();
}

} // namespace tevo
