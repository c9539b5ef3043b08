// The update forms' shared life.
#include "utilities/record_form.h"

#include "dictionary/update_form.h"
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
    // Any result but Benign ends Init here, before the caption and key entry are touched.
    if (int r = openUpdateForm(*this, w, file_, control("?OK"), control("?Cancel")); r != Level::Benign)
        return r;
    // An empty caption leaves the window's own title in place.
    if (std::string_view caption = formCaption(captions_, Request); !caption.empty())
        w.setProp(0, Prop::Text, std::string(caption));
    // Only a change locks the key entry; on an insert the user still has to type the key.
    if (Request == Req::Change && !keyEntry_.empty()) {
        const int key = control(keyEntry_);
        w.setProp(key, Prop::ReadOnly, 1);
        w.setProp(key, Prop::Skip, 1);
    }
    return Level::Benign;
}

int RecordForm::Kill()
{
    // The update form is closed only after the base class reports Benign; any other result is
    // passed back with closeUpdateForm not called.
    if (int r = UtilityWindow::Kill(); r != Level::Benign)
        return r;
    closeUpdateForm(*this, file_);
    return Level::Benign;
}

int RecordForm::TakeAccepted()
{
    // Asked before the base class, so that OK on a viewed record is dealt with here and does not
    // reach the ordinary handling.
    if (takeViewOk(*this, w.field(), control("?OK")))
        return Level::Benign;
    return UtilityWindow::TakeAccepted();
}

} // namespace tevo::tevoutil
