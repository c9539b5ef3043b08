// The bank-account form (see update_bank.h).
#include "outside/tevobank/update_bank.h"

#include <string>

#include "dictionary/update_form.h"
#include "dictionary/window_procedure.h"
#include "framework/toolbar.h"
#include "outside/tevobank/tevobank.h"
#include "runtime/windows/window.h"

namespace tevo::tevobank {

namespace {

namespace Req = tevo::Request;

class UpdateBankWindow : public WindowProcedure {
public:
    UpdateBankWindow() : WindowProcedure("UpdateBank", Library), w(windowDef(kUpdateBankModule, "P1$QUICKWINDOW"), "UpdateBank") {}

    int Init() override
    {
        if (int r = WindowProcedure::Init(); r != Level::Benign)
            return r;
        AddItem(toolbar);
        FirstField = w.feq("?BNK:DESCRIPTION");
        if (int r = openUpdateForm(*this, w, FileId::Bank, w.feq("?OK"), w.feq("?Cancel")); r != Level::Benign)
            return r;
        const char *caption = Request == Req::Insert   ? "Adding a Bank Account"
                              : Request == Req::Change ? "Changing a Bank Account"
                              : Request == Req::View   ? "View Record"
                                                       : nullptr;
        if (caption)
            w.setProp(0, Prop::Text, std::string(caption));
        if (Request == Req::Change) {
            w.setProp(w.feq("?BNK:CODE"), Prop::ReadOnly, 1);
            w.setProp(w.feq("?BNK:CODE"), Prop::Skip, 1);
        }
        SetAlerts();
        return Level::Benign;
    }
    int Kill() override
    {
        const int r = WindowProcedure::Kill();
        closeUpdateForm(*this, FileId::Bank);
        return r;
    }
    int TakeAccepted() override
    {
        if (takeViewOk(*this, w.field(), w.feq("?OK")))
            return Level::Benign;
        return WindowProcedure::TakeAccepted();
    }

private:
    Window w;
    ToolbarClass toolbar;
};

} // namespace

void UpdateBank()
{
    UpdateBankWindow form;
    form.Run();
}

} // namespace tevo::tevobank
