// APAuditDetails: who entered, last changed and posted the document in the
// thread's Trans buffer, and in which run, period and year. It shows the
// buffer as the caller left it and writes nothing.
#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "payables/document_modules.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"

namespace tevo::tevopays {

namespace {

class AuditDetailsWindow : public DefinedWindow {
public:
    AuditDetailsWindow() : DefinedWindow("APAuditDetails", payablesModule(), kAuditDetailsModule, kPlainWindow) {}

    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        AddItem(control("?CLOSE"), closingAnswer());
        if (Relate::Trans->Open() != Level::Benign)
            return Level::Notify;
        FilesOpened = true;
        Open(w);
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = DefinedWindow::Kill();
        if (FilesOpened)
            Relate::Trans->Close();
        FilesOpened = false;
        return r;
    }
};

} // namespace

void APAuditDetails() { runWindow<AuditDetailsWindow>(); }

} // namespace tevo::tevopays
