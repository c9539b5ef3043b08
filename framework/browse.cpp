// BrowseClass: one page of a view in a list, its buttons, locators and the
// update form it calls. See browse.h for the invariants.
#include "framework/browse.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "framework/browse_eip.h"
#include "framework/requests.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "runtime/dialogs/cursor.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/window.h"
#include "storage/record_file.h"

namespace tevo {

namespace {

// The record buffers of the view's files, kept while a page is read.
struct KeptBuffers {
    // Raw file pointers: the files must outlive this object, which lives for one scope and puts
    // every buffer back at its end, on early returns and exceptions too.
    std::vector<std::pair<FileManager *, FileManager::Snapshot>> kept;
    explicit KeptBuffers(const ViewDef &def)
    {
        kept.emplace_back(def.primary, def.primary->SaveBuffer());
        for (const ViewJoin &j : def.joins)
            kept.emplace_back(j.file, j.file->SaveBuffer());
    }
    ~KeptBuffers()
    {
        for (auto &[file, snapshot] : kept)
            file->RestoreBuffer(snapshot);
    }
    // A copy would restore the same snapshots a second time, over whatever had been read in
    // between.
    KeptBuffers(const KeptBuffers &) = delete;
    KeptBuffers &operator=(const KeptBuffers &) = delete;
};

// Row height of a list, in dialog units, for a list that gives no page size.
constexpr int kRowUnits = 10;

// The keys a list answers: the buttons' keys, the popup, the activation.
const int kListKeys[] = {key::Insert, key::Delete, key::Enter, key::MouseLeft2, key::MouseRight, key::MenuKey};

// Accepts only the codes of A-Z and 0-9. Shift is let through but not applied, so 'A' with and
// without Shift both give 'A' and the callers choose the case. On false, c is left unset.
bool typedCharacter(int k, char &c)
{
    if (k & (key::Ctrl | key::Alt | key::Double))
        return false;
    const int base = k & 0xFF;
    if ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9')) {
        c = char(base);
        return true;
    }
    return false;
}

} // namespace

// Must run before AddField, which looks names up in queue_ and whose pairs are cleared here. A
// negative positionField_ or markField_ means the queue has no such field, and SetQueueRecord then
// skips it. With started_ false, the next Reset does the first-time setup.
void BrowseClass::Init(int list, std::string_view positionField, const ViewDef &view, Queue &queue,
                       RelationManager *relate, WindowManager &window)
{
    ViewManager::Init(view, relate);
    def_ = view;
    queue_ = &queue;
    wm_ = &window;
    ListControl = list;
    positionField_ = queue.layout().find(positionField);
    markField_ = queue.layout().find("MARK");
    fields_.clear();
    positions_.clear();
    started_ = false;
    scrollPosition_ = -1;
    window.AddItem(*this);
}

// positions_ and the queue are emptied together because they run in parallel, one entry per row.
// With started_ false, TakeEvent and TakeToolbar answer false until Reset has run again.
void BrowseClass::Kill()
{
    if (eip_)
        eip_->ClearColumns();
    popup_.Kill();
    positions_.clear();
    if (queue_)
        queue_->free();
    started_ = false;
    ViewManager::Kill();
}

void BrowseClass::AddField(std::string_view source, std::string_view queueField)
{
    // Before Init there is no queue, so the lookup gives -1 and the call throws. The message names
    // the source if that is unknown, otherwise the queue field.
    FieldPair p{FieldOf(source), queue_ ? queue_->layout().find(queueField) : -1};
    if (!p.source.valid() || p.queueField < 0)
        throw std::invalid_argument("BrowseClass::AddField: no field " +
                                    std::string(p.source.valid() ? queueField : source));
    fields_.push_back(p);
}

// The manager is created with the first editor. Once it has columns, Ask edits inserts and changes
// in the list itself instead of calling the form.
void BrowseClass::AddEditControl(EditClass *editor, int column, bool free)
{
    if (!eip_)
        eip_ = std::make_unique<BrowseEIPManager>(*this);
    eip_->AddControl(editor, column, free);
}

void BrowseClass::AddToolbarTarget(ToolbarClass &toolbar) { toolbar.AddTarget(*this); }

Window *BrowseClass::window() const { return wm_ ? wm_->GetWindow() : nullptr; }

int BrowseClass::Rows() const { return int(positions_.size()); }

// The highlighted row counted from 1, or 0 when there is no window, list or highlight. Callers
// subtract 1 to index positions_, so they test for 0 first.
int BrowseClass::Selected() const
{
    Window *w = window();
    ListModel *l = w ? w->list(ListControl) : nullptr;
    return l ? l->selected() : 0;
}

int BrowseClass::pageRows() const
{
    if (PageRows > 0)
        return PageRows;
    Window *w = window();
    if (!w || !w->control(ListControl))
        return kDefaultPageRows;
    // A height of 105 units gives 10 rows, less one for the heading: 9. A height of 15 gives 0, so
    // the default page size is used.
    const auto height = int(w->prop(ListControl, Prop::Height).number().toInt64());
    const int rows = height / kRowUnits - 1;   // less the heading
    return rows >= 1 ? rows : kDefaultPageRows;
}

// --- sort orders

int BrowseClass::ResetSort(bool force) { return SetSort(CurrentOrder() ? CurrentOrder() : 1, force); }

// Returns what ViewManager::SetSort reports, so that Reset knows whether the page has been read
// here already or still needs a refresh. Before started_ is set, only the order changes and no
// page is read.
int BrowseClass::SetSort(int order, bool force)
{
    const int row = Selected();
    // A copy, since fill empties positions_ before it reads from this position.
    const ViewPosition keep = row > 0 ? positions_[std::size_t(row - 1)] : ViewPosition{};
    const int changed = ViewManager::SetSort(order, force);
    if (changed && started_) {
        // The highlighted record stays highlighted in the new order.
        const int at = fill(keep.valid() ? &keep : nullptr, true);
        select(at);
    }
    return changed;
}

// --- the page

void BrowseClass::SetQueueRecord()
{
    // Fills only the queue's buffer, from the view's record as it stands in the file buffers; the
    // caller adds the row. That is why fill calls it inside the ReadPage callback.
    for (const FieldPair &p : fields_)
        fieldAt(queue_->layout(), queue_->buffer(), p.queueField).set(p.source.get());
    if (markField_ >= 0)
        fieldAt(queue_->layout(), queue_->buffer(), markField_).clear();
    if (positionField_ >= 0)
        fieldAt(queue_->layout(), queue_->buffer(), positionField_).setText(std::to_string(Position().rowid));
}

// Reads one page into the queue and positions_, and returns the row to highlight, or 0 when
// nothing could be shown. A null `from` starts at the beginning of the view; `inclusive` tells
// whether the record at `from` belongs to the page. `from` must not point into positions_, which
// is cleared before the read.
int BrowseClass::fill(const ViewPosition *from, bool inclusive)
{
    const int rows = pageRows();
    std::optional<WaitCursor> busy;
    if (WaitCursorOn)
        busy.emplace();
    KeptBuffers kept(def_);
    queue_->free();
    positions_.clear();
    // The queue row and its position are added in the same step, so row n of the list is
    // positions_[n - 1].
    const auto take = [this] {
        SetQueueRecord();
        queue_->add();
        positions_.push_back(Position());
        return true;
    };
    // A full page needs no second read, and after a fatal error none is tried: the rows already
    // read stay.
    if (ReadPage(from, false, rows, take, inclusive) == Level::Fatal || Rows() == rows)
        return Rows() ? 1 : 0;
    // A short page: the rows before it fill the top, so the end of the view
    // shows a full page.
    const std::int64_t anchor = Rows() ? positions_.front().rowid : 0;
    // With a page of 10 and 4 rows read, this looks for the sixth record before the first of them.
    // The second read then gives 10 rows with the anchor on row 7. If only 2 records precede it,
    // the page has 6 rows and the anchor is row 3.
    const ViewPosition start = positionBefore(Rows() ? &positions_.front() : nullptr, rows - Rows());
    if (!start.valid())
        return Rows() ? 1 : 0;
    queue_->free();
    positions_.clear();
    ReadPage(&start, false, rows, take, true);
    for (int i = 0; i < Rows(); ++i)
        if (positions_[std::size_t(i)].rowid == anchor)
            return i + 1;
    // The anchor was not met, as when the first read found no rows: the last row is highlighted.
    return Rows();
}

// Walks the view backwards from `from`, or from its end when null, overwriting `last` at each
// record, so the farthest one reached remains. With fewer than `rows` records there, that is the
// first of the view; with none, the result is not valid.
ViewPosition BrowseClass::positionBefore(const ViewPosition *from, int rows)
{
    ViewPosition last;
    if (rows <= 0)
        return last;
    KeptBuffers kept(def_);
    ReadPage(from, true, rows, [&] {
        last = Position();
        return true;
    });
    return last;
}

// UpdateWindow follows because the select button and the scroll thumb depend on the highlighted
// row.
void BrowseClass::select(int row)
{
    if (Window *w = window())
        if (ListModel *l = w->list(ListControl))
            l->select(row);
    UpdateWindow();
}

void BrowseClass::ShowFrom(const ViewPosition *from) { select(fill(from, true)); }

// Starting a page's length before the end gives a full last page, or the whole view when it is
// shorter. An empty view gives no valid start, and the fill from null finds nothing.
void BrowseClass::showLast()
{
    const ViewPosition start = positionBefore(nullptr, pageRows());
    fill(start.valid() ? &start : nullptr, true);
    select(Rows());
}

// Returns whether another record is now highlighted, compared by rowid and not by row, since a
// scrolled page can leave the highlight on the same row number. Ask ends its loop when this is
// false.
bool BrowseClass::Move(int code)
{
    forgetSpelling();
    const int row = Selected();
    const std::int64_t before = row > 0 ? positions_[std::size_t(row - 1)].rowid : 0;
    switch (code) {
    case VCR::First:
        ShowFrom(nullptr);
        break;
    case VCR::Last:
        showLast();
        break;
    case VCR::Next:
        if (row < Rows()) {
            select(row + 1);
        } else if (Rows() > 0) {
            // The page from its second row (after its only row).
            const ViewPosition from = positions_[Rows() > 1 ? 1u : 0u];
            fill(&from, Rows() > 1);
            select(Rows());
        }
        break;
    case VCR::Previous:
        if (row > 1) {
            select(row - 1);
        } else if (Rows() > 0) {
            // On the top row the page moves up by one record. When none precedes it, the page is
            // left alone.
            const ViewPosition start = positionBefore(&positions_.front(), 1);
            if (start.valid())
                fill(&start, true);
            select(1);
        }
        break;
    case VCR::PageDown:
        if (Rows() > 0) {
            const ViewPosition from = positions_.back();
            fill(&from, false);
            // The same last record means there was nothing further, so the highlight goes to the
            // bottom row. Otherwise it keeps its row number on the new page.
            select(positions_.back().rowid == from.rowid ? Rows() : row);
        }
        break;
    case VCR::PageUp:
        if (Rows() > 0) {
            // The start may be fewer than a page's rows above, when the view begins there. With
            // nothing above, the page is read from the beginning and row 1 is highlighted.
            const ViewPosition start = positionBefore(&positions_.front(), pageRows());
            fill(start.valid() ? &start : nullptr, true);
            select(start.valid() ? row : 1);
        }
        break;
    default:
        return false;
    }
    const int now = Selected();
    return (now > 0 ? positions_[std::size_t(now - 1)].rowid : 0) != before;
}

// --- the record buffers

int BrowseClass::primaryKey() const
{
    // A key marked primary wins over a unique one listed earlier. With -1, takeBuffer reads the
    // row through the view, and bufferPosition places the record by its buffered values.
    const auto &keys = def_.primary->File()->keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].primary)
            return int(i);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].unique)
            return int(i);
    return -1;
}

// The result is kept in a member as well, because TakeSelect and Ask call wm_->Update() and then
// look at bufferTaken_ instead of a return value.
bool BrowseClass::UpdateBuffer()
{
    bufferTaken_ = takeBuffer();
    return bufferTaken_;
}

// Brings the highlighted row's record, and the records joined to it, into the file buffers. False
// means that no row is highlighted or that its record can no longer be read.
bool BrowseClass::takeBuffer()
{
    const int row = Selected();
    if (row < 1 || row > Rows())
        return false;
    const ViewPosition &at = positions_[std::size_t(row - 1)];
    FileManager &p = *def_.primary;
    const int key = primaryKey();
    if (key < 0) {
        // No key names the record: read its row of the view again.
        bool same = false;
        // When the record is gone, the read can stop at another one, so the rowid decides whether
        // it is the same.
        ReadPage(&at, false, 1, [&] {
            same = Position().rowid == at.rowid;
            return true;
        }, true);
        return same;
    }
    const RecordLayout &layout = p.File()->layout;
    // The cast only satisfies fieldAt's parameter; the saved record is read below and not written.
    auto *record = const_cast<std::uint8_t *>(at.record.data());
    for (const KeyPart &part : p.File()->keys[std::size_t(key)].parts) {
        const int f = layout.find(part.field);
        fieldAt(layout, p.Buffer(), f).set(fieldAt(layout, record, f).get());
    }
    // The joins come after this fetch because their key values can be fields of the primary
    // record.
    if (p.TryFetch(key) != Level::Benign)
        return false;
    fetchJoins();
    return true;
}

void BrowseClass::fetchJoins()
{
    for (const ViewJoin &j : def_.joins) {
        const FileDecl &decl = *j.file->File();
        const KeyDecl &key = decl.keys[std::size_t(j.key)];
        // Copies the linking fields into the leading key parts, as many as both lists have. The
        // joins are taken in order, so a later one can use fields of a file fetched before it.
        for (std::size_t i = 0; i < j.from.size() && i < key.parts.size(); ++i)
            fieldAt(decl.layout, j.file->Buffer(), decl.layout.find(key.parts[i].field)).set(FieldOf(j.from[i]).get());
        // Without this, the values of a previously fetched record would show beside a primary
        // record that has no match.
        if (j.file->TryFetch(j.key) != Level::Benign)
            j.file->ClearBuffer();
    }
}

// Makes a view position out of the record now in the primary file's buffer, so that a page can
// start there even if the record is no longer stored. Without an indexed driver the result is an
// empty position, which ShowBufferRecord replaces with the beginning of the view.
ViewPosition BrowseClass::bufferPosition(std::int64_t rowidHint)
{
    FileManager &p = *def_.primary;
    RecordFile *rf = p.Driver() ? p.Driver()->indexed() : nullptr;
    if (!rf)
        return {};
    ViewPosition at;
    const int key = primaryKey();
    if (key >= 0 && p.TryFetch(key) == Level::Benign) {
        at.rowid = rf->position();
    } else {
        // Gone (deleted): its values still place it in the view.
        p.PutToDriver();
        // An insert passes the hint 0, which becomes 1 here; a row's own rowid is used as it is.
        at.rowid = std::max<std::int64_t>(rowidHint, 1);
    }
    // In both branches the driver's record holds the wanted values by now, either fetched or put
    // there from the buffer.
    at.record.assign(rf->record(), rf->record() + rf->recordSize());
    return at;
}

void BrowseClass::ShowBufferRecord(std::int64_t rowidHint)
{
    const ViewPosition at = bufferPosition(rowidHint);
    select(fill(at.valid() ? &at : nullptr, true));
}

// --- the window

void BrowseClass::UpdateWindow()
{
    Window *w = window();
    if (!w || !w->isOpen())
        return;
    if (SelectControl && w->control(SelectControl)) {
        const bool pick = wm_->Request == Request::Select;
        const bool rows = Rows() > 0;
        // Hidden only when the window was not opened for selecting and HideSelect is set.
        // Otherwise the button stays visible, though disabled while there is nothing to pick.
        w->hide(SelectControl, !pick && HideSelect);
        w->enable(SelectControl, pick && rows);
        w->setProp(SelectControl, Prop::Default, pick && rows ? 1 : 0);
    }
    scrollPosition_ = -1;
    const int row = Selected();
    const SortOrder &o = order();
    const std::string field = stepField();
    const RecordLayout &layout = def_.primary->File()->layout;
    if (row > 0 && o.step && layout.find(field) >= 0) {
        // The percentile comes from the record saved with the row, so the file buffers are neither
        // read nor changed.
        auto *record = const_cast<std::uint8_t *>(positions_[std::size_t(row - 1)].record.data());
        scrollPosition_ = o.step->GetPercentile(fieldAt(layout, record, layout.find(field)).get());
    }
    // A list with a step class shows its thumb, kept at the top when the
    // view shows nothing; one without keeps its own scroll bar.
    if (ListModel *l = w->list(ListControl))
        l->setThumb(o.step ? std::max(scrollPosition_, 0) : -1);
    w->display(ListControl);
}

// The step class turns the thumb's percentage into a value, and the page is read from the record
// located for it. A value past the last record shows the last page; any other failure leaves the
// page as it is.
void BrowseClass::TakeScrollDrag(int percent)
{
    const SortOrder &o = order();
    const std::string field = stepField();
    if (!o.step || field.empty())
        return;
    ViewPosition found;
    int r = Level::Notify;
    {
        KeptBuffers kept(def_);
        r = ViewManager::Locate(field, o.step->ValueAt(percent), found);
    }
    if (r == Level::Benign)
        ShowFrom(&found);
    else if (r == Level::Notify)
        showLast();
}

void BrowseClass::TakeNewSelection() { UpdateWindow(); }

// The first call on an open window connects the list, builds the popup and reads the first page;
// later calls apply the sort order again or refresh the rows. While the window is closed nothing
// happens, so the setup waits for a later call.
void BrowseClass::Reset(bool force)
{
    Window *w = window();
    if (!w || !w->isOpen())
        return;
    if (!started_) {
        if (ListModel *l = w->list(ListControl); l && l->from() != queue_)
            l->setFrom(queue_);
        popup_.Init(*w);
        const std::pair<int, const char *> entries[] = {
            {SelectControl, "&Select"}, {InsertControl, "&Insert"}, {ChangeControl, "&Change"}, {DeleteControl, "&Delete"}};
        // Its own entries lead, before any that the list's enhancement added.
        std::size_t at = 0;
        // text + 1 skips the '&', so "&Insert" is named "Insert", the name ShowPopup looks for.
        // `at` advances only for controls that exist: with just Insert and Delete, they take
        // places 0 and 1.
        for (const auto &[control, text] : entries)
            if (control && w->control(control))
                popup_.AddItemAt(at++, text, std::string(text + 1), 1);
        // Set before sorting, because SetSort reads the page only once started_ is true. If it
        // reports no change it has read nothing, and ShowFrom reads the first page.
        started_ = true;
        if (!(KeptOrder ? SetSort(KeptOrder, true) : ResetSort(true)))   // the order of the selected tab
            ShowFrom(nullptr);
        return;
    }
    if (!(KeptOrder ? SetSort(KeptOrder, force) : ResetSort(force)))
        refreshInPlace();   // the same order
}

// Keeps the first record and the highlighted row number, not the highlighted record. After a
// deletion in a page that is still full, the highlight therefore falls on the record that
// followed.
void BrowseClass::refreshInPlace()
{
    const int row = Selected();
    const ViewPosition first = Rows() ? positions_.front() : ViewPosition{};
    fill(first.valid() ? &first : nullptr, true);
    select(row);
}

void BrowseClass::SetAlerts()
{
    Window *w = window();
    if (!w || !w->control(ListControl))
        return;
    // The list's own alerts are extended, and keys already present are skipped, so calling this
    // again adds no duplicates.
    std::vector<int> &alerts = w->at(ListControl).alerts;
    auto add = [&](int k) {
        if (std::find(alerts.begin(), alerts.end(), k) == alerts.end())
            alerts.push_back(k);
    };
    for (int k : kListKeys)
        add(k);
    // The locators of all orders are checked, not just the current one, since a change of order
    // does not set the alerts again.
    bool stepping = false, entering = false;
    for (int n = 1; n <= Orders(); ++n) {
        stepping = stepping || dynamic_cast<StepLocatorClass *>(Locator(n)) != nullptr;
        entering = entering || dynamic_cast<EntryLocatorClass *>(Locator(n)) != nullptr;
    }
    // Of the 256 codes, 26 letters and 10 digits pass, each alerted with and without Shift: 72
    // keys.
    if (stepping || entering)
        for (int c = 0; c < 256; ++c)
            if (char typed; typedCharacter(c, typed)) {
                add(c);
                add(c | key::Shift);
            }
    if (entering) {
        // Typing into the list spells the entry locator's text.
        add(key::Space);
        add(key::Backspace);
    }
}

// Keys, popup and toolbar all ask this, so disabling or removing a button also turns off the other
// ways to its action. A control number of 0 means there is no such button.
bool BrowseClass::canAsk(int control) const
{
    Window *w = window();
    return control != 0 && w && w->control(control) && !w->effectivelyDisabled(control);
}

void BrowseClass::TakeSelect()
{
    if (wm_->Request != Request::Select || Rows() == 0)
        return;
    wm_->Update();
    if (bufferTaken_)
        wm_->SetResponse(Response::Completed);
    else
        refreshInPlace();   // gone since the page was read
}

// Runs an insert, change or delete and returns the last form's answer, or Cancelled if none was
// called. Inserts and changes go to in-place editing when the list has edit columns; deletes go on
// to the form. The form can ask for another record through VCRRequest, and the loop then calls it
// again for that one.
int BrowseClass::Ask(int request)
{
    if (wm_ && wm_->Request != Request::View && eip_ && eip_->Columns() > 0 &&
        (request == Request::Insert || request == Request::Change)) {
        eip_->W = window();
        eip_->ListControl = ListControl;
        return eip_->Run(request);
    }
    // A list opened for viewing calls no form.
    if (!wm_ || AskProcedure == 0 || wm_->Request == Request::View)
        return Response::Cancelled;
    int answer = Response::Cancelled;
    for (;;) {
        std::int64_t hint = 0;
        if (request == Request::Insert) {
            if (Window *w = window())
                w->update();
            PrimeRecord();
        } else {
            const int row = Selected();
            if (row < 1)
                break;
            hint = positions_[std::size_t(row - 1)].rowid;
            wm_->Update();
            if (!bufferTaken_) {
                // Gone since the page was read: show what is there now.
                refreshInPlace();
                break;
            }
        }
        // Cleared before each call, so that a move asked for by the previous form is not carried
        // out again.
        if (wm_->VCRRequest)
            *wm_->VCRRequest = VCR::None;
        answer = wm_->Run(AskProcedure, request);
        const int code = wm_->VCRRequest ? *wm_->VCRRequest : VCR::None;
        // After a move the page is also placed by the buffer, because the step that follows has to
        // start from the form's record.
        if (answer == Response::Completed || VCR::isMove(code)) {
            ShowBufferRecord(hint);
        } else {
            refreshInPlace();   // nothing written
        }
        if (!VCR::isMove(code))
            break;
        if (code == VCR::Insert) {
            request = Request::Insert;
            continue;
        }
        // After an insert answered with VCR::Next, the new record is highlighted, Move goes to the
        // one after it, and the form opens there as a change.
        if (request == Request::Insert)
            request = Request::Change;
        if (!Move(code))
            break;
    }
    if (Window *w = window(); w && w->isOpen())
        w->display();
    return answer;
}

// Levels other than these two leave the page and the highlight unchanged.
void BrowseClass::locateWith(LocatorClass &locator, int result)
{
    if (result == Level::Benign)
        ShowFrom(&locator.Found);
    else if (result == Level::Notify)
        showLast();   // after the last row: the last row
}

// The list's own keys come first and count as handled even when their button is unavailable. Other
// keys go to the current order's locator; false means the key was not used.
bool BrowseClass::takeKey(int k)
{
    switch (k) {
    case key::Insert:
        if (canAsk(InsertControl))
            Ask(Request::Insert);
        return true;
    case key::Delete:
        if (canAsk(DeleteControl))
            Ask(Request::Delete);
        return true;
    case key::Enter:
    case key::MouseLeft2:
        if (wm_->Request == Request::Select)
            TakeSelect();
        else if (canAsk(ChangeControl))
            Ask(Request::Change);
        return true;
    case key::MouseRight:
    case key::MenuKey: {
        // Called through a copy, so the hook may replace popupHook_ while it runs.
        if (std::function<void()> hook = popupHook_)
            hook();
        // The mouse's popup stands at the pointer, the key's at the
        // highlighted cell it was pressed for.
        const Window *w = window();
        const auto [x, y] = k == key::MenuKey && w ? listPopupPlace(*w, ListControl) : std::pair{0, 0};
        ShowPopup(x, y);
        return true;
    }
    default:
        break;
    }
    char typed = 0;
    if (auto *entry = dynamic_cast<EntryLocatorClass *>(Locator()))
        return typeInto(*entry, k);
    auto *step = dynamic_cast<StepLocatorClass *>(Locator());
    // A key that cannot be spelled ends the spelling, so the next letter starts a new search.
    if (!step || !typedCharacter(k, typed)) {
        forgetSpelling();
        return false;
    }
    KeptBuffers kept(def_);
    // Key codes carry capitals: 'S' alone is passed as 's', and with Shift as 'S'. Digits are the
    // same either way.
    const int r = step->TakeChar(k & key::Shift ? typed : char(std::tolower(static_cast<unsigned char>(typed))));
    locateWith(*step, r);
    return true;
}

void BrowseClass::forgetSpelling()
{
    if (auto *step = dynamic_cast<StepLocatorClass *>(Locator()))
        step->Restart();
}

bool BrowseClass::typeInto(EntryLocatorClass &entry, int k)
{
    char typed = 0;
    std::string text = entry.Shadow;
    if (k == key::Backspace) {
        if (!text.empty())
            text.pop_back();
    } else if (k == key::Space || k == (key::Space | key::Shift)) {
        text += ' ';
    } else if (typedCharacter(k, typed)) {
        text += k & key::Shift ? typed : char(std::tolower(static_cast<unsigned char>(typed)));
    } else {
        return false;
    }
    Window *w = window();
    if (entry.Control && w && w->control(entry.Control))
        w->change(entry.Control, Value(text));
    int r = Level::Notify;
    {
        KeptBuffers kept(def_);
        r = entry.TakeAccepted(text);
    }
    entry.Shadow = text;   // trailing blanks typed are kept for the next key
    // An empty or blank text returns to the beginning of the view, whatever the search answered.
    if (CLIP(text).empty())
        ShowFrom(nullptr);
    else
        locateWith(entry, r);
    return true;
}

namespace {

// The entries the browse puts into its popup, by the name each gets.
const std::pair<const char *, int> kOwnEntries[] = {
    {"Select", Request::Select}, {"Insert", Request::Insert}, {"Change", Request::Change}, {"Delete", Request::Delete}};

// 0 covers an entry that is not the browse's own and a name that matches nothing; ShowPopup then
// does nothing more.
int ownRequest(std::string_view name)
{
    for (const auto &[entry, request] : kOwnEntries)
        if (name == entry)
            return request;
    return 0;
}

} // namespace

void BrowseClass::ShowPopup(int x, int y)
{
    if (!PopupOn || popup_.Items().empty())
        return;
    const bool rows = Rows() > 0;
    // Worked out each time the popup opens, since rows and buttons may have changed. Only
    // inserting is possible in an empty list.
    const auto usable = [&](int request) {
        switch (request) {
        case Request::Select: return wm_ && wm_->Request == Request::Select && rows && canAsk(SelectControl);
        case Request::Insert: return canAsk(InsertControl);
        case Request::Change: return rows && canAsk(ChangeControl);
        default: return rows && canAsk(DeleteControl);
        }
    };
    for (const auto &[entry, request] : kOwnEntries)
        popup_.SetItemEnable(entry, usable(request));
    const int chosen = ownRequest(popup_.Ask(x, y));
    if (chosen == Request::Select)
        TakeSelect();
    else if (chosen != 0)
        Ask(chosen);
}

// True means the event is used up. False is also returned after acting on a resize, a new
// highlight or a tab change, so the caller can go on handling those.
bool BrowseClass::TakeEvent(const Event &e)
{
    Window *w = window();
    // The list grew or shrank with its window: a page of its new size, from
    // the same first row (a short page is read again too, which costs one
    // page).
    if (w && started_ && e.control == 0 && (e.code == event::Sized || e.code == event::Maximized)
        && pageRows() != Rows()) {
        refreshInPlace();
        return false;
    }
    // From here on the event must belong to an existing control, and the first page must have been
    // set up.
    if (!w || !started_ || e.control == 0 || !w->control(e.control))
        return false;
    if (e.control == ListControl) {
        // The highlight moved another way than by spelling.
        if (e.code != event::AlertKey)
            forgetSpelling();
        // The scroll events become the same moves the toolbar sends, so both page in the same way.
        static const std::pair<int, int> kScrolls[] = {
            {event::ScrollUp, VCR::Previous}, {event::ScrollDown, VCR::Next}, {event::PageUp, VCR::PageUp},
            {event::PageDown, VCR::PageDown}, {event::ScrollTop, VCR::First},  {event::ScrollBottom, VCR::Last}};
        for (const auto &[scroll, code] : kScrolls)
            if (e.code == scroll) {
                Move(code);
                return true;
            }
        if (e.code == event::ScrollDrag) {
            TakeScrollDrag(int(e.parameter));
            return true;
        }
        switch (e.code) {
        case event::NewSelection:
            TakeNewSelection();
            return false;
        case event::Accepted:
            // A double click on the header (a border's, to fit a column) is
            // no row's: nothing is changed or selected for it.
            if (const auto press = unpackPress(e.parameter); press && press->row == 0)
                return false;
            return takeKey(key::Enter);
        case event::AlertKey:
            return takeKey(e.key);
        default:
            return false;
        }
    }
    if (e.code == event::NewSelection && w->at(e.control).type == ControlType::Sheet) {
        ResetSort(false);   // the tab's order
        forgetSpelling();
        return false;
    }
    if (e.code != event::Accepted)
        return false;
    if (e.control == SelectControl) {
        TakeSelect();
        return true;
    }
    const std::pair<int, int> buttons[] = {
        {InsertControl, Request::Insert}, {ChangeControl, Request::Change}, {DeleteControl, Request::Delete}};
    for (const auto &[control, request] : buttons)
        if (control && e.control == control) {
            Ask(request);
            return true;
        }
    LocatorClass *l = Locator();
    // Only the control of the current order's locator starts a search; those of other orders are
    // passed on.
    if (!l || l->Control != e.control)
        return false;
    const std::string text = w->contents(e.control).text();
    int r = Level::Notify;
    if (auto *entry = dynamic_cast<EntryLocatorClass *>(l)) {
        // The buffers are restored at the end of this branch, before locateWith reads the page.
        KeptBuffers kept(def_);
        r = entry->TakeAccepted(text);
    } else if (auto *option = dynamic_cast<OptionLocatorClass *>(l)) {
        KeptBuffers kept(def_);
        r = option->TakeChoice(text);
    } else {
        return false;
    }
    locateWith(*l, r);
    return true;
}

// Returns whether the command was accepted, not whether anything changed: a move at the end of the
// view is still true. A command whose button is missing or disabled gives false.
bool BrowseClass::TakeToolbar(int code)
{
    if (!started_)
        return false;
    switch (code) {
    case VCR::First:
    case VCR::Previous:
    case VCR::Next:
    case VCR::Last:
    case VCR::PageUp:
    case VCR::PageDown:
        Move(code);
        return true;
    case VCR::Insert:
    case VCR::Change:
    case VCR::Delete: {
        const int control = code == VCR::Insert ? InsertControl : code == VCR::Change ? ChangeControl : DeleteControl;
        if (!canAsk(control))
            return false;
        Ask(code == VCR::Insert ? Request::Insert : code == VCR::Change ? Request::Change : Request::Delete);
        return true;
    }
    case VCR::Select:
        if (wm_->Request != Request::Select)
            return false;
        TakeSelect();
        return true;
    case VCR::Locate:
        // A locator without a control of its own has nothing to select, so the command is refused.
        if (LocatorClass *l = Locator(); l && l->Control) {
            window()->select(l->Control);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace tevo
