// The edit-in-place manager of a list over a view (BrowseClass): a row is
// the view's record, edited in the record buffers through the list's field
// pairs (queue field -> the file field it shows) and written through the
// list's relation manager (or its primary file without one).
//
// Invariants: the buffers of the view's files are, after a cancelled row,
// what they held before it; an inserted row that is cancelled or whose
// writing fails and is then cancelled never reaches the file; after a row is
// written the list shows the page around it.
#pragma once

#include <vector>

#include "framework/eipmanager.h"
#include "framework/filemanager.h"

namespace tevo {

class BrowseClass;

class BrowseEIPManager : public EIPManager {
public:
    explicit BrowseEIPManager(BrowseClass &browse) : browse_(browse) {}

protected:
    bool BeginRow(int request) override;
    FieldRef ColumnVariable(int column) override;
    bool WriteRow(int request) override;
    void CancelRow(int request) override;
    void ShowRow() override;
    int RowCount() const override;
    bool MoveTo(int step) override;

private:
    BrowseClass &browse_;
    std::vector<std::pair<FileManager *, FileManager::Snapshot>> kept_;
    std::int64_t rowid_ = 0;   // the edited row's place, for showing it again
    int before_ = 0;           // the row highlighted before an insert
};

} // namespace tevo
