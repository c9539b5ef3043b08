// Edit-in-place managers: a row of a list edited in its own cells, one
// editor (EditClass) per column, instead of in a form.
//
// Run(request) edits the highlighted row (Change) or a new row appended at
// the end of the list (Insert) until the user completes or cancels it, in
// a loop of the list's window nested in the caller's handling: Tab and
// Shift+Tab move between the columns that have editors, Enter completes,
// Esc cancels, Down and Up (and Tab past the last column) write the row and
// go on with the next or previous one; a button pressed or another row
// clicked writes the row and ends. It answers 1 when the last row edited
// was written, 2 when it was cancelled (or the window closed meanwhile).
//
// Invariants: at most one editor control exists at a time, and none after
// Run; a row the user cancels is as it was before Run (an inserted one is
// gone from the list); a row whose writing fails stays in its editor, its
// values kept, and is never reported written.
//
// EIPManager holds the loop; what a row is (where its values live, how it is
// written and put back) belongs to the derived managers: QEIPManager edits
// a queue's rows through field pairs (row field -> edit variable); the
// list's (BrowseClass) edits its view's records in their buffers.
#pragma once

#include <vector>

#include "framework/editclass.h"
#include "framework/fieldpairs.h"

namespace tevo {

class Queue;
class Window;

class EIPManager {
public:
    virtual ~EIPManager();

    // editor for list column `column` (from 1); `free`: the manager deletes
    // the editor when its columns are cleared or it is destroyed.
    void AddControl(EditClass *editor, int column, bool free = false);
    // Empties the list of column editors.
    void ClearColumns();
    // Empties the list of column editors without deleting any: the editors
    // the manager owned stay its own, parked, until AddControl takes one
    // again or the manager ends. So columns can be registered again in a
    // new order without losing an editor.
    void ParkColumns();
    // Whether `editor` is one the manager owns and has parked.
    bool Parked(const EditClass *editor) const;
    int Columns() const { return int(columns_.size()); }
    EditClass *Editor(int column) const;

    // The edit queue: each column's editor, in column order.
    struct EditEntry {
        EditClass *editor = nullptr;
        int column = 0;
        bool free = false;
    };
    const std::vector<EditEntry> &EQ() const { return columns_; }

    // Request Insert (1) or Change (2); answers Response Completed (1) or
    // Cancelled (2). Nothing to edit (no window, no editor, no row) is 2.
    int Run(int request);

    Window *W = nullptr;
    int ListControl = 0;
    // The column being edited and the row, while Run runs.
    int Column = 0;
    int Row = 0;

protected:
    // Makes row `Row` ready to edit (Insert: appends it and sets Row);
    // false when it cannot be edited.
    virtual bool BeginRow(int request) = 0;
    // The variable column `column`'s editor edits.
    virtual FieldRef ColumnVariable(int column) = 0;
    // Writes the row; false leaves the user in the editor.
    virtual bool WriteRow(int request) = 0;
    // Puts the row back as it was (an inserted row removed).
    virtual void CancelRow(int request) = 0;
    // The row shown again after writing; `Row` may change (a record's
    // place in its order).
    virtual void ShowRow() {}
    // The list's rows.
    virtual int RowCount() const = 0;
    // Highlights the row `step` rows on (the list's page may move); false
    // when there is none there.
    virtual bool MoveTo(int step);

private:
    // The next (step +1) or previous (-1) column with an editor after
    // `from`; 0 when none.
    int nextColumn(int from, int step) const;
    bool openEditor(int request);
    void closeEditor();
    // Writes the row and moves `step` rows; false when the row stays.
    bool moveRow(int &request, int step, bool &ended);

    std::vector<EditEntry> columns_;
    std::vector<EditClass *> parked_;   // owned, in no column
    EditClass *open_ = nullptr;
};

// A queue's rows, edited in variables paired with the row's fields.
class QEIPManager : public EIPManager {
public:
    // rows: the queue the list shows; fields: row field (left) -> edit
    // variable (right), one pair per edited column's field.
    void Init(Window &window, int listControl, Queue &rows, FieldPairsClass &fields);

    Queue *Q = nullptr;
    FieldPairsClass *Fields = nullptr;

protected:
    bool BeginRow(int request) override;
    FieldRef ColumnVariable(int column) override;
    bool WriteRow(int request) override;
    void CancelRow(int request) override;
    int RowCount() const override;

private:
    bool inserted_ = false;
};

} // namespace tevo
