// The edit-in-place manager of a list over a view. See browse_eip.h.
#include "framework/browse_eip.h"

#include "framework/browse.h"
#include "framework/requests.h"
#include "framework/toolbar.h"
#include "runtime/values/queue.h"
#include "runtime/windows/window.h"

namespace tevo {

bool BrowseEIPManager::BeginRow(int request)
{
    BrowseClass &b = browse_;
    kept_.clear();
    kept_.emplace_back(b.def_.primary, b.def_.primary->SaveBuffer());
    for (const ViewJoin &j : b.def_.joins)
        kept_.emplace_back(j.file, j.file->SaveBuffer());
    rowid_ = 0;
    if (request == Request::Insert) {
        // A new row at the end of the page, shown as primed.
        before_ = Row;
        b.PrimeRecord();
        b.SetQueueRecord();
        b.queue_->add();
        b.positions_.push_back({});
        Row = b.Rows();
        if (ListModel *l = W->list(ListControl))
            l->select(Row);
        W->display(ListControl);
        return true;
    }
    if (Row < 1 || Row > b.Rows())
        return false;
    rowid_ = b.positions_[std::size_t(Row - 1)].rowid;
    if (!b.UpdateBuffer()) {
        b.refreshInPlace();   // gone since the page was read
        return false;
    }
    return true;
}

FieldRef BrowseEIPManager::ColumnVariable(int column)
{
    const ListModel *l = W->list(ListControl);
    const int field = l ? l->columnField(column) : -1;
    for (const BrowseClass::FieldPair &p : browse_.fields_)
        if (p.queueField == field)
            return p.source;
    return {};
}

bool BrowseEIPManager::WriteRow(int request)
{
    BrowseClass &b = browse_;
    FileManager &primary = *b.def_.primary;
    const bool insert = request == Request::Insert;
    int r = Level::Benign;
    if (RelationManager *rel = b.Relate())
        r = insert ? rel->Insert() : rel->Update();
    else
        r = insert ? primary.Insert() : primary.Update();
    return r == Level::Benign;
}

void BrowseEIPManager::CancelRow(int request)
{
    for (auto &[file, snapshot] : kept_)
        file->RestoreBuffer(snapshot);
    kept_.clear();
    if (request == Request::Insert) {
        // The number the new record was primed with is given back.
        if (RelationManager *rel = browse_.Relate())
            rel->CancelAutoInc();
        else
            browse_.def_.primary->CancelAutoInc();
    }
    if (ListModel *l = W->list(ListControl); l && request == Request::Insert)
        l->select(before_);   // the highlight goes back where it was
    browse_.refreshInPlace();   // an appended row goes with the page read again
}

void BrowseEIPManager::ShowRow()
{
    kept_.clear();
    browse_.ShowBufferRecord(rowid_);
    Row = browse_.Selected();
}

int BrowseEIPManager::RowCount() const { return browse_.Rows(); }

bool BrowseEIPManager::MoveTo(int step)
{
    const bool moved = browse_.Move(step > 0 ? VCR::Next : VCR::Previous);
    Row = browse_.Selected();
    return moved;
}

} // namespace tevo
