// The update forms' shared life.
#include "utilities/record_form.h"

#include "dictionary/dictionary.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {
namespace Req = tevo::Request;
} // namespace

RecordForm::RecordForm(std::string procedure, std::string_view module, FileId file, FormCaptions captions,
                       std::string_view keyEntry)
    : UtilityWindow(std::move(procedure), module, kQuickWindow), file_(file), captions_(captions),
      keyEntry_(keyEntry)
{
}

int RecordForm::Init()
{
    if (int r = UtilityWindow::Init(); r != Level::Benign)
        return r;
    AddItem(control("?Cancel"), tevo::Response::Cancelled);
    AddUpdateFile(*accessOf(file_));
    if (relateOf(file_)->Open() != Level::Benign)   // reported by the manager
        return Level::Notify;
    FilesOpened = true;
    Primary = relateOf(file_);
    if (Request == Req::View) {
        CancelAction = CancelMode::Close;
    } else {
        OkControl = control("?OK");
        if (PrimeUpdate() != Level::Benign)
            return Level::Notify;
    }
    Open(w);
    if (std::string_view caption = formCaption(captions_, Request); !caption.empty())
        w.setProp(0, Prop::Text, std::string(caption));
    if (Request == Req::Change && !keyEntry_.empty()) {
        const int key = control(keyEntry_);
        w.setProp(key, Prop::ReadOnly, 1);
        w.setProp(key, Prop::Skip, 1);
    }
    return Level::Benign;
}

int RecordForm::Kill()
{
    if (int r = UtilityWindow::Kill(); r != Level::Benign)
        return r;
    if (FilesOpened)
        relateOf(file_)->Close();
    FilesOpened = false;
    return Level::Benign;
}

int RecordForm::TakeAccepted()
{
    if (Request == Req::View && eventLabel() == "?OK") {
        SetResponse(tevo::Response::Cancelled);
        return Level::Benign;
    }
    return UtilityWindow::TakeAccepted();
}

} // namespace tevo::tevoutil
