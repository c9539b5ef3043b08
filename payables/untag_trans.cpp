// UntagTrans: the process that takes the cheque-run tag off every document
// of Trans, in record order under its progress window. Each write is one
// update through Relate:Trans in the frame the relation manager gives it,
// so a run stopped part-way (a failed write, Cancel) leaves the documents
// before it untagged and those after it tagged.
#include "dictionary/managers.h"
#include "dictionary/records_documents.h"
#include "payables/apgl_processes.h"
#include "payables/check_tags.h"

namespace tevo::tevopays {

namespace {

class UntagTransProcedure : public PayablesProcess {
public:
    UntagTransProcedure() : PayablesProcess("UntagTrans", "Removing Tags") {}
    // After Run: the run read Trans to its end and every write succeeded.
    bool everyTagRemoved() const { return complete_ && !failed_; }

protected:
    int OpenFiles() override { return Relate::Trans->Open(); }
    void CloseFiles() override
    {
        Access::Trans->SetQuickScan(false);
        Relate::Trans->Close();
    }
    void SetUpProcess(Window &progress) override
    {
        process().Init(ViewDef{&*Access::Trans, {}}, &*Relate::Trans, progress.feq(kProgressPctText), &Thermometer);
        process().AddSortOrder(ViewManager::kNoKey);
        Access::Trans->SetQuickScan(true);
    }
    int RecordTest() override { return TRN->TAGGED != 0 ? Level::Benign : Level::Cancel; }
    // The failure itself is told by the file layer.
    bool Step() override
    {
        TRN->TAGGED = 0;
        failed_ = Relate::Trans->Update() != Level::Benign;
        return !failed_;
    }
    void Commit() override {}
    void Finish(bool complete) override { complete_ = complete; }

private:
    bool complete_ = false, failed_ = false;
};

} // namespace

bool UntagTrans()
{
    UntagTransProcedure p;
    p.Run();
    return p.everyTagRemoved();
}

} // namespace tevo::tevopays
