// Edit-in-place managers: the editing loop over a list's row, and a queue's
// rows edited through field pairs. See eipmanager.h for the invariants.
#include "framework/eipmanager.h"

#include <algorithm>
#include <optional>

#include "framework/requests.h"
#include "runtime/values/queue.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// A list row's height and its heading's, in dialog units.
constexpr int kRowUnits = 10;

// The list cell a mouse event pressed: a press that selected a row, or the
// double click that asked for the edit.
std::optional<ListPress> pressedCell(Window &w, const Event &e, int list)
{
    if (e.control != list)
        return std::nullopt;
    if (e.code == event::NewSelection || e.code == event::Accepted)
        return unpackPress(e.parameter);
    if (e.code == event::AlertKey && e.key == key::MouseLeft2)
        if (const ListModel *l = w.list(list))
            return l->lastPress();
    return std::nullopt;
}

} // namespace

EIPManager::~EIPManager()
{
    ClearColumns();
    for (EditClass *e : parked_)
        delete e;
}

void EIPManager::AddControl(EditClass *editor, int column, bool free)
{
    if (!editor || column < 1)
        return;
    if (std::erase(parked_, editor) != 0)
        free = true;    // still the manager's own
    for (EditEntry &c : columns_)
        if (c.column == column) {
            if (c.free && c.editor != editor)
                delete c.editor;
            c = {editor, column, free};
            return;
        }
    columns_.push_back({editor, column, free});
    std::sort(columns_.begin(), columns_.end(), [](const EditEntry &a, const EditEntry &b) { return a.column < b.column; });
}

void EIPManager::ClearColumns()
{
    closeEditor();
    for (EditEntry &c : columns_)
        if (c.free)
            delete c.editor;
    columns_.clear();
}

void EIPManager::ParkColumns()
{
    closeEditor();
    for (EditEntry &c : columns_)
        if (c.free && std::find(parked_.begin(), parked_.end(), c.editor) == parked_.end())
            parked_.push_back(c.editor);
    columns_.clear();
}

bool EIPManager::Parked(const EditClass *editor) const
{
    return std::find(parked_.begin(), parked_.end(), editor) != parked_.end();
}

EditClass *EIPManager::Editor(int column) const
{
    for (const EditEntry &c : columns_)
        if (c.column == column)
            return c.editor;
    return nullptr;
}

int EIPManager::nextColumn(int from, int step) const
{
    if (step > 0) {
        for (const EditEntry &c : columns_)
            if (c.column > from)
                return c.column;
    } else {
        for (auto it = columns_.rbegin(); it != columns_.rend(); ++it)
            if (it->column < from)
                return it->column;
    }
    return 0;
}

bool EIPManager::openEditor(int request)
{
    EditClass *editor = Editor(Column);
    if (!editor)
        return false;
    editor->REQ = request;
    editor->Init(*W, Column, ListControl, ColumnVariable(Column));
    if (!editor->FEQ)
        return false;
    open_ = editor;
    // Over the cell: the column's place in the list, the row's below the
    // heading.
    const Rect list = W->at(ListControl).at;
    const ListModel *model = W->list(ListControl);
    int x = list.x, width = list.width;
    bool heading = false;
    for (int c = 1; model && c <= model->columnCount(); ++c) {
        const ListColumn *col = std::size_t(c) <= model->columns().columns.size()
                                    ? &model->columns().columns[std::size_t(c - 1)] : nullptr;
        heading = heading || (col && col->header.has_value());
        if (c == Column) {
            width = col && col->width > 0 ? col->width : list.width - (x - list.x);
            if (col && !col->picture.empty())
                W->setProp(editor->FEQ, Prop::Picture, col->picture);
            break;
        }
        x += col ? col->width : 0;
    }
    const int top = model ? model->top() : 1;
    const int y = list.y + (heading ? kRowUnits : 0) + std::max(0, Row - top) * kRowUnits;
    const std::pair<Prop, int> place[] = {{Prop::Xpos, x}, {Prop::Ypos, y}, {Prop::Width, width}, {Prop::Height, kRowUnits}};
    for (const auto &[p, v] : place)
        W->setProp(editor->FEQ, p, v);
    editor->ResetControl();
    W->unhide(editor->FEQ);
    W->select(editor->FEQ);
    return true;
}

void EIPManager::closeEditor()
{
    if (open_)
        open_->Kill();
    open_ = nullptr;
}

bool EIPManager::moveRow(int &request, int step, bool &ended)
{
    if (!WriteRow(request))
        return false;
    closeEditor();
    ShowRow();
    if (request == Request::Insert || !MoveTo(step) || !BeginRow(Request::Change)) {
        ended = true;
        return true;
    }
    request = Request::Change;
    ended = !openEditor(request);
    return true;
}

bool EIPManager::MoveTo(int step)
{
    const int target = Row + step;
    if (target < 1 || target > RowCount())
        return false;
    Row = target;
    if (ListModel *l = W->list(ListControl))
        l->select(Row);
    W->display(ListControl);
    return true;
}

int EIPManager::Run(int request)
{
    ListModel *list = W && W->isOpen() ? W->list(ListControl) : nullptr;
    if (!list || columns_.empty() || (request != Request::Insert && request != Request::Change))
        return Response::Cancelled;
    Row = list->selected();
    if ((request == Request::Change && Row < 1) || !BeginRow(request))
        return Response::Cancelled;
    // A row changed from a double click on one of its cells is edited from
    // that cell, when it has an editor; else from the first column.
    const std::optional<ListPress> clicked = pressedCell(*W, W->event(), ListControl);
    Column = request == Request::Change && clicked && clicked->row == Row && Editor(clicked->column)
                 ? clicked->column
                 : nextColumn(0, 1);
    if (!openEditor(request)) {
        CancelRow(request);
        return Response::Cancelled;
    }
    // The editor had the keys: when it goes, the list takes them, or they
    // would be nobody's.
    const auto finish = [this](int answer) {
        if (W->isOpen() && W->control(ListControl) && (!W->focus() || !W->control(W->focus())))
            W->select(ListControl);
        return answer;
    };
    while (W->accept()) {
        const Event &e = W->event();
        if (e.code == event::CloseWindow || e.code == event::CloseDown)
            break;   // the caller's loop ends the window at its next accept
        int action = EditAction::None;
        int passOn = 0;   // a button pressed while editing: pressed again after the row is written
        if (open_ && e.control == open_->FEQ)
            action = open_->TakeEvent(e);
        else if (e.code == event::Accepted && e.control != 0 && e.control != ListControl) {
            // Another control taken (a button pressed): the row is left. The
            // focus alone moving is not, since it moves between editors too.
            action = open_ ? open_->TakeAccepted(EditAction::Complete) : EditAction::Complete;
            passOn = e.control;
        }
        else if (e.code == event::NewSelection && e.control == ListControl) {
            // A click on another cell of the row being edited takes the
            // editor there, what was typed kept; one on another row leaves
            // the row.
            const std::optional<ListPress> cell = pressedCell(*W, e, ListControl);
            if (cell && cell->row == Row) {
                if (cell->column != Column && Editor(cell->column)) {
                    if (open_)
                        open_->TakeAccepted(EditAction::Forward);
                    closeEditor();
                    Column = cell->column;
                    openEditor(request);
                }
                continue;
            }
            action = open_ ? open_->TakeAccepted(EditAction::Complete) : EditAction::Complete;
        }
        bool ended = false;
        switch (action) {
        case EditAction::Cancel:
            closeEditor();
            CancelRow(request);
            return finish(Response::Cancelled);
        case EditAction::Complete:
            if (!WriteRow(request)) {
                W->select(open_ ? open_->FEQ : ListControl);
                break;
            }
            closeEditor();
            ShowRow();
            if (passOn)
                W->post(event::Accepted, passOn);
            return finish(Response::Completed);
        case EditAction::Backward:
        case EditAction::Forward:
            if (const int c = nextColumn(Column, action == EditAction::Forward ? 1 : -1)) {
                closeEditor();
                Column = c;
                openEditor(request);
                break;
            }
            if (action == EditAction::Backward)
                break;
            {
                // Tab past the last column: the next row from its first column.
                const int keep = Column;
                Column = nextColumn(0, 1);
                if (!moveRow(request, 1, ended))
                    Column = keep;   // not written: still in this cell
                else if (ended)
                    return finish(Response::Completed);
            }
            break;
        case EditAction::Next:
        case EditAction::Previous:
            if (moveRow(request, action == EditAction::Next ? 1 : -1, ended) && ended)
                return finish(Response::Completed);
            break;
        default:
            break;
        }
    }
    closeEditor();
    CancelRow(request);
    return finish(Response::Cancelled);
}

// --- a queue's rows

void QEIPManager::Init(Window &window, int listControl, Queue &rows, FieldPairsClass &fields)
{
    W = &window;
    ListControl = listControl;
    Q = &rows;
    Fields = &fields;
}

int QEIPManager::RowCount() const { return Q ? int(Q->records()) : 0; }

bool QEIPManager::BeginRow(int request)
{
    if (!Q || !Fields)
        return false;
    inserted_ = request == Request::Insert;
    if (inserted_) {
        // The new row holds what the caller put in the variables.
        Fields->AssignRightToLeft();
        Q->add();
        Row = int(Q->records());
        if (ListModel *l = W->list(ListControl))
            l->select(Row);
        W->display(ListControl);
        return true;
    }
    if (!Q->get(std::size_t(Row)))
        return false;
    Fields->AssignLeftToRight();
    return true;
}

FieldRef QEIPManager::ColumnVariable(int column)
{
    const ListModel *l = W ? W->list(ListControl) : nullptr;
    const int field = l ? l->columnField(column) : -1;
    if (!Q || !Fields || field < 0)
        return {};
    return Fields->RightOf(fieldAt(Q->layout(), Q->buffer(), field).addr);
}

bool QEIPManager::WriteRow(int)
{
    if (!Q->get(std::size_t(Row)))
        return false;
    Fields->AssignRightToLeft();
    const bool put = Q->put();
    W->display(ListControl);
    return put;
}

void QEIPManager::CancelRow(int)
{
    if (Q && Q->get(std::size_t(Row))) {
        if (inserted_) {
            Q->remove();
        } else {
            Fields->AssignLeftToRight();   // the variables as the row holds them
        }
    }
    if (ListModel *l = W->list(ListControl))
        l->refresh();
    W->display(ListControl);
}

} // namespace tevo
